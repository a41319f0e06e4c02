// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Window functions in the magnitude spectra: the spectrum against a direct DFT of the windowed
// block, and each window's peak level, main lobe and sidelobes measured through the spectrum.
#include "RandomBlock.h"
#include "Spectrum.h"
#include "WindowFunction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

// The textbook periodic windows, written out here rather than taken from the program.
double TextbookWindow(WindowFunction eWindow, int j, int n)
{
    const double x = 2.0 * kPi * j / n;
    switch (eWindow) {
    case WindowFunction::Rechteck: return 1.0;
    case WindowFunction::Hann: return 0.5 * (1.0 - std::cos(x));
    case WindowFunction::Hamming: return 0.54 - 0.46 * std::cos(x);
    case WindowFunction::BlackmanHarris:
        return 0.35875 - 0.48829 * std::cos(x) + 0.14128 * std::cos(2 * x) - 0.01168 * std::cos(3 * x);
    }
    return 0.0;
}

// |sum_j x_j w_j e^(-2 pi i j k / n)| / sum_j w_j for k = 0 .. n/2, the values zero past the
// block; the window spans the m = min(x.size(), n) samples there are.
std::vector<double> DirectWindowedDft(const std::vector<double>& x, int n, WindowFunction eWindow)
{
    const int m = std::min(static_cast<int>(x.size()), n);
    double dGain = 0.0;
    for (int j = 0; j < m; ++j)
        dGain += TextbookWindow(eWindow, j, m);
    std::vector<double> spectrum(static_cast<size_t>(n / 2 + 1));
    for (int k = 0; k <= n / 2; ++k) {
        std::complex<double> sum = 0.0;
        for (int j = 0; j < m; ++j)
            sum += x[static_cast<size_t>(j)] * TextbookWindow(eWindow, j, m) *
                   std::polar(1.0, -2.0 * kPi * static_cast<double>(j) * k / n);
        spectrum[static_cast<size_t>(k)] = std::abs(sum) / dGain;
    }
    return spectrum;
}

std::vector<double> Sine(int nCount, double dCycles, int n, double dAmp)
{
    std::vector<double> v(static_cast<size_t>(nCount));
    for (int j = 0; j < nCount; ++j)
        v[static_cast<size_t>(j)] = dAmp * std::sin(2.0 * kPi * dCycles * j / n);
    return v;
}

double Db(double dRatio)
{
    return 20.0 * std::log10(dRatio);
}

constexpr WindowFunction kAll[] = {WindowFunction::Rechteck, WindowFunction::Hann, WindowFunction::Hamming,
                                   WindowFunction::BlackmanHarris};

} // namespace

TEST(WindowFunctionTest, SpectrumIsTheDirectDftOfTheWindowedBlockOverItsGain)
{
    const std::vector<double> source = RandomBlock(300, 7, 1000.0);
    for (const WindowFunction w : kAll) {
        SCOPED_TRACE(WindowFunctions::Name(w));
        // A block inside a longer source, from start 37 on.
        std::vector<double> block;
        ASSERT_TRUE(ComputeBlockSpectrum(source, 37, 128, block, w));
        const std::vector<double> slice(source.begin() + 37, source.begin() + 37 + 128);
        const std::vector<double> expected = DirectWindowedDft(slice, 128, w);
        ASSERT_EQ(block.size(), expected.size());
        for (size_t k = 0; k < expected.size(); ++k)
            EXPECT_NEAR(block[k], expected[k], 1e-9 * 1000.0) << "entry " << k;
        // Blocks shorter than the FFT: zero-padded, the window over the samples there are.
        for (const int nPresent : {128, 97, 2}) {
            const std::vector<double> head(slice.begin(), slice.begin() + nPresent);
            std::vector<double> padded;
            ASSERT_TRUE(ComputeMagnitudeSpectrum(head, 256, padded, w));
            const std::vector<double> expectedPadded = DirectWindowedDft(head, 256, w);
            for (size_t k = 0; k < expectedPadded.size(); ++k)
                EXPECT_NEAR(padded[k], expectedPadded[k], 1e-9 * 1000.0) << nPresent << " samples, entry " << k;
        }
    }
    // The default stays the block as it is.
    std::vector<double> plain, rect;
    ASSERT_TRUE(ComputeMagnitudeSpectrum(source, 256, plain));
    ASSERT_TRUE(ComputeMagnitudeSpectrum(source, 256, rect, WindowFunction::Rechteck));
    EXPECT_EQ(plain, rect);
}

TEST(WindowFunctionTest, PeakLevelMainLobeAndSidelobesOfEachWindow)
{
    // Through the spectrum of n = 4096 points: a tone of amplitude 1000 at k0 + d bins; entry
    // k0 + m then reads 500 |W(m - d)| / W(0), the window's kernel at m - d bins.  Stepping d
    // over one bin in 1/64 samples the kernel finely.  Expected figures: Harris, "On the use of
    // windows for harmonic analysis with the discrete Fourier transform" (1978), for these
    // periodic windows (half-bin loss; first null; highest sidelobe).
    struct Case { WindowFunction w; double halfBinDb; int firstNull; double sidelobeDb; };
    const Case cases[] = {{WindowFunction::Rechteck, -3.92, 1, -13.26},
                          {WindowFunction::Hann, -1.42, 2, -31.47},
                          {WindowFunction::Hamming, -1.75, 2, -42.62},
                          {WindowFunction::BlackmanHarris, -0.83, 4, -92.01}};
    const int n = 4096;
    const int k0 = 1024;
    const int nSteps = 64;
    for (const Case& c : cases) {
        SCOPED_TRACE(WindowFunctions::Name(c.w));
        std::vector<double> S;
        // On a bin: the peak reads half the amplitude under every window; the kernel is zero at
        // every whole bin from the first null on.
        ASSERT_TRUE(ComputeMagnitudeSpectrum(Sine(n, k0, n, 1000.0), n, S, c.w));
        EXPECT_NEAR(S[k0], 500.0, 1e-8);
        // So does a short block padded to n: a quarter of the samples, the tone on the same bin.
        std::vector<double> shortS;
        ASSERT_TRUE(ComputeMagnitudeSpectrum(Sine(n / 4, k0, n, 1000.0), n, shortS, c.w));
        EXPECT_NEAR(shortS[k0], 500.0, 1e-8);
        for (int m = c.firstNull; m <= 12; ++m)
            EXPECT_LT(Db(S[static_cast<size_t>(k0 + m)] / 500.0), -120.0) << "m " << m;
        EXPECT_GT(Db(S[static_cast<size_t>(k0 + c.firstNull - 1)] / 500.0), -40.0);   // still in the main lobe

        double dHighestSidelobe = -400.0;
        for (int step = 0; step < nSteps; ++step) {
            const double d = static_cast<double>(step) / nSteps;
            ASSERT_TRUE(ComputeMagnitudeSpectrum(Sine(n, k0 + d, n, 1000.0), n, S, c.w));
            if (step == nSteps / 2) {
                // Half way between bins: both neighbours read the scalloping loss.
                EXPECT_NEAR(Db(S[k0] / 500.0), c.halfBinDb, 0.01);
                EXPECT_NEAR(Db(S[k0 + 1] / 500.0), c.halfBinDb, 0.01);
            }
            for (int m = c.firstNull + 1; m <= 12; ++m)
                dHighestSidelobe = std::max(dHighestSidelobe, Db(S[static_cast<size_t>(k0 + m)] / 500.0));
        }
        EXPECT_NEAR(dHighestSidelobe, c.sidelobeDb, 0.1);
    }
}

TEST(WindowFunctionTest, NamesAndStoredNumbers)
{
    struct Case { int index; const char* name; WindowFunction w; };
    for (const Case c : {Case{0, "Rechteck", WindowFunction::Rechteck}, Case{1, "Hann", WindowFunction::Hann},
                         Case{2, "Hamming", WindowFunction::Hamming},
                         Case{3, "Blackman-Harris", WindowFunction::BlackmanHarris}}) {
        EXPECT_EQ(WindowFunctions::FromIndex(c.index), c.w);
        EXPECT_STREQ(WindowFunctions::Name(c.w), c.name);
        WindowFunction parsed = WindowFunction::Rechteck;
        EXPECT_TRUE(WindowFunctions::FromName(c.name, parsed));
        EXPECT_EQ(parsed, c.w);
    }
    // Unknown numbers of an old or damaged profile keep the block as it is.
    EXPECT_EQ(WindowFunctions::FromIndex(-1), WindowFunction::Rechteck);
    EXPECT_EQ(WindowFunctions::FromIndex(4), WindowFunction::Rechteck);
    WindowFunction w = WindowFunction::Hann;
    EXPECT_TRUE(WindowFunctions::FromName("blackmanharris", w));
    EXPECT_EQ(w, WindowFunction::BlackmanHarris);
    EXPECT_TRUE(WindowFunctions::FromName("HANN", w));
    EXPECT_FALSE(WindowFunctions::FromName("kaiser", w));
    EXPECT_FALSE(WindowFunctions::FromName("", w));
    EXPECT_EQ(w, WindowFunction::Hann);
}
