// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers of the wavelet transform tests: settings for a selection, the
// transform run on a synthetic signal, and the ridge (the row of the largest
// value in each time column) with the frequency of each result row.
#pragma once

#include "WaveletTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

// Settings for n samples at nRate from fLowHz to fHighHz in F rows and T columns.
inline CWaveletData WaveletSettings(const char* wavelet, size_t n, int nRate, float fLowHz, float fHighHz, int F,
                                    int T)
{
    CWaveletData d;
    d.m_strWavelet = wavelet;
    d.m_fScaleLow = 1.0f / fLowHz;
    d.m_fScaleHigh = 1.0f / fHighHz;
    d.m_nFreqn = F;
    d.m_nZeitn = T;
    d.m_fStartTime = 0.0f;
    d.m_fEndTime = static_cast<float>(n) / static_cast<float>(nRate);
    d.m_fSampleRate = static_cast<float>(nRate);
    return d;
}

// n samples of amplitude 10000 with phase phase(t) (radians at t seconds).
inline std::vector<double> Tone(size_t n, int nRate, const std::function<double(double)>& phase)
{
    std::vector<double> x(n);
    for (size_t i = 0; i < n; ++i)
        x[i] = 10000.0 * std::sin(phase(static_cast<double>(i) / nRate));
    return x;
}

// Frequency in Hz of result row k from the scales' definition: computed row
// i has the scale A (B / A)^(j / F) with j = F - i (row 0 the highest
// frequency); complex wavelets store the rows from the lowest frequency up,
// real ones from the highest down.
inline double RowFrequency(const CWaveletData& d, int k, bool bComplex)
{
    const int computed = bComplex ? d.m_nFreqn - 1 - k : k;
    const int j = d.m_nFreqn - computed;
    const double A = d.m_fScaleLow, B = d.m_fScaleHigh;
    return 1.0 / (A * std::pow(B / A, static_cast<double>(j) / d.m_nFreqn));
}

// Row of the largest value in column c of a result.
inline int RidgeRow(const std::vector<float>& result, int c)
{
    const int F = static_cast<int>(result[0]), T = static_cast<int>(result[1]);
    int best = 0;
    for (int k = 1; k < F; ++k)
        if (result[2 + static_cast<size_t>(k) * T + c] > result[2 + static_cast<size_t>(best) * T + c])
            best = k;
    return best;
}

// Row whose frequency lies nearest (on a log scale) to fHz.
inline int NearestRow(const CWaveletData& d, double fHz, bool bComplex)
{
    int best = 0;
    for (int k = 1; k < d.m_nFreqn; ++k)
        if (std::fabs(std::log(RowFrequency(d, k, bComplex) / fHz)) <
            std::fabs(std::log(RowFrequency(d, best, bComplex) / fHz)))
            best = k;
    return best;
}
