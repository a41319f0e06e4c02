// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "SurrogateStatistics.h"

#include "ChaosSeries.h"
#include "MaxLyapunov.h"

#include <algorithm>
#include <cmath>

namespace SurrogateStatistics {

// Skewness of the lag-d increments; for x = 0, 0, 1 and d = 1 the increments are 0 and 1, n = 2,
// giving 0.5 / 0.5^1.5 ≈ 1.414. The sign follows the direction of time.
double TimeReversal(std::span<const double> x, std::uint32_t d)
{
    if (d == 0 || x.size() <= d)
        return 0.0;
    double s2 = 0.0;
    double s3 = 0.0;
    for (std::size_t t = 0; t + d < x.size(); ++t) {
        const double inc = x[t + d] - x[t];
        s2 += inc * inc;
        s3 += inc * inc * inc;
    }
    const double n = static_cast<double>(x.size() - d);
    // A constant series has only zero increments and would divide by 0.
    if (!(s2 > 0.0))
        return 0.0;
    return (s3 / n) / std::pow(s2 / n, 1.5);
}

double PredictionError(MaxLyapunov& grid, std::span<const double> x, std::uint32_t m, std::uint32_t d, double e,
                       std::uint32_t nWindow)
{
    // m is raised to at least 2; span = (m - 1)d + 1, so m = 3, d = 2 reads x[a], x[a+2], x[a+4]
    // and predicts x[a+5].
    m = std::max<std::uint32_t>(m, 2);
    const std::size_t span = static_cast<std::size_t>(m - 1) * d + 1; // last coordinate + the step ahead
    if (d == 0 || x.size() <= span + 1 || !(e > 0.0))
        return 0.0;
    const auto nPoints = static_cast<std::uint32_t>(x.size() - span);
    double mean = 0.0;
    for (double v : x)
        mean += v;
    mean /= static_cast<double>(x.size());
    grid.BuildPairGrid(x, nPoints, d, e);
    PairNeighbourList found;
    const std::size_t ahead = span; // index of the value after the last coordinate, from the start
    double sumSq = 0.0;
    for (std::uint32_t a = 0; a < nPoints; ++a) {
        grid.FindPairNeighbours(x, a, m, d, nWindow, e, found);
        double sum = 0.0;
        std::uint32_t count = 0;
        for (std::size_t k = 0; k < found.m_nCount; ++k) {
            // Only neighbours whose depth reaches m go into the forecast.
            if (found.m_aDepth[k] >= m) {
                sum += x[static_cast<std::size_t>(found.m_aIndex[k]) + ahead];
                ++count;
            }
        }
        const double forecast = count ? sum / count : mean;
        const double err = forecast - x[a + ahead];
        sumSq += err * err;
    }
    const double sd = chaos_detail::StdDev(x);
    // The RMS error divided by the standard deviation; a constant series gives 0.
    return sd > 0.0 ? std::sqrt(sumSq / nPoints) / sd : 0.0;
}

double CorrelationSum(MaxLyapunov& grid, std::span<const double> x, std::uint32_t m, std::uint32_t d, double e,
                      std::uint32_t nWindow)
{
    m = std::max<std::uint32_t>(m, 2);
    // No step ahead here, so one more delay vector fits than in PredictionError.
    const std::size_t span = static_cast<std::size_t>(m - 1) * d;
    if (d == 0 || x.size() <= span + 1 || !(e > 0.0))
        return 0.0;
    const auto nPoints = static_cast<std::uint32_t>(x.size() - span);
    grid.BuildPairGrid(x, nPoints, d, e);
    PairNeighbourList found;
    double close = 0.0;
    double pairs = 0.0;
    for (std::uint32_t a = 0; a < nPoints; ++a) {
        grid.FindPairNeighbours(x, a, m, d, nWindow, e, found);
        // A partner counts as close only when its depth reaches m.
        for (std::size_t k = 0; k < found.m_nCount; ++k)
            close += found.m_aDepth[k] >= m ? 1.0 : 0.0;
        // Partners of a outside its temporal window.
        const std::int64_t lo = std::max<std::int64_t>(0, static_cast<std::int64_t>(a) - nWindow);
        // The window includes a itself; nPoints = 100, nWindow = 5, a = 0 gives lo 0, hi 5, so 94
        // partners.
        const std::int64_t hi = std::min<std::int64_t>(nPoints - 1, static_cast<std::int64_t>(a) + nWindow);
        pairs += static_cast<double>(nPoints) - static_cast<double>(hi - lo + 1);
    }
    return pairs > 0.0 ? close / pairs : 0.0;
}

double Evaluate(MaxLyapunov& grid, std::span<const double> x, const SurrogateTestParams& params)
{
    switch (params.m_eStatistic) {
    case SurrogateStatistic::TimeReversal:
        return TimeReversal(x, params.m_nDelay);
    case SurrogateStatistic::PredictionError:
        return PredictionError(grid, x, params.m_nEmbedDim, params.m_nDelay, params.m_dRadius, params.m_nWindow);
    case SurrogateStatistic::CorrelationSum:
        return CorrelationSum(grid, x, params.m_nEmbedDim, params.m_nDelay, params.m_dRadius, params.m_nWindow);
    }
    // A statistic outside the three known ones gives 0.
    return 0.0;
}

// Time reversal counts by its size in either direction; a smaller prediction error scores higher,
// so it is negated; the correlation sum is taken as it is.
double Score(SurrogateStatistic eStatistic, double dValue)
{
    switch (eStatistic) {
    case SurrogateStatistic::TimeReversal:
        return std::fabs(dValue);
    case SurrogateStatistic::PredictionError:
        return -dValue;
    case SurrogateStatistic::CorrelationSum:
        return dValue;
    }
    return dValue;
}

} // namespace SurrogateStatistics
