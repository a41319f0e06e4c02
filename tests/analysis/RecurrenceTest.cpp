// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Recurrence quantification: a sine is deterministic, white noise is not; the radius
// gives the wanted rate; the line measures against a count by hand.
#include "RecurrenceAnalysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

TEST(Recurrence, SineIsDeterministicNoiseIsNot)
{
    std::vector<double> sine(1200);
    for (std::size_t t = 0; t < sine.size(); ++t)
        sine[t] = std::sin(2.0 * std::numbers::pi * t / 37.3);
    std::mt19937 gen(5);
    std::uniform_real_distribution<double> uni(-1.0, 1.0);
    std::vector<double> noise(1200);
    for (double& v : noise)
        v = uni(gen);
    RecurrenceParams p;
    p.m_nEmbedDim = 3;
    p.m_nDelay = 9;
    const RecurrenceResult s = RecurrenceAnalysis::Compute(sine, p);
    const RecurrenceResult n = RecurrenceAnalysis::Compute(noise, p);
    ASSERT_TRUE(s.m_strError.empty());
    EXPECT_GT(s.m_dDeterminism, 0.95);
    EXPECT_LT(n.m_dDeterminism, 0.3);
    EXPECT_GT(s.m_dMeanDiagonal, 10.0);
    EXPECT_NEAR(s.m_dRate, 0.05, 0.002);
    EXPECT_NEAR(n.m_dRate, 0.05, 0.0001);
    EXPECT_EQ(n.m_nPoints, 1200u - 18u);
}

TEST(Recurrence, RadiusGivesTheWantedRate)
{
    std::mt19937 gen(8);
    std::normal_distribution<double> g(0.0, 3.0);
    std::vector<double> x(300);
    for (double& v : x)
        v = g(gen);
    for (double rate : {0.01, 0.1, 0.37}) {
        RecurrenceParams p;
        p.m_nEmbedDim = 2;
        p.m_nDelay = 2;
        p.m_dRate = rate;
        const RecurrenceResult r = RecurrenceAnalysis::Compute(x, p);
        std::vector<double> dist;
        const std::size_t n = x.size() - 2;
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = i + 1; j < n; ++j)
                dist.push_back(std::hypot(x[i] - x[j], x[i + 2] - x[j + 2]));
        std::sort(dist.begin(), dist.end());
        const auto k = static_cast<std::size_t>(std::llround(rate * dist.size()));
        EXPECT_NEAR(r.m_dRadius, dist[k - 1], 1e-9) << rate;
        EXPECT_NEAR(r.m_dRate, static_cast<double>(k) / dist.size(), 1e-12);
        EXPECT_TRUE(r.m_pMatrix->At(0, 1) == (std::hypot(x[0] - x[1], x[2] - x[3]) <= r.m_dRadius));
    }
}

TEST(Recurrence, LineMeasuresCountLinesOfTheMinimalLength)
{
    // 6 points: a diagonal line (0,1)-(1,2)-(2,3) of length 3, a single point (0,5), and a
    // vertical line in column 4 made of rows 2 and 3 (with its mirror row 4, columns 2, 3).
    RecurrenceMatrix m(6);
    auto set = [&](std::uint32_t i, std::uint32_t j) {
        m.Set(i, j);
        m.Set(j, i);
    };
    set(0, 1);
    set(1, 2);
    set(2, 3);
    set(0, 5);
    set(2, 4);
    set(3, 4);
    RecurrenceResult r;
    RecurrenceAnalysis::Quantify(m, 2, r);
    // Upper-triangle points: (0,1) (1,2) (2,3) (0,5) (2,4) (3,4) = 6 of 15 pairs.
    EXPECT_NEAR(r.m_dRate, 6.0 / 15.0, 1e-12);
    // Diagonals of length >= 2: (0,1)-(1,2)-(2,3) (3 points) and (2,4) alone, (3,4) alone,
    // (2,3)-(3,4) lie on the first diagonal: (0,1),(1,2),(2,3),(3,4) is one line of 4.
    EXPECT_NEAR(r.m_dDeterminism, 4.0 / 6.0, 1e-12);
    EXPECT_NEAR(r.m_dMeanDiagonal, 4.0, 1e-12);
    // Vertical runs (full matrix, 12 points): column 1: rows 0, 2 (split by the diagonal);
    // column 2: rows 1, 3, 4 -> run 3-4 (2); column 3: rows 2, 4 (split); column 4: rows 2-3 (2);
    // column 0: rows 1, 5; column 5: row 0.  On vertical lines: 4 of 12.
    EXPECT_NEAR(r.m_dLaminarity, 4.0 / 12.0, 1e-12);
    RecurrenceAnalysis::Quantify(m, 4, r);
    EXPECT_NEAR(r.m_dDeterminism, 4.0 / 6.0, 1e-12);
    EXPECT_EQ(r.m_dLaminarity, 0.0);

    // Reduced picture: 2 x 2 blocks of 3 x 3 points.
    const std::vector<float> red = m.Reduced(0, 6, 2, 2);
    ASSERT_EQ(red.size(), 4u);
    // Block rows 0..2 x columns 0..2: (0,1),(1,0),(1,2),(2,1) = 4 of 9.
    EXPECT_FLOAT_EQ(red[0], 4.0f / 9.0f);
    // Block rows 0..2 x columns 3..5: (0,5),(2,3),(2,4) = 3 of 9.
    EXPECT_FLOAT_EQ(red[1], 3.0f / 9.0f);
    // Zoomed in on points 2 .. 3: (2,3) and (3,2) of 4.
    EXPECT_FLOAT_EQ(m.Reduced(2, 2, 1, 1)[0], 0.5f);
}

TEST(Recurrence, RefusesWhatItCannotComputeAndStopsWhenCancelled)
{
    RecurrenceParams p;
    p.m_nDelay = 5;
    EXPECT_FALSE(RecurrenceAnalysis::Compute(std::vector<double>(19, 1.0), p).m_strError.empty());
    std::vector<double> x(400);
    for (std::size_t t = 0; t < x.size(); ++t)
        x[t] = std::sin(0.1 * t);
    x[7] = std::nan("");
    EXPECT_FALSE(RecurrenceAnalysis::Compute(x, p).m_strError.empty());
    x[7] = 0.0;
    const RecurrenceResult r = RecurrenceAnalysis::Compute(x, p, [](double done) { return done > 0.3; });
    EXPECT_TRUE(r.m_bCancelled);
    EXPECT_TRUE(r.Empty());
    p.m_nMaxPoints = 100;
    EXPECT_EQ(RecurrenceAnalysis::Compute(x, p).m_nPoints, 100u);
}
