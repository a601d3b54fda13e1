// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_BENCH_RATIOREPORTER_H
#define CORVELIN_BENCH_RATIOREPORTER_H

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// The console's report of single runs, of the aggregates of repeated ones
// (not every repetition) and of every run that failed, then, for each benchmark, the median of
// each ratio counter over its repetitions with its quartiles and range.
class RatioReporter : public benchmark::ConsoleReporter {
public:
  // Each ratio: the counter's name and what it is held to, printed beside
  // it ("aim at most 1.3").
  struct Ratio {
    std::string counter;
    std::string aim;
  };
  explicit RatioReporter(std::vector<Ratio> ratios);

  void ReportRuns(const std::vector<Run> &runs) override;
  void Finalize() override;

private:
  std::vector<Ratio> ratios_;
  // Per benchmark, per counter: its value in each repetition.
  std::map<std::string, std::map<std::string, std::vector<double>>> values_;
};

#endif
