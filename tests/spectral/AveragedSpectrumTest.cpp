// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The mean power spectrum over half-overlapping blocks against a Welch estimate written out here
// (direct DFTs of the windowed blocks), the level of stationary noise and of steady sines, and the
// stretches too short to average.
#include "AveragedSpectrum.h"
#include "RandomBlock.h"
#include "Spectrum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

double Hann(int j, int n) { return 0.5 * (1.0 - std::cos(2.0 * kPi * j / n)); }
double BlackmanHarris(int j, int n)
{
    const double x = 2.0 * kPi * j / n;
    return 0.35875 - 0.48829 * std::cos(x) + 0.14128 * std::cos(2 * x) - 0.01168 * std::cos(3 * x);
}
double Rectangle(int, int) { return 1.0; }

// Welch: blocks at 0, n/2, n, ... that fit whole; mean of |sum_j w_j x_j e^(-2 pi i j k / n)|^2,
// given as its square root divided by sum_j w_j (the level of one block's magnitude spectrum).
std::vector<double> Welch(const std::vector<double>& x, int n, double (*w)(int, int))
{
    const int nHop = n / 2;
    double dGain = 0.0;
    for (int j = 0; j < n; ++j)
        dGain += w(j, n);
    std::vector<double> power(static_cast<size_t>(n / 2 + 1), 0.0);
    int nBlocks = 0;
    for (size_t start = 0; start + n <= x.size(); start += nHop, ++nBlocks)
        for (int k = 0; k <= n / 2; ++k) {
            std::complex<double> sum = 0.0;
            for (int j = 0; j < n; ++j)
                sum += x[start + j] * w(j, n) * std::polar(1.0, -2.0 * kPi * j * k / n);
            power[static_cast<size_t>(k)] += std::norm(sum);
        }
    for (double& p : power)
        p = std::sqrt(p / nBlocks) / dGain;
    return power;
}

AveragedSpectrum::SampleReader ReaderOf(const std::vector<double>& x)
{
    return [&x](long long nStart, int nCount, double* pDest) {
        for (int i = 0; i < nCount; ++i)
            pDest[i] = x.at(static_cast<size_t>(nStart + i));
    };
}

struct WelchCase {
    int n;
    WindowFunction eWindow;
    double (*w)(int, int);
    int nCount;     // a stretch whose tail does not fill a block is left out, as Welch does
};

TEST(AveragedSpectrumTest, EqualsWelchEstimateOfTheSameBlocks)
{
    for (const WelchCase c : {WelchCase{64, WindowFunction::Hann, Hann, 64 * 9 + 31},
                              WelchCase{32, WindowFunction::Rechteck, Rectangle, 32 * 4 + 16},
                              WelchCase{128, WindowFunction::BlackmanHarris, BlackmanHarris, 128},
                              WelchCase{2, WindowFunction::Rechteck, Rectangle, 7}}) {
        const std::vector<double> x = RandomBlock(c.nCount, 17u + c.n, 3000.0);
        std::vector<double> spectrum;
        const long long nBlocks = AveragedSpectrum::Compute(ReaderOf(x), c.nCount, c.n, c.eWindow, spectrum);
        const std::vector<double> expected = Welch(x, c.n, c.w);
        EXPECT_EQ(nBlocks, (c.nCount - c.n) / (c.n / 2) + 1) << c.n;
        ASSERT_EQ(spectrum.size(), expected.size()) << c.n;
        for (size_t k = 0; k < expected.size(); ++k)
            EXPECT_NEAR(spectrum[k], expected[k], 1e-9 * (1.0 + expected[k])) << c.n << " bin " << k;
    }
}

TEST(AveragedSpectrumTest, StationaryNoiseReadsItsPowerInEveryBin)
{
    // Uniform noise of variance A^2/3: each bin's mean power is variance x sum w^2 / (sum w)^2,
    // 3/8 of a block's variance under Hann (a single block scatters by 100 %, 800 blocks by a few).
    const int n = 256;
    const std::vector<double> x = RandomBlock(n * 400, 5u, 1000.0);
    std::vector<double> spectrum;
    ASSERT_EQ(AveragedSpectrum::Compute(ReaderOf(x), static_cast<long long>(x.size()), n, WindowFunction::Hann,
                                        spectrum),
              799);
    const double dExpected = std::sqrt(1000.0 * 1000.0 / 3.0 * 1.5 / n);
    double dWorst = 0.0;
    for (int k = 2; k < n / 2 - 1; ++k)
        dWorst = std::max(dWorst, std::fabs(spectrum[static_cast<size_t>(k)] / dExpected - 1.0));
    EXPECT_LT(dWorst, 0.12);
}

TEST(AveragedSpectrumTest, SteadySineReadsItsSingleBlockLevel)
{
    struct SineCase { double dCycles; WindowFunction eWindow; };
    const int n = 1024;
    for (const SineCase c : {SineCase{40.0, WindowFunction::Rechteck}, SineCase{40.0, WindowFunction::Hann},
                             SineCase{73.37, WindowFunction::Hann}, SineCase{200.5, WindowFunction::BlackmanHarris}}) {
        std::vector<double> x(static_cast<size_t>(n) * 30 + 100);
        for (size_t j = 0; j < x.size(); ++j)
            x[j] = 20000.0 * std::sin(2.0 * kPi * c.dCycles * static_cast<double>(j) / n + 0.3);
        std::vector<double> single, averaged;
        ASSERT_TRUE(ComputeMagnitudeSpectrum(x, n, single, c.eWindow));
        ASSERT_GT(AveragedSpectrum::Compute(ReaderOf(x), static_cast<long long>(x.size()), n, c.eWindow, averaged), 1);
        const auto k = static_cast<size_t>(std::lround(c.dCycles));
        EXPECT_NEAR(averaged[k], single[k], 2e-3 * single[k]) << c.dCycles;
        if (c.dCycles == 40.0) {
            EXPECT_NEAR(averaged[k], 10000.0, 1e-6) << "a sine on a bin reads half its amplitude";
        }
    }
}

TEST(AveragedSpectrumTest, StretchesThatGiveNoAverageLeaveTheSpectrumAlone)
{
    const std::vector<double> x = RandomBlock(300, 9u, 10.0);
    std::vector<double> spectrum{42.0};
    int nCalls = 0;
    const AveragedSpectrum::Progress stop = [&nCalls](double) { return ++nCalls < 2; };
    EXPECT_EQ(AveragedSpectrum::Compute(ReaderOf(x), 255, 256, WindowFunction::Hann, spectrum), 0);
    EXPECT_EQ(AveragedSpectrum::Compute(ReaderOf(x), 300, 96, WindowFunction::Hann, spectrum), 0);
    const std::vector<double> y = RandomBlock(8 * 1000, 9u, 10.0);
    EXPECT_EQ(AveragedSpectrum::Compute(ReaderOf(y), 8000, 8, WindowFunction::Hann, spectrum, stop), 0);
    EXPECT_EQ(nCalls, 2);
    EXPECT_EQ(spectrum, std::vector<double>{42.0});
    // A stretch of exactly one block is that block's spectrum.
    std::vector<double> single;
    ASSERT_TRUE(ComputeMagnitudeSpectrum(x, 256, single, WindowFunction::Hamming));
    ASSERT_EQ(AveragedSpectrum::Compute(ReaderOf(x), 256, 256, WindowFunction::Hamming, spectrum), 1);
    for (size_t k = 0; k < single.size(); ++k)
        EXPECT_NEAR(spectrum[k], single[k], 1e-9 * (1.0 + single[k])) << k;
}

} // namespace
