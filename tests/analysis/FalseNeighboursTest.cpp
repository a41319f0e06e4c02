// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// False nearest neighbours on known systems, and the neighbour search and the two
// criteria against a brute-force computation written here.
#include "ChaoticSeries.h"
#include "FalseNeighbours.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace {

// Autoregressive series x[i] = a * x[i-1] + N(0,1), started from 0, so x[0] is pure noise. With a
// = 0 it gives independent Gaussian values, and the fixed seed makes each series repeat.
std::vector<double> Ar1(std::size_t n, double a, unsigned seed)
{
    std::mt19937 gen(seed);
    std::normal_distribution<double> g(0.0, 1.0);
    std::vector<double> x(n);
    double v = 0.0;
    for (double& out : x)
        out = v = a * v + g(gen);
    return x;
}

// Squared distance between the m-dimensional delay vectors starting at a and b, summed coordinate
// 0 first. With m = 2 and d = 3 it compares x[a], x[a+3] against x[b], x[b+3], so a + (m-1)d and b
// + (m-1)d must lie inside x.
double BruteDist2(const std::vector<double>& x, std::size_t a, std::size_t b, std::uint32_t m, std::uint32_t d)
{
    double s = 0.0;
    for (std::uint32_t k = 0; k < m; ++k)
        s += (x[a + k * d] - x[b + k * d]) * (x[a + k * d] - x[b + k * d]);
    return s;
}

// The false share in dimension m by a full search over all pairs.
double BruteFalseShare(std::vector<double> x, std::uint32_t m, std::uint32_t d, std::uint32_t w, double rTol,
                       double aTol)
{
    // Rescales this copy to [0, 1] by its range, so distances and the standard deviation match the
    // scale the computation under test reports on.
    const auto [lo, hi] = std::minmax_element(x.begin(), x.end());
    const double l = *lo;
    const double r = *hi - *lo;
    for (double& v : x)
        v = (v - l) / r;
    double mean = 0.0;
    for (double v : x)
        mean += v;
    mean /= x.size();
    double var = 0.0;
    for (double v : x)
        var += (v - mean) * (v - mean);
    // Population standard deviation (divided by N, not N-1) of the rescaled values. The attractor
    // criterion measures distances against it.
    const double sd = std::sqrt(var / x.size());
    // Points stop m*d short of the end so every point still has x[a + m*d], the coordinate that
    // dimension m+1 adds. With 700 values, m = 4 and d = 2 that leaves 692.
    const std::size_t nPoints = x.size() - m * d;
    int tested = 0;
    int wrong = 0;
    for (std::size_t a = 0; a < nPoints; ++a) {
        double best = std::numeric_limits<double>::infinity();
        std::size_t bi = 0;
        for (std::size_t b = 0; b < nPoints; ++b) {
            // Temporal window: partners with |a - b| <= w are skipped, so w = 0 excludes only the
            // point itself.
            if ((a > b ? a - b : b - a) <= w)
                continue;
            const double dd = BruteDist2(x, a, b, m, d);
            if (dd < best) {
                best = dd;
                bi = b;
            }
        }
        // A point whose partners all fall inside the window has no neighbour and does not count as
        // tested.
        if (!std::isfinite(best))
            continue;
        ++tested;
        const double step = std::fabs(x[a + m * d] - x[bi + m * d]);
        // Ratio criterion: the neighbour is false if the added distance exceeds rTol times the old
        // one. For a duplicate at distance 0, any nonzero step makes it false.
        const bool f1 = best > 0 ? step / std::sqrt(best) > rTol : step > 0;
        // Attractor criterion: the full distance in dimension m+1, over the standard deviation,
        // must not exceed aTol.
        const bool f2 = std::sqrt(best + step * step) / sd > aTol;
        wrong += (f1 || f2) ? 1 : 0;
    }
    return static_cast<double>(wrong) / tested;
}

} // namespace

// The Hénon map needs two dimensions: most neighbours are false in dimension 1 and fewer than 1%
// in dimension 2. The Lorenz x series with delay 10 settles by dimension 3.
TEST(FalseNeighbours, KnownSystemsNeedTheirDimensions)
{
    FalseNeighbourParams henon;
    henon.m_nDelay = 1;
    const FalseNeighbourResult h = FalseNeighbours::Compute(HenonX(5000), henon);
    ASSERT_TRUE(h.m_strError.empty());
    ASSERT_EQ(h.m_aFraction.size(), 10u);
    EXPECT_GT(h.m_aFraction[0], 0.5);
    EXPECT_LT(h.m_aFraction[1], 0.01);
    EXPECT_EQ(h.m_nSuggestedDim, 2u);

    FalseNeighbourParams lorenz;
    lorenz.m_nDelay = 10;
    lorenz.m_nMaxDim = 5;
    lorenz.m_nWindow = 10;
    const FalseNeighbourResult l = FalseNeighbours::Compute(LorenzX(20000), lorenz);
    ASSERT_EQ(l.m_aFraction.size(), 5u);
    EXPECT_GT(l.m_aFraction[0], 0.5);
    EXPECT_LT(l.m_aFraction[2], 0.01);
    EXPECT_LE(l.m_nSuggestedDim, 3u);
    EXPECT_GE(l.m_nSuggestedDim, 2u);
}

TEST(FalseNeighbours, SharesMatchAFullSearch)
{
    struct Case {
        int kind; // 0 Hénon, 1 AR(1), 2 uniform noise
        std::uint32_t d, w;
        double rTol, aTol;
    };
    // Cases vary the series, delay, window and both tolerances. Kind 2 is Ar1 with a = 0, that is,
    // independent Gaussian values.
    const Case cases[] = {{0, 1, 0, 10.0, 2.0}, {0, 2, 3, 4.0, 1.5}, {1, 3, 5, 2.0, 3.0}, {2, 1, 0, 10.0, 2.0},
                          {2, 4, 20, 1.0, 1.0}};
    for (const Case& c : cases) {
        std::vector<double> x = c.kind == 0 ? HenonX(700) : c.kind == 1 ? Ar1(700, 0.9, 3) : Ar1(700, 0.0, 5);
        FalseNeighbourParams p;
        p.m_nDelay = c.d;
        p.m_nMaxDim = 4;
        p.m_nWindow = c.w;
        p.m_dRatio = c.rTol;
        p.m_dAttractor = c.aTol;
        const FalseNeighbourResult r = FalseNeighbours::Compute(x, p);
        ASSERT_EQ(r.m_aFraction.size(), 4u);
        // BruteFalseShare takes x by value and rescales its own copy, so both computations start
        // from the same raw series.
        for (std::uint32_t m = 1; m <= 4; ++m)
            EXPECT_NEAR(r.m_aFraction[m - 1], BruteFalseShare(x, m, c.d, c.w, c.rTol, c.aTol), 1e-12)
                << "kind " << c.kind << " d " << c.d << " m " << m;
    }
}

TEST(FalseNeighbours, NearestNeighbourDistancesAreExact)
{
    // Small sizes against many points make the grid cells wrap around; a window as large
    // as the series leaves points without a neighbour.
    std::vector<double> x = Ar1(500, 0.95, 9);
    const auto [lo, hi] = std::minmax_element(x.begin(), x.end());
    const double l = *lo;
    const double r = *hi - *lo;
    for (double& v : x)
        v = (v - l) / r;
    for (std::uint32_t m : {1u, 2u, 5u}) {
        // With w = 480 only points near either end find a partner. For m = 1, a = 0 reaches b =
        // 481 .. 496, while a = 100 would need b > 580 and gets index -1.
        for (std::uint32_t w : {0u, 7u, 480u}) {
            // The same count BruteFalseShare uses, with the delay fixed at 3: 497, 494 and 485
            // points for m = 1, 2 and 5.
            const std::uint32_t nPoints = 500 - m * 3;
            std::vector<std::int32_t> index;
            std::vector<double> dist2;
            ASSERT_TRUE(FalseNeighbours::NearestNeighbours(x, nPoints, m, 3, w, index, dist2));
            for (std::uint32_t a = 0; a < nPoints; ++a) {
                double best = std::numeric_limits<double>::infinity();
                for (std::uint32_t b = 0; b < nPoints; ++b)
                    if ((a > b ? a - b : b - a) > w)
                        best = std::min(best, BruteDist2(x, a, b, m, 3));
                if (std::isfinite(best)) {
                    ASSERT_GE(index[a], 0) << "m " << m << " w " << w << " a " << a;
                    // Exact equality: the returned distance must match BruteDist2's sum bit for
                    // bit.
                    EXPECT_EQ(dist2[a], best);
                    // Any of several equally near partners is accepted, so the test checks the
                    // distance of the returned index rather than the index itself.
                    EXPECT_EQ(BruteDist2(x, a, static_cast<std::size_t>(index[a]), m, 3), best);
                } else {
                    EXPECT_EQ(index[a], -1);
                }
            }
        }
    }
}

// Each refused input must report an error text: a constant series, 49 values, a delay of 200 on
// 1000 values, and a single NaN.
TEST(FalseNeighbours, RefusesWhatItCannotComputeAndStopsWhenCancelled)
{
    FalseNeighbourParams p;
    EXPECT_FALSE(FalseNeighbours::Compute(std::vector<double>(1000, 3.0), p).m_strError.empty());
    EXPECT_FALSE(FalseNeighbours::Compute(std::vector<double>(49, 1.0), p).m_strError.empty());
    p.m_nDelay = 200;
    EXPECT_FALSE(FalseNeighbours::Compute(HenonX(1000), p).m_strError.empty());
    std::vector<double> withNan = HenonX(1000);
    withNan[10] = std::nan("");
    EXPECT_FALSE(FalseNeighbours::Compute(withNan, FalseNeighbourParams{}).m_strError.empty());

    int calls = 0;
    // The callback ignores its argument and asks to stop on its third call, so fewer than all ten
    // dimensions are finished.
    const FalseNeighbourResult r = FalseNeighbours::Compute(HenonX(20000), FalseNeighbourParams{}, [&](double) {
        return ++calls >= 3;
    });
    EXPECT_TRUE(r.m_bCancelled);
    EXPECT_LT(r.m_aFraction.size(), 10u);
}
