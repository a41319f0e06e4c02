// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Iterative amplitude-adjusted Fourier transform surrogates (Schreiber and Schmitz
// 1996): series with exactly the values of the original, in another order, whose
// power spectrum matches the original's closely.  Their null hypothesis is linear
// Gaussian noise seen through a static monotone function.  Length: a power of two.
#pragma once

#include "RealFft.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

class IaaftSurrogate {
public:
    // x: the series (its length a power of two, at least 4).
    explicit IaaftSurrogate(std::span<const double> x);

    bool IsValid() const { return m_fft.IsValid() && m_aSorted.size() >= 4; }
    std::size_t Length() const { return m_aSorted.size(); }

    // One surrogate, the same for the same seed.  The result holds exactly the values of the
    // series; nMaxIterations bounds the alternation of spectrum and value adjustment, which
    // otherwise ends when the order of the values no longer changes.  stop is asked before each
    // iteration with the iterations done; when it answers true the result is empty.
    std::vector<double> Make(std::uint64_t nSeed, std::uint32_t nMaxIterations,
                             const std::function<bool(std::uint32_t)>& stop = {}) const;
    // Iterations the last Make ran.
    std::uint32_t LastIterations() const { return m_nLastIterations; }

    // |X_k| of the series, k = 0 .. N/2 (packed transform, unscaled).
    const std::vector<double>& Amplitudes() const { return m_aAmplitude; }
    // |X_k| of any series of the same length.
    std::vector<double> AmplitudesOf(std::span<const double> y) const;

private:
    mutable RealFft m_fft;
    std::vector<double> m_aSorted;     // the series' values, ascending
    std::vector<double> m_aAmplitude;  // N/2 + 1
    mutable std::uint32_t m_nLastIterations = 0;
};
