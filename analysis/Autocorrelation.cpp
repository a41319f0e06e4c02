// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Autocorrelation.h"

#include "RealFft.h"

#include <algorithm>
#include <cstddef>
#include <new>

namespace Autocorrelation {

namespace {

constexpr int kMaxRepeats = kLevels - 1;

// Smallest power of two that holds n lags without the circular products of
// the transform wrapping onto them: at least 2n.
int TransformLength(std::size_t n)
{
    int nLength = 2;
    while (static_cast<std::size_t>(nLength) < 2 * n)
        nLength *= 2;
    return nLength;
}

} // namespace

bool Normalised(std::span<const double> x, std::vector<double>& r)
{
    const std::size_t n = x.size();
    if (n == 0) {
        r.clear();
        return true;
    }
    try {
        double dMean = 0.0;
        for (const double v : x)
            dMean += v;
        dMean /= static_cast<double>(n);

        const int N = TransformLength(n);
        const auto nHalf = static_cast<std::size_t>(N / 2);
        RealFft fft(N);
        std::vector<double> aPadded(static_cast<std::size_t>(N), 0.0);
        for (std::size_t j = 0; j < n; ++j)
            aPadded[j] = x[j] - dMean;
        std::vector<double> aPacked(static_cast<std::size_t>(N));
        fft.forward(aPacked.data(), aPadded.data());
        // The power of every bin as a purely real spectrum; its inverse is the sum of
        // lag products, circular over N >= 2n values and so free of wrapped products
        // for the lags 0 .. n-1.
        std::vector<double>& aPower = aPadded;
        aPower[0] = aPacked[0] * aPacked[0];
        for (std::size_t k = 1; k < nHalf; ++k)
            aPower[k] = aPacked[k] * aPacked[k] + aPacked[nHalf + k] * aPacked[nHalf + k];
        aPower[nHalf] = aPacked[nHalf] * aPacked[nHalf];
        std::fill(aPower.begin() + static_cast<std::ptrdiff_t>(nHalf) + 1, aPower.end(), 0.0);
        fft.inverse(aPower.data(), aPacked.data());

        std::vector<double> aResult(n, 0.0);
        const double dZero = aPacked[0];
        // A constant stretch has nothing left once its mean is removed; the test is
        // relative, since the mean itself is rounded.
        double dEnergy = 0.0;
        for (const double v : x)
            dEnergy += (v - dMean) * (v - dMean);
        const double dLevel = static_cast<double>(n) * dMean * dMean;
        if (dEnergy > 1e-20 * dLevel && dZero > 0.0) {
            for (std::size_t k = 0; k < n; ++k)
                aResult[k] = aPacked[k] / dZero;
            aResult[0] = 1.0;
        }
        r.swap(aResult);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

int FirstMinimumLag(std::span<const double> r)
{
    if (r.empty() || !(r[0] > 0.0))
        return -1;
    const std::size_t nLast = r.size() - 1;
    std::size_t i = 0;
    while (i < nLast) {
        const double dNext = r[i + 1];
        if (r[i] < dNext || dNext <= 0.0)
            break;
        ++i;
    }
    return static_cast<int>(i);
}

bool Levels(std::span<const double> signal, int nMaxPoints, int order,
            std::array<std::vector<double>, kLevels>& levels, int& minIndex)
{
    if (nMaxPoints < 1)
        return false;
    const int nRepeats = std::clamp(order, 0, kMaxRepeats);
    const std::size_t n = std::min(signal.size(), static_cast<std::size_t>(nMaxPoints));
    // Built aside and swapped in at the end, so a failed allocation leaves the
    // caller's levels as they were.
    std::array<std::vector<double>, kLevels> aLevels;
    if (!Normalised(signal.first(n), aLevels[0]))
        return false;
    for (int j = 0; j < nRepeats; ++j)
        if (!Normalised(aLevels[static_cast<std::size_t>(j)], aLevels[static_cast<std::size_t>(j) + 1]))
            return false;
    for (int j = 0; j <= nRepeats; ++j)
        levels[static_cast<std::size_t>(j)].swap(aLevels[static_cast<std::size_t>(j)]);
    const int nMinimum = FirstMinimumLag(levels[0]);
    if (nMinimum >= 0)
        minIndex = nMinimum;
    return true;
}

} // namespace Autocorrelation
