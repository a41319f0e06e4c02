// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The wavelet transform: the mother wavelets' tables and supports, the
// wavelet text and its messages, scaling and row order of the result,
// silence, bad settings, cancelling, and the same result on any thread count.
#include "MotherWavelet.h"
#include "SignalPyramid.h"
#include "WaveletParser.h"
#include "WaveletTestSupport.h"
#include "WaveletTransform.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>

namespace {

// Returns the parsed wavelet, or a Haar wavelet when parsing fails, so the caller can go on. A
// function that returns a value cannot use ASSERT, so failures are recorded with EXPECT, and the
// text and parser message go into the failure output.
CMotherWavelet Parsed(const char* text)
{
    const WaveletParseResult r = ParseWaveletText(text);
    EXPECT_TRUE(r.m_bNameFound) << text;
    EXPECT_TRUE(r.m_wavelet) << text << ": " << r.m_strMessage;
    return r.m_wavelet ? *r.m_wavelet : CMotherWavelet(WaveletKind::Haar);
}

// The fixed seed makes every run see the same samples, so results can be compared exactly across
// runs and thread counts. The values are whole numbers in -20000 .. 20000.
std::vector<double> NoiseSamples(size_t n, unsigned seed)
{
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> uni(-20000.0, 20000.0);
    std::vector<double> x(n);
    for (double& v : x)
        v = std::round(uni(gen));
    return x;
}

// For Haar, the density equals the tap count, and the table has only a real part. The first 100
// taps hold -0.8409 and the last 100 hold +0.8409, which is (1/2)^(1/4).
TEST(WaveletTables, HaarHoldsMinusThenPlusTheFourthRootOfHalf)
{
    const CMotherWavelet haar = Parsed("haar");
    EXPECT_FLOAT_EQ(haar.Density(200), 200.0f);
    std::vector<float> re, im;
    haar.MakeTables(200, re, im);
    ASSERT_EQ(re.size(), 200u);
    EXPECT_TRUE(im.empty());
    for (int i = 0; i < 200; ++i)
        EXPECT_NEAR(re[static_cast<size_t>(i)], i < 100 ? -0.8409 : 0.8409, 5e-5) << i;
}

TEST(WaveletTables, SupportsFollowTheArguments)
{
    // Each case gives the parsed text and its expected left and right support ends, checked to
    // 1e-4.
    const struct {
        const char* text;
        float l, r;
    } cases[] = {
        {"morlet,2", -12.566371f, 12.566371f},  // +-4 pi
        {"morlet", -6.2831855f, 6.2831855f},    // w = 1
        {"cauchy,1", -4.7746f, 4.7746f},        // 20 / (4 pi / 3)
        {"spinning,0,1", -1.1727f, 1.1727f},    // 20^(2/3) / (2 pi)
        {"bspline,10,10", -10.0f, 10.0f},
        {"mexicanhat", -5.0f, 5.0f},
        {"poisson", -10.0f, 10.0f},
        {"sinus", -0.5f, 0.5f},
    };
    for (const auto& c : cases) {
        const CMotherWavelet w = Parsed(c.text);
        EXPECT_NEAR(w.Left(), c.l, 1e-4) << c.text;
        EXPECT_NEAR(w.Right(), c.r, 1e-4) << c.text;
    }
    // A positive mu1 widens the right side, a negative one the left.
    const CMotherWavelet pos = Parsed("spinning,1,1"), neg = Parsed("spinning,-1,1");
    // The spinning wavelet's support is lopsided toward the sign of mu1. Swapping the sign of mu1
    // mirrors it, so pos.Right equals -neg.Left exactly.
    EXPECT_GT(pos.Right(), -pos.Left());
    EXPECT_GT(-neg.Left(), neg.Right());
    EXPECT_FLOAT_EQ(pos.Right(), -neg.Left());
}

TEST(WaveletTables, MorletEnvelopeAndCarrier)
{
    const CMotherWavelet w = Parsed("morlet,2");
    std::vector<float> re, im;
    w.MakeTables(200, re, im);
    ASSERT_EQ(im.size(), 200u);
    const float rho = w.Density(200);
    // Tap i samples the wavelet at t = (k0 + i) / rho, where k0 is the truncated left end in taps.
    // The envelope is a Gaussian of width 2 over the fourth root of pi, and the carrier is cos(2
    // pi t).
    const long k0 = static_cast<long>(std::trunc(rho * w.Left()));
    const double root = std::sqrt(std::sqrt(3.14159265358979));
    for (int i = 0; i < 200; ++i) {
        const double t = (k0 + i) / static_cast<double>(rho);
        const double envelope = std::exp(-(t / 2) * (t / 2) / 2) / root;
        EXPECT_NEAR(std::hypot(re[static_cast<size_t>(i)], im[static_cast<size_t>(i)]), envelope, 1e-5) << i;
        EXPECT_NEAR(re[static_cast<size_t>(i)], envelope * std::cos(2 * 3.14159265358979 * t), 1e-4) << i;
    }
}

TEST(WaveletTables, BSplineTriangleIsNonZeroInsideItsHalfWidth)
{
    const CMotherWavelet w = Parsed("bspline,10,10");
    // Density 10 with 200 taps spreads them over -10 .. 10 at 0.1 apart, so the first tap index is
    // 10 * -10 = -100.
    EXPECT_FLOAT_EQ(w.Density(200), 10.0f);   // dt = 0.1
    std::vector<float> re, im;
    w.MakeTables(200, re, im);
    const long k0 = -100;
    for (int i = 0; i < 200; ++i) {
        const long k = k0 + i;
        // Only the taps with k in -98 .. 98 may be non-zero, and taps outside that range must be
        // exactly 0.
        const bool inside = k >= -98 && k <= 98;
        const float magnitude = std::hypot(re[static_cast<size_t>(i)], im[static_cast<size_t>(i)]);
        if (inside)
            EXPECT_GT(magnitude, 0.0f) << k;
        else
            EXPECT_EQ(magnitude, 0.0f) << k;
    }
    // Two boxes of 100: the triangle (min(i + 1, 199 - i)) / 10000, read at k + 98.
    EXPECT_NEAR(re[100], 0.0099f, 1e-6);          // k = 0: B[98], carrier 1
    // Worked example: tap 2 is k = -98, which reads B[0] = min(1, 199) / 10000 = 0.0001. Tap 100
    // is k = 0, which reads B[98] = min(99, 101) / 10000 = 0.0099.
    EXPECT_NEAR(std::hypot(re[2], im[2]), 0.0001f, 1e-7);   // k = -98: B[0]
}

// Each rejected text still finds its wavelet name but yields no wavelet. The message must match
// character for character, including the trailing newline. A space after the name, as in
// "mexicanhat 1", also counts as an argument.
TEST(WaveletParser, MessagesOfRejectedArguments)
{
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"sinus,2", "Das Wavelet Sinus erwartet keine Argumente.\n"},
        {"haar,", "Das Wavelet Haar erwartet keine Argumente.\n"},
        {"mexicanhat 1", "Das Wavelet Mexican hat erwartet keine Argumente.\n"},
        {"morlet,2,3", "Das Morlet-Wavelet erwartet nur eine Zahl für die Frequenz, nicht <2,3>.\n"},
        {"morlet,zwei", "Das Morlet-Wavelet erwartet nur eine Zahl für die Frequenz, nicht <zwei>.\n"},
        {"cauchy,-1", "Das Cauchy-Wavelet erwartet nur eine Ordnung ab 0, nicht <-1>.\n"},
        {"cauchy,1,2", "Das Cauchy-Wavelet erwartet nur eine Ordnung ab 0, nicht <1,2>.\n"},
        {"spinning", "Das Spinning-Wavelet braucht zwei Zahlen.\n"},
        {"spinning,1", "Das Spinning-Wavelet braucht zwei Zahlen, nicht <1>.\n"},
        {"spinning,0,0.2",
         "Ein zulässiges Wavelet verlangt mu2 >= 1/4; mu2 = 0,2 erfüllt das nicht.\n"},
        {"bspline", "Das B-Spline-Wavelet braucht mindestens eine Fensterbreite.\n"},
        {"bspline,10,x,3", "Das B-Spline-Wavelet erwartet eine Liste positiver Zahlen, durch Kommas getrennt, nicht <x,3>.\n"},
        {"bspline,10,-1,5", "Das B-Spline-Wavelet erwartet eine Liste positiver Zahlen, durch Kommas getrennt, nicht <-1,5>.\n"},
        {"bspline,", "Das B-Spline-Wavelet erwartet eine Liste positiver Zahlen, durch Kommas getrennt, nicht <>.\n"},
    };
    for (const auto& c : cases) {
        const WaveletParseResult r = ParseWaveletText(c.text);
        EXPECT_TRUE(r.m_bNameFound) << c.text;
        EXPECT_FALSE(r.m_wavelet) << c.text;
        EXPECT_EQ(r.m_strMessage, c.message) << c.text;
    }
    // Arguments that pass the checks but give no usable wavelet are refused too, in German.
    for (const char* text : {"morlet,0", "morlet,", "morlet,-2", "cauchy,0", "cauchy,"}) {
        const WaveletParseResult r = ParseWaveletText(text);
        EXPECT_FALSE(r.m_wavelet) << text;
        EXPECT_THAT(r.m_strMessage, ::testing::HasSubstr("über 0")) << text;
    }
}

TEST(WaveletParser, AcceptedTextsAndTextsNamingNoWavelet)
{
    // Blanks and a leading plus sign around numbers are accepted. Morlet's right end is the
    // argument times 2 pi, for example 3 * 6.2831855.
    EXPECT_FLOAT_EQ(Parsed("morlet, 3 ").Right(), 3 * 6.2831855f);
    EXPECT_FLOAT_EQ(Parsed("morlet,+0.5").Right(), 0.5f * 6.2831855f);
    EXPECT_EQ(Parsed("bspline,4, 6,10").WindowWidths(), (std::vector<float>{4, 6, 10}));
    EXPECT_EQ(Parsed("cauchy,2").Kind(), WaveletKind::Cauchy);
    EXPECT_EQ(Parsed("spinning,2,2").Kind(), WaveletKind::Spinning);
    // The name must match exactly in case and position. For "Morlet,2" and " haar" no name is
    // found, and then no message is set either.
    for (const char* text : {"", "Morlet,2", "wurst", " haar"}) {
        const WaveletParseResult r = ParseWaveletText(text);
        EXPECT_FALSE(r.m_bNameFound) << text;
        EXPECT_FALSE(r.m_wavelet) << text;
        EXPECT_TRUE(r.m_strMessage.empty()) << text;
    }
}

// A result holds the row count F and the column count T, followed by F * T values stored row by
// row. The silent input maps to 127 for the wavelets listed with 127 and to 0 for the others.
TEST(WaveletTransform, SilenceGivesTheMiddleForRealAndZeroForComplexWavelets)
{
    const struct {
        const char* text;
        float value;
    } cases[] = {
        {"haar", 127}, {"mexicanhat", 127}, {"sinus", 127}, {"poisson", 127},
        {"cauchy,2", 0}, {"spinning,2,2", 0}, {"morlet,2", 0}, {"bspline,10,10", 127},
    };
    const std::vector<double> silence(4000, 0.0);
    for (const auto& c : cases) {
        CWaveletData d = WaveletSettings(c.text, silence.size(), 8000, 50, 2000, 7, 9);
        // The result is pre-filled with unrelated values, which shows that Compute replaces the
        // vector's contents rather than appending to them.
        std::vector<float> result{1, 2, 3};
        CWaveletTransform t;
        ASSERT_EQ(t.Compute(silence, d, result), CWaveletTransform::Status::Ok) << c.text;
        ASSERT_EQ(result.size(), 2u + 7 * 9) << c.text;
        EXPECT_EQ(result[0], 7.0f);
        EXPECT_EQ(result[1], 9.0f);
        EXPECT_EQ(std::set<float>(result.begin() + 2, result.end()), std::set<float>{c.value}) << c.text;
    }
}

// Tracing the neighbours: j = 6 gives 1000 / 0.05^0.3 ≈ 2457 Hz and j = 8 gives ≈ 3314 Hz. The log
// distances from 3000 Hz are 0.050 for 2853 Hz against 0.0995 for 3314 Hz, so row j = 7 wins.
TEST(WaveletTransform, ScalingAndRowOrderOfRealAndComplexWavelets)
{
    // A 3 kHz tone between 1 and 20 kHz in 20 rows: the row of j = 7 (2853 Hz) lies nearest,
    // computed row 13; complex wavelets store it as row 6, real ones as row 13.
    const int rate = 44100;
    const std::vector<double> x = Tone(8192, rate, [](double t) { return 2 * M_PI * 3000 * t; });
    const struct {
        const char* text;
        bool bComplex;
        int row, tolerance;   // expected ridge row; -1: not checked
    } cases[] = {
        {"morlet,2", true, 6, 1}, {"bspline,10,10", true, 6, 1}, {"sinus", false, 13, 3}, {"mexicanhat", false, -1, 0},
    };
    for (const auto& c : cases) {
        CWaveletData d = WaveletSettings(c.text, x.size(), rate, 1000, 20000, 20, 16);
        std::vector<float> result;
        CWaveletTransform t;
        ASSERT_EQ(t.Compute(x, d, result), CWaveletTransform::Status::Ok) << c.text;
        // The largest value is scaled to 255 for every wavelet. The values of all the other cases
        // are whole numbers with a minimum of 0, while those of "morlet,2" are not all whole.
        const auto [lo, hi] = std::minmax_element(result.begin() + 2, result.end());
        EXPECT_NEAR(*hi, 255.0f, 1e-4) << c.text;
        const bool bWhole = std::all_of(result.begin() + 2, result.end(), [](float v) { return v == std::trunc(v); });
        if (std::string(c.text) == "morlet,2") {
            EXPECT_FALSE(bWhole) << "the modulus of a complex wavelet stays unrounded";
        } else {
            EXPECT_TRUE(bWhole) << c.text;
            EXPECT_EQ(*lo, 0.0f) << c.text;
        }
        // A row of -1 means only the scaling checks above apply to that wavelet.
        if (c.row < 0)
            continue;
        EXPECT_EQ(NearestRow(d, 3000, c.bComplex), c.row) << c.text;
        EXPECT_NEAR(RowFrequency(d, c.row, c.bComplex), 2853.4, 0.5) << c.text;
        // Column 8 lies mid-way through the 16 columns, away from the edges. The sinus row may be
        // off by 3, the other checked rows by 1.
        EXPECT_NEAR(RidgeRow(result, 8), c.row, c.tolerance) << c.text;
    }
}

// Each thread count gets a fresh transform, and the runs on 2, 3 and 8 threads must equal the
// one-thread result float for float, not merely nearly.
TEST(WaveletTransform, SameResultOnAnyNumberOfThreads)
{
    const std::vector<double> x = NoiseSamples(20000, 7);
    for (const char* text : {"haar", "morlet,2", "spinning,1,1"}) {
        std::vector<float> reference;
        for (int threads : {1, 2, 3, 8}) {
            CWaveletData d = WaveletSettings(text, x.size(), 22050, 30, 8000, 37, 101);
            std::vector<float> result;
            CWaveletTransform t;
            t.SetThreadCount(threads);
            ASSERT_EQ(t.Compute(x, d, result), CWaveletTransform::Status::Ok);
            if (reference.empty())
                reference = result;
            else
                EXPECT_EQ(result, reference) << text << " on " << threads << " threads";
        }
    }
}

// The sampling rate is 1000 Hz, and the low and high frequencies are both 2 Hz, so there is one
// row at scale 0.5 s spread over 20 columns.
TEST(WaveletTransform, TimePointsNearTheEdgesReadZerosBeyondTheSelection)
{
    // A constant selection: wavelets of zero mean give small values inside and
    // large ones where their support reaches past either end.
    const std::vector<double> x(2000, 1000.0);
    // One row at the scale 0.5 s: the Haar wavelet spans 500 samples.
    CWaveletData d = WaveletSettings("haar", x.size(), 1000, 2, 2, 1, 20);
    std::vector<float> result;
    CWaveletTransform t;
    ASSERT_EQ(t.Compute(x, d, result), CWaveletTransform::Status::Ok);
    // Column 0 comes out near the top of the scale.
    EXPECT_GE(result[2], 254.0f);    // centred on sample 0: the left half reads zeros
    EXPECT_EQ(result[2 + 10], 0.0f); // inside: the halves cancel
}

// run checks one refused setting. It pre-fills the result with one value to prove the refusal
// empties it, then compares the status and looks for the expected text in Message().
TEST(WaveletTransform, RefusedSettingsAndTextsLeaveTheResultEmpty)
{
    const std::vector<double> x = NoiseSamples(1000, 3);
    const auto run = [&](CWaveletData d, CWaveletTransform::Status expected, const std::string& message) {
        std::vector<float> result{0.0f};
        CWaveletTransform t;
        EXPECT_EQ(t.Compute(x, d, result), expected) << d.m_strWavelet;
        EXPECT_TRUE(result.empty()) << d.m_strWavelet;
        EXPECT_THAT(t.Message(), ::testing::HasSubstr(message)) << d.m_strWavelet;
    };
    const CWaveletData ok = WaveletSettings("morlet,2", x.size(), 8000, 50, 2000, 10, 10);
    CWaveletData d = ok;
    d.m_strWavelet = "wavelet";
    // An empty expected substring matches any message, so here only the status and the emptied
    // result are checked.
    run(d, CWaveletTransform::Status::NoWavelet, "");
    d = ok, d.m_strWavelet = "sinus,1";
    run(d, CWaveletTransform::Status::BadArguments, "Das Wavelet Sinus erwartet keine Argumente.\n");
    // The unary plus turns each capture-less lambda into a plain function pointer, so all five
    // share one type and the braced list can be iterated.
    for (auto change : {+[](CWaveletData& s) { s.m_nFreqn = 0; }, +[](CWaveletData& s) { s.m_nZeitn = -3; },
                        +[](CWaveletData& s) { s.m_fScaleLow = 0.0f; }, +[](CWaveletData& s) { s.m_fScaleHigh = -1.0f; },
                        +[](CWaveletData& s) { s.m_fScaleHigh = INFINITY; }}) {
        d = ok;
        change(d);
        run(d, CWaveletTransform::Status::BadSettings, "Frequenz");
    }
    // 100000 x 100000 is 10^10 coefficients, or 4 * 10^10 bytes as floats. The message quotes both
    // counts.
    d = ok, d.m_nFreqn = 100000, d.m_nZeitn = 100000;
    run(d, CWaveletTransform::Status::OutOfMemory, "Für 100000 x 100000 Wavelet-Koeffizienten reicht der Speicher nicht.\n");
}

TEST(WaveletTransform, ExtremeScalesAndEmptySelectionsFinish)
{
    // A scale of 50 s over a short selection reads far outside it; an empty selection reads nothing.
    const std::vector<double> x = NoiseSamples(4410, 5);
    // fLowHz 0.02 gives a scale of 50 s over a selection of only 0.1 s (4410 samples at 44100 Hz).
    // Every value must still lie in 0 .. 255, with a slight allowance above.
    CWaveletData d = WaveletSettings("morlet,2", x.size(), 44100, 0.02f, 5000, 12, 30);
    std::vector<float> result;
    CWaveletTransform t;
    ASSERT_EQ(t.Compute(x, d, result), CWaveletTransform::Status::Ok);
    EXPECT_EQ(result.size(), 2u + 12 * 30);
    for (size_t i = 2; i < result.size(); ++i)
        ASSERT_TRUE(result[i] >= 0 && result[i] <= 255.0001f) << i << ": " << result[i];
    // The same transform object and result vector are reused. An empty selection with Haar fills
    // every cell with 127.
    d = WaveletSettings("haar", 0, 44100, 50, 5000, 4, 5);
    ASSERT_EQ(t.Compute({}, d, result), CWaveletTransform::Status::Ok);
    EXPECT_EQ(std::set<float>(result.begin() + 2, result.end()), std::set<float>{127.0f});
}

TEST(WaveletTransform, ProgressReportsAndCancels)
{
    // 60 rows and 200 columns make the expected multiply-add bounds 60 * 200 * 200 * 2 = 4,800,000
    // and 60 * 200 * 403 * 2 = 9,672,000.
    const std::vector<double> x = NoiseSamples(44100, 9);
    CWaveletData d = WaveletSettings("morlet,2", x.size(), 44100, 50, 5000, 60, 200);
    std::vector<float> result;
    CWaveletTransform t;
    std::vector<double> reports;
    // The handler receives progress shares, and returning true lets the computation continue. The
    // shares must start at or above 0, end at or below 1, and never decrease.
    t.SetProgressHandler([&](double share) {
        reports.push_back(share);
        return true;
    });
    ASSERT_EQ(t.Compute(x, d, result), CWaveletTransform::Status::Ok);
    ASSERT_FALSE(reports.empty());
    EXPECT_GE(reports.front(), 0.0);
    EXPECT_LE(reports.back(), 1.0);
    EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
    // Each row samples the wavelet once per sample of its level: its taps lie 1 .. 2 level samples apart
    // in the 200-value table, so a row costs 200 .. 403 multiply-adds per time point and part.
    EXPECT_GE(t.MultiplyAdds(), 60LL * 200 * 200 * 2);
    EXPECT_LE(t.MultiplyAdds(), 60LL * 200 * 403 * 2);

    // A handler that returns false stops the work, and the status is then Cancelled with an empty
    // result.
    t.SetProgressHandler([](double) { return false; });
    EXPECT_EQ(t.Compute(x, d, result), CWaveletTransform::Status::Cancelled);
    EXPECT_TRUE(result.empty());
}

} // namespace

namespace {

// The ghost frequencies are about 111.6 Hz and 143.7 Hz. Columns 15 .. 44 of 60 keep clear of the
// selection's ends.
TEST(WaveletTransform, FrequenciesFarAboveARowDoNotShowInIt)
{
    // With 200 taps, a 1 kHz tone read every 20 samples or so would match the
    // Morlet wavelet of 1000 / 8.96 Hz (and 1000 / 6.96 Hz) as well as its own:
    // those rows read the halved, filtered selection instead.
    const int rate = 22050;
    const std::vector<double> x = Tone(11025, rate, [](double t) { return 2 * M_PI * 1000 * t; });
    CWaveletData d = WaveletSettings("morlet,2", x.size(), rate, 50, 5000, 40, 60);
    std::vector<float> result;
    CWaveletTransform t;
    ASSERT_EQ(t.Compute(x, d, result), CWaveletTransform::Status::Ok);
    const int tone = NearestRow(d, 1000, true);
    for (double ghost : {1000 / 8.96, 1000 / 6.96}) {
        const int row = NearestRow(d, ghost, true);
        for (int c = 15; c < 45; ++c) {
            EXPECT_NEAR(RidgeRow(result, c), tone, 1) << c;
            // The ghost row must stay below 5 % of the tone row's value in the same column.
            EXPECT_LT(result[2 + static_cast<size_t>(row) * 60 + c], 0.05f * result[2 + static_cast<size_t>(tone) * 60 + c])
                << ghost << " Hz at column " << c;
        }
    }
}

} // namespace

namespace {

// Each tone is built into a three-level pyramid. Level 1 is read back and compared with the
// expected gain.
TEST(SignalPyramid, HalvedLevelsKeepLowAndDropHighFrequencies)
{
    // Level 1 of a tone: 0.05 cycles per sample passes unchanged, 0.3 is gone.
    for (const auto& [cycles, gain] : {std::pair{0.05, 1.0}, std::pair{0.3, 0.0}}) {
        std::vector<double> x(4000);
        for (size_t i = 0; i < x.size(); ++i)
            x[i] = 1000.0 * std::sin(2 * M_PI * cycles * static_cast<double>(i));
        CSignalPyramid pyramid;
        pyramid.Build(x, 10, 10, 3);
        ASSERT_EQ(pyramid.Count(), 3);
        // The mean square of a sine is A^2 / 2, so sqrt(2 * mean square) recovers the amplitude A.
        // For example, 1000 passes through at gain 1, and 0 is expected at gain 0.
        double power = 0.0;   // amplitude from the mean square, away from the ends
        for (std::int64_t k = 500; k < 1500; ++k)
            power += static_cast<double>(pyramid.At(1).Read(k)) * pyramid.At(1).Read(k);
        EXPECT_NEAR(std::sqrt(2.0 * power / 1000.0), 1000.0 * gain, 5.0) << cycles;
        // Level 0 reads 0 before the first sample and gives back the input samples unchanged.
        EXPECT_EQ(pyramid.At(0).Read(-1), 0.0f);
        EXPECT_FLOAT_EQ(pyramid.At(0).Read(7), static_cast<float>(x[7]));
    }
    // Each case gives delta, x and the level LevelFor must return. Delta 1.9 and 2.0 at x = 100
    // fall on levels 0 and 1, and with delta 100 a smaller x (40 rather than 800) picks a lower
    // level (2 rather than 6).
    const struct {
        float delta, x;
        int level;
    } cases[] = {{1.9f, 100, 0}, {2.0f, 100, 1}, {5.0f, 100, 2}, {100.0f, 800, 6}, {100.0f, 40, 2}, {3.0f, 10, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(CSignalPyramid::LevelFor(c.delta, c.x), c.level) << c.delta << " " << c.x;
}

} // namespace
