// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The FFT plot drawn into the recording canvas: mappings, plot points, held
// maxima and fall-back, drawing modes, piano band, axes, read-out, data copy
// and the cross-effects of the dialog bar's controls.
#include "FFTMapping.h"
#include "FFTPlot.h"
#include "ProgramFlags.h"
#include "RecordingCanvas.h"
#include "TonaroDoc.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// Tests CFFTPlot drawing into a recording canvas, checking the recorded segments, rectangles and
// texts against what CFFTMapping gives for the same settings. Each test starts from a fresh
// document at 44100 Hz with 16 bits and full scale 32767. The settings are logarithmic on both
// axes from 20 Hz to 20 kHz and 0 to -99 dB, in bar mode with a grid. Spectrum fills the document
// with nFft / 2 + 1 entries, and Draw clears the canvas before each drawing, so records never mix
// between draws. The tests cover how entries become plot points and how held maxima fall back.
// They also cover the dialog bar setters pushing settings against each other, the axis labels, the
// read-out under a click and the tab-separated data copy.
constexpr int kW = 800;
constexpr int kH = 600;

class FFTPlotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Program-wide flags are reset so each test starts from the same state.
        ResetProgramFlags();
        m_doc.OnNewDocument();
        m_doc.m_nSampleRate = 44100;
        m_doc.m_nBitsPerSample = 16;
        m_doc.m_dFullScale = 32767.0;
        CFFTSettings& s = m_plot.Settings();
        s.m_nBottomCutHz = 20;
        s.m_nTopCutkHz = 20;
        s.m_nBottomCutAmp = 0;
        s.m_nTopCutAmp = -99;
        s.m_bIsAmpLinear = false;
        s.m_bIsFreqLinear = false;
        s.m_nDarstellung = 0;
        s.m_bGrid = true;
    }
    // A spectrum of nFft points with a floor value everywhere.
    void Spectrum(int nFft, double dFloor = 0.0) { m_doc.m_aSpectrum.assign(nFft / 2 + 1, dFloor); }
    CFFTMapping Map() const
    {
        return CFFTMapping(m_plot.Settings(), kW, kH, m_doc.m_nBitsPerSample, m_doc.m_nSampleRate);
    }
    void Draw()
    {
        m_dc.Clear();
        m_plot.Draw(m_dc, m_doc);
    }
    // The bar of column x (drawn from the axis upwards); its top y, or -1.
    int BarTop(int x) const
    {
        for (const CanvasSegment& s : m_dc.VerticalAt(x))
            if (s.m_ptFrom.y == kH - 20 && s.m_ptTo.y < kH - 20)
                return s.m_ptTo.y;
        return -1;
    }

    CTonaroDoc m_doc;
    CFFTPlot m_plot;
    RecordingCanvas m_dc{{kW, kH}};
};

} // namespace

TEST_F(FFTPlotTest, FullScaleSineSitsAtMinus12DbrAndReadsMinus6DbInTheDataCopy)
{
    Spectrum(1024);
    m_doc.m_aSpectrum[100] = 16383.5;   // amplitude 32767 exactly on bin 100
    Draw();
    const CFFTMapping map = Map();
    const int x = map.X(CFFTMapping::EntryHz(100, 44100, 1024));
    // The plot level uses the value plus one over 65536: 16384.5 / 65536 is about 0.25, giving
    // -12.04 dB.
    const double dbr = 20.0 * std::log10(16384.5 / 65536.0);
    EXPECT_NEAR(dbr, -12.04, 0.01);
    // Here 555 pixels cover 99 dB: 580 - 555 * 86.96 / 99 = 92.5, cut to row 92.
    const int expected = static_cast<int>((kH - 20) - (kH - 45) * (dbr + 99.0) / 99.0);
    EXPECT_EQ(BarTop(x), expected);
    // The level read back at that row is -12 dBr.
    EXPECT_NEAR(20.0 * std::log10(map.AmplitudeAt(expected) / 65536.0), -12.04, 0.2);

    const QStringList lines = CFFTPlot::DataText(m_doc).split(QStringLiteral("\r\n"));
    ASSERT_GT(lines.size(), 101);
    QStringList cols = lines[101].split(u'\t');
    ASSERT_EQ(cols.size(), 2);
    EXPECT_EQ(cols[0], QStringLiteral("4306,640625"));
    // In the copy, 16383.5 is half of m_dFullScale, so the level reads 20 log10(0.5) = -6.0206 dB.
    EXPECT_NEAR(cols[1].replace(u',', u'.').toDouble(), -6.0206, 0.001);
}

TEST_F(FFTPlotTest, EntriesAtOrBelowTheLowerLimitAreSkippedAndCounted)
{
    struct Case { int fmin; int skipped; int firstEntry; };
    // Entry k lies at 43.07 k Hz: a 20 Hz limit skips nothing, while a 100 Hz limit skips entries
    // 1 and 2 (86.13 Hz) and starts at entry 3.
    for (const Case c : {Case{20, 0, 1}, Case{100, 2, 3}}) {
        SCOPED_TRACE(c.fmin);
        m_plot.Settings().m_nBottomCutHz = c.fmin;
        Spectrum(1024, 100.0);
        Draw();
        EXPECT_EQ(m_plot.SkippedEntries(), c.skipped);
        ASSERT_FALSE(m_plot.PlotPoints().empty());
        EXPECT_EQ(m_plot.PlotPoints().front().x, Map().X(CFFTMapping::EntryHz(c.firstEntry, 44100, 1024)));
    }
}

TEST_F(FFTPlotTest, FurtherEntriesOfAColumnCarryTheirHighestLevelIntoTheNextColumn)
{
    m_plot.Settings().m_bIsFreqLinear = true;
    Spectrum(8192, 10.0);
    const CFFTMapping map = Map();
    auto col = [&](int k) { return map.X(CFFTMapping::EntryHz(k, 44100, 8192)); };
    // The first entry of a column holding at least three entries.
    int k0 = 2;
    // Searches for an entry that opens a new column and shares it with the next two entries.
    while (!(col(k0) != col(k0 - 1) && col(k0 + 2) == col(k0)))
        ++k0;
    m_doc.m_aSpectrum[k0] = 100.0;         // low
    m_doc.m_aSpectrum[k0 + 1] = 20000.0;   // high
    m_doc.m_aSpectrum[k0 + 2] = 100.0;     // low
    Draw();
    const auto& pts = m_plot.PlotPoints();
    auto it = std::find_if(pts.begin(), pts.end(), [&](const CanvasPoint& p) { return p.x == col(k0); });
    ASSERT_NE(it, pts.end());
    ASSERT_NE(it + 1, pts.end());
    // The column's point takes its first entry's level; the higher entry after it must lift the
    // next point to at least its own height.
    EXPECT_EQ(it->y, map.Y(100.0));
    EXPECT_LE((it + 1)->y, map.Y(20000.0));
}

TEST_F(FFTPlotTest, LongSpectraMakeThePointsOfAnEntryByEntryWalk)
{
    // Reference: every entry mapped on its own, the first entry of a column
    // making its point and the further ones carried into the next column.
    auto walk = [&](const CFFTMapping& map, long long nFft) {
        std::vector<CanvasPoint> points;
        const std::vector<double>& S = m_doc.m_aSpectrum;
        // A carry of 1 << 30 lies below any row, so the first std::min leaves y unchanged.
        int column = 0, carried = 1 << 30;
        // Entry 0 and the last entry are never mapped.
        for (long long k = 1; k + 2 <= static_cast<long long>(S.size()); ++k) {
            const int f = static_cast<int>(k * 44100 / nFft);
            // Frequencies at or below the lower limit, or past the upper one, make no point.
            if (f <= map.LowerFrequency() || map.Ratio(f) > 1.0)
                continue;
            const int x = map.X(f);
            const int y = map.Y(S[static_cast<std::size_t>(k)]);
            if (!points.empty() && x == column) {
                // Keeps the smallest row, that is the highest level, of the further entries in the
                // column.
                carried = std::min(carried, y);
                continue;
            }
            points.push_back({x, std::min(y, carried)});
            carried = 1 << 30;
            column = x;
        }
        return points;
    };
    struct Case { int nFft; bool bFreqLinear; bool bAmpLinear; int fmin; int topKHz; };
    for (const Case c : {Case{1024, false, false, 20, 20}, Case{65536, false, false, 20, 20},
                         Case{65536, true, true, 300, 5}, Case{262144, false, true, 1, 22},
                         Case{262144, true, false, 999, 1}}) {
        SCOPED_TRACE(c.nFft);
        CFFTSettings& s = m_plot.Settings();
        s.m_bIsFreqLinear = c.bFreqLinear;
        s.m_bIsAmpLinear = c.bAmpLinear;
        s.m_nBottomCutHz = c.fmin;
        s.m_nTopCutkHz = c.topKHz;
        Spectrum(c.nFft);
        // Seeding with the FFT size makes each case's spectrum repeatable.
        std::srand(static_cast<unsigned>(c.nFft));
        for (double& v : m_doc.m_aSpectrum)
            v = std::rand() % 3 == 0 ? 0.0 : std::exp(std::rand() % 1000 / 100.0);
        // One NaN entry checks that the plot treats it exactly as the reference walk does.
        m_doc.m_aSpectrum[m_doc.m_aSpectrum.size() / 3] = std::nan("");
        Draw();
        EXPECT_EQ(m_plot.PlotPoints(), walk(Map(), c.nFft));
    }
}

TEST_F(FFTPlotTest, LevelLimitsPushEachOtherAndTheAxisKindSetsTheUpperLimit)
{
    CFFTSettings& s = m_plot.Settings();
    s.m_nBottomCutAmp = -20;
    s.m_nTopCutAmp = -60;
    // Setting -10 moves m_nTopCutAmp there and pushes m_nBottomCutAmp to 5 dB above it, -5.
    m_plot.SetLowerLevel(-10);
    EXPECT_EQ(s.m_nTopCutAmp, -10);
    EXPECT_EQ(s.m_nBottomCutAmp, -5);

    // The other way round: m_nBottomCutAmp becomes -30 and m_nTopCutAmp is pushed 5 dB below, to
    // -35.
    m_plot.SetUpperLevel(-30);
    EXPECT_EQ(s.m_nBottomCutAmp, -30);
    EXPECT_EQ(s.m_nTopCutAmp, -35);

    m_plot.SetAmpLinear(true);
    EXPECT_TRUE(s.m_bIsAmpLinear);
    // The linear axis sets the upper limit to -15, and the logarithmic one sets it back to 0.
    EXPECT_EQ(s.m_nBottomCutAmp, -15);
    m_plot.SetAmpLinear(false);
    EXPECT_EQ(s.m_nBottomCutAmp, 0);

    // Equal limits would leave no range: they stay apart even at the ends of the scale.
    m_plot.SetLowerLevel(0);
    EXPECT_LT(s.m_nTopCutAmp, s.m_nBottomCutAmp);
    m_plot.SetUpperLevel(-99);
    EXPECT_LT(s.m_nTopCutAmp, s.m_nBottomCutAmp);
}

TEST_F(FFTPlotTest, DelayAndPeakFindingExcludeEachOther)
{
    CFFTSettings& s = m_plot.Settings();
    m_plot.SetDelay(true);
    // Turning peak finding on switches the delay off, and turning the delay on again hides the
    // crosses.
    m_plot.SetPeakFinding(true);
    EXPECT_TRUE(s.m_bIsCrossVisible);
    EXPECT_FALSE(s.m_bIsDelay);
    m_plot.SetDelay(true);
    EXPECT_FALSE(s.m_bIsCrossVisible);
    m_plot.SetCurve(3, true);
    EXPECT_TRUE(s.m_bIsSpline);
    EXPECT_EQ(s.m_nSplineTyp, 3);
    // Unchecking a curve also resets the spline type to 0.
    m_plot.SetCurve(3, false);
    EXPECT_FALSE(s.m_bIsSpline);
    EXPECT_EQ(s.m_nSplineTyp, 0);
}

TEST_F(FFTPlotTest, HeldMaximaStayAndWithDelayFallBackThreePixelsPerDrawing)
{
    Spectrum(1024, 50.0);
    const int k = 100;
    const CFFTMapping map = Map();
    const int x = map.X(CFFTMapping::EntryHz(k, 44100, 1024));

    // With m_bIsSumme, the bar keeps its highest top after the level drops.
    m_plot.Settings().m_bIsSumme = true;
    m_doc.m_aSpectrum[k] = 10000.0;
    Draw();
    const int high = BarTop(x);
    m_doc.m_aSpectrum[k] = 50.0;
    Draw();
    EXPECT_EQ(BarTop(x), high);
    m_plot.SetHoldMaxima(false);
    // Switching hold off empties the held points.
    EXPECT_TRUE(m_plot.HeldPoints().empty());

    m_plot.Settings().m_bIsDelay = true;
    m_plot.Settings().m_nDelay = 3;
    m_doc.m_aSpectrum[k] = 10000.0;
    Draw();
    ASSERT_EQ(BarTop(x), high);
    m_doc.m_aSpectrum[k] = 50.0;
    const int floor = map.Y(50.0);
    int expected = high;
    // The bar falls by m_nDelay = 3 rows per drawing while more than 3 rows remain above the
    // floor.
    while (expected + 3 < floor) {
        Draw();
        expected += 3;
        EXPECT_EQ(BarTop(x), expected);
    }
    Draw();
    // The last step lands exactly on the floor instead of passing it.
    EXPECT_EQ(BarTop(x), floor);
}

TEST_F(FFTPlotTest, DrawingModesDrawBarsInPaletteColoursLinesAndSteps)
{
    Spectrum(1024, 1000.0);
    Draw();
    const auto& pts = m_plot.PlotPoints();
    ASSERT_GE(pts.size(), 2u);
    const auto bars = m_dc.VerticalAt(pts.front().x);
    ASSERT_FALSE(bars.empty());
    EXPECT_EQ(bars.front().m_pen.m_clrColour, m_doc.m_palette[0]);   // red at the lowest frequency

    m_plot.SetMode(1);
    Draw();
    auto moves = m_dc.OfKind(CanvasRecordKind::MoveTo);
    // Line mode starts at the left edge, x 20, at the height of the first point.
    const std::vector<CanvasPoint> start{{20, pts.front().y}};
    EXPECT_TRUE(std::any_of(moves.begin(), moves.end(), [&](const CanvasRecord& r) { return r.m_aPoints == start; }));
    const auto segs = m_dc.Segments();
    const auto red = std::count_if(segs.begin(), segs.end(),
                                   [](const CanvasSegment& s) { return s.m_pen.m_clrColour == MakeColour(255, 0, 0); });
    // The lowest-frequency colour is red, and pts.size() - 1 red segments join the points.
    EXPECT_EQ(static_cast<std::size_t>(red), pts.size() - 1);

    m_plot.SetMode(2);
    Draw();
    const auto steps = m_dc.Segments();
    const auto redSteps = std::count_if(
        steps.begin(), steps.end(), [](const CanvasSegment& s) { return s.m_pen.m_clrColour == MakeColour(255, 0, 0); });
    // Step mode draws two segments per step, one across and one down or up.
    EXPECT_EQ(static_cast<std::size_t>(redSteps), 2 * (pts.size() - 1));
}

TEST_F(FFTPlotTest, PianoBandAndAxesOnTheScreenButNotInTheCopy)
{
    Spectrum(1024, 10.0);
    Draw();
    const auto rects = m_dc.OfKind(CanvasRecordKind::Rectangle);
    const auto blackKeys = std::count_if(rects.begin(), rects.end(), [](const CanvasRecord& r) {
        return r.m_state.m_brush.m_clrColour == kBlack && r.m_rect.top == 0 && r.m_rect.bottom == 17;
    });
    // The piano band's black keys fill rows 0 to 17; a piano has 36 black keys.
    EXPECT_EQ(blackKeys, 36);
    EXPECT_NE(m_dc.FindText(QStringLiteral("Tonumfang Klavier")), nullptr);
    EXPECT_NE(m_dc.FindText(QStringLiteral("c")), nullptr);
    // Octaves of A on the logarithmic axis, and level marks every 5 dB.
    for (const char* label : {"55 Hz", "110 Hz", "440 Hz", "1,7 kHz", "14 kHz"})
        EXPECT_NE(m_dc.FindText(QString::fromUtf8(label)), nullptr) << label;
    EXPECT_NE(m_dc.FindText(QStringLiteral("-5dB")), nullptr);
    // -100 dB lies below the -99 dB limit, so it gets no mark.
    EXPECT_EQ(m_dc.FindText(QStringLiteral("-100dB")), nullptr);   // below the lower limit
    const CanvasRecord* level = m_dc.FindText(QStringLiteral("-5dB"));
    // An escapement of 900, in tenths of a degree, turns the level labels upright.
    EXPECT_EQ(level->m_state.m_font.m_nEscapement, 900);
    EXPECT_EQ(level->m_state.m_font.m_nHeight, 14);
    // Labels keep more than 40 pixels apart.
    auto texts = m_dc.OfKind(CanvasRecordKind::TextOut);
    std::vector<int> xs;
    for (const CanvasRecord& r : texts)
        if (r.m_strText.endsWith(QStringLiteral("Hz")) && r.m_aPoints[0].y == kH - 16)
            xs.push_back(r.m_aPoints[0].x);
    for (std::size_t i = 1; i < xs.size(); ++i)
        EXPECT_GT(xs[i] - xs[i - 1], 40);

    m_dc.Clear();
    m_plot.DrawCopy(m_dc, m_doc);
    EXPECT_EQ(m_dc.FindText(QStringLiteral("Tonumfang Klavier")), nullptr);
    const CanvasRecord* freq = m_dc.FindText(QStringLiteral("Frequenz"));
    ASSERT_NE(freq, nullptr);
    // The copy places its axis titles outside the plot area: "Frequenz" below it and "Amplitude"
    // to its left.
    EXPECT_EQ(freq->m_aPoints[0], (CanvasPoint{kW / 2 - 10, kH + 5}));
    EXPECT_EQ(freq->m_state.m_font.m_strFace, QStringLiteral("Tahoma"));
    const CanvasRecord* amp = m_dc.FindText(QStringLiteral("Amplitude"));
    ASSERT_NE(amp, nullptr);
    EXPECT_EQ(amp->m_aPoints[0], (CanvasPoint{-25, kH / 2 + 45}));
    EXPECT_EQ(amp->m_state.m_font.m_nEscapement, 900);
    const CanvasRecord* axisLabel = m_dc.FindText(QStringLiteral("440 Hz"));
    ASSERT_NE(axisLabel, nullptr);
    EXPECT_EQ(axisLabel->m_state.m_clrText, kBlack);
}

TEST_F(FFTPlotTest, LinearFrequencyAxisTicksEveryKilohertzStep)
{
    m_plot.SetFreqLinear(true);
    Spectrum(1024, 10.0);
    Draw();
    // step = floor((20000 - 20) / 11000 + 44100 / 88200) = 2: ticks at 0, 2, 4 ... 22 kHz.
    EXPECT_NE(m_dc.FindText(QStringLiteral("2,0 kHz")), nullptr);
    EXPECT_NE(m_dc.FindText(QStringLiteral("12 kHz")), nullptr);
    // With a step of 2 kHz, 3 kHz gets no label but 4 kHz gets a tick line.
    EXPECT_EQ(m_dc.FindText(QStringLiteral("3,0 kHz")), nullptr);
    EXPECT_FALSE(m_dc.VerticalAt(Map().X(4000)).empty());
}

TEST_F(FFTPlotTest, FrequencyLabelsStayWholeApartAndInsideTheRange)
{
    // Narrow ranges get round ticks; nothing below the lower limit; no label
    // runs past the right edge or into its neighbour, also in a narrow window.
    struct Case {
        bool bLinear;
        int nTopKHz;
        int nWidth;
        std::vector<const char*> aLabels;
    };
    const Case cases[] = {
        {true, 1, kW, {"200 Hz", "400 Hz", "600 Hz", "800 Hz", "1000 Hz"}},
        {true, 3, kW, {"500 Hz", "1000 Hz", "2,5 kHz"}},
        {true, 20, 300, {}},
        {false, 20, 300, {}},
        {false, 5, kW, {"440 Hz"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bLinear << " " << c.nTopKHz << " " << c.nWidth);
        m_plot.SetFreqLinear(c.bLinear);
        m_plot.Settings().m_nTopCutkHz = c.nTopKHz;
        Spectrum(1024, 10.0);
        RecordingCanvas dc{{c.nWidth, kH}};
        m_plot.Draw(dc, m_doc);
        for (const char* label : c.aLabels)
            EXPECT_NE(dc.FindText(QString::fromUtf8(label)), nullptr) << label;
        // "0 Hz" lies below every lower limit used here.
        EXPECT_EQ(dc.FindText(QStringLiteral("0 Hz")), nullptr);
        int previousEnd = -1;
        int count = 0;
        for (const CanvasRecord& r : dc.OfKind(CanvasRecordKind::TextOut)) {
            if (!r.m_strText.endsWith(QStringLiteral("Hz")) || r.m_aPoints[0].y != kH - 16)
                continue;
            // The record's own font is selected so that GetTextExtent measures the width as drawn.
            dc.SelectFont(r.m_state.m_font);
            const int right = r.m_aPoints[0].x + dc.GetTextExtent(r.m_strText).cx;
            EXPECT_GE(r.m_aPoints[0].x, 0) << r.m_strText.toStdString();
            EXPECT_LE(right, c.nWidth) << r.m_strText.toStdString();
            // previousEnd starts at -1, so the first label only needs x >= 0.
            EXPECT_GT(r.m_aPoints[0].x, previousEnd) << r.m_strText.toStdString();
            previousEnd = right;
            ++count;
        }
        EXPECT_GE(count, 3);
        // The piano band's text is whole or absent.
        if (const CanvasRecord* range = dc.FindText(QStringLiteral("Tonumfang Klavier"))) {
            dc.SelectFont(range->m_state.m_font);
            EXPECT_LE(range->m_aPoints[0].x + dc.GetTextExtent(range->m_strText).cx, c.nWidth);
        }
    }
}

TEST_F(FFTPlotTest, ATextSeriesCountsCyclesPerSampleOnTheAxisAndInTheReadout)
{
    // A series is stored at 44100 Hz only to be played: its axis reads f / 44100,
    // ticks on round values, each under the column of its frequency.
    struct Case {
        bool bLinear;
        std::vector<std::pair<const char*, double>> aTicks;   // label, cycles per sample
    };
    const Case cases[] = {
        {true, {{"0,1", 0.1}, {"0,2", 0.2}, {"0,3", 0.3}, {"0,4", 0.4}}},
        {false, {{"0,01", 0.01}, {"0,1", 0.1}}},
    };
    m_doc.m_bSeries = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bLinear);
        m_plot.SetFreqLinear(c.bLinear);
        Spectrum(1024, 10.0);
        Draw();
        ASSERT_NE(m_dc.FindText(QStringLiteral("Perioden/Wert")), nullptr);
        for (const auto& [label, cycles] : c.aTicks) {
            const CanvasRecord* r = m_dc.FindText(QString::fromUtf8(label));
            ASSERT_NE(r, nullptr) << label;
            // Each series label starts 15 pixels left of its column.
            EXPECT_EQ(r->m_aPoints[0].x, Map().X(cycles * 44100.0) - 15) << label;
        }
        for (const QString& text : m_dc.Texts())
            EXPECT_FALSE(text.endsWith(QStringLiteral("Hz"))) << text.toStdString();
    }

    // The read-out under a click at a quarter of the sample rate, whole inside the window.
    m_dc.Clear();
    // 11025 Hz is a quarter of 44100, so the read-out should give about 0.25.
    const int x = Map().X(11025.0);
    m_plot.DrawReadout(m_dc, {x, 300}, m_doc);
    const auto texts = m_dc.OfKind(CanvasRecordKind::TextOut);
    ASSERT_EQ(texts.size(), 2u);
    ASSERT_TRUE(texts[0].m_strText.endsWith(QStringLiteral(" Perioden/Wert")));
    // The first word of the text is the number, written with a decimal comma.
    const double cycles = QLocale(QLocale::German).toDouble(texts[0].m_strText.section(u' ', 0, 0));
    EXPECT_NEAR(cycles, Map().FrequencyAt(x) / 44100.0, 5e-4);
    EXPECT_NEAR(cycles, 0.25, 0.01);
    m_dc.SelectFont(texts[0].m_state.m_font);
    EXPECT_LE(texts[0].m_aPoints[0].x + m_dc.GetTextExtent(texts[0].m_strText).cx, kW);
}

TEST_F(FFTPlotTest, ShortSpectrumDrawsOnlyBandAndAxes)
{
    m_doc.m_aSpectrum.assign(1, 0.0);
    Draw();
    EXPECT_TRUE(m_plot.PlotPoints().empty());
    EXPECT_NE(m_dc.FindText(QStringLiteral("440 Hz")), nullptr);
}

TEST_F(FFTPlotTest, ReadoutShowsFrequencyAndLevelUnderTheClick)
{
    const CFFTMapping map = Map();
    const int x = map.X(440.0) + 1;
    const int y = map.Y(16383.5);
    m_plot.DrawReadout(m_dc, {x, y}, m_doc);
    // The cross is two diagonal segments, with no horizontal or vertical line through the click.
    EXPECT_EQ(m_dc.HorizontalAt(y).size() + m_dc.VerticalAt(x).size(), 0u);   // a diagonal cross
    EXPECT_EQ(m_dc.Segments().size(), 2u);
    const auto texts = m_dc.OfKind(CanvasRecordKind::TextOut);
    ASSERT_EQ(texts.size(), 2u);
    // Frequency and level texts sit at fixed places near the top right corner.
    EXPECT_EQ(texts[0].m_aPoints[0], (CanvasPoint{kW - 55, 30}));
    EXPECT_TRUE(texts[0].m_strText.endsWith(QStringLiteral(" Hz")));
    // The read-out writes German numbers.
    const QLocale german(QLocale::German);
    const double f = german.toDouble(texts[0].m_strText.chopped(3));
    EXPECT_NEAR(f, map.FrequencyAt(x), 0.1);
    EXPECT_GT(f, 440.0);
    EXPECT_EQ(texts[1].m_aPoints[0], (CanvasPoint{kW - 60, 45}));
    ASSERT_TRUE(texts[1].m_strText.endsWith(QStringLiteral(" dB")));
    // 16383.5 reads about -12 dB, as in the full-scale test above.
    EXPECT_NEAR(german.toDouble(texts[1].m_strText.chopped(3)), -12.0, 0.25);

    m_dc.Clear();
    // Without a sample rate the read-out records nothing.
    m_doc.m_nSampleRate = 0;
    m_plot.DrawReadout(m_dc, {x, y}, m_doc);
    EXPECT_TRUE(m_dc.Records().empty());
}

TEST_F(FFTPlotTest, ReadoutNumbersHaveFiveDigitsCutOneAfterTheComma)
{
    struct Case { double v; const char* text; };
    // 12345.6 already has five digits before the comma and is rounded to 12346; 100000 keeps one
    // decimal even past five digits.
    for (const Case c : {Case{440.123, "440,1"}, Case{12345.6, "12346"}, Case{-12.0412, "-12,0"},
                         Case{3.14159, "3,1"}, Case{100000.0, "100000,0"}})
        EXPECT_EQ(CFFTPlot::ReadoutNumber(c.v), QString::fromUtf8(c.text)) << c.v;
}

TEST_F(FFTPlotTest, DataCopyIsOneNumericLinePerEntryWithDecimalCommas)
{
    Spectrum(1024);
    for (std::size_t k = 0; k < m_doc.m_aSpectrum.size(); ++k)
        m_doc.m_aSpectrum[k] = 1.0 + 3.0 * static_cast<double>(k);
    // The level of a silent entry must still be a finite number.
    m_doc.m_aSpectrum[7] = 0.0;   // silence still gives a number
    const QString text = CFFTPlot::DataText(m_doc);
    ASSERT_TRUE(text.startsWith(QStringLiteral("Frequenz[Hz]\tAmplitude[dB]\r\n")));
    ASSERT_TRUE(text.endsWith(QStringLiteral("\r\n")));
    QStringList lines = text.split(QStringLiteral("\r\n"));
    lines.removeLast();
    lines.removeFirst();
    // 1024 / 2 + 1 = 513 entry lines, with the header and the empty tail removed.
    ASSERT_EQ(lines.size(), 513);
    // Entry 1 lies at 44100 / 1024 = 43.06640625 Hz.
    EXPECT_EQ(lines[1].split(u'\t')[0], QStringLiteral("43,06640625"));   // 10 significant digits
    // Read as a spreadsheet with a German locale does: tab-separated, decimal comma.
    for (const QString& line : lines) {
        const QStringList cols = line.split(u'\t');
        ASSERT_EQ(cols.size(), 2) << line.toStdString();
        for (QString c : cols) {
            EXPECT_FALSE(c.contains(u'.')) << c.toStdString();
            const std::string s = c.replace(u',', u'.').toStdString();
            char* end = nullptr;
            const double v = std::strtod(s.c_str(), &end);
            EXPECT_EQ(*end, '\0') << s;
            EXPECT_TRUE(std::isfinite(v)) << s;
        }
    }
    // The last entry, 512, lies at half the sample rate, 22050 Hz.
    EXPECT_EQ(lines[512].split(u'\t')[0], QStringLiteral("22050"));
}

TEST_F(FFTPlotTest, DeleteCapturesAndSizeChangesEmptyTheHeldPoints)
{
    Spectrum(1024, 500.0);
    Draw();
    ASSERT_FALSE(m_plot.HeldPoints().empty());
    m_plot.OnSizeChanged();
    EXPECT_TRUE(m_plot.HeldPoints().empty());
    m_plot.DeleteCaptures();
    // DeleteCaptures leaves a single (0, 0) point in both lists rather than empty ones.
    EXPECT_EQ(m_plot.HeldPoints(), (std::vector<CanvasPoint>{{0, 0}}));
    EXPECT_EQ(m_plot.PlotPoints(), (std::vector<CanvasPoint>{{0, 0}}));
}
