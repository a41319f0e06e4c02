// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The phase-space points and the text export as data.
#include "RekoPoints.h"

#include <gtest/gtest.h>

namespace {

// Signal whose value is its index: a point tells which samples it took.
std::vector<double> Ramp(int n)
{
    std::vector<double> v(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        v[static_cast<size_t>(i)] = i;
    return v;
}

RekoPoints Build(const std::vector<double>& signal, int nTau, int nBound, double dFullScale = 2.0, bool bSigned = true)
{
    RekoInput in;
    in.pSignal = &signal;
    in.nTau = nTau;
    in.nNumRekoPoints = nBound;
    in.dFullScale = dFullScale;   // c = 1: the values are the samples
    in.bSigned = bSigned;
    return BuildRekoPoints(in);
}

TEST(RekoPointsTest, ReductionStepAndPoints)
{
    struct Case { int L, nBound, nTau, s, m, n; };
    for (const Case& c : {Case{10001, 1000, 10, 10, 1000, 980}, Case{1001, 1000, 10, 1, 1000, 980},
                          Case{1001, 1000, 0, 1, 1000, 1000}, Case{2501, 1000, 5, 3, 833, 823},
                          Case{21, 1000, 10, 1, 1, 0}, Case{22, 1000, 10, 1, 21, 1}}) {
        const RekoPoints p = Build(Ramp(c.L), c.nTau, c.nBound);
        EXPECT_EQ(p.nStep, c.s) << c.L << "/" << c.nTau;
        EXPECT_EQ(static_cast<int>(p.afValues.size()), c.m) << c.L << "/" << c.nTau;
        EXPECT_EQ(static_cast<int>(p.aPoints.size()), c.n) << c.L << "/" << c.nTau;
    }
    // L = 10001, 1000 values, Tau = 10: point k takes samples 10k, 10k + 100, 10k + 200.
    const RekoPoints p = Build(Ramp(10001), 10, 1000);
    for (int k : {0, 1, 17, 979}) {
        EXPECT_FLOAT_EQ(p.aPoints[static_cast<size_t>(k)].x, 10.0f * k);
        EXPECT_FLOAT_EQ(p.aPoints[static_cast<size_t>(k)].y, 10.0f * k + 100);
        EXPECT_FLOAT_EQ(p.aPoints[static_cast<size_t>(k)].z, 10.0f * k + 200);
    }
    // L = 1001: the last sample is never used.
    EXPECT_FLOAT_EQ(Build(Ramp(1001), 10, 1000).afValues.back(), 999.0f);
    // Too few values for the delay: one value 0 and no points.
    const RekoPoints few = Build(Ramp(21), 10, 1000);
    EXPECT_EQ(Build(Ramp(20), 10, 1000).afValues, std::vector<float>{0.0f});
    EXPECT_TRUE(few.aPoints.empty());
}

TEST(RekoPointsTest, ScaleFillsTheAxes)
{
    // Full-scale 16-bit sound fills -2 .. +2; 8-bit sound spans -1 .. +1 around the origin.
    const std::vector<double> s16{-32767, 0, 32767, 16383.5};
    const RekoPoints a = Build(s16, 0, 1000, 32767.0, true);
    EXPECT_FLOAT_EQ(a.afValues[0], -2.0f);
    EXPECT_FLOAT_EQ(a.afValues[2], 2.0f);
    EXPECT_FLOAT_EQ(a.afValues[1], 0.0f);
    const std::vector<double> s8{0, 127.5, 255, 0};
    const RekoPoints b = Build(s8, 0, 1000, 255.0, false);
    EXPECT_FLOAT_EQ(b.afValues[0], -1.0f);
    EXPECT_NEAR(b.afValues[1], 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(b.afValues[2], 1.0f);
}

TEST(RekoPointsTest, ColoursAndDamagedSettings)
{
    RekoPoints p = Build(Ramp(101), 0, 1000);
    EXPECT_EQ(p.aPoints.front().colour, RampColour(0));
    EXPECT_EQ(p.aPoints[50].colour, RampColour(50 * 1663 / 100));
    // A negative delay or a bound of 0 from a damaged profile neither crashes nor reads outside.
    EXPECT_EQ(Build(Ramp(101), -5, 1000).aPoints.size(), 100u);
    EXPECT_EQ(Build(Ramp(101), 2, 0).nStep, 100);
    // Nothing loaded (full scale 0): no points.
    EXPECT_TRUE(Build(Ramp(101), 2, 1000, 0.0).aPoints.empty());
    const auto axes = RekoAxes(0xFFFFFFFFu);
    ASSERT_EQ(axes.size(), 6u);
    EXPECT_EQ(axes[0].x, -2.0f);
    EXPECT_EQ(axes[3].y, -2.0f);
    EXPECT_EQ(axes[4].z, 2.0f);
}

TEST(RekoDataTextTest, TwoHeaderLinesAndOneLinePerPoint)
{
    std::vector<double> signal(100);
    for (size_t i = 0; i < signal.size(); ++i)
        signal[i] = static_cast<double>(i) * 100.0;
    const QString text = RekoDataText(signal, 32767.9, 44100, 10);
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 2 + 80 + 1);   // the last "\r\n" leaves an empty tail
    EXPECT_EQ(lines[0], QStringLiteral("\tAmplitude\tAmplitude\tAmplitude"));
    EXPECT_EQ(lines[1], QStringLiteral("Zeit[ms]\ty(t)[%]\ty(t+Tau)[%]\ty(t+2*Tau)[%]"));
    EXPECT_EQ(lines[2], QStringLiteral("0\t0\t3,051850948\t6,103701895"));
    // Times grow by 1000 / rate; F is the full scale truncated (32767).
    QStringList third = lines[4].split(QLatin1Char('\t'));
    EXPECT_NEAR(third[0].replace(QLatin1Char(','), QLatin1Char('.')).toDouble(), 2000.0 / 44100, 1e-6);
    EXPECT_EQ(third[1], QStringLiteral("0,6103701895"));
    EXPECT_TRUE(lines[81].startsWith(QString::asprintf("%.10g", static_cast<double>(79.0f / 44100.0f * 1000.0f)).replace('.', ',')));
    EXPECT_TRUE(lines[82].isEmpty());
    // No data: the header only.
    EXPECT_EQ(RekoDataText({1, 2, 3}, 32767, 44100, 10).count(QStringLiteral("\r\n")), 2);
}

} // namespace
