// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "AveragedSpectrum.h"

#include "RealFft.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <new>

namespace AveragedSpectrum {

namespace {

// Adds the power of every bin of a packed transform to power (n/2+1 values).
void AddPower(const double* pPacked, int n, double* pPower)
{
    const int nHalf = n / 2;
    pPower[0] += pPacked[0] * pPacked[0];
    for (int k = 1; k < nHalf; ++k)
        pPower[k] += pPacked[k] * pPacked[k] + pPacked[nHalf + k] * pPacked[nHalf + k];
    if (nHalf > 0)
        pPower[nHalf] += pPacked[nHalf] * pPacked[nHalf];
}

} // namespace

long long BlockCount(long long nCount, int n)
{
    if (n < 1 || nCount < n)
        return 0;
    const long long nHop = std::max(1, n / 2);
    return (nCount - n) / nHop + 1;
}

long long Compute(const SampleReader& read, long long nCount, int n, WindowFunction eWindow,
                  std::vector<double>& spectrum, const Progress& progress)
{
    if (!RealFft::IsPowerOfTwo(n) || !read)
        return 0;
    const long long nBlocks = BlockCount(nCount, n);
    if (nBlocks == 0)
        return 0;
    const int nHop = std::max(1, n / 2);
    const auto nSize = static_cast<size_t>(n);
    try {
        RealFft fft(n);
        const std::vector<double> aWindow = WindowFunctions::UnitGainCoefficients(eWindow, n);
        // The block is a ring of two halves: each step reads only the new half.
        std::vector<double> aBlock(nSize), aWindowed(nSize), aPacked(nSize);
        std::vector<double> aPower(nSize / 2 + 1, 0.0);
        read(0, n, aBlock.data());
        for (long long b = 0; b < nBlocks; ++b) {
            if (b > 0) {
                std::copy(aBlock.begin() + nHop, aBlock.end(), aBlock.begin());
                read(b * nHop + (n - nHop), nHop, aBlock.data() + (n - nHop));
            }
            const double* pIn = aBlock.data();
            if (!aWindow.empty()) {
                for (size_t j = 0; j < nSize; ++j)
                    aWindowed[j] = aBlock[j] * aWindow[j];
                pIn = aWindowed.data();
            }
            fft.forward(aPacked.data(), pIn);
            AddPower(aPacked.data(), n, aPower.data());
            if (progress && (b & 255) == 255 && !progress(static_cast<double>(b + 1) / nBlocks))
                return 0;
        }
        // |X_k| / n of the mean power: one division by n^2 and the block count.
        const double dScale = 1.0 / (static_cast<double>(nBlocks) * n * n);
        spectrum.resize(aPower.size());
        for (size_t k = 0; k < aPower.size(); ++k)
            spectrum[k] = std::sqrt(aPower[k] * dScale);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return nBlocks;
}

} // namespace AveragedSpectrum
