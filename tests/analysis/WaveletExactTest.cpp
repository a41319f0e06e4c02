// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Morlet transform against a direct computation written here: every
// sample of the selection times the wavelet formula, in double precision.
// A sweep crosses every octave of the signal pyramid, so a gain step where
// rows change levels (a seam) or an image of the tone in other rows (a streak)
// shows as a cell that differs from the direct result.  And a click at a known
// sample lands in the column whose time point lies nearest to it.
#include "WaveletTestSupport.h"

#include <gtest/gtest.h>

#include <complex>

namespace {

// |sum_k x[k] psi((k - p) / X)| / sqrt(X), X = rate / f samples per period,
// psi(u) = exp(-(u / w)^2 / 2) exp(2 pi i u): the transform's modulus up to one
// factor common to all cells.
double DirectMorlet(const std::vector<double>& x, double p, double f, double rate, double w)
{
    const double X = rate / f;
    const double half = 2 * M_PI * w * X;   // the support [-2 pi w, 2 pi w] in samples
    const auto lo = std::max<long>(0, static_cast<long>(std::floor(p - half)));
    const auto hi = std::min<long>(static_cast<long>(x.size()) - 1, static_cast<long>(std::ceil(p + half)));
    std::complex<double> sum = 0.0;
    for (long k = lo; k <= hi; ++k) {
        const double u = (static_cast<double>(k) - p) / X;
        if (std::fabs(u) > 2 * M_PI * w)
            continue;
        sum += x[static_cast<size_t>(k)] * std::exp(-(u / w) * (u / w) / 2) * std::polar(1.0, 2 * M_PI * u);
    }
    return std::abs(sum) / std::sqrt(X);
}

TEST(WaveletExact, SweepMatchesADirectTransformInEveryCell)
{
    // 22.05 kHz, 150 .. 4000 Hz in 1.2 s; 60 .. 5000 Hz in 90 rows: the rows read pyramid levels 0 .. 5.
    const int rate = 22050;
    const double D = 1.2, f0 = 150, f1 = 4000;
    const auto n = static_cast<size_t>(rate * D);
    const std::vector<double> x =
        Tone(n, rate, [=](double t) { return 2 * M_PI * (f0 * t + (f1 - f0) * t * t / (2 * D)); });
    for (const auto& [text, w] : {std::pair{"morlet,2", 2.0}, std::pair{"morlet,1", 1.0}}) {
        CWaveletData d = WaveletSettings(text, n, rate, 60, 5000, 90, 75);
        std::vector<float> result;
        CWaveletTransform t;
        ASSERT_EQ(t.Compute(x, d, result), CWaveletTransform::Status::Ok);
        const int F = d.m_nFreqn, T = d.m_nZeitn;
        std::vector<double> direct(static_cast<size_t>(F) * T);
        for (int k = 0; k < F; ++k)
            for (int c = 0; c < T; ++c)
                direct[static_cast<size_t>(k) * T + c] =
                    DirectMorlet(x, static_cast<double>(c) * n / T, RowFrequency(d, k, true), rate, w);
        const double M = *std::max_element(direct.begin(), direct.end());
        double worst = 0;
        for (int k = 0; k < F; ++k) {
            for (int c = 0; c < T; ++c) {
                const double expected = 255.0 * direct[static_cast<size_t>(k) * T + c] / M;
                const double got = result[2 + static_cast<size_t>(k) * T + c];
                worst = std::max(worst, std::fabs(got - expected));
                ASSERT_NEAR(got, expected, 0.5)
                    << text << ": row " << k << " (" << RowFrequency(d, k, true) << " Hz), column " << c;
            }
        }
        std::cout << text << ": largest difference from the direct transform " << worst << " of 255\n";
    }
}

TEST(WaveletExact, AClickLandsInTheColumnOfItsTime)
{
    // Column c is centred on sample c x n / T.  A click at sample s is loudest
    // in the column whose centre lies nearest, in every row whose wavelet
    // reaches past the neighbouring columns (300 .. 1500 Hz: 370 samples and more on each side).
    const int rate = 44100;
    const size_t n = 30000;
    for (int T : {400, 333, 97}) {
        for (size_t click : {size_t{4000}, size_t{15111}, size_t{26789}}) {
            std::vector<double> x(n, 0.0);
            x[click] = 20000.0;
            CWaveletData d = WaveletSettings("morlet,2", n, rate, 300, 1500, 12, T);
            std::vector<float> result;
            CWaveletTransform t;
            ASSERT_EQ(t.Compute(x, d, result), CWaveletTransform::Status::Ok);
            const double step = static_cast<double>(n) / T;
            const int expected = static_cast<int>(std::lround(static_cast<double>(click) / step));
            for (int k = 0; k < 12; ++k) {
                const float* row = result.data() + 2 + static_cast<size_t>(k) * T;
                const int loudest = static_cast<int>(std::max_element(row, row + T) - row);
                EXPECT_EQ(loudest, expected) << "T " << T << ", click at " << click << ", row " << k;
            }
        }
    }
}

} // namespace
