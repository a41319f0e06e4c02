// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The maximal exponent run gives bit for bit the stretch factors of the plain method: a linked
// cell grid walked cell by cell (newest point first), every neighbour followed step by step and
// coordinate by coordinate, one reference point after the other - for any number of threads.
#include "ChaoticSeries.h"
#include "EngineHelpers.h"
#include "NonlinearTestSupport.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// The stretch factors by the plain method, on data already rescaled by the engine.
std::vector<std::vector<double>> PlainStretchFactors(const std::vector<double>& x, const MaxExponentParams& p)
{
    using engine_detail::Cell;
    // A 128 by 128 grid. Cell coordinates wrap through the mask 127, so distant points can share a
    // cell, and only the distance test below separates them.
    constexpr std::int32_t side = 128;
    constexpr std::uint32_t mask = 127;
    // Dimensions are corrected the way the engine corrects them: the smallest is at least 2, and
    // the largest is at least the smallest.
    const std::uint32_t m1 = std::max<std::uint32_t>(p.m_nMinDim, 2);
    const std::uint32_t m2 = std::max(p.m_nMaxDim, m1);
    const std::uint32_t d = p.m_nDelay;
    const std::size_t nSteps = p.m_nIterations + 1;
    // Each point must leave room for the iterations it is followed and for its (m2 - 1) * d later
    // coordinates. For the deeper case that is 6000 - 13 - 3 * 2 = 5981.
    const auto nPoints = static_cast<std::uint32_t>(x.size() - p.m_nIterations - (m2 - 1) * d);
    const std::uint32_t nRefs = std::min(p.m_nReferences, nPoints);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // One row per dimension 2 .. m2 (dimension k in row k - 2). Each row holds a block of nSteps
    // entries per size, and NaN marks a step without a value.
    std::vector<std::vector<double>> rows(m2 - 1, std::vector<double>((p.m_nSizes + 1) * nSteps, nan));
    // Sizes are spaced geometrically: from 0.01 to 0.1 over 3 sizes, f = sqrt(10), and e runs
    // 0.01, 0.0316, 0.1.
    const double f = std::pow(p.m_dMaxSize / p.m_dMinSize, 1.0 / static_cast<double>(p.m_nSizes - 1));
    for (std::uint32_t l = 0; l < p.m_nSizes; ++l) {
        const double e = p.m_dMinSize * std::pow(f, static_cast<double>(l));
        std::vector<std::int32_t> head(side * side, -1);
        std::vector<std::int32_t> next(nPoints, -1);
        // Each point is pushed onto the front of its cell's list, so walking a list visits the
        // newest point first. The engine must sum in the same order to give equal bits.
        for (std::uint32_t i = 0; i < nPoints; ++i) {
            const std::int32_t cell = Cell(x[i] / e, mask) * side + Cell(x[i + d] / e, mask);
            next[i] = head[static_cast<std::size_t>(cell)];
            head[static_cast<std::size_t>(cell)] = static_cast<std::int32_t>(i);
        }
        std::vector<double> stretch((m2 - 1) * nSteps, 0.0);
        std::vector<int> count((m2 - 1) * nSteps, 0);
        for (std::uint32_t a = 0; a < nRefs; ++a) {
            std::vector<double> sum((m2 - 1) * nSteps, 0.0);
            std::vector<int> n0((m2 - 1) * nSteps, 0);
            for (std::int32_t di = -1; di <= 1; ++di)
                for (std::int32_t dj = -1; dj <= 1; ++dj) {
                    // The 3 by 3 surrounding cells also wrap at the grid edge through & 127.
                    const std::int32_t cell = ((Cell(x[a] / e, mask) + di) & 127) * side
                                              + ((Cell(x[a + d] / e, mask) + dj) & 127);
                    for (std::int32_t b = head[static_cast<std::size_t>(cell)]; b != -1;
                         b = next[static_cast<std::size_t>(b)]) {
                        if (static_cast<std::uint32_t>(b) == a) // the temporal window of the run is 0
                            continue;
                        double dist = 0.0;
                        std::uint32_t depth = 0;
                        // depth counts the leading coordinates whose running distance stays within
                        // e, and the loop stops at the first that exceeds it. A neighbour within e
                        // in two coordinates but not three therefore counts for dimension 2 only.
                        for (std::uint32_t k = 0; k < m2; ++k) {
                            const double diff = x[a + k * d] - x[static_cast<std::size_t>(b) + k * d];
                            dist += diff * diff;
                            if (dist > e * e)
                                break;
                            depth = k + 1;
                        }
                        if (depth < std::max<std::uint32_t>(m1, 2))
                            continue;
                        for (std::size_t n = 0; n < nSteps; ++n) {
                            double dn = 0.0;
                            for (std::uint32_t c = 0; c < depth; ++c) {
                                const double diff = x[a + n + c * d] - x[static_cast<std::size_t>(b) + n + c * d];
                                dn += diff * diff;
                                if (c + 1 >= m1 && dn > 0.0) {
                                    sum[(c - 1) * nSteps + n] += dn;
                                    ++n0[(c - 1) * nSteps + n];
                                }
                            }
                        }
                    }
                }
            // Per reference, each cell with any neighbour adds half the log of its mean squared
            // distance, which is the log of the root mean square.
            for (std::size_t cell = 0; cell < sum.size(); ++cell)
                if (n0[cell] > 0) {
                    ++count[cell];
                    stretch[cell] += std::log(sum[cell] / n0[cell]) / 2.0;
                }
        }
        // The stretch factor is the mean over the references that contributed. Cells with none
        // keep NaN.
        for (std::uint32_t k = m1; k <= m2; ++k)
            for (std::size_t n = 0; n < nSteps; ++n)
                if (count[(k - 2) * nSteps + n] > 0)
                    rows[k - 2][nSteps * l + n] = stretch[(k - 2) * nSteps + n] / count[(k - 2) * nSteps + n];
    }
    return rows;
}

// Compares the bits, so NaN equals NaN and 0.0 differs from -0.0, unlike ==.
bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

TEST_F(NonlinearTest, MaxExponentGivesThePlainMethodsBitsForAnyThreadCount)
{
    MaxExponentParams defaults;
    MaxExponentParams deeper;
    deeper.m_nMaxDim = 4;
    deeper.m_nMinDim = 2;
    deeper.m_nDelay = 2;
    deeper.m_nIterations = 13; // not a multiple of the vector width
    deeper.m_dMaxSize = 0.05;
    deeper.m_nSizes = 3;
    MaxExponentParams some;
    some.m_nMinDim = 3;
    some.m_nMaxDim = 3;
    some.m_nReferences = 1500;
    some.m_dMaxSize = 0.03;
    const MaxExponentParams aParams[] = {defaults, deeper, some};
    const std::vector<double> series = HenonX(6000);

    int nCase = 0;
    for (const MaxExponentParams& params : aParams) {
        std::vector<std::vector<double>> expected;
        for (unsigned nThreads : {1u, 2u, 3u}) {
            m_engine->SetThreadCount(nThreads);
            m_engine->SetUp(params);
            // Each run starts from the raw series because the run rescales x in place. The
            // expected rows are computed once, from the x that the first run rescaled.
            std::vector<double> x = series;
            const MaxExponentResult result = m_engine->RunMaxExponent(nullptr, x);
            ASSERT_EQ(result.m_nSizesDone, params.m_nSizes) << "case " << nCase;
            if (expected.empty())
                expected = PlainStretchFactors(x, params);
            ASSERT_EQ(result.m_aRows.size(), expected.size()) << "case " << nCase;
            int nValues = 0;
            for (std::size_t j = 0; j < expected.size(); ++j)
                for (std::size_t i = 0; i < expected[j].size(); ++i) {
                    ASSERT_TRUE(SameBits(result.m_aRows[j][i], expected[j][i]))
                        << "case " << nCase << ", threads " << nThreads << ", row " << j << ", entry " << i << ": "
                        << result.m_aRows[j][i] << " against " << expected[j][i];
                    nValues += std::isnan(expected[j][i]) ? 0 : 1;
                }
            EXPECT_GT(nValues, 10) << "case " << nCase; // not a comparison of empty rows
        }
        ++nCase;
    }
}
