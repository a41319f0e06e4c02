// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FFTMapping.h"

#include "FFTSettings.h"

#include <algorithm>
#include <cmath>

namespace {

// Pixel coordinates stay far inside int so that a limit set close to the
// other one or a huge window never overflows.
constexpr double kPixelLimit = 1.0e7;

int ToPixel(double d)
{
    // NaN maps to 0; everything else is clamped to ±1e7 before the cast.
    if (std::isnan(d))
        return 0;
    return static_cast<int>(std::clamp(d, -kPixelLimit, kPixelLimit));
}

} // namespace

CFFTMapping::CFFTMapping(const CFFTSettings& s, int nWidth, int nHeight, int nBits, int nSampleRate)
    : m_nWidth(nWidth), m_nHeight(nHeight), m_nSampleRate(nSampleRate), m_bFreqLinear(s.m_bIsFreqLinear),
      m_bAmpLinear(s.m_bIsAmpLinear), m_dFmin(s.m_nBottomCutHz), m_dFmax(s.TopCutHz()),
      m_dRef(std::ldexp(1.0, std::clamp(nBits, 1, 32)))
{
    // G needs m_dFmax and m_bFreqLinear, which the initialiser list has already set. A G(fmin) of
    // 1 or above, or NaN, resets gmin to 0 so 1 − gmin is never 0 in Ratio.
    m_dGmin = G(m_dFmin);
    if (!(m_dGmin < 1.0))
        m_dGmin = 0.0;
    // Decibel limits become amplitudes as F·10^(dB/20): at 16 bits, 0 dB gives 65536 and −60 dB
    // about 65.5.
    m_dAmpHi = m_dRef * std::pow(10.0, 0.05 * s.m_nBottomCutAmp);
    m_dAmpLo = m_dRef * std::pow(10.0, 0.05 * s.m_nTopCutAmp);
}

double CFFTMapping::G(double f) const
{
    // Both forms give 1 at fmax.
    if (m_bFreqLinear)
        return f / m_dFmax;
    return std::log(f) / std::log(m_dFmax);
}

double CFFTMapping::Ratio(double f) const
{
    // On a log axis from 20 to 20000 Hz, gmin is about 0.3026, and 632 Hz gives about 0.5, the
    // geometric middle.
    return (G(f) - m_dGmin) / (1.0 - m_dGmin);
}

int CFFTMapping::X(double f) const
{
    const double r = Ratio(f);
    if (std::isinf(r))
        return r < 0 ? ToPixel(-kPixelLimit) : ToPixel(kPixelLimit);
    // 20 pixels of left margin: with W = 1020 and r = 0.5, x = 520. Infinite ratios go straight to
    // the pixel limits.
    return ToPixel(r * (m_nWidth - 20) + 20);
}

int CFFTMapping::Y(double s) const
{
    // The shift by 1 puts a zero value at amplitude 1, which the log axis draws on the axis line.
    return YOfAmplitude(s + 1.0);
}

int CFFTMapping::YOfAmplitude(double v) const
{
    const double bottom = Bottom();
    const double ph = PlotHeight();
    double y;
    if (m_bAmpLinear) {
        y = bottom - (v - m_dAmpLo) * ph / (m_dAmpHi - m_dAmpLo);
    } else {
        if (!(v > 1.0))
            return Bottom();
        y = bottom - ph * (std::log(v) - std::log(m_dAmpLo)) / (std::log(m_dAmpHi) - std::log(m_dAmpLo));
    }
    // Values below the lower limit are held on the axis. Values above the upper one may rise past
    // the top, down to −1e7.
    return std::min(ToPixel(y), Bottom());
}

double CFFTMapping::FrequencyAt(int x) const
{
    if (m_nWidth <= 20)
        return m_dFmin;
    // This inverts X: q is r·(1 − gmin), and gmin is added back before scaling. A window 20 pixels
    // wide or less has no plot, so fmin is returned.
    const double q = (1.0 - m_dGmin) * (x - 20) / (m_nWidth - 20);
    if (m_bFreqLinear)
        return (q + m_dGmin) * m_dFmax;
    return std::pow(m_dFmax, q + m_dGmin);
}

double CFFTMapping::AmplitudeAt(int y) const
{
    if (PlotHeight() <= 0)
        return m_dAmpLo;
    // t is 0 at y = H − 20 and 1 one plot height above. This is the inverse of YOfAmplitude,
    // without Y's shift by 1.
    const double t = static_cast<double>(m_nHeight - y - 20) / PlotHeight();
    if (m_bAmpLinear)
        return m_dAmpLo + t * (m_dAmpHi - m_dAmpLo);
    return std::exp(std::log(m_dAmpLo) + t * (std::log(m_dAmpHi) - std::log(m_dAmpLo)));
}

int CFFTMapping::EntryHz(long long k, int nRate, long long nFft)
{
    if (nFft <= 0)
        return 0;
    // The product is taken in long long and truncated: k = 3, rate 44100 and N = 1024 give
    // 132300/1024, so 129 Hz.
    return static_cast<int>(k * nRate / nFft);
}
