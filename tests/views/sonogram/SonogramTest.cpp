// The sonogram's picture without the widget: palettes, colour scale and
// frequency rows, the cells and bands of one column, the blocks of a
// selection, and the keyboard and scale strips.
#include "RecordingCanvas.h"
#include "SonoMapping.h"
#include "SonoPalette.h"
#include "SonoScales.h"
#include "Sonogram.h"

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

TEST(SonogramTest, EntriesAtOrBelowTheLowerLimitMakeNoCellsButStartTheSmoothing)
{
    // fmin 100 Hz, N = 1024 at 44.1 kHz: entries 0, 1, 2 lie at 0, 43 and 86 Hz.
    struct Case { double entry2; bool smooth; int firstIndexMin; int firstIndexMax; };
    for (const Case c : {Case{65536.0, true, 1200, 1279}, Case{0.0, true, 0, 0}, Case{65536.0, false, 0, 0}}) {
        CSonogram sono;
        sono.Create(400, 513);
        sono.Settings() = Settings(true, false, 100, 5);
        sono.Settings().m_bIsSmooth = c.smooth;
        sono.SetZoom(1);
        std::vector<double> S(513, 0.0);
        S[2] = c.entry2;
        ASSERT_TRUE(sono.DrawColumn(S, 44100, 16));
        const auto& cells = sono.Cells();
        ASSERT_FALSE(cells.empty());
        const CSonoMapping map(sono.Settings(), 16, 1);
        const int y3 = map.BitmapRow(129.0, 513);   // entry 3 at trunc(129.2) Hz
        for (const auto& cell : cells)
            EXPECT_LT(cell.m_nY, 513);
        if (c.smooth) {
            // Rows from the bottom up to entry 3's row interpolate from entry 2's value.
            EXPECT_EQ(cells[0].m_nY, 512);
            EXPECT_EQ(cells[static_cast<std::size_t>(512 - y3)].m_nY, y3);
        } else {
            EXPECT_EQ(cells[0].m_nY, y3);
        }
        EXPECT_GE(cells[0].m_nIndex, c.firstIndexMin);
        EXPECT_LE(cells[0].m_nIndex, c.firstIndexMax);
    }
}

TEST(SonogramTest, EachCellPaintsTheBandDownToTheCellBefore)
{
    CSonogram sono;
    sono.Create(200, 300);
    sono.Settings() = Settings(true, true, 20, 22);
    sono.Settings().m_bIsSmooth = false;
    sono.Settings().m_nLiniendicke = 2;
    sono.SetZoom(1);
    std::vector<double> S(9, 0.0);   // N = 16 at 16 kHz: entries 1 kHz apart
    S[4] = 32768.0;                  // half the reference: index 639
    sono.ApplyClearFlag();
    const int x = sono.ColumnX();    // w + 1: the picture starts afresh at w + 2
    ASSERT_TRUE(sono.DrawColumn(S, 16000, 16));
    EXPECT_EQ(sono.ColumnX(), x + 1 + 2);
    const CSonoMapping map(sono.Settings(), 16, 1);
    const int y3 = map.BitmapRow(3000, 300);
    const int y4 = map.BitmapRow(4000, 300);
    const int y5 = map.BitmapRow(5000, 300);
    EXPECT_EQ(sono.IndexAt(x + 1, y4), 639);        // entry 4's band starts at its row ...
    EXPECT_EQ(sono.IndexAt(x + 2, y3 - 1), 639);    // ... and reaches down to entry 3's row
    EXPECT_EQ(sono.IndexAt(x + 1, y3), 0);
    EXPECT_EQ(sono.IndexAt(x + 1, y4 - 1), 0);
    EXPECT_EQ(sono.IndexAt(x + 1, y5), 0);
    EXPECT_EQ(sono.IndexAt(x + 1, 0), 0);            // above the last entry: background
    // The marker, two column widths on, is as wide as a column.
    EXPECT_EQ(sono.IndexAt(x + 1 + 4, 10), CSonogram::kMarkerIndex);
    EXPECT_EQ(sono.IndexAt(x + 1 + 5, 10), CSonogram::kMarkerIndex);
    EXPECT_EQ(sono.IndexAt(x + 1 + 6, 10), 0);
    // The next column takes the marker away and puts it one column on.
    ASSERT_TRUE(sono.DrawColumn(S, 16000, 16));
    EXPECT_EQ(sono.IndexAt(x + 1 + 4, 10), 0);
    EXPECT_EQ(sono.IndexAt(x + 1 + 6, 10), CSonogram::kMarkerIndex);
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

TEST(SonoScalesTest, FrequencyLabels)
{
    struct Case { int hz; const char* text; };
    for (const Case c : {Case{440, "440 Hz"}, Case{1000, "1000 Hz"}, Case{3520, "3,5 kHz"}, Case{10999, "10,9 kHz"},
                         Case{14080, "14 kHz"}})
        EXPECT_EQ(SonoScales::FrequencyLabel(c.hz), QString::fromUtf8(c.text));
}
