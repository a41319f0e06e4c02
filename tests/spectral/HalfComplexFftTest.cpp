// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the two builds of the half-length FFT passes: the plain x86-64 build must give what
// the AVX2 build gives (which the RealFft tests hold against a direct DFT), in both directions.
#include "HalfComplexFft.h"
#include "RandomBlock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

TEST(HalfComplexFftTest, BothBuildsAgreeForEveryLength)
{
    for (int nBits = 3; nBits <= 16; ++nBits) {
        const int n = 1 << nBits;
        const std::vector<double> x = RandomBlock(n, 500u + static_cast<unsigned>(nBits), 1.0);
        HalfComplexFft fft(n);
        std::vector<double> aWide(static_cast<size_t>(n));
        std::vector<double> aPlain(static_cast<size_t>(n));
        fft.UseKernel(HalfComplexFft::Kernel::Wide);
        fft.Forward(aWide.data(), x.data());
        fft.UseKernel(HalfComplexFft::Kernel::Baseline);
        ASSERT_EQ(fft.ActiveKernel(), HalfComplexFft::Kernel::Baseline);
        fft.Forward(aPlain.data(), x.data());

        double dScale = 0.0;
        for (double v : aWide)
            dScale = std::max(dScale, std::fabs(v));
        for (int k = 0; k < n; ++k)
            ASSERT_NEAR(aPlain[static_cast<size_t>(k)], aWide[static_cast<size_t>(k)], 1e-13 * dScale)
                << "N = " << n << ", entry " << k;

        // Inverse of the plain build: N times the signal.
        std::vector<double> aBack(static_cast<size_t>(n));
        fft.Inverse(aPlain.data(), aBack.data());
        for (int j = 0; j < n; ++j)
            ASSERT_NEAR(aBack[static_cast<size_t>(j)] / n, x[static_cast<size_t>(j)], 1e-12)
                << "N = " << n << ", sample " << j;
    }
}

TEST(HalfComplexFftTest, ScaleMultipliesEveryValue)
{
    // Lengths around the vector width, so that the tail loop is reached too.
    for (int n : {1, 3, 4, 7, 8, 9}) {
        std::vector<double> a(static_cast<size_t>(n) + 2, 5.0);
        for (int i = 0; i < n; ++i)
            a[static_cast<size_t>(i)] = i + 1.0;
        HalfComplexFft::Scale(a.data(), n, 0.25);
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(a[static_cast<size_t>(i)], (i + 1.0) * 0.25) << "n = " << n << ", i = " << i;
        EXPECT_EQ(a[static_cast<size_t>(n)], 5.0) << "n = " << n;
        EXPECT_EQ(a[static_cast<size_t>(n) + 1], 5.0) << "n = " << n;
    }
}
