// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// IAAFT surrogates keep the values and the spectrum; the surrogate test finds the
// known chaotic systems nonlinear and rejects monotonically distorted linear noise
// no more often than its level allows.  Statistics against full searches written here.
#include "ChaoticSeries.h"
#include "IaaftSurrogate.h"
#include "MaxLyapunov.h"
#include "SurrogateStatistics.h"
#include "SurrogateTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace {

// AR(1) noise x(t) = a x(t-1) + e(t) through the static monotone function exp(x / 2).
std::vector<double> DistortedAr1(std::size_t n, unsigned seed)
{
    std::mt19937 gen(seed);
    std::normal_distribution<double> g(0.0, 1.0);
    std::vector<double> x(n);
    double v = 0.0;
    // A hundred discarded steps let v move away from its start at zero before any value is kept.
    for (int i = 0; i < 100; ++i)
        v = 0.8 * v + g(gen);
    for (double& out : x) {
        v = 0.8 * v + g(gen);
        // exp(v / 2) keeps the order of the AR(1) values but makes them positive and skewed, so
        // the series is linear noise seen through a monotone distortion.
        out = std::exp(v / 2.0);
    }
    return x;
}

// Power in 16 equal frequency bands, by a direct discrete Fourier transform.
std::vector<double> BandPower(const std::vector<double>& x)
{
    const std::size_t n = x.size();
    std::vector<double> bands(16, 0.0);
    // k runs from 1 to n / 2 - 1, so the mean (k = 0) is left out; for n = 1024, k * 16 / 512 maps
    // k = 1 .. 511 to bands 0 .. 15, 32 frequencies to most bands.
    for (std::size_t k = 1; k < n / 2; ++k) {
        double re = 0.0;
        double im = 0.0;
        for (std::size_t t = 0; t < n; ++t) {
            // Reducing k t modulo n gives the same angle while keeping the argument of cos and sin
            // below 2 pi.
            const double ph = 2.0 * std::numbers::pi * static_cast<double>(k * t % n) / n;
            re += x[t] * std::cos(ph);
            im -= x[t] * std::sin(ph);
        }
        bands[k * 16 / (n / 2)] += re * re + im * im;
    }
    return bands;
}

std::vector<double> Rescaled(std::vector<double> x)
{
    // Maps the smallest value to 0 and the largest to 1, so the radius e = 0.08 below is 8 % of
    // the range; the series must not be constant.
    const auto [lo, hi] = std::minmax_element(x.begin(), x.end());
    const double l = *lo;
    const double r = *hi - *lo;
    for (double& v : x)
        v = (v - l) / r;
    return x;
}

} // namespace

TEST(IaaftSurrogate, KeepsTheValuesAndTheSpectrumAndFollowsItsSeed)
{
    // One linearly correlated and one chaotic series, so the surrogate maker is checked on both
    // kinds.
    for (const std::vector<double>& x : {DistortedAr1(1024, 4), HenonX(1024)}) {
        IaaftSurrogate maker(x);
        ASSERT_TRUE(maker.IsValid());
        const std::vector<double> s = maker.Make(11, 500);
        std::vector<double> a = x;
        std::vector<double> b = s;
        // Equal sorted copies show the surrogate is a rearrangement of exactly the original
        // values.
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        EXPECT_EQ(a, b);
        EXPECT_NE(s, x);
        const std::vector<double> pOrig = BandPower(x);
        const std::vector<double> pSur = BandPower(s);
        for (std::size_t band = 0; band < pOrig.size(); ++band)
            EXPECT_NEAR(pSur[band] / pOrig[band], 1.0, 0.05) << "band " << band;
        // The same first argument gives the same surrogate and another one a different surrogate.
        EXPECT_EQ(maker.Make(11, 500), s);
        EXPECT_NE(maker.Make(12, 500), s);
    }
    // A constant series has no spectrum to copy, and the maker reports itself invalid.
    EXPECT_FALSE(IaaftSurrogate(std::vector<double>(1000, 1.0)).IsValid());
}

TEST(SurrogateTest, FindsChaoticSystemsNonlinear)
{
    struct Case {
        const char* name;
        std::vector<double> x;
        SurrogateStatistic stat;
        std::uint32_t m, d;
        double radius;
    };
    const Case cases[] = {
        {"Hénon, prediction", HenonX(2048), SurrogateStatistic::PredictionError, 2, 1, 0.05},
        {"Hénon, time reversal", HenonX(2048), SurrogateStatistic::TimeReversal, 2, 1, 0.05},
        {"Hénon, correlation sum", HenonX(2048), SurrogateStatistic::CorrelationSum, 3, 1, 0.05},
        {"Lorenz, prediction", LorenzX(4096), SurrogateStatistic::PredictionError, 3, 10, 0.05},
    };
    for (const Case& c : cases) {
        SurrogateTestParams p;
        p.m_eStatistic = c.stat;
        p.m_nEmbedDim = c.m;
        p.m_nDelay = c.d;
        p.m_dRadius = c.radius;
        // 19 surrogates and the series give 20 scores; rank 1 of 20 is the level 1 / 20 = 0.05
        // named in the verdict.
        p.m_nSurrogates = 19;
        p.m_nSeed = 7;
        const SurrogateTestResult r = SurrogateTest::Compute(c.x, p);
        ASSERT_TRUE(r.m_strError.empty()) << c.name;
        EXPECT_EQ(r.m_aSurrogates.size(), 19u);
        // Rank 1 means the series' statistic beats that of every surrogate.
        EXPECT_EQ(r.m_nRank, 1u) << c.name;
        EXPECT_TRUE(r.m_bRejected) << c.name;
        EXPECT_EQ(SurrogateTest::Verdict(r), "Nichtlinearität nachgewiesen (Rang 1 von 20, p \u2264 0,05)") << c.name;
    }
}

TEST(SurrogateTest, RejectsDistortedLinearNoiseRarely)
{
    // The default statistic with the default 39 surrogates; the cheaper time reversal with 19.
    for (SurrogateStatistic stat : {SurrogateStatistic::PredictionError, SurrogateStatistic::TimeReversal}) {
        // 39 surrogates give 40 scores, so rank 1 stands for p = 1 / 40.
        const std::uint32_t nSurrogates = stat == SurrogateStatistic::PredictionError ? 39 : 19;
        int rejected = 0;
        for (unsigned seed = 1; seed <= 20; ++seed) {
            SurrogateTestParams p;
            p.m_eStatistic = stat;
            p.m_nSurrogates = nSurrogates;
            p.m_nEmbedDim = 2;
            p.m_nDelay = 1;
            p.m_dRadius = 0.1;
            p.m_nSeed = seed;
            const SurrogateTestResult r = SurrogateTest::Compute(DistortedAr1(1024, 100 + seed), p);
            ASSERT_EQ(r.m_aSurrogates.size(), nSurrogates);
            rejected += r.m_bRejected ? 1 : 0;
        }
        // At the 5 % level about 1 of the 20 linear series would be rejected by chance; up to 3
        // are allowed.
        EXPECT_LE(rejected, 3) << "statistic " << static_cast<int>(stat);
    }
}

TEST(SurrogateTest, RanksAndWordsTheVerdict)
{
    const std::vector<double> scores = {0.1, 0.5, 0.5, 0.9};
    // The rank is 1 plus the number of surrogate scores at least as large: 0.5 has 0.5, 0.5 and
    // 0.9 above or equal, giving 4, and 0.0 has all four, giving 5.
    EXPECT_EQ(SurrogateTest::Rank(1.0, scores), 1u);
    EXPECT_EQ(SurrogateTest::Rank(0.5, scores), 4u); // ties count against the series
    EXPECT_EQ(SurrogateTest::Rank(0.0, scores), 5u);

    SurrogateTestResult r;
    r.m_aSurrogates.assign(39, 0.0);
    r.m_nRank = 1;
    r.m_dP = 1.0 / 40.0;
    r.m_bRejected = true;
    // With 40 scores, p = 0.025 is written with "<"; the 20-score case above is written with "≤".
    EXPECT_EQ(SurrogateTest::Verdict(r), "Nichtlinearität nachgewiesen (Rang 1 von 40, p < 0,05)");
    r.m_nRank = 7;
    r.m_dP = 7.0 / 40.0;
    r.m_bRejected = false;
    EXPECT_EQ(SurrogateTest::Verdict(r), "nicht von linear korreliertem Rauschen zu unterscheiden (Rang 7 von 40)");
}

TEST(SurrogateTest, StatisticsMatchFullSearches)
{
    // Both statistics take this object as their first argument; the test stops if it cannot be
    // made.
    auto grid = MaxLyapunov::Create();
    ASSERT_TRUE(grid);
    const std::vector<double> x = Rescaled(DistortedAr1(600, 3));
    for (std::uint32_t m : {2u, 4u}) {
        for (std::uint32_t d : {1u, 3u}) {
            for (std::uint32_t w : {0u, 5u}) {
                const double e = 0.08;
                // The first value to the last one of a delay vector: m = 4, d = 3 gives 9, so 591
                // vectors from 600 values.
                const std::size_t span = (m - 1) * d;
                // Correlation sum over all pairs of vectors more than w apart.
                const std::size_t nC = x.size() - span;
                double close = 0.0;
                double pairs = 0.0;
                // Prediction error over the vectors that have a value one step ahead.
                const std::size_t nP = x.size() - span - 1;
                double mean = 0.0;
                for (double v : x)
                    mean += v;
                mean /= x.size();
                double var = 0.0;
                for (double v : x)
                    var += (v - mean) * (v - mean);
                double sq = 0.0;
                for (std::size_t a = 0; a < nC; ++a) {
                    double sum = 0.0;
                    int count = 0;
                    for (std::size_t b = 0; b < nC; ++b) {
                        // Pairs at most w samples apart are skipped; with w = 0 only each vector's
                        // pair with itself is dropped.
                        if ((a > b ? a - b : b - a) <= w)
                            continue;
                        double dd = 0.0;
                        for (std::uint32_t k = 0; k < m; ++k)
                            dd += (x[a + k * d] - x[b + k * d]) * (x[a + k * d] - x[b + k * d]);
                        pairs += 1.0;
                        close += dd <= e * e ? 1.0 : 0.0;
                        // A neighbour counts for the prediction only if both it and the reference
                        // vector have a value one step past their last component.
                        if (a < nP && b < nP && dd <= e * e) {
                            sum += x[b + span + 1];
                            ++count;
                        }
                    }
                    if (a < nP) {
                        // With no neighbour inside e, the forecast falls back to the series mean.
                        const double err = (count ? sum / count : mean) - x[a + span + 1];
                        sq += err * err;
                    }
                }
                // Dividing by the series' population standard deviation makes an error of 1 as
                // large as that of always forecasting the mean.
                const double sd = std::sqrt(var / x.size());
                EXPECT_NEAR(SurrogateStatistics::CorrelationSum(*grid, x, m, d, e, w), close / pairs, 1e-12);
                EXPECT_NEAR(SurrogateStatistics::PredictionError(*grid, x, m, d, e, w), std::sqrt(sq / nP) / sd, 1e-9)
                    << "m " << m << " d " << d << " w " << w;
            }
        }
    }
    // Time-reversal asymmetry: a rising saw (slow rise, sudden fall) against its mirror image.
    std::vector<double> saw(400);
    // Values 0 .. 9 repeat: nine rises by 1, then one fall by 9.
    for (std::size_t t = 0; t < saw.size(); ++t)
        saw[t] = static_cast<double>(t % 10);
    std::vector<double> mirror(saw.rbegin(), saw.rend());
    const double q = SurrogateStatistics::TimeReversal(saw, 1);
    EXPECT_LT(q, 0.0);
    // Reversing the series must flip only the sign of the time-reversal statistic.
    EXPECT_NEAR(SurrogateStatistics::TimeReversal(mirror, 1), -q, 1e-12);
}

TEST(SurrogateTest, RefusesWhatItCannotComputeAndStopsWhenCancelled)
{
    SurrogateTestParams p;
    // 63 values are too few, and a constant series cannot be given surrogates; both return an
    // error text.
    EXPECT_FALSE(SurrogateTest::Compute(std::vector<double>(63, 1.0), p).m_strError.empty());
    EXPECT_FALSE(SurrogateTest::Compute(std::vector<double>(500, 1.0), p).m_strError.empty());
    // The callback asks to stop once progress passes 0.1; a cancelled run then holds no result.
    const SurrogateTestResult r = SurrogateTest::Compute(HenonX(1000), p, [](double done) { return done > 0.1; });
    EXPECT_TRUE(r.m_bCancelled);
    EXPECT_TRUE(r.Empty());
    // The progress reaches the caller while the first surrogate is still being made.
    const SurrogateTestResult first =
        SurrogateTest::Compute(HenonX(1000), p, [](double done) { return done > 0.0 && done < 1.0 / 39.0; });
    EXPECT_TRUE(first.m_bCancelled);
    // 1000 values: the first 512 are used.
    p.m_nSurrogates = 3;
    EXPECT_EQ(SurrogateTest::Compute(HenonX(1000), p).m_nLength, 512u);
}
