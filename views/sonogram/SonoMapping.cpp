// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "SonoMapping.h"

#include "SonoPalette.h"
#include "SonoSettings.h"

#include <algorithm>
#include <cmath>

namespace {

// trunc(v) kept inside a range any pixel arithmetic can take.
int TruncRow(double v)
{
    if (std::isnan(v))
        return 0;
    // The clamp keeps the int conversion defined for infinite values.
    return static_cast<int>(std::trunc(std::clamp(v, -1.0e8, 1.0e8)));
}

} // namespace

CSonoMapping::CSonoMapping(const CSonoSettings& s, int nBits, int nZoom)
    : m_bFreqLinear(s.m_bIsFreqLinear), m_bAmpLinear(s.m_bIsAmpLinear),
      m_dFmin(std::clamp(s.m_nBottomCutHz, 1, 999)), m_dFmax(1000.0 * std::clamp(s.m_nTopCutkHz, 1, 100))
{
    m_dGmin = G(m_dFmin);
    // For example, 16 bits with Z = 4 gives 65536 / 4 = 16384, and on the logarithmic scale the
    // reference is ln 16384, about 9.70.
    const double full = std::ldexp(1.0, std::clamp(nBits, 1, 32)) / std::max(nZoom, 1);
    m_dRef = m_bAmpLinear ? full : std::log(full);
}

double CSonoMapping::G(double f) const
{
    // G(fmax) is 1 on both axes; fmax is at least 1000 Hz, so its logarithm is never 0.
    return m_bFreqLinear ? f / m_dFmax : std::log(f) / std::log(m_dFmax);
}

double CSonoMapping::Ratio(double f) const
{
    // On the logarithmic axis from 20 to 20000 Hz, 632 Hz gives (0.651 - 0.3025) / 0.6975, about
    // 0.5, the middle.
    return (G(f) - m_dGmin) / (1.0 - m_dGmin);
}

int CSonoMapping::BitmapRow(double f, int nHeight) const
{
    return TruncRow((1.0 - Ratio(f)) * nHeight);
}

int CSonoMapping::WindowRow(double f, int nHeight) const
{
    return TruncRow(nHeight - Ratio(f) * nHeight);
}

double CSonoMapping::FrequencyAt(int y, int nHeight) const
{
    // The inverse of WindowRow: row nHeight gives fmin, and row 0 gives fmax.
    const double t = static_cast<double>(nHeight - y) / std::max(nHeight, 1) * (1.0 - m_dGmin) + m_dGmin;
    return m_bFreqLinear ? t * m_dFmax : std::pow(m_dFmax, t);
}

double CSonoMapping::Value(double a) const
{
    const double x = m_bAmpLinear ? a : std::log(a);
    if (!(m_dRef > 0.0) || std::isnan(x))
        return 0.0;
    if (x >= m_dRef)
        return 1.0;
    // Magnitudes below 1 have a negative logarithm: they are silence.
    return std::max(x / m_dRef, 0.0);
}

int CSonoMapping::Index(double v) const
{
    v = std::clamp(std::isnan(v) ? 0.0 : v, 0.0, 1.0);
    // The cube darkens the lower values; on the logarithmic scale v = 0.5 gives 0.125 * 1279,
    // index 159.
    const double w = m_bAmpLinear ? v : v * v * v;
    return std::clamp(static_cast<int>(w * (SonoPalette::kSize - 1)), 0, SonoPalette::kSize - 1);
}
