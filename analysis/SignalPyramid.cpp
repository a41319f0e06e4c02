// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "SignalPyramid.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kCutoff = 0.175;      // cycles per input sample: midway between pass and stop edge
constexpr double kKaiserBeta = 10.06;  // about 100 dB down in the stop band
constexpr double kPassShare = 0.134;   // highest frequency a level keeps unchanged, cycles per level sample

std::int64_t CeilDiv2(std::int64_t v)
{
    return v >= 0 ? (v + 1) / 2 : -((-v) / 2);
}

std::int64_t FloorDiv2(std::int64_t v)
{
    return v >= 0 ? v / 2 : -((-v + 1) / 2);
}

} // namespace

float CSignalPyramid::Level::Read(std::int64_t k) const
{
    const std::int64_t at = m_nOrigin + k;
    return at >= 0 && at < Size() ? m_aData[static_cast<size_t>(at)] : 0.0f;
}

const std::vector<double>& CSignalPyramid::Filter()
{
    // Kaiser-windowed sinc: flat (within 1e-5) to 0.1 and 100 dB down from 0.25 cycles
    // per input sample, so nothing folds back below the new level's Nyquist
    // and every row reads its band at the same gain, whichever level it reads.
    static const std::vector<double> taps = [] {
        const int K = kFilterTaps / 2;
        std::vector<double> h(kFilterTaps);
        double sum = 0.0;
        const double i0Beta = std::cyl_bessel_i(0.0, kKaiserBeta);
        for (int k = -K; k <= K; ++k) {
            const double a = 2.0 * M_PI * kCutoff * k;
            const double sinc = k == 0 ? 1.0 : std::sin(a) / a;
            const double r = static_cast<double>(k) / K;
            const double w = std::cyl_bessel_i(0.0, kKaiserBeta * std::sqrt(1.0 - r * r)) / i0Beta;
            h[static_cast<size_t>(k + K)] = sinc * w;
            sum += sinc * w;
        }
        for (double& v : h)
            v /= sum;
        return h;
    }();
    return taps;
}

int CSignalPyramid::LevelFor(float delta, float x)
{
    if (!(delta >= 2.0f))
        return 0;
    const double limit = std::min(static_cast<double>(delta), kPassShare * static_cast<double>(x));
    if (!(limit >= 2.0))
        return 0;
    return std::min(static_cast<int>(std::floor(std::log2(limit))), 40);
}

void CSignalPyramid::Build(std::span<const double> samples, std::int64_t nPadLo, std::int64_t nPadHi, int nLevels)
{
    m_aLevels.clear();
    const auto n = static_cast<std::int64_t>(samples.size());
    Level base;
    base.m_nOrigin = nPadLo;
    base.m_nBegin = 0;
    base.m_nEnd = n;
    base.m_aData.assign(static_cast<size_t>(nPadLo + n + nPadHi), 0.0f);
    for (std::int64_t i = 0; i < n; ++i)
        base.m_aData[static_cast<size_t>(nPadLo + i)] = static_cast<float>(samples[static_cast<size_t>(i)]);
    m_aLevels.push_back(std::move(base));

    const std::vector<double>& h = Filter();
    const int K = kFilterTaps / 2;
    for (int L = 1; L < nLevels; ++L) {
        const Level& in = m_aLevels.back();
        Level out;
        out.m_nBegin = CeilDiv2(in.m_nBegin - K);
        out.m_nEnd = FloorDiv2(in.m_nEnd - 1 + K) + 1;
        // The same stretch of zeros as level 0 (halved), and room for what the filter spreads.
        const std::int64_t padLo = std::max((nPadLo >> L) + 1, -out.m_nBegin) + 2;
        const std::int64_t padHi = std::max((nPadHi >> L) + 1, out.m_nEnd - ((n + (std::int64_t{1} << L) - 1) >> L)) + 2;
        const std::int64_t length = padLo + ((n + (std::int64_t{1} << L) - 1) >> L) + padHi;
        out.m_nOrigin = padLo;
        out.m_aData.assign(static_cast<size_t>(std::max<std::int64_t>(length, out.m_nOrigin + out.m_nEnd)), 0.0f);
        for (std::int64_t m = out.m_nBegin; m < out.m_nEnd; ++m) {
            double sum = 0.0;
            const std::int64_t centre = 2 * m;
            // Symmetric taps: the pair k, -k shares one product.
            sum += h[static_cast<size_t>(K)] * in.Read(centre);
            for (int k = 1; k <= K; ++k)
                sum += h[static_cast<size_t>(K + k)] * (static_cast<double>(in.Read(centre - k)) + in.Read(centre + k));
            out.m_aData[static_cast<size_t>(out.m_nOrigin + m)] = static_cast<float>(sum);
        }
        m_aLevels.push_back(std::move(out));
    }
}
