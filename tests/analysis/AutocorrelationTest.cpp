// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The normalised autocorrelation against a direct sum of lag products written
// here: sines with and without an offset have lag 0 at 100 % and their first
// minimum a quarter period on, the same for every FFT size that holds the
// stretch; only the first FFT-size samples enter; the repeated levels; the
// walk to the first minimum at its edges.
#include "Autocorrelation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace {

using Levels = std::array<std::vector<double>, Autocorrelation::kLevels>;

// sum_{j < n-k} (x_j - m)(x_{j+k} - m) / sum_j (x_j - m)^2, term by term.
std::vector<double> DirectAutocorrelation(const std::vector<double>& x)
{
    const std::size_t n = x.size();
    long double mean = 0.0L;
    for (const double v : x)
        mean += v;
    mean /= static_cast<long double>(n);
    std::vector<long double> sums(n, 0.0L);
    for (std::size_t k = 0; k < n; ++k)
        for (std::size_t j = 0; j + k < n; ++j)
            sums[k] += (x[j] - mean) * (x[j + k] - mean);
    std::vector<double> r(n);
    for (std::size_t k = 0; k < n; ++k)
        r[k] = static_cast<double>(sums[k] / sums[0]);
    return r;
}

std::vector<double> Sine(std::size_t n, double dPeriod, double dOffset)
{
    std::vector<double> x(n);
    for (std::size_t j = 0; j < n; ++j)
        x[j] = dOffset + std::sin(2.0 * std::numbers::pi * static_cast<double>(j) / dPeriod);
    return x;
}

void ExpectCurve(const std::vector<double>& actual, const std::vector<double>& expected, const std::string& what)
{
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t k = 0; k < actual.size(); ++k)
        ASSERT_NEAR(actual[k], expected[k], 1e-9) << what << ", lag " << k;
}

Levels MarkedLevels()
{
    Levels levels;
    for (std::size_t i = 0; i < levels.size(); ++i)
        levels[i] = {-1.0 - static_cast<double>(i)};
    return levels;
}

} // namespace

TEST(AutocorrelationTest, SinesFallToTheirFirstMinimumAQuarterPeriodOnForEveryFftSize)
{
    struct Case {
        std::size_t n;
        double dPeriod;
        double dOffset;
        int nSmallFft;
    };
    const Case cases[] = {
        {4000, 100.0, 0.0, 4096},
        {4000, 100.0, 5.0, 4096},     // never below zero before the mean is removed
        {4000, 100.0, -3000.0, 4096},
        {1024, 64.0, 0.0, 1024},      // the stretch fills the FFT size exactly
        {1024, 64.0, 200.0, 1024},
    };
    for (const Case& c : cases) {
        const std::string name = "period " + std::to_string(c.dPeriod) + ", offset " + std::to_string(c.dOffset);
        const std::vector<double> x = Sine(c.n, c.dPeriod, c.dOffset);
        const std::vector<double> expected = DirectAutocorrelation(x);
        for (const int nFft : {c.nSmallFft, 4 * c.nSmallFft}) {
            Levels levels;
            int minIndex = -7;
            ASSERT_TRUE(Autocorrelation::Levels(x, nFft, 0, levels, minIndex)) << name;
            ExpectCurve(levels[0], expected, name + ", FFT " + std::to_string(nFft));
            EXPECT_EQ(levels[0][0], 1.0) << name;
            EXPECT_EQ(minIndex, static_cast<int>(c.dPeriod / 4)) << name << ", FFT " << nFft;
        }
    }
}

TEST(AutocorrelationTest, OnlyTheFirstFftSizeSamplesEnter)
{
    std::mt19937 gen(5u);
    std::normal_distribution<double> noise(100.0, 30.0);
    std::vector<double> x(700);
    for (double& v : x)
        v = noise(gen);
    Levels levels;
    int minIndex = 0;
    ASSERT_TRUE(Autocorrelation::Levels(x, 512, 0, levels, minIndex));
    ExpectCurve(levels[0], DirectAutocorrelation(std::vector<double>(x.begin(), x.begin() + 512)), "first 512");
}

TEST(AutocorrelationTest, EachLevelIsTheAutocorrelationOfTheOneBelow)
{
    std::mt19937 gen(9u);
    std::uniform_real_distribution<double> uni(-1.0, 1.0);
    std::vector<double> x(90);
    for (double& v : x)
        v = uni(gen) + 0.8 * std::sin(static_cast<double>(&v - x.data()) / 3.0);
    Levels levels = MarkedLevels();
    int minIndex = 0;
    ASSERT_TRUE(Autocorrelation::Levels(x, 128, 3, levels, minIndex));
    ExpectCurve(levels[0], DirectAutocorrelation(x), "level 0");
    for (std::size_t j = 1; j <= 3; ++j)
        ExpectCurve(levels[j], DirectAutocorrelation(levels[j - 1]), "level " + std::to_string(j));
    EXPECT_EQ(levels[4], std::vector<double>{-5.0});   // above the order: untouched
}

TEST(AutocorrelationTest, OrderDecidesTheLevelsWritten)
{
    const std::vector<double> x = Sine(64, 10.0, 1.0);
    const std::pair<int, int> cases[] = {{-3, 0}, {0, 0}, {1, 1}, {10, 10}, {15, 10}};
    for (const auto& [order, nHighest] : cases) {
        Levels levels = MarkedLevels();
        int minIndex = 0;
        ASSERT_TRUE(Autocorrelation::Levels(x, 64, order, levels, minIndex)) << order;
        for (int i = 0; i < Autocorrelation::kLevels; ++i) {
            if (i <= nHighest)
                EXPECT_EQ(levels[static_cast<std::size_t>(i)].size(), 64u) << order << ", level " << i;
            else
                EXPECT_EQ(levels[static_cast<std::size_t>(i)], std::vector<double>{-1.0 - i}) << order << ", level " << i;
        }
    }
}

TEST(AutocorrelationTest, FlatStretchesAndBadSizes)
{
    // A constant stretch has no variation to correlate: zeros, and the first minimum stays.
    for (const std::vector<double>& x : {std::vector<double>(300, 0.1), std::vector<double>(300, 0.0),
                                         std::vector<double>(1, 5.0)}) {
        Levels levels;
        int minIndex = 77;
        ASSERT_TRUE(Autocorrelation::Levels(x, 512, 0, levels, minIndex));
        EXPECT_EQ(levels[0], std::vector<double>(x.size(), 0.0));
        EXPECT_EQ(minIndex, 77);
    }
    Levels levels = MarkedLevels();
    int minIndex = 77;
    EXPECT_FALSE(Autocorrelation::Levels(std::vector<double>(10, 1.0), 0, 2, levels, minIndex));
    EXPECT_EQ(levels, MarkedLevels());
    EXPECT_TRUE(Autocorrelation::Levels({}, 512, 0, levels, minIndex));
    EXPECT_TRUE(levels[0].empty());
}

TEST(AutocorrelationTest, FirstMinimumWalk)
{
    struct Case {
        std::vector<double> r;
        int nExpected;
    };
    const Case cases[] = {
        {{1.0, 0.5, 0.2, 0.3}, 2},          // rises again at lag 3
        {{1.0, 0.5, 0.0, -0.5}, 1},         // reaches zero at lag 2: the lag before
        {{1.0, -0.2}, 0},
        {{1.0, 0.9, 0.8, 0.7}, 3},          // falls to the end: the last lag
        {{1.0}, 0},
        {{0.0, 0.5}, -1},
        {{}, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Autocorrelation::FirstMinimumLag(c.r), c.nExpected);
}
