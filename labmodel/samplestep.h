// SPDX-FileCopyrightText: 2026 Corvelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CORVELIN_LABMODEL_SAMPLESTEP_H
#define CORVELIN_LABMODEL_SAMPLESTEP_H

// The samples u = k / (samples - 1), stepped through one at a time.
namespace SampleStep {

// The next sample after u (steps > 0) or before it (steps < 0), as many
// samples on as |steps|, kept within [0, 1]. From a u between two samples
// the first step lands on the neighbouring sample in that direction; a u
// within 1e-9 of a sample counts as on it, so that a sample set by hand
// or by playback is not stepped to again.
double from(double u, int steps, int samples);

}  // namespace SampleStep

#endif
