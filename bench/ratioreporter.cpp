// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench/ratioreporter.h"

#include <algorithm>
#include <cstdio>

namespace {

// The value below which a share q of the sorted values lies, interpolated.
double quantile(const std::vector<double> &sorted, double q) {
  // With 4 values and q = 0.25 the position is 0.75, so the result lies three quarters of the way
  // from sorted[0] to sorted[1]. An empty vector would wrap size() - 1.
  const double position = q * static_cast<double>(sorted.size() - 1);
  const std::size_t below = static_cast<std::size_t>(position);
  // At q = 1 below is already the last index, so above is held there too.
  const std::size_t above = std::min(below + 1, sorted.size() - 1);
  const double fraction = position - static_cast<double>(below);
  return sorted[below] + fraction * (sorted[above] - sorted[below]);
}

}  // namespace

RatioReporter::RatioReporter(std::vector<Ratio> ratios) : ratios_(std::move(ratios)) {}

void RatioReporter::ReportRuns(const std::vector<Run> &runs) {
  std::vector<Run> shown;
  for (const Run &run : runs) {
    if (run.run_type == Run::RT_Aggregate || run.repetitions <= 1 || run.error_occurred)
      shown.push_back(run);
    // Aggregates carry counters of their own, which would mix means and deviations into the
    // repetitions' values.
    if (run.run_type == Run::RT_Aggregate)
      continue;
    for (const Ratio &ratio : ratios_) {
      const auto counter = run.counters.find(ratio.counter);
      // A run that stopped with an error before setting its counters adds nothing here.
      if (counter != run.counters.end())
        values_[run.run_name.function_name][ratio.counter].push_back(counter->second.value);
    }
  }
  ConsoleReporter::ReportRuns(shown);
}

void RatioReporter::Finalize() {
  ConsoleReporter::Finalize();
  std::printf("\nRatios over the repetitions, measured side by side:"
              " median (quartiles; lowest to highest)\n");
  for (auto &[name, byCounter] : values_) {
    std::printf("  %s\n", name.c_str());
    for (const Ratio &ratio : ratios_) {
      // A counter this benchmark never reported gets an empty vector here, which is skipped before
      // quantile() needs a value.
      std::vector<double> &values = byCounter[ratio.counter];
      if (values.empty())
        continue;
      // Sorted order serves quantile() as well as front() and back() as the range.
      std::sort(values.begin(), values.end());
      std::printf("    %-20s %.3f  (%.3f to %.3f; %.3f to %.3f; %zu repetitions)  %s\n",
                  ratio.counter.c_str(), quantile(values, 0.5), quantile(values, 0.25),
                  quantile(values, 0.75), values.front(), values.back(), values.size(),
                  ratio.aim.c_str());
    }
  }
}
