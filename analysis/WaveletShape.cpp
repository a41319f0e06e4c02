// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "WaveletShape.h"

#include <cmath>

CWaveletShape::CWaveletShape(const CMotherWavelet& wavelet, int nSamples) : m_wavelet(wavelet)
{
    m_dRho = wavelet.Density(nSamples);
    if (wavelet.Kind() == WaveletKind::BSpline)
        m_aWindow = wavelet.BSplineWindow(static_cast<float>(1.0 / m_dRho));
    else
        m_fNorm = 1.0f / std::sqrt(wavelet.FrequencyFactor());
}

std::complex<float> CWaveletShape::At(double t) const
{
    if (m_aWindow.empty())
        return m_wavelet.Value(static_cast<float>(t)) * m_fNorm;
    // Table value k lies at k / rho and holds window value k + half - 1; the
    // window is 0 from k = -half and from k = half on.
    const double half = static_cast<double>(m_aWindow.size() / 2);
    const double k = t * m_dRho;
    if (!(k > -half && k < half))
        return {};
    const double at = k + half - 1.0;
    const auto i = static_cast<long>(std::floor(at));
    const double frac = at - static_cast<double>(i);
    const auto read = [&](long j) {
        return j >= 0 && j < static_cast<long>(m_aWindow.size()) ? static_cast<double>(m_aWindow[static_cast<size_t>(j)]) : 0.0;
    };
    const double b = read(i) + frac * (read(i + 1) - read(i));
    const double a = 2.0 * M_PI * t;
    return {static_cast<float>(std::cos(a) * b), static_cast<float>(std::sin(a) * b)};
}
