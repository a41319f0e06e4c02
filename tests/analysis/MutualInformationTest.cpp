// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Mutual information of a series against its delayed copy: the counting and
// the largest information (delays from 1 on) against a direct evaluation of
// the formula, the entropy, the delay limit, the first minimum, the entropy
// text, a constant series, and the first minima that the literature reports
// for the Lorenz system and for a sine.
#include "MutualInformation.h"
#include "ProgramFlags.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace MI = MutualInformation;

const double kPi = std::acos(-1.0);

// I(t) evaluated term by term as the definition reads, with maps of counts.
double DirectInfo(const std::vector<std::uint16_t>& b, std::size_t t)
{
    const std::size_t M = b.size() - t;
    std::map<int, double> p;
    std::map<int, double> q;
    std::map<std::pair<int, int>, double> pq;
    for (std::size_t m = t; m < b.size(); ++m) {
        p[b[m - t]] += 1;
        q[b[m]] += 1;
        pq[{b[m - t], b[m]}] += 1;
    }
    double sum = 0.0;
    for (const auto& [ij, c] : pq) {
        const double pij = c / M;
        sum += pij * std::log(pij / (q[ij.second] / M) / (p[ij.first] / M));
    }
    return sum;
}

// Lorenz system (10, 28, 8/3), fourth-order Runge-Kutta at step 0.01, x sampled
// at every step after a transient of 20 time units.
std::vector<double> LorenzRk4(std::size_t n)
{
    struct S {
        double x, y, z;
    };
    auto f = [](const S& s) { return S{10.0 * (s.y - s.x), s.x * (28.0 - s.z) - s.y, s.x * s.y - 8.0 / 3.0 * s.z}; };
    auto step = [](const S& s, const S& d, double h) { return S{s.x + h * d.x, s.y + h * d.y, s.z + h * d.z}; };
    constexpr double h = 0.01;
    S s{1.0, 1.0, 20.0};
    std::vector<double> x;
    x.reserve(n);
    for (std::size_t i = 0; x.size() < n; ++i) {
        const S k1 = f(s);
        const S k2 = f(step(s, k1, h / 2));
        const S k3 = f(step(s, k2, h / 2));
        const S k4 = f(step(s, k3, h));
        s = S{s.x + h / 6 * (k1.x + 2 * k2.x + 2 * k3.x + k4.x), s.y + h / 6 * (k1.y + 2 * k2.y + 2 * k3.y + k4.y),
              s.z + h / 6 * (k1.z + 2 * k2.z + 2 * k3.z + k4.z)};
        if (i >= 2000)
            x.push_back(s.x);
    }
    return x;
}

} // namespace

TEST(MutualInformationTest, CountsAgreeWithTheDefinitionTermByTerm)
{
    std::mt19937 gen(11u);
    std::normal_distribution<double> noise(0.0, 1.0);
    // A slowly drifting series with noise: the boxes are unevenly filled and neighbours depend on each other.
    std::vector<double> x(300);
    double v = 0.0;
    for (double& e : x)
        e = (v = 0.9 * v + noise(gen));
    const MutualInformationResult r = MI::Compute(x, 5, 40);
    ASSERT_EQ(r.m_aInfo.size(), 41u);

    double lo = x[0];
    double hi = x[0];
    for (double e : x) {
        lo = std::min(lo, e);
        hi = std::max(hi, e);
    }
    std::vector<double> scaled;
    for (double e : x)
        scaled.push_back((e - lo) / (hi - lo));
    const std::vector<std::uint16_t> b = MI::BoxIndices(scaled, 5);
    MI::Workspace work(5, b.size());
    for (std::size_t t : {0u, 1u, 7u, 40u}) {
        EXPECT_NEAR(r.m_aInfo[t], DirectInfo(b, t), 1e-12) << t;
        EXPECT_NEAR(MI::AtDelay(b, static_cast<int>(t), work), DirectInfo(b, t), 1e-12) << t;
    }
    // The largest information is that of the delays 1 .. 40; delay 0, the entropy, lies above it.
    double largest = 0.0;
    for (std::size_t t = 1; t <= 40; ++t)
        largest = std::max(largest, DirectInfo(b, t));
    EXPECT_NEAR(r.m_dMaxInfo, largest, 1e-12);
    EXPECT_GT(r.m_aInfo[0], largest + 0.1);
    EXPECT_NEAR(MI::AtDelay(b, 299, work), 0.0, 1e-15);   // one pair: no information
    EXPECT_EQ(MI::AtDelay(b, 300, work), 0.0);            // no pair at all
    EXPECT_GT(r.m_aInfo[1], r.m_aInfo[7]);
}

TEST(MutualInformationTest, BoxesCoverTheUnitIntervalAndClampOutliers)
{
    const std::vector<double> x{0.0, 0.0999, 0.1, 0.55, 0.9999, 1.0, 1.7, -0.3, std::nan("")};
    const std::vector<std::uint16_t> expected{0, 0, 1, 5, 9, 9, 9, 0, 0};
    EXPECT_EQ(MI::BoxIndices(x, 10), expected);
}

TEST(MutualInformationTest, EntropyIsThatOfTheBoxDistribution)
{
    // Values 0 .. 7 in turn fill eight boxes evenly (the top value lands in box 7).
    std::vector<double> x(800);
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = static_cast<double>(i % 8);
    MutualInformationResult r = MI::Compute(x, 8, 3);
    EXPECT_NEAR(r.Entropy(), std::log(8.0), 1e-12);
    EXPECT_NEAR(r.m_aInfo[1], std::log(8.0), 1e-4);   // each value fixes the next (799 pairs: nearly even)

    // Two boxes, a quarter in the upper one.
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = i % 4 == 0 ? 1.0 : 0.0;
    r = MI::Compute(x, 2, 3);
    EXPECT_NEAR(r.Entropy(), -(0.25 * std::log(0.25) + 0.75 * std::log(0.75)), 1e-12);

    // Independent values share almost nothing.
    std::mt19937 gen(5u);
    std::uniform_real_distribution<double> uni(0.0, 1.0);
    std::vector<double> noise(100000);
    for (double& e : noise)
        e = uni(gen);
    r = MI::Compute(noise, 10, 5);
    EXPECT_NEAR(r.Entropy(), std::log(10.0), 1e-3);
    for (int t = 1; t <= 5; ++t)
        EXPECT_LT(r.m_aInfo[static_cast<std::size_t>(t)], 2e-3) << t;
}

TEST(MutualInformationTest, DelaysStopOneShortOfTheSeriesLength)
{
    std::vector<double> x(60);
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = std::sin(0.3 * static_cast<double>(i));
    const MutualInformationResult r = MI::Compute(x, 16, 100);
    EXPECT_EQ(r.m_nMaxTau, 59);
    EXPECT_EQ(r.m_aInfo.size(), 60u);
    EXPECT_TRUE(MI::Compute(std::vector<double>{1.0}, 16, 10).Empty());
}

TEST(MutualInformationTest, FirstMinimum)
{
    const struct {
        std::vector<double> info;
        int expected;
    } cases[] = {
        {{2.0, 1.5, 1.2, 1.3}, 2},
        {{2.0, 1.5, 1.5, 1.0}, 1},        // a level step counts as the minimum
        {{2.0, 2.0, 1.0, 1.5}, -1},       // I(0) <= I(1)
        {{2.0, 2.5, 1.0, 1.5}, -1},
        {{2.0, 1.5, 1.2, 1.1}, -1},       // still falling at the largest delay
        {{2.0, 1.0}, -1},
        {{3.0, 2.0, 2.5, 1.0, 2.0}, 1},   // the first one, not the deepest
    };
    for (const auto& c : cases)
        EXPECT_EQ(MI::FirstMinimum(c.info), c.expected) << c.info.size() << " " << c.info[2 % c.info.size()];
}

TEST(MutualInformationTest, EntropyTextKeepsFourDecimals)
{
    const std::pair<double, const char*> cases[] = {
        {2.302585093, "2.3025"}, {0.05, "0.0500"}, {0.5, "0.5000"}, {0.0, "0.0000"},
        {4.605170186, "4.6051"}, {0.000123, "0.0001"}, {12.5, "12.500"}, {-0.5, "-0.500"},
        {0.99999999999, "1.0000"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(MI::EntropyText(value), text) << value;
}

TEST(MutualInformationTest, ConstantSeriesReportsTheZeroRangeAndHasNoEntropy)
{
    g_bAbort = false;
    std::vector<std::string> messages;
    const std::vector<double> x(500, -1234.0);
    const MutualInformationResult r =
        MI::Compute(x, 16, 20, [&](const std::string& text) { messages.push_back(text); });
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind("rescale_data: data ranges = Null.", 0), 0u);
    EXPECT_TRUE(g_bAbort);
    EXPECT_TRUE(r.m_bZeroRange);
    ASSERT_EQ(r.m_aInfo.size(), 21u);
    EXPECT_EQ(r.Entropy(), 0.0);
    EXPECT_EQ(r.m_dMaxInfo, 0.0);
    EXPECT_EQ(r.m_nFirstMinimum, -1);
    g_bAbort = false;
}

TEST(MutualInformationTest, CancelTestStopsAndLeavesNoResult)
{
    std::vector<double> x(1000);
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = std::sin(0.1 * static_cast<double>(i));
    int asked = 0;
    const MutualInformationResult r = MI::Compute(x, 16, 50, {}, [&] { return ++asked == 3; });
    EXPECT_TRUE(r.m_bCancelled);
    EXPECT_TRUE(r.Empty());
    EXPECT_EQ(asked, 3);
}

// Fraser and Swinney (1986) find the first minimum of the mutual information of
// the Lorenz x component near 0.17 time units: 16 to 18 samples at step 0.01.
// Their partition is fine; equal boxes come near it from about 20 boxes on
// (coarser ones put the minimum at 18 to 19 samples).
TEST(MutualInformationTest, LorenzFirstMinimumAsPublished)
{
    const std::vector<double> x = LorenzRk4(100000);
    for (int nBoxes : {24, 32, 64, 100}) {
        const MutualInformationResult r = MI::Compute(x, nBoxes, 100);
        EXPECT_GE(r.m_nFirstMinimum, 16) << nBoxes;
        EXPECT_LE(r.m_nFirstMinimum, 18) << nBoxes;
    }
}

// A sine of period P samples shares least with itself a quarter period later,
// where the signs of the two values are independent.  Two boxes (the sign) show
// it cleanly; with more equal boxes the points of the closed curve fall into
// the grid differently from delay to delay and the estimate wobbles by up to
// a tenth of a nat, so a first local minimum comes early.
TEST(MutualInformationTest, SineFirstMinimumAtAQuarterPeriod)
{
    for (double P : {20.0, 37.0, 64.0, 100.0, 150.5}) {
        std::vector<double> x(50000);
        for (std::size_t i = 0; i < x.size(); ++i)
            x[i] = std::sin(2.0 * kPi * static_cast<double>(i) / P);
        const MutualInformationResult r = MI::Compute(x, 2, 100);
        EXPECT_NEAR(r.m_nFirstMinimum, P / 4.0, 1.0) << P;
    }
}
