// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The mean power spectrum of a long stretch ("Mittelung über die Auswahl"): blocks of n samples,
// each starting half a block after the one before, windowed and transformed; their powers are
// averaged and the square root is given in the layout and units of ComputeMagnitudeSpectrum, so a
// steady sine reads the same level averaged as in one block.  Samples come through a reader, so a
// stretch of any length is read block by block and never copied whole.
#pragma once

#include "WindowFunction.h"

#include <functional>
#include <vector>

namespace AveragedSpectrum {

// Writes nCount raw sample values from index nStart on into pDest.
using SampleReader = std::function<void(long long nStart, int nCount, double* pDest)>;
// Called now and then with the share done (0 .. 1); false stops the computation.
using Progress = std::function<bool(double dDone)>;

// Number of whole blocks of n samples, hop n/2 (at least 1), in a stretch of nCount samples.
long long BlockCount(long long nCount, int n);

// spectrum = sqrt(mean over the blocks of |X_k|^2) / n under the window (divided by its coherent
// gain), n/2+1 values.  Returns the number of blocks averaged; 0, with spectrum untouched, when n is
// no power of two, the stretch holds fewer than n samples, memory runs out or progress said stop.
long long Compute(const SampleReader& read, long long nCount, int n, WindowFunction eWindow,
                  std::vector<double>& spectrum, const Progress& progress = {});

} // namespace AveragedSpectrum
