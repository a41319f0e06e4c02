// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Magnitude spectra of blocks of samples, computed with RealFft.
// A spectrum of an n-point FFT holds n/2+1 values |X_k| / S in the unit of the samples, S the
// sum of the window's coefficients (n for the rectangle over a whole block); entry k stands for
// k x sample rate / n hertz.  The window spans the samples present: a block shorter than n is
// windowed over its own length, padded with zeros, and divided by the sum over that length, so a
// sine of amplitude A that fills whole periods of the block and lies on a bin gives A/2 in that
// entry under every window and at every block length.  The magnitude spectra keep the engine and
// scratch arrays of the last size per thread.
#pragma once

#include "WindowFunction.h"

#include <vector>

// Largest power of two not greater than count; counts of 0 and 1 (and below) give 1, and
// counts beyond the int range give 2^30.
int LargestPowerOfTwoAtMost(long long count);

// spectrum = magnitude spectrum of the first n values of block (zero-padded when the block is
// shorter; the window spans the block's own values).  False, with spectrum untouched, when n is no power
// of two or memory runs out.
bool ComputeMagnitudeSpectrum(const std::vector<double>& block, int n, std::vector<double>& spectrum,
                              WindowFunction eWindow = WindowFunction::Rechteck);

// output = magnitude spectrum of source[start .. start+n-1].  False, with output untouched, when
// n is no power of two, start < 0, or the source does not hold start + n values.
bool ComputeBlockSpectrum(const std::vector<double>& source, int start, int n, std::vector<double>& output,
                          WindowFunction eWindow = WindowFunction::Rechteck);
