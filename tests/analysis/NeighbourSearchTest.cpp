// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The box-assisted neighbour searches against brute force, over many series,
// dimensions and sizes (small sizes make the cell coordinates wrap around).
#include "ChaoticSeries.h"
#include "NonlinearTestSupport.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace {

// Series of a few kinds in 0 .. 1: uniform noise, a random walk and the Hénon map.
std::vector<double> TestSeries(int kind, std::size_t n, std::mt19937& gen)
{
    // Kind 0 is uniform noise, kind 1 a random walk and any other kind the Hénon series from
    // HenonX; every kind is rescaled below.
    std::vector<double> x(n);
    std::uniform_real_distribution<double> uni(0.0, 1.0);
    if (kind == 0) {
        for (double& v : x)
            v = uni(gen);
    } else if (kind == 1) {
        // The walk starts at 0 and adds steps in -0.5 .. 0.5, so it can leave 0 .. 1 before the
        // rescale.
        double v = 0.0;
        for (double& out : x)
            out = v += uni(gen) - 0.5;
    } else {
        x = HenonX(n);
    }
    // Min-max rescale: the minimum goes to 0 and the maximum to 1; for values 2 .. 6, v becomes (v
    // - 2) / 4.
    const auto [lo, hi] = std::minmax_element(x.begin(), x.end());
    const double l = *lo;
    const double r = *hi - *lo;
    for (double& v : x)
        v = (v - l) / r;
    return x;
}

// The vector is taken by value and a sorted copy is returned, so engine results in any order can
// be compared with the ascending brute-force lists.
std::vector<std::int32_t> Sorted(std::vector<std::int32_t> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

} // namespace

TEST_F(NonlinearTest, PairGridFindsExactlyTheBruteForceNeighbours)
{
    std::mt19937 gen(7);
    PairNeighbourList found;
    int nonEmpty = 0;
    // There are 3 x 3 x 2 x 4 x 2 = 144 combinations, each with a fresh series from one generator,
    // so every series differs but the whole run is fixed by seed 7.
    for (int kind = 0; kind < 3; ++kind)
        for (std::uint32_t m2 : {2u, 3u, 5u})
            for (std::uint32_t d : {1u, 3u})
                for (double e : {0.0008, 0.003, 0.02, 0.3})
                    for (std::uint32_t w : {0u, 4u}) {
                        const std::vector<double> x = TestSeries(kind, 1500, gen);
                        // This leaves room for the last forward coordinate a + (m2 - 1) * d plus
                        // 10 spare points; for example, m2 = 5 and d = 3 give 1500 - 12 - 10 =
                        // 1478.
                        const std::uint32_t nPoints = static_cast<std::uint32_t>(x.size()) - (m2 - 1) * d - 10;
                        // The grid is built once per combination, before any search, from the same
                        // x, d and e that the searches below use.
                        m_engine->BuildPairGrid(x, nPoints, d, e);
                        // Only every 37th point is a reference, which keeps the quadratic brute
                        // force affordable.
                        for (std::uint32_t a = 0; a < nPoints; a += 37) {
                            m_engine->FindPairNeighbours(x, a, m2, d, w, e, found);
                            // One search serves every depth: the test expects an index whose
                            // m_aDepth is at least k to be exactly the brute-force neighbour in k
                            // coordinates.
                            for (std::uint32_t k = 2; k <= m2; ++k) {
                                std::vector<std::int32_t> grid;
                                for (std::size_t i = 0; i < found.m_nCount; ++i)
                                    if (found.m_aDepth[i] >= k)
                                        grid.push_back(found.m_aIndex[i]);
                                std::vector<std::int32_t> brute;
                                for (std::uint32_t b = 0; b < nPoints; ++b) {
                                    // This is the Theiler window, which skips a - w <= b <= a + w;
                                    // w = 0 skips only b = a, and w = 4 with a = 37 skips 33 ..
                                    // 41.
                                    if (b + w >= a && b <= a + w)
                                        continue;
                                    // The squared Euclidean distance over the first k forward
                                    // coordinates is compared with e * e, so a point exactly at
                                    // distance e counts.
                                    double dist = 0.0;
                                    for (std::uint32_t c = 0; c < k; ++c)
                                        dist += std::pow(x[a + c * d] - x[b + c * d], 2);
                                    if (dist <= e * e)
                                        brute.push_back(static_cast<std::int32_t>(b));
                                }
                                ASSERT_EQ(Sorted(grid), brute) << "kind " << kind << " m2 " << m2 << " d " << d
                                                               << " e " << e << " w " << w << " a " << a << " k " << k;
                                // Counts only the comparisons that have at least one neighbour.
                                nonEmpty += brute.empty() ? 0 : 1;
                            }
                        }
                    }
    EXPECT_GT(nonEmpty, 1000); // the comparison is not between empty lists only
}

TEST_F(NonlinearTest, VectorGridFindsExactlyTheBruteForceNeighbours)
{
    std::mt19937 gen(11);
    std::vector<std::int32_t> found;
    int nonTrivial = 0;
    for (int kind = 0; kind < 3; ++kind)
        for (std::uint32_t m : {1u, 2u, 4u})
            for (std::uint32_t d : {1u, 2u})
                for (double e : {0.0005, 0.003, 0.05, 0.4}) {
                    const std::vector<double> x = TestSeries(kind, 1500, gen);
                    // A delay vector at a reaches back to a - (m - 1) * d, so first is the
                    // earliest valid index; m = 4 and d = 2 give first = 6 and end = 1498.
                    const std::uint32_t first = (m - 1) * d;
                    const std::uint32_t end = static_cast<std::uint32_t>(x.size()) - d;
                    m_engine->BuildVectorGrid(x, first, end, e);
                    for (std::uint32_t a = first; a < end; a += 41) {
                        m_engine->FindVectorNeighbours(x, a, m, d, e, found);
                        std::vector<std::int32_t> brute;
                        // Uses the maximum norm over backward coordinates with no exclusion
                        // window, so a itself is always listed; this is why nonTrivial needs more
                        // than one entry.
                        for (std::uint32_t b = first; b < end; ++b) {
                            bool close = true;
                            for (std::uint32_t k = 0; k < m; ++k)
                                close = close && std::fabs(x[a - k * d] - x[b - k * d]) <= e;
                            if (close)
                                brute.push_back(static_cast<std::int32_t>(b));
                        }
                        ASSERT_EQ(Sorted(found), brute) << "kind " << kind << " m " << m << " d " << d << " e " << e;
                        nonTrivial += brute.size() > 1 ? 1 : 0;
                    }
                }
    EXPECT_GT(nonTrivial, 500);
}

TEST_F(NonlinearTest, NearestNeighbourRadiusIsTheQthSmallestDistanceToOthers)
{
    // Point a = 50 and 40 others at known maximum-norm distances 0.001 .. 0.040 (shuffled).
    std::vector<double> x(200, 0.5);
    // The list starts with the reference 50 itself, which must not count as its own neighbour
    // (checked at the end).
    std::vector<std::int32_t> found{50};
    std::mt19937 gen(3);
    std::vector<int> steps(40);
    std::iota(steps.begin(), steps.end(), 1);
    std::shuffle(steps.begin(), steps.end(), gen);
    for (int i = 0; i < 40; ++i) {
        // The points are b = 100, 102 .. 178, with odd indices left at 0.5, so the distance of
        // each b is 0.001 * steps[i].
        const int b = 100 + 2 * i;
        x[static_cast<std::size_t>(b)] = 0.5 + 0.001 * steps[static_cast<std::size_t>(i)];
        found.push_back(b);
    }
    // Shuffling makes sure the result cannot depend on the input order.
    std::shuffle(found.begin(), found.end(), gen);
    // m = 2, d = 1: the second coordinate (x(b - 1) = 0.5) adds nothing.
    const double radius = m_engine->NearestNeighbourRadius(x, 50, 2, 1, found, 30);
    // The 30th smallest of the distances 0.001 .. 0.040 is 0.030.
    EXPECT_NEAR(radius, 0.030, 1e-12);
    // The call is expected to reorder found so that its first 30 entries are the nearest ones; the
    // small margin absorbs rounding.
    for (int i = 0; i < 30; ++i)
        EXPECT_LE(x[static_cast<std::size_t>(found[static_cast<std::size_t>(i)])], 0.5 + 0.0300001) << i;
    EXPECT_EQ(std::count(found.begin(), found.begin() + 30, 50), 0);
}
