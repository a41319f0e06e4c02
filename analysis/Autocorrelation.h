// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The normalised autocorrelation of a stretch of samples, as time-series
// packages compute it: the mean removed, the lag products summed over the
// stretch's own samples only (no wrap-around, no padding in the result), and
// divided by the lag-0 sum, so lag 0 is 1 (100 %) whatever the signal's level
// or the FFT size.  Also the repeated autocorrelations (the autocorrelation of
// the one before) and the lag of the first minimum.
#pragma once

#include <array>
#include <span>
#include <vector>

namespace Autocorrelation {

// Levels kept: the stretch's own (level 0) and up to ten repetitions.
inline constexpr int kLevels = 11;

// r[k] = sum_{j=0}^{n-1-k} (x_j - m)(x_{j+k} - m) / sum_{j=0}^{n-1} (x_j - m)^2 for
// k = 0 .. n-1, m the mean of the n values; computed through the FFT of the
// stretch padded to at least 2n.  A stretch whose values are all equal gives
// zeros.  False, with r untouched, when memory runs out.
bool Normalised(std::span<const double> x, std::vector<double>& r);

// Lag of the first minimum of r when r[0] > 0: walking from lag 0, the first
// lag where r rises again, or the last lag before r drops to zero or below
// (at most the last lag).  -1 when r is empty or r[0] <= 0.
int FirstMinimumLag(std::span<const double> r);

// levels[0] = Normalised of the first min(size, nMaxPoints) values of signal;
// levels[j+1] = Normalised(levels[j]) for j < min(order, 10) (order < 0 counts
// as 0); higher levels are left as they are.  minIndex = FirstMinimumLag of
// level 0, kept when that has none.  False, with levels and minIndex
// untouched, when memory runs out or nMaxPoints < 1.
bool Levels(std::span<const double> signal, int nMaxPoints, int order,
            std::array<std::vector<double>, kLevels>& levels, int& minIndex);

} // namespace Autocorrelation
