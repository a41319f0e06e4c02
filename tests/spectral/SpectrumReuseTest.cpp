// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The magnitude spectra keep their engine and scratch arrays between calls: a call must not see
// what an earlier call of the same or another size left there, on this thread or another one.
#include "RealFft.h"
#include "Spectrum.h"
#include "RandomBlock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

namespace {

// Magnitudes from a fresh engine on an explicitly zero-padded copy, by the same formula
// (divided by the m samples there are: rescale divides by n, the factor n / m makes it m).
std::vector<double> FreshSpectrum(const std::vector<double>& block, int n)
{
    std::vector<double> aPadded(static_cast<size_t>(n), 0.0);
    const size_t m = std::min(block.size(), aPadded.size());
    std::copy_n(block.begin(), m, aPadded.begin());
    for (double& v : aPadded)
        v *= static_cast<double>(n) / static_cast<double>(m);
    RealFft fft(n);
    std::vector<double> f(static_cast<size_t>(n));
    fft.forward(f.data(), aPadded.data());
    fft.rescale(f.data());
    std::vector<double> a(static_cast<size_t>(n / 2) + 1);
    a[0] = std::fabs(f[0]);
    for (int k = 1; k < n / 2; ++k) {
        const double dRe = f[static_cast<size_t>(k)];
        const double dIm = f[static_cast<size_t>(n / 2 + k)];
        a[static_cast<size_t>(k)] = std::sqrt(dRe * dRe + dIm * dIm);
    }
    a[static_cast<size_t>(n / 2)] = std::fabs(f[static_cast<size_t>(n / 2)]);
    return a;
}

void ExpectSpectrum(const std::vector<double>& actual, const std::vector<double>& expected, const char* pWhat)
{
    ASSERT_EQ(actual.size(), expected.size()) << pWhat;
    for (size_t k = 0; k < expected.size(); ++k)
        ASSERT_NEAR(actual[k], expected[k], 1e-12 * (1.0 + expected[k])) << pWhat << ", bin " << k;
}

} // namespace

TEST(SpectrumReuseTest, ShortBlocksAfterLongerOnesAndOtherSizes)
{
    const std::vector<double> aLong = RandomBlock(300, 11u, 1000.0);
    const std::vector<double> aShort = RandomBlock(40, 12u, 1.0);
    const std::vector<double> aShorter = RandomBlock(7, 13u, 1.0);
    std::vector<double> spectrum;
    // The padding of the 40-value block must be zeros again for the 7-value one; a size change
    // in between must leave the next call of the first size right.
    struct Step {
        const std::vector<double>* pBlock;
        int n;
        const char* pWhat;
    };
    const Step aSteps[] = {{&aLong, 256, "long, 256"},     {&aShort, 256, "40 values, 256"},
                           {&aShorter, 256, "7 values, 256"}, {&aLong, 64, "long, 64"},
                           {&aShort, 256, "40 values, 256 again"}, {&aShorter, 8, "7 values, 8"}};
    for (const Step& step : aSteps) {
        ASSERT_TRUE(ComputeMagnitudeSpectrum(*step.pBlock, step.n, spectrum)) << step.pWhat;
        ExpectSpectrum(spectrum, FreshSpectrum(*step.pBlock, step.n), step.pWhat);
    }
    ASSERT_TRUE(ComputeBlockSpectrum(aLong, 30, 128, spectrum));
    ExpectSpectrum(spectrum, FreshSpectrum(std::vector<double>(aLong.begin() + 30, aLong.begin() + 158), 128),
                   "block 30 .. 157");
}

TEST(SpectrumReuseTest, ThreadsOfDifferentSizesAtOnce)
{
    const std::vector<double> aBlock = RandomBlock(4096, 21u, 1.0);
    const std::vector<double> aExpected1024 = FreshSpectrum(aBlock, 1024);
    const std::vector<double> aExpected4096 = FreshSpectrum(aBlock, 4096);
    bool bOk[2] = {true, true};
    auto run = [&](int nThread) {
        std::vector<double> spectrum;
        for (int i = 0; i < 200; ++i) {
            const bool bSmall = (i + nThread) % 2 == 0;
            const int n = bSmall ? 1024 : 4096;
            if (!ComputeMagnitudeSpectrum(aBlock, n, spectrum) || spectrum != (bSmall ? aExpected1024 : aExpected4096))
                bOk[nThread] = false;
        }
    };
    std::thread other(run, 1);
    run(0);
    other.join();
    EXPECT_TRUE(bOk[0]);
    EXPECT_TRUE(bOk[1]);
}
