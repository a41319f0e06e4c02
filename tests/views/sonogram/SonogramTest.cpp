// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The sonogram's picture without the widget: palettes, colour scale and
// frequency rows, tones at the rows of their frequencies, the bands of wide
// entries, the blocks of a selection, and the keyboard and scale strips.
#include "RecordingCanvas.h"
#include "SonoMapping.h"
#include "SonoPalette.h"
#include "SonoScales.h"
#include "Sonogram.h"
#include "Spectrum.h"
#include "ToneRows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

// A sine of amplitude dAmp on exactly bin k of an n-point block, nCount samples long.
std::vector<double> BinSine(int nCount, int k, int n, double dAmp)
{
    std::vector<double> v(static_cast<std::size_t>(nCount));
    for (int i = 0; i < nCount; ++i)
        v[static_cast<std::size_t>(i)] = dAmp * std::sin(2.0 * std::numbers::pi * k * i / n);
    return v;
}

CSonoSettings Settings(bool bAmpLinear, bool bFreqLinear, int nFminHz = 20, int nTopKHz = 5)
{
    CSonoSettings s;
    s.m_bIsAmpLinear = bAmpLinear;
    s.m_bIsFreqLinear = bFreqLinear;
    s.m_nBottomCutHz = nFminHz;
    s.m_nTopCutkHz = nTopKHz;
    return s;
}

// Colours of the columns x0 .. x1-1 at every row.
std::vector<int> Indexes(const CSonogram& sono, int x0, int x1)
{
    std::vector<int> v;
    for (int x = x0; x < x1; ++x)
        for (int y = 0; y < sono.BitmapHeight(); ++y)
            v.push_back(sono.IndexAt(x, y));
    return v;
}

} // namespace

TEST(SonoPaletteTest, BlocksRunThroughTheirColours)
{
    struct Case { bool farbig1; int index; ColourRef colour; };
    for (const Case c : {Case{true, 0, MakeColour(0, 0, 0)}, Case{true, 255, MakeColour(0, 0, 255)},
                         Case{true, 256, MakeColour(0, 0, 255)}, Case{true, 600, MakeColour(0, 255, 167)},
                         Case{true, 900, MakeColour(132, 255, 0)}, Case{true, 1279, MakeColour(255, 0, 0)},
                         Case{false, 0, MakeColour(255, 255, 255)}, Case{false, 300, MakeColour(0, 211, 255)},
                         Case{false, 520, MakeColour(0, 8, 247)}, Case{false, 1279, MakeColour(255, 0, 0)}})
        EXPECT_EQ(SonoPalette::Get(c.farbig1)[static_cast<std::size_t>(c.index)], c.colour)
            << (c.farbig1 ? "Farbig1 " : "Farbig2 ") << c.index;
}

TEST(SonoMappingTest, ColourScaleOfAFullScaleSine)
{
    // A 16-bit full-scale sine shows 16383.5 in its entry; Z = 32 makes the reference 2048.
    struct Case { bool linear; int zoom; double a; int index; };
    for (const Case c : {Case{true, 32, 16383.5, 1279}, Case{false, 32, 16383.5, 1279}, Case{true, 1, 16383.5, 319},
                         Case{true, 32, 1024.0, 639}, Case{false, 32, std::exp(0.5 * std::log(2048.0)), 159},
                         Case{false, 32, 0.5, 0}, Case{false, 32, 0.0, 0}, Case{true, 32, 0.0, 0}}) {
        const CSonoMapping map(Settings(c.linear, false), 16, c.zoom);
        EXPECT_EQ(map.Index(map.Value(c.a)), c.index) << (c.linear ? "lin " : "log ") << c.zoom << " " << c.a;
    }
}

TEST(SonoMappingTest, RowsAndReadoutOnBothAxes)
{
    for (const bool linear : {true, false}) {
        const CSonoMapping map(Settings(true, linear, 100, 5), 16, 32);
        EXPECT_EQ(map.BitmapRow(100.0, 1000), 1000);
        EXPECT_EQ(map.BitmapRow(5000.0, 1000), 0);
        EXPECT_LT(map.BitmapRow(8000.0, 1000), 0);   // above fmax: above the bitmap
        EXPECT_EQ(map.WindowRow(100.0, 600), 600);
        for (const int y : {0, 123, 300, 599})
            EXPECT_EQ(map.WindowRow(map.FrequencyAt(y, 600) * (1 - 1e-12), 600), y) << linear << " " << y;
    }
    // Half way up a logarithmic axis from 100 Hz to 10 kHz is 1 kHz.
    const CSonoMapping log(Settings(true, false, 100, 10), 16, 32);
    EXPECT_NEAR(log.FrequencyAt(300, 600), 1000.0, 1e-6);
}

TEST(SonogramTest, SelectionOfExactlyTheFftLengthMakesNoColumnAndOneMoreMakesTwo)
{
    CSonogram sono;
    sono.Create(1280, 200);
    const int n = 1024;
    for (const auto& [count, columns] : {std::pair{n, 0u}, std::pair{n + 1, 2u}}) {
        int steps = 0;
        const auto result = sono.Compute(BinSine(count, 40, n, 8000.0), n, 44100, 16, [&](bool) {
            ++steps;
            return true;
        });
        EXPECT_EQ(result, columns ? CSonogram::Result::Drawn : CSonogram::Result::TooShort);
        ASSERT_EQ(sono.Columns().size(), columns) << count;
        EXPECT_EQ(steps, static_cast<int>(columns));
    }
    // Blocks starting at samples 0 and 1 (hop 1), drawn at w + 2 and 2 w + 2.
    const int w = sono.Settings().m_nLiniendicke;
    EXPECT_EQ(sono.Hop(n + 1, n), 1);
    EXPECT_EQ(sono.Columns()[0].m_nX, w + 2);
    EXPECT_EQ(sono.Columns()[1].m_nX, 2 * w + 2);
    EXPECT_DOUBLE_EQ(sono.Columns()[1].m_dTimeMs, 1000.0 / 44100);
    // The marker stands one column ahead of the next column's place.
    EXPECT_EQ(sono.ColumnX(), 3 * w + 2);
    EXPECT_EQ(sono.IndexAt(3 * w + 2, 50), 0);
    EXPECT_EQ(sono.IndexAt(4 * w + 2, 50), CSonogram::kMarkerIndex);
}

TEST(SonogramTest, HopSpreadsTheSelectionOverThePictureWidth)
{
    CSonogram sono;
    sono.Create(1280, 100);
    sono.Settings().m_nLiniendicke = 3;
    EXPECT_EQ(sono.Hop(100000, 8192), 219);   // trunc(91808 x 3 / 1255)
    EXPECT_EQ(sono.Hop(8200, 8192), 1);       // at least 1
    // Blocks k hop apart until the selection is used up: 91808 / 3004 gives 31 blocks.
    sono.Settings().m_nLiniendicke = 9;
    sono.Create(300, 64);
    ASSERT_EQ(sono.Compute(BinSine(100000, 100, 8192, 3000.0), 8192, 44100, 16, nullptr), CSonogram::Result::Drawn);
    ASSERT_EQ(sono.Columns().size(), 31u);
    EXPECT_DOUBLE_EQ(sono.Columns().back().m_dTimeMs, 30 * 3004 * 1000.0 / 44100);
    // ... or until the picture is full: 300 blocks at hop 1 fill x = 3 .. 299.
    sono.Settings().m_nLiniendicke = 1;
    ASSERT_EQ(sono.Compute(BinSine(1024 + 299, 10, 1024, 3000.0), 1024, 44100, 16, nullptr), CSonogram::Result::Drawn);
    EXPECT_EQ(sono.Columns().size(), 297u);
    EXPECT_EQ(sono.ColumnX(), 300);
}

TEST(SonogramTest, CancellingStopsTheColumnsWhereTheyAre)
{
    CSonogram sono;
    sono.Create(1280, 100);
    int steps = 0;
    const auto result = sono.Compute(BinSine(40000, 10, 1024, 1000.0), 1024, 44100, 16, [&](bool) {
        return ++steps < 5;
    });
    EXPECT_EQ(result, CSonogram::Result::Cancelled);
    EXPECT_EQ(sono.Columns().size(), 5u);
}

TEST(SonogramTest, AToneLiesAtTheRowOfItsFrequencyAtEveryFftSize)
{
    // 48 kHz, 20 Hz .. 20 kHz on a picture 1000 rows high.  1500 Hz lies exactly on
    // bin N/32 of every size; 1510 Hz and 440 Hz lie between bins.  Under every window
    // and on both axes the row of the tone's frequency holds the brightest colour of
    // its column, and an on-bin tone of amplitude 8000 shows entry 4000 there:
    // index trunc(4000 / (65536 / 8) x 1279) = 624 on the linear colour scale.
    constexpr int kRate = 48000;
    constexpr int H = 1000;
    struct Tone { double hz; bool onBin; };
    const Tone tones[] = {{1500.0, true}, {1510.0, false}, {440.0, false}};
    for (int n = 256; n <= 524288; n *= 2) {
        for (const Tone tone : tones) {
            std::vector<double> block(static_cast<std::size_t>(n));
            for (int j = 0; j < n; ++j)
                block[static_cast<std::size_t>(j)] = 8000.0 * std::sin(2.0 * std::numbers::pi * tone.hz * j / kRate);
            for (const WindowFunction window : {WindowFunction::Rechteck, WindowFunction::Hann}) {
                std::vector<double> S;
                ASSERT_TRUE(ComputeMagnitudeSpectrum(block, n, S, window));
                for (const bool linear : {true, false}) {
                    SCOPED_TRACE(testing::Message() << "N " << n << ", " << tone.hz << " Hz, "
                                                    << WindowFunctions::Name(window) << (linear ? ", lin" : ", log"));
                    CSonogram sono;
                    sono.Create(100, H);
                    sono.Settings() = Settings(true, linear, 20, 20);
                    sono.Settings().m_bIsSmooth = false;
                    sono.SetZoom(8);
                    sono.ApplyClearFlag();
                    ASSERT_TRUE(sono.DrawColumn(S, kRate, 16));
                    const int x = sono.Columns().back().m_nX;
                    const double exact = ToneRowExact(tone.hz, 20, 20000, linear, H);
                    if (std::abs(exact - std::round(exact)) < 1e-6)
                        continue;   // on a row boundary: either row would do
                    const int row = ToneRow(tone.hz, 20, 20000, linear, H);
                    const BrightestBand band = BrightestOf(sono, x);
                    EXPECT_EQ(sono.IndexAt(x, row), band.nIndex) << "brightest rows " << band.nTop << " .. "
                                                                 << band.nBottom << ", tone row " << row;
                    if (tone.onBin)
                        EXPECT_EQ(sono.IndexAt(x, row), 624);
                    else
                        EXPECT_GT(sono.IndexAt(x, row), 390);   // at most 3.92 dB below (half a bin, Rechteck)
                }
            }
        }
    }
}

TEST(SonogramTest, TheBlocksOfASelectionUseTheWindowFunction)
{
    // A tone half way between bins 100 and 101 of 4096 points at 48 kHz: under the
    // rectangle it leaks 50 bins away at about -44 dB, under Hann at far below -100 dB.
    const int n = 4096;
    const double hz = 100.5 * 48000.0 / n;
    std::vector<double> signal(static_cast<std::size_t>(n + 200));
    for (std::size_t j = 0; j < signal.size(); ++j)
        signal[j] = 16000.0 * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(j) / 48000.0);
    const int far = ToneRow(150.5 * 48000.0 / n, 20, 5000, false, 400);
    const int tone = ToneRow(hz, 20, 5000, false, 400);
    int farIndex[2] = {0, 0};
    for (const WindowFunction window : {WindowFunction::Rechteck, WindowFunction::Hann}) {
        CSonogram sono;
        sono.Create(300, 400);
        sono.Settings() = Settings(false, false, 20, 5);
        sono.Settings().m_bIsSmooth = false;
        sono.SetZoom(1);
        sono.SetWindowFunction(window);
        ASSERT_EQ(sono.Compute(signal, n, 48000, 16, nullptr), CSonogram::Result::Drawn);
        const int x = sono.Columns().front().m_nX;
        EXPECT_EQ(sono.IndexAt(x, tone), BrightestOf(sono, x).nIndex);
        farIndex[window == WindowFunction::Hann] = sono.IndexAt(x, far);
    }
    EXPECT_GT(farIndex[0], 10);
    EXPECT_EQ(farIndex[1], 0);
}

TEST(SonogramTest, AWideEntryPaintsTheRowsOfItsBandAndEntriesBelowTheLimitOnlyFeedTheSmoothing)
{
    // N = 16 at 16 kHz: entries 1 kHz apart, entry 4 covering 3.5 .. 4.5 kHz; fmin 20 Hz,
    // fmax 22 kHz, linear, 300 rows.
    CSonogram sono;
    sono.Create(200, 300);
    sono.Settings() = Settings(true, true, 20, 22);
    sono.Settings().m_bIsSmooth = false;
    sono.Settings().m_nLiniendicke = 2;
    sono.SetZoom(1);
    std::vector<double> S(9, 0.0);
    S[4] = 32768.0;                  // half the reference: index 639
    sono.ApplyClearFlag();
    const int x = sono.ColumnX();    // w + 1: the picture starts afresh at w + 2
    ASSERT_TRUE(sono.DrawColumn(S, 16000, 16));
    EXPECT_EQ(sono.ColumnX(), x + 1 + 2);
    const auto row = [](double f) { return ToneRow(f, 20, 22000, true, 300); };
    for (const double f : {3550.0, 4000.0, 4450.0})
        EXPECT_EQ(sono.IndexAt(x + 1, row(f)), 639) << f;
    EXPECT_EQ(sono.IndexAt(x + 2, row(4000.0)), 639);
    for (const double f : {3400.0, 4600.0, 8400.0, 30.0})   // rows are 73 Hz high
        EXPECT_EQ(sono.IndexAt(x + 1, row(f)), 0) << f;
    EXPECT_EQ(sono.IndexAt(x + 1, row(9000.0)), 0);   // above the last entry's band: background
    // The marker, two column widths on, is as wide as a column.
    EXPECT_EQ(sono.IndexAt(x + 1 + 4, 10), CSonogram::kMarkerIndex);
    EXPECT_EQ(sono.IndexAt(x + 1 + 5, 10), CSonogram::kMarkerIndex);
    EXPECT_EQ(sono.IndexAt(x + 1 + 6, 10), 0);
    // The next column takes the marker away and puts it one column on.
    ASSERT_TRUE(sono.DrawColumn(S, 16000, 16));
    EXPECT_EQ(sono.IndexAt(x + 1 + 4, 10), 0);
    EXPECT_EQ(sono.IndexAt(x + 1 + 6, 10), CSonogram::kMarkerIndex);

    // fmin 100 Hz, N = 1024 at 44.1 kHz: entries 0, 1, 2 lie at 0, 43 and 86 Hz and reach no
    // row; a loud entry 2 only colours the rows up to entry 3 (129 Hz) when smoothing blends
    // from it, on a logarithmic axis where those entries are many rows wide.
    for (const bool smooth : {true, false}) {
        CSonogram low;
        low.Create(400, 513);
        low.Settings() = Settings(true, false, 100, 5);
        low.Settings().m_bIsSmooth = smooth;
        low.SetZoom(1);
        std::vector<double> T(513, 0.0);
        T[2] = 65536.0;
        ASSERT_TRUE(low.DrawColumn(T, 44100, 16));
        const int lx = low.Columns().back().m_nX;
        const int bottom = ToneRow(101.0, 100, 5000, false, 513);
        const int entry3 = ToneRow(44100.0 * 3 / 1024, 100, 5000, false, 513);
        ASSERT_GT(bottom - entry3, 10);
        if (smooth) {
            // 101 Hz is 2.35 bins: 0.65 of the way from entry 3 back to entry 2.
            EXPECT_NEAR(low.IndexAt(lx, bottom), 0.65 * 1279, 30);
            EXPECT_GT(low.IndexAt(lx, bottom), low.IndexAt(lx, (bottom + entry3) / 2));
        } else {
            EXPECT_EQ(low.IndexAt(lx, bottom), 0);
        }
        EXPECT_EQ(low.IndexAt(lx, entry3 - 1), 0);
    }
}

TEST(SonogramTest, SpectraOfAtMostTwoEntriesMakeNoCells)
{
    CSonogram sono;
    sono.Create(200, 100);
    sono.ApplyClearFlag();
    ASSERT_TRUE(sono.DrawColumn(std::vector<double>(33, 5000.0), 8000, 16));
    const int x = sono.ColumnX();
    const std::vector<int> before = Indexes(sono, 0, x);
    for (const auto& S : {std::vector<double>{}, std::vector<double>{7.0}, std::vector<double>{1e4, 1e4}}) {
        EXPECT_FALSE(sono.DrawColumn(S, 8000, 16));
        EXPECT_EQ(sono.ColumnX(), x);
        EXPECT_EQ(Indexes(sono, 0, x), before);
    }
}

TEST(SonogramTest, LiveColumnsWrapAtTheRightEdge)
{
    CSonogram sono;
    sono.Create(60, 50);
    sono.Settings().m_nLiniendicke = 4;
    sono.ApplyClearFlag();
    const std::vector<double> S(65, 3000.0);
    std::vector<int> xs;
    for (int i = 0; i < 14; ++i) {
        ASSERT_TRUE(sono.DrawColumn(S, 8000, 16));
        xs.push_back(sono.Columns().back().m_nX);
    }
    // Columns at 6, 10, ... 54; x = 58 > 60 - 4 starts again at w + 2.
    EXPECT_EQ(xs[0], 6);
    EXPECT_EQ(xs[12], 54);
    EXPECT_EQ(xs[13], 6);
    EXPECT_EQ(sono.IndexAt(40, 25), 0);   // the rest of the picture was emptied on wrapping
}

TEST(SonogramTest, PaletteChangeRecoloursThePicture)
{
    CSonogram sono;
    sono.Create(100, 50);
    sono.ApplyClearFlag();
    ASSERT_TRUE(sono.DrawColumn(std::vector<double>(65, 1e6), 8000, 16));
    const int x = sono.Columns().back().m_nX;
    EXPECT_EQ(FromArgb(sono.Image().pixel(x, 45)), MakeColour(255, 0, 0));
    EXPECT_EQ(FromArgb(sono.Image().pixel(80, 10)), kBlack);
    sono.SetPalette(false);
    EXPECT_EQ(FromArgb(sono.Image().pixel(80, 10)), kWhite);
    EXPECT_EQ(FromArgb(sono.Image().pixel(x, 45)), MakeColour(255, 0, 0));
    EXPECT_EQ(sono.Background(), kWhite);
    EXPECT_EQ(sono.TextColour(), kBlack);
}

TEST(SonoScalesTest, KeyboardAndScaleLieAtTheRowsOfTheirFrequencies)
{
    const int H = 600;
    const CSonoMapping map(Settings(false, false, 20, 5), 16, 32);
    RecordingCanvas dc({900, H});
    SonoScales::DrawKeyboard(dc, map, H);
    const CanvasRecord* c = dc.FindText(QStringLiteral("c"));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->m_aPoints[0], (CanvasPoint{15, map.WindowRow(SonoScales::KeyHz(39), H) - 10}));
    EXPECT_NEAR(SonoScales::KeyHz(48), 440.0, 1e-3);
    EXPECT_FALSE(dc.HorizontalAt(map.WindowRow(SonoScales::KeyHz(88), H)).empty());   // top of the keyboard
    // 36 black keys as filled rectangles left of x = 17, besides the white strip.
    const auto rects = dc.OfKind(CanvasRecordKind::Rectangle);
    ASSERT_EQ(rects.size(), 37u);
    EXPECT_EQ(rects[1].m_rect.right, 17);

    dc.Clear();
    SonoScales::DrawFrequencyAxis(dc, map, 44100, kBlack, kWhite, QString());
    const CanvasRecord* a440 = dc.FindText(QStringLiteral("440 Hz"));
    ASSERT_NE(a440, nullptr);
    EXPECT_EQ(a440->m_rect.top, map.WindowRow(440, H) - 7);
    EXPECT_EQ(a440->m_rect.left, 900 - 39);
    EXPECT_EQ(a440->m_state.m_clrText, kWhite);
    EXPECT_NE(dc.FindText(QStringLiteral("3,5 kHz")), nullptr);   // trunc(1.71875 x 2048) = 3520
    EXPECT_EQ(dc.FindText(QStringLiteral("7,0 kHz")), nullptr);   // above fmax
    // Linear axis at 44.1 kHz: 22 ticks 1 kHz apart (s = floor(4980 / 11000 + 0.5) = 1).
    const CSonoMapping lin(Settings(false, true, 20, 5), 16, 32);
    dc.Clear();
    SonoScales::DrawFrequencyAxis(dc, lin, 44100, kWhite, kBlack, QStringLiteral("Hinweis"));
    EXPECT_EQ(dc.Texts().front(), QStringLiteral("Hinweis"));
    EXPECT_NE(dc.FindText(QStringLiteral("4,0 kHz")), nullptr);
    EXPECT_FALSE(dc.HorizontalAt(lin.WindowRow(2000, H)).empty());
}

TEST(SonoScalesTest, ATextSeriesIsLabelledInCyclesPerSampleAtTheRowsOfTheirFrequencies)
{
    const int H = 600;
    struct Case {
        bool bLinear;
        int nTopKHz;
        std::vector<std::pair<const char*, double>> aTicks;   // label, cycles per sample
    };
    const Case cases[] = {
        {true, 22, {{"0,1", 0.1}, {"0,2", 0.2}, {"0,4", 0.4}}},
        {true, 5, {{"0,02", 0.02}, {"0,1", 0.1}}},
        {false, 5, {{"0,001", 0.001}, {"0,01", 0.01}, {"0,05", 0.05}}},   // 0,1 lies under the unit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bLinear << " " << c.nTopKHz);
        const CSonoMapping map(Settings(false, c.bLinear, 20, c.nTopKHz), 16, 32);
        RecordingCanvas dc({900, H});
        SonoScales::DrawFrequencyAxis(dc, map, 44100, kBlack, kWhite, QString(), true);
        EXPECT_NE(dc.FindText(QStringLiteral("1/Wert")), nullptr);
        for (const auto& [label, cycles] : c.aTicks) {
            const CanvasRecord* r = dc.FindText(QString::fromUtf8(label));
            ASSERT_NE(r, nullptr) << label;
            EXPECT_EQ(r->m_rect.top, map.WindowRow(cycles * 44100.0, H) - 7) << label;
            EXPECT_FALSE(dc.HorizontalAt(map.WindowRow(cycles * 44100.0, H)).empty()) << label;
        }
        int previousTop = -100;
        for (const QString& text : dc.Texts())
            EXPECT_FALSE(text.contains(QStringLiteral("Hz"))) << text.toStdString();
        for (const CanvasRecord& r : dc.OfKind(CanvasRecordKind::DrawText)) {
            EXPECT_GE(std::abs(r.m_rect.top - previousTop), 14) << r.m_strText.toStdString();   // no overlap
            previousTop = r.m_rect.top;
        }
    }
}

TEST(SonoScalesTest, FrequencyLabels)
{
    struct Case { int hz; const char* text; };
    for (const Case c : {Case{440, "440 Hz"}, Case{1000, "1000 Hz"}, Case{3520, "3,5 kHz"}, Case{10999, "10,9 kHz"},
                         Case{14080, "14 kHz"}})
        EXPECT_EQ(SonoScales::FrequencyLabel(c.hz), QString::fromUtf8(c.text));
}
