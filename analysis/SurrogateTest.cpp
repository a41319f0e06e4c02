// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "SurrogateTest.h"

#include "ChaosSeries.h"
#include "IaaftSurrogate.h"
#include "MaxLyapunov.h"
#include "SurrogateStatistics.h"

#include <algorithm>
#include <cstdio>

namespace SurrogateTest {

namespace {

std::size_t LargestPowerOfTwo(std::size_t n)
{
    std::size_t p = 1;
    while (p * 2 <= n && p < (std::size_t{1} << 30))
        p *= 2;
    return p;
}

} // namespace

std::uint64_t SurrogateSeed(std::uint64_t nSeed, std::uint32_t k)
{
    // splitmix64 of the pair, so that neighbouring seeds give unrelated surrogates.
    std::uint64_t z = nSeed * 0x9E3779B97F4A7C15ull + (static_cast<std::uint64_t>(k) + 1) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The data counts as rank 1, and each surrogate scoring at least as high moves it down one. For
// example, a data score of 5 against surrogate scores {7, 5, 3} gives rank 3, because the tie at 5
// counts against the data.
std::uint32_t Rank(double dDataScore, std::span<const double> surrogateScores)
{
    std::uint32_t rank = 1;
    for (double s : surrogateScores)
        rank += s >= dDataScore ? 1u : 0u;
    return rank;
}

SurrogateTestResult Compute(std::span<const double> series, const SurrogateTestParams& params,
                            const ChaosProgress& progress)
{
    SurrogateTestResult result;
    if (series.size() < kMinSamples) {
        result.m_strError = "Die Zeitreihe ist zu kurz für einen Surrogattest (mindestens 64 Werte).";
        return result;
    }
    // Only the first n values are tested. For example, 100 values give n = 64; the 64-value
    // minimum checked above keeps n at 64 or more.
    const std::size_t n = LargestPowerOfTwo(series.size());
    const std::vector<double> x = chaos_detail::RescaledCopy(series.first(n));
    // An empty rescaled copy means the series is constant, so there is nothing to rescale or test.
    if (x.empty()) {
        result.m_strError = "Alle Werte der Zeitreihe sind gleich: es gibt nichts zu testen.";
        return result;
    }
    // The grid is created with a callback that ignores its messages. Both the grid and the
    // surrogate maker must be usable before any work starts.
    auto grid = MaxLyapunov::Create([](const std::string&) {});
    IaaftSurrogate maker(x);
    if (!grid || !maker.IsValid()) {
        result.m_strError = "Für den Surrogattest fehlt der Arbeitsspeicher.";
        return result;
    }
    // The clamps work on a copy, so the caller's params are never changed.
    SurrogateTestParams p = params;
    p.m_nSurrogates = std::clamp<std::uint32_t>(params.m_nSurrogates, 1, kMaxSurrogates);
    p.m_nDelay = std::max<std::uint32_t>(params.m_nDelay, 1);
    p.m_nEmbedDim = std::clamp<std::uint32_t>(params.m_nEmbedDim, 2, 20);
    // The embedding must fit inside the series with two values to spare. For example, dimension 20
    // and delay 3 need n >= 62.
    if (static_cast<std::size_t>(p.m_nEmbedDim) * p.m_nDelay + 2 > n) {
        result.m_strError = "Die Zeitreihe ist zu kurz für diese Verzögerung und Dimension.";
        return result;
    }
    result.m_nLength = static_cast<std::uint32_t>(n);
    result.m_dData = SurrogateStatistics::Evaluate(*grid, x, p);
    result.m_aSurrogates.reserve(p.m_nSurrogates);
    for (std::uint32_t k = 0; k < p.m_nSurrogates; ++k) {
        // A progress callback returning true cancels the test. The partial ensemble is then
        // dropped, so a cancelled result never carries an incomplete set of surrogates.
        if (progress && progress(static_cast<double>(k) / p.m_nSurrogates)) {
            result.m_bCancelled = true;
            result.m_aSurrogates.clear();
            return result;
        }
        // Progress between the iterations too: one surrogate of a long series takes a while.
        const std::vector<double> s =
            maker.Make(SurrogateSeed(p.m_nSeed, k), p.m_nMaxIterations, [&](std::uint32_t it) {
                // The inner callback reports on every fourth iteration (it = 3, 7, ...). The
                // fraction it reports is k plus the share of iterations done, over the surrogate
                // count. An empty surrogate from Make is then treated as a cancel.
                return progress && it % 4 == 3 &&
                       progress((k + static_cast<double>(it) / p.m_nMaxIterations) / p.m_nSurrogates);
            });
        if (s.empty()) {
            result.m_bCancelled = true;
            result.m_aSurrogates.clear();
            return result;
        }
        result.m_aSurrogates.push_back(SurrogateStatistics::Evaluate(*grid, s, p));
    }
    if (progress)
        progress(1.0);
    std::vector<double> scores(result.m_aSurrogates.size());
    for (std::size_t k = 0; k < scores.size(); ++k)
        scores[k] = SurrogateStatistics::Score(p.m_eStatistic, result.m_aSurrogates[k]);
    result.m_nRank = Rank(SurrogateStatistics::Score(p.m_eStatistic, result.m_dData), scores);
    // For example, 19 surrogates with rank 1 give p = 1 / 20 = 0.05. The 1e-12 tolerance keeps
    // that exact case rejected despite rounding.
    result.m_dP = static_cast<double>(result.m_nRank) / static_cast<double>(scores.size() + 1);
    result.m_bRejected = result.m_dP <= 0.05 + 1e-12;
    return result;
}

std::string Verdict(const SurrogateTestResult& result)
{
    if (result.Empty())
        return {};
    char text[160];
    const unsigned total = static_cast<unsigned>(result.m_aSurrogates.size() + 1);
    if (result.m_bRejected) {
        // "<" is printed only when p is clearly below 0.05. A p of exactly 0.05, such as rank 1 of
        // 20, prints "≤".
        std::snprintf(text, sizeof text, "Nichtlinearität nachgewiesen (Rang %u von %u, p %s 0,05)", result.m_nRank,
                      total, result.m_dP < 0.05 - 1e-12 ? "<" : "\u2264");
        return text;
    }
    std::snprintf(text, sizeof text,
                  "nicht von linear korreliertem Rauschen zu unterscheiden (Rang %u von %u)", result.m_nRank, total);
    return text;
}

} // namespace SurrogateTest
