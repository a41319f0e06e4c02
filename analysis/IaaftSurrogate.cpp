// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "IaaftSurrogate.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

namespace {

int LengthOf(std::span<const double> x)
{
    return RealFft::IsPowerOfTwo(static_cast<long long>(x.size())) && x.size() <= (1u << 30)
               ? static_cast<int>(x.size())
               : 0;
}

} // namespace

IaaftSurrogate::IaaftSurrogate(std::span<const double> x)
    : m_fft(LengthOf(x))
{
    if (!m_fft.IsValid() || x.size() < 4)
        return;
    m_aSorted.assign(x.begin(), x.end());
    std::sort(m_aSorted.begin(), m_aSorted.end());
    m_aAmplitude = AmplitudesOf(x);
}

std::vector<double> IaaftSurrogate::AmplitudesOf(std::span<const double> y) const
{
    const std::size_t n = y.size();
    std::vector<double> f(n);
    m_fft.forward(f.data(), y.data());
    std::vector<double> amp(n / 2 + 1);
    amp[0] = std::fabs(f[0]);
    amp[n / 2] = std::fabs(f[n / 2]);
    for (std::size_t k = 1; k < n / 2; ++k)
        amp[k] = std::hypot(f[k], f[n / 2 + k]);
    return amp;
}

std::vector<double> IaaftSurrogate::Make(std::uint64_t nSeed, std::uint32_t nMaxIterations,
                                         const std::function<bool(std::uint32_t)>& stop) const
{
    m_nLastIterations = 0;
    if (!IsValid())
        return {};
    const std::size_t n = m_aSorted.size();
    // A random order of the values to start from: Fisher-Yates with the raw generator output,
    // so that the same seed gives the same surrogate with every standard library.
    std::mt19937_64 gen(nSeed);
    std::vector<double> r(m_aSorted);
    for (std::size_t i = n - 1; i > 0; --i)
        std::swap(r[i], r[static_cast<std::size_t>(gen() % (i + 1))]);

    std::vector<double> f(n);
    std::vector<double> y(n);
    std::vector<std::uint32_t> order(n);
    std::vector<std::uint32_t> lastOrder;
    for (std::uint32_t it = 0; it < nMaxIterations; ++it) {
        if (stop && stop(it))
            return {};
        // The spectrum: the original amplitudes with the current phases.
        m_fft.forward(f.data(), r.data());
        f[0] = std::copysign(m_aAmplitude[0], f[0]);
        f[n / 2] = std::copysign(m_aAmplitude[n / 2], f[n / 2]);
        for (std::size_t k = 1; k < n / 2; ++k) {
            const double mag = std::hypot(f[k], f[n / 2 + k]);
            if (mag > 0.0) {
                f[k] *= m_aAmplitude[k] / mag;
                f[n / 2 + k] *= m_aAmplitude[k] / mag;
            } else {
                f[k] = m_aAmplitude[k];
            }
        }
        m_fft.inverse(f.data(), y.data());
        // The values: the original ones, in the rank order of the adjusted series.
        std::iota(order.begin(), order.end(), 0u);
        std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
            return y[a] < y[b] || (y[a] == y[b] && a < b);
        });
        for (std::size_t k = 0; k < n; ++k)
            r[order[k]] = m_aSorted[k];
        m_nLastIterations = it + 1;
        if (order == lastOrder)
            break;
        lastOrder.swap(order);
        order.resize(n);
    }
    return r;
}
