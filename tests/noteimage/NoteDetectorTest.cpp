// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Peak search with its level rules and window W, merging of close partials,
// and the row of detected notes with its steady-tone rule.
#include "NoteDetector.h"
#include "NoteMath.h"
#include "Spectrum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double kRef16 = 65536.0; // level reference of 16-bit sound

// Magnitude giving dB relative to 2^16.
double Mag(double dB)
{
    return kRef16 * std::pow(10.0, dB / 20.0);
}

// Spectrum of K bins at 1 Hz per bin (sample rate = N = 2 (K - 1)), silent
// except for triangular peaks: value v at the centre, v/10 on each neighbour.
struct TestSpectrum {
    explicit TestSpectrum(int K) : m(static_cast<std::size_t>(K), 0.0) {}
    TestSpectrum& Peak(int bin, double dB)
    {
        const double v = Mag(dB);
        m[static_cast<std::size_t>(bin)] = v;
        m[static_cast<std::size_t>(bin - 1)] = std::max(m[static_cast<std::size_t>(bin - 1)], v / 10);
        if (bin + 1 < static_cast<int>(m.size()))
            m[static_cast<std::size_t>(bin + 1)] = std::max(m[static_cast<std::size_t>(bin + 1)], v / 10);
        return *this;
    }
    int Rate() const { return 2 * (static_cast<int>(m.size()) - 1); }
    std::vector<double> m;
};

std::vector<double> Frequencies(const CNoteDetector& d)
{
    std::vector<double> f;
    for (const NotePeak& p : d.Peaks())
        f.push_back(p.m_dFrequency);
    return f;
}

} // namespace

TEST(NoteDetector, AQuietPartialBesideALoudToneIsFoundUnderHannAndLostInTheRectanglesLeakage)
{
    // 8192 points at 44.1 kHz: a loud tone at 1210 Hz (between bins) and one 50 dB quieter at
    // 1300 Hz, 17 bins higher.  The rectangle's leakage lies about 34 dB below the loud tone
    // there and buries the quiet one; under Hann the leakage is down by some 80 dB.
    const int N = 8192;
    std::vector<double> block(N);
    for (int i = 0; i < N; ++i) {
        const double t = i / 44100.0;
        block[static_cast<std::size_t>(i)] = 20000.0 * std::sin(2 * std::numbers::pi * 1210.0 * t) +
                                             60.0 * std::sin(2 * std::numbers::pi * 1300.0 * t);
    }
    const double bin = 44100.0 / N;
    struct Case { WindowFunction window; std::size_t peaks; };
    for (const Case c : {Case{WindowFunction::Rechteck, 1}, Case{WindowFunction::Hann, 2}}) {
        SCOPED_TRACE(WindowFunctions::Name(c.window));
        std::vector<double> spectrum;
        ASSERT_TRUE(ComputeMagnitudeSpectrum(block, N, spectrum, c.window));
        CNoteDetector d;
        d.DetectPeaks(spectrum, 44100, 16, 5);
        ASSERT_EQ(d.Peaks().size(), c.peaks);
        EXPECT_NEAR(d.Peaks()[0].m_dFrequency, 1210.0, bin / 2);
        if (c.peaks == 2) {
            EXPECT_NEAR(d.Peaks()[1].m_dFrequency, 1300.0, bin / 2);
        }
    }
}

TEST(NoteDetector, SineOf440HzAtN16384LiesInBin163)
{
    const int N = 16384;
    std::vector<double> block(N);
    for (int i = 0; i < N; ++i)
        block[static_cast<std::size_t>(i)] = 16000.0 * std::sin(2 * std::numbers::pi * 440.0 * i / 44100.0);
    std::vector<double> spectrum;
    ASSERT_TRUE(ComputeMagnitudeSpectrum(block, N, spectrum));

    CNoteDetector d;
    d.DetectPeaks(spectrum, 44100, 16, 5);
    ASSERT_EQ(d.Peaks().size(), 1u);
    EXPECT_NEAR(d.Peaks()[0].m_dFrequency, 438.74, 0.005);
    EXPECT_DOUBLE_EQ(d.Peaks()[0].m_dFrequency, 163 * 44100.0 / 16384);
    EXPECT_LT(d.Peaks()[0].m_dLevel, -6.0);
    const int n = NoteMath::NoteFromFrequency(d.Peaks()[0].m_dFrequency);
    EXPECT_EQ(n, 48);
    EXPECT_EQ(NoteMath::DiatonicSteps(n), 28);
    EXPECT_FALSE(NoteMath::IsSharp(n));
}

TEST(NoteDetector, AHalfBlockPaddedToTheFftLengthGivesOnlyItsTone)
{
    // A captured 16-bit block holds half an FFT length; padded with zeros, its spectrum has
    // two entries per bin and shows each sidelobe of the tone as a peak of its own.  Searched
    // bin by bin, only the tone is found, placed on the entry nearest to it.
    const int N = 8192;
    EXPECT_EQ(CNoteDetector::PaddingOf(N, N / 2), 2);
    for (const auto& [nSamples, nPadding] : {std::pair{std::size_t{8192}, 1}, {std::size_t{9000}, 1},
                                            {std::size_t{3000}, 2}, {std::size_t{1024}, 8}, {std::size_t{0}, 1}})
        EXPECT_EQ(CNoteDetector::PaddingOf(N, nSamples), nPadding) << nSamples;
    for (const int nRate : {44100, 48000}) {
        for (const WindowFunction w : {WindowFunction::Rechteck, WindowFunction::Hann}) {
            SCOPED_TRACE(testing::Message() << nRate << " Hz, " << WindowFunctions::Name(w));
            std::vector<double> block(N / 2);
            for (std::size_t i = 0; i < block.size(); ++i)
                block[i] = 16000.0 * std::sin(2 * std::numbers::pi * 440.0 * static_cast<double>(i) / nRate);
            std::vector<double> spectrum;
            ASSERT_TRUE(ComputeMagnitudeSpectrum(block, N, spectrum, w));
            CNoteDetector d;
            d.DetectPeaks(spectrum, nRate, 16, 5, CNoteDetector::PaddingOf(N, block.size()));
            ASSERT_EQ(d.Peaks().size(), 1u) << testing::PrintToString(Frequencies(d));
            EXPECT_NEAR(d.Peaks()[0].m_dFrequency, 440.0, 0.5 * nRate / N);
            EXPECT_EQ(NoteMath::NoteFromFrequency(d.Peaks()[0].m_dFrequency), 48);
        }
    }
}

TEST(NoteDetector, LevelLimitsDependOnTheFrequency)
{
    struct Case { int hz; double dB; bool found; };
    const Case cases[] = {
        {25, -10, false},   {26, -10, true},    {500, -49, true},   {500, -51, false},
        {999, -60, false},  {1000, -60, true},  {1000, -69, true},  {1000, -71, false},
        {4999, -69, true},  {4999, -71, false}, {5000, -10, false}, {6000, -10, false},
    };
    for (const Case& c : cases) {
        TestSpectrum s(8193);
        s.Peak(c.hz, c.dB);
        CNoteDetector d;
        d.DetectPeaks(s.m, s.Rate(), 16, 5);
        EXPECT_EQ(d.Peaks().size(), c.found ? 1u : 0u) << c.hz << " Hz, " << c.dB << " dB";
        if (c.found && !d.Peaks().empty()) {
            EXPECT_DOUBLE_EQ(d.Peaks()[0].m_dFrequency, c.hz);
            EXPECT_NEAR(d.Peaks()[0].m_dLevel, c.dB, 1e-9);
        }
    }
}

TEST(NoteDetector, PlateauGivesOneCandidateAtItsRightEnd)
{
    TestSpectrum s(1025);
    for (int bin : {300, 301, 302})
        s.m[static_cast<std::size_t>(bin)] = Mag(-20);
    s.m[299] = s.m[303] = Mag(-40);
    CNoteDetector d;
    d.DetectPeaks(s.m, s.Rate(), 16, 5);
    EXPECT_EQ(Frequencies(d), std::vector<double>{302.0});
}

TEST(NoteDetector, PeakInTheLastBinIsNeverFound)
{
    TestSpectrum s(1025);
    s.Peak(400, -20);
    for (int bin = 1010; bin <= 1024; ++bin)
        s.m[static_cast<std::size_t>(bin)] = Mag(-40 + (bin - 1010));
    CNoteDetector d;
    d.DetectPeaks(s.m, s.Rate(), 16, 5);
    EXPECT_EQ(Frequencies(d), std::vector<double>{400.0});
}

TEST(NoteDetector, BroadHillFailsTheTwentyPercentTest)
{
    // Falls by less than to 20 % within W bins on both sides: no partial.
    TestSpectrum s(1025);
    for (int k = -8; k <= 8; ++k)
        s.m[static_cast<std::size_t>(300 + k)] = Mag(-20) * (1.0 - std::abs(k) / 10.0);
    CNoteDetector d;
    d.DetectPeaks(s.m, s.Rate(), 16, 5);
    EXPECT_TRUE(d.Peaks().empty());
    d.DetectPeaks(s.m, s.Rate(), 16, 9); // at 9 bins it has fallen to 10 %
    EXPECT_EQ(Frequencies(d), std::vector<double>{300.0});
}

TEST(NoteDetector, ClosePartialsMerge)
{
    struct Case { double dBLow, dBHigh; double survivor; };
    const Case cases[] = {
        {-20, -30, 300.0}, // the quieter one goes
        {-30, -20, 303.0},
        {-20, -20, 303.0}, // equal levels: the lower one goes
    };
    for (const Case& c : cases) {
        TestSpectrum s(1025);
        s.Peak(300, c.dBLow).Peak(303, c.dBHigh).Peak(600, -25);
        CNoteDetector d;
        d.DetectPeaks(s.m, s.Rate(), 16, 5);
        EXPECT_EQ(Frequencies(d), (std::vector<double>{c.survivor, 600.0})) << c.dBLow << " " << c.dBHigh;
    }
    // A chain merges down to one: each survivor meets its new neighbour.
    TestSpectrum s(1025);
    s.Peak(300, -30).Peak(303, -25).Peak(306, -20);
    CNoteDetector d;
    d.DetectPeaks(s.m, s.Rate(), 16, 5);
    EXPECT_EQ(Frequencies(d), std::vector<double>{306.0});
}

TEST(NoteDetector, WindowZeroFindsNothingAndTinySpectraKeepThePeaks)
{
    TestSpectrum s(1025);
    s.Peak(220, -20).Peak(440, -25);
    CNoteDetector d;
    d.DetectPeaks(s.m, s.Rate(), 16, 5);
    EXPECT_EQ(Frequencies(d), (std::vector<double>{220.0, 440.0}));
    d.DetectPeaks(std::vector<double>{1.0}, 44100, 16, 5);
    EXPECT_EQ(Frequencies(d), (std::vector<double>{220.0, 440.0}));
    d.DetectPeaks(std::vector<double>{}, 44100, 16, 5);
    EXPECT_EQ(d.Peaks().size(), 2u);
    d.DetectPeaks(s.m, s.Rate(), 16, 0);
    EXPECT_TRUE(d.Peaks().empty());
}

TEST(NoteDetector, LevelReferenceFollowsTheSampleWidth)
{
    // -40 dB relative to 2^16 is -88 dB relative to 2^24: too quiet for 24-bit sound.
    TestSpectrum s(1025);
    s.Peak(440, -40);
    CNoteDetector d;
    d.DetectPeaks(s.m, s.Rate(), 16, 5);
    EXPECT_EQ(d.Peaks().size(), 1u);
    d.DetectPeaks(s.m, s.Rate(), 24, 5);
    EXPECT_TRUE(d.Peaks().empty());
}

TEST(NoteDetector, NotANumberDoesNotStopTheSearch)
{
    TestSpectrum s(1025);
    s.Peak(440, -20);
    s.m[100] = NAN;
    s.m[1024] = NAN;
    CNoteDetector d;
    d.DetectPeaks(s.m, s.Rate(), 16, 5);
    EXPECT_EQ(Frequencies(d), std::vector<double>{440.0});
}

namespace {

// A detector whose next detection finds a fundamental of f Hz.
void Detect(CNoteDetector& d, double f)
{
    d.SetPeaks({{f, -20.0}, {2 * f, -30.0}});
}

} // namespace

TEST(NoteRow, SteadyToneIsWrittenOnceAfterTheFifthDetection)
{
    CNoteDetector d;
    std::vector<int> appendedAt;
    for (int i = 1; i <= 12; ++i) {
        Detect(d, 440.0 + (i % 2) * 2.0); // small wobble within one note
        if (d.RecordNote(false, i * 0.1))
            appendedAt.push_back(i);
    }
    EXPECT_EQ(appendedAt, std::vector<int>{5});
    ASSERT_EQ(d.RecordedCount(), 1);
    // The fifth detection's fundamental is kept, with the time the run began.
    EXPECT_DOUBLE_EQ(d.RecordedNotes()[0].m_peak.m_dFrequency, 442.0);
    EXPECT_DOUBLE_EQ(d.RecordedNotes()[0].m_dTime, 0.1);
}

TEST(NoteRow, VibratoAcrossTwoNotesWritesNothing)
{
    CNoteDetector d;
    for (int i = 0; i < 40; ++i) {
        Detect(d, i % 2 ? 440.0 : 466.16);
        EXPECT_FALSE(d.RecordNote(false, 0.0));
    }
    EXPECT_EQ(d.RecordedCount(), 0);
}

TEST(NoteRow, NoteChangesStartNewRuns)
{
    // A2 for 7 detections, C3 for 3, E3 for 5, silence, E3 for 5: A2, E3, E3.
    CNoteDetector d;
    double t = 0.0; // one detection per second
    auto run = [&](double f, int count) {
        for (int i = 0; i < count; ++i, t += 1.0) {
            if (f > 0)
                Detect(d, f);
            else
                d.SetPeaks({});
            d.RecordNote(false, t);
        }
    };
    run(110.0, 7);
    run(130.81, 3);
    run(164.81, 5);
    run(0.0, 3);   // no partial: the run goes on unchanged
    run(110.0, 1);
    run(164.81, 5);
    ASSERT_EQ(d.RecordedCount(), 3);
    const int expected[] = {24, 31, 31};
    const double starts[] = {0.0, 10.0, 19.0}; // each note carries the time its run began
    for (int i = 0; i < 3; ++i) {
        const RecordedNote& note = d.RecordedNotes()[static_cast<std::size_t>(i)];
        EXPECT_EQ(NoteMath::NoteFromFrequency(note.m_peak.m_dFrequency), expected[i]);
        EXPECT_DOUBLE_EQ(note.m_dTime, starts[i]);
    }
}

TEST(NoteRow, EveryNewSelectionWritesItsFundamental)
{
    CNoteDetector d;
    for (int i = 0; i < 3; ++i) {
        Detect(d, 440.0);
        EXPECT_TRUE(d.RecordNote(true, i));
    }
    EXPECT_EQ(d.RecordedCount(), 3);
    d.SetPeaks({});
    EXPECT_FALSE(d.RecordNote(true, 3));
    EXPECT_EQ(d.RecordedCount(), 3);
}

TEST(NoteRow, ClearingStartsARunOfItsOwn)
{
    // A note held before the clearing must not shorten the first run after it:
    // five detections again (two while listening to blocks of 0.2 s).
    for (const auto& [nRun, nBlock] : {std::pair{CNoteDetector::kPlaybackRun, 0}, std::pair{2, 8192}}) {
        const int need = nBlock ? CNoteDetector::ListeningRun(nBlock, 44100) : nRun;
        ASSERT_EQ(need, nRun);
        CNoteDetector d;
        for (int i = 0; i < 3; ++i) {
            Detect(d, 220.0);
            d.RecordNote(false, 0.0, need);
        }
        d.ClearRecording();
        EXPECT_TRUE(d.Peaks().empty());
        EXPECT_EQ(d.RecordedCount(), 0);
        EXPECT_EQ(d.LastNote(), 0);
        for (int i = 1; i <= need; ++i) {
            Detect(d, 220.0);
            EXPECT_EQ(d.RecordNote(false, 0.0, need), i == need) << need << " detections, detection " << i;
        }
        EXPECT_EQ(d.RecordedNotes().size(), 1u);
    }
}
