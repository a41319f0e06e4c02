// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The wave view: visible range and step, amplitude scaling, selection band
// driven by real mouse events, markers by double click.
#include "RecordingCanvas.h"
#include "TonaroView.h"
#include "ViewFixture.h"


namespace {

// Each test gets an 800 x 300 shown wave view over the fixture's document. The view is released
// before the base fixture's TearDown runs.
class WaveViewTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        m_view = std::make_unique<CTonaroView>(m_doc.get(), nullptr);
        m_view->resize(800, 300);
        m_view->show();
    }
    void TearDown() override
    {
        m_view.reset();
        ViewTest::TearDown();
    }
    // Frames the whole sound the way the overview does, then draws once.
    void FrameAll(int nOverviewPlot = 780)
    {
        // A zoom window spanning the whole overview plot of the given width frames every sample.
        m_view->SetZoomWindow({0, 0, nOverviewPlot, 0}, nOverviewPlot);
        Draw();
    }
    RecordingCanvas& Draw()
    {
        // Each call records into a fresh canvas sized like the view, so OfKind and Count see only
        // the latest draw.
        m_dc = std::make_unique<RecordingCanvas>(CanvasSize{m_view->width(), m_view->height()});
        m_view->Draw(*m_dc);
        return *m_dc;
    }
    // Drags along row 150, the middle of the 300-high view.
    void Drag(int x1, int x2) { Mouse::Drag(m_view.get(), QPoint(x1, 150), QPoint(x2, 150)); }
    // Start of the document's selection (the ramp's value) and its length.
    std::pair<int, int> Selection() const
    {
        // An empty signal gives -1, so an empty selection cannot pass for one starting at sample
        // 0.
        return {static_cast<int>(m_doc->m_aSignal.empty() ? -1 : m_doc->m_aSignal.front()),
                static_cast<int>(m_doc->m_aSignal.size())};
    }

    std::unique_ptr<CTonaroView> m_view;
    std::unique_ptr<RecordingCanvas> m_dc;
};

TEST_F(WaveViewTest, StepFollowsRangePlotWidthAndPrecision)
{
    Load(Pcm16(441000, Ramp));
    FrameAll();
    EXPECT_EQ(m_view->FirstSample(), 0.0);
    EXPECT_EQ(m_view->LastSample(), 441000.0);
    EXPECT_EQ(m_view->Step(), 6); // ceil(441000 / 780 / 100)
    const auto lines = m_dc->OfKind(CanvasRecordKind::Polyline);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].m_state.m_pen.m_clrColour, MakeColour(255, 0, 0));
    // 441000 / 6 = 73500 points.
    EXPECT_EQ(lines[0].m_aPoints.size(), 73500u); // every sixth sample
    EXPECT_EQ(lines[0].m_aPoints.front().x, 10);
    // The last point is sample 440994, the last multiple of 6 below 441000, mapped onto 780 pixels
    // plus the margin.
    EXPECT_EQ(lines[0].m_aPoints.back().x, static_cast<int>(440994LL * 780 / 441000) + 10);
}

TEST_F(WaveViewTest, EightBitSamplesAroundTheMiddleLine)
{
    // Plot height 280: half = 140; the middle line lies at y = 150.
    struct Case {
        uint8_t m_nSample;
        int m_nY;
    };
    // 255 is 127 above the middle: 140 * 127 / 128 = 138, so y = 12. 0 is a full -128, giving y =
    // 290, and 64 is -64, giving y = 220.
    const Case cases[] = {{128, 150}, {255, 150 - 140 * 127 / 128}, {0, 150 + 140}, {64, 150 + 70}};
    std::vector<uint8_t> raw;
    for (const Case& c : cases)
        raw.insert(raw.end(), 100, c.m_nSample);
    Load(raw, 8);
    // With one sample per plot pixel the step is 1, so polyline point k * 100 is sample k * 100.
    FrameAll(static_cast<int>(raw.size()));
    const auto lines = m_dc->OfKind(CanvasRecordKind::Polyline);
    ASSERT_EQ(lines.size(), 1u);
    for (size_t k = 0; k < std::size(cases); ++k)
        EXPECT_EQ(lines[0].m_aPoints[k * 100].y, cases[k].m_nY) << "sample " << int(cases[k].m_nSample);
}

TEST_F(WaveViewTest, DragSelectsTheSamplesUnderTheBandInEitherDirection)
{
    Load(Pcm16(78000, Ramp));
    FrameAll(); // 100 samples per plot pixel
    // Both drag directions must give the same band and selection.
    for (auto [x1, x2] : {std::pair{110, 310}, std::pair{310, 110}}) {
        Drag(x1, x2);
        // start = (110 - 10) x 78000 / 780 = 10000, end = 30000
        EXPECT_EQ(Selection(), std::make_pair(10000, 20000)) << x1 << " -> " << x2;
        EXPECT_EQ(m_view->Band().left, 110);
        EXPECT_EQ(m_view->Band().right, 310);
    }
}

TEST_F(WaveViewTest, ClickWithoutMovingSelectsNothingAndClampsToTheMargins)
{
    Load(Pcm16(78000, Ramp));
    FrameAll();
    Mouse::Click(m_view.get(), QPoint(211, 100));
    EXPECT_EQ(Selection().second, 0);
    Drag(2, 799); // clamped to 10 .. 790
    // The clamped band covers the whole 780-pixel plot, so every sample is selected.
    EXPECT_EQ(Selection(), std::make_pair(0, 78000));
}

TEST_F(WaveViewTest, SixteenBitSelectionStartsAndEndsOnEvenSamples)
{
    Load(Pcm16(7800, Ramp)); // 10 samples per pixel ...
    m_view->SetZoomWindow({0, 0, 780, 0}, 780);
    m_view->resize(800 + 300, 300); // ... on a wider plot: 7800 / 1080 per pixel
    Draw();
    // On 1080 plot pixels these ends fall at 743.9 and 3538.9 samples, between whole samples, so
    // the rounding to even samples is exercised.
    Drag(113, 500);
    const auto [start, count] = Selection();
    // Both the start and the end of the selection must be even sample numbers.
    EXPECT_EQ(start % 2, 0);
    EXPECT_EQ((start + count) % 2, 0);
}

// Without SetZoomWindow nothing is framed. No waveform is drawn, only the four margin fills.
TEST_F(WaveViewTest, NoFramedStretchDrawsOnlyMarginsAndLeavesTheDocumentAlone)
{
    Load(Pcm16(78000, Ramp));
    Draw();
    EXPECT_EQ(m_dc->Count(CanvasRecordKind::Polyline), 0);
    EXPECT_EQ(m_dc->Count(CanvasRecordKind::FillRect), 4);
    // This sentinel would be replaced by any selection the drag wrote into the document.
    m_doc->m_aSignal = {42.0};
    Drag(100, 300);
    EXPECT_EQ(m_doc->m_aSignal, std::vector<double>{42.0});
}

TEST_F(WaveViewTest, DoubleClicksSetMoveAndRemoveMarkers)
{
    Load(Pcm16(78000, Ramp));
    FrameAll();
    struct Step {
        int m_nX;
        int m_nMarker1;
        int m_nMarker2;
    };
    const Step steps[] = {
        {300, 300, 0},   // first marker
        {100, 100, 300}, // second marker, swapped to stay right of the first
        {250, 100, 250}, // both set: the nearer (300) moves
        {104, 0, 250},   // within 4 pixels of marker 1: removed
        {500, 250, 500}, // marker 1 set again, then swapped to stay left
    };
    // Each double click is checked after it lands, so every step depends on the markers left by
    // the ones before.
    for (const Step& s : steps) {
        Mouse::DoubleClick(m_view.get(), QPoint(s.m_nX, 120));
        EXPECT_EQ(m_view->Marker1().x, s.m_nMarker1) << "double click at " << s.m_nX;
        EXPECT_EQ(m_view->Marker2().x, s.m_nMarker2) << "double click at " << s.m_nX;
    }
}

TEST_F(WaveViewTest, MarkersAndBandDrawnAndClearedWhenTheStretchChanges)
{
    Load(Pcm16(78000, Ramp));
    FrameAll();
    Mouse::DoubleClick(m_view.get(), QPoint(200, 120));
    Mouse::DoubleClick(m_view.get(), QPoint(400, 120));
    Drag(300, 350);
    RecordingCanvas& dc = Draw();
    // Each marker must appear exactly once as a 2-pixel-wide vertical line over the full 300-pixel
    // height.
    for (int x : {200, 400}) {
        const auto lines = dc.VerticalAt(x);
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const CanvasSegment& s) {
                                    return s.m_pen.m_nWidth == 2 && s.m_ptFrom.y == 0 && s.m_ptTo.y == 300;
                                }),
                  1)
            << "marker at " << x;
    }
    const auto bands = dc.OfKind(CanvasRecordKind::Rectangle);
    ASSERT_EQ(bands.size(), 1u);
    // The band spans the dragged x range and the plot's height between the 10-pixel margins. It is
    // drawn inverted with a diagonal cross hatch.
    EXPECT_EQ(bands[0].m_rect, (CanvasRect{300, 10, 350, 290}));
    EXPECT_EQ(bands[0].m_state.m_eRasterMode, RasterMode::Invert);
    EXPECT_EQ(bands[0].m_state.m_brush.m_eHatch, HatchStyle::DiagCross);

    // Framing another stretch must clear both markers and the band.
    m_view->SetZoomWindow({100, 0, 500, 0}, 780);
    Draw();
    EXPECT_EQ(m_view->Marker1().x, 0);
    EXPECT_EQ(m_view->Marker2().x, 0);
    EXPECT_FALSE(m_view->HasBand());
}

TEST_F(WaveViewTest, VerticalZoomScalesAndPrecisionThinsTheWaveform)
{
    Load(Pcm16(78000, [](int) { return 8192; }));
    m_view->SetVerticalZoomPosition(19); // zoom 2
    FrameAll();
    // Half height 140 times zoom 2 is 280, and a quarter of full scale gives 70, so y = 80.
    EXPECT_EQ(m_dc->OfKind(CanvasRecordKind::Polyline)[0].m_aPoints[0].y, 150 - 280 * 2 / 2 * 8192 / 32768);
    // By the step formula checked above, ceil(78000 / 780 / 10) = 10.
    m_view->SetPrecision(10);
    Draw();
    EXPECT_EQ(m_view->Step(), 10);
}

} // namespace
