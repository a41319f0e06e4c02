// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The overview: time scale rules, framing a stretch with the mouse (wave view
// zoom window, markers, school-profile selection), the live trace, and the
// whole path from a loaded WAV file to the document's selection.
#include "HostileFiles.h"
#include "RecordingCanvas.h"
#include "TempDir.h"
#include "TimeScale.h"
#include "TonaroOverView.h"
#include "TonaroView.h"
#include "ViewFixture.h"

#include <QFile>
#include <QScrollBar>
#include <QSplitter>

namespace {

// Each case lays out 780 px of a width of 800. The wanted step is the time that 60 px cover,
// duration × 60 / 780, raised to the next round step. For example, 3000 ms gives 230.8 ms, so
// labels every 500 ms with minor ticks every 50 ms. 60000000 ms gives 76.9 min, which is past the
// 30 min step, so the step becomes two whole hours, written as 120 minutes.
TEST(TimeScaleTest, UnitAndLabelStepFollowDurationAndWidth)
{
    struct Case {
        double m_dMs;
        TimeScaleLayout::Unit m_eUnit;
        int m_nLabelStep;
        int m_nMinorStep;
        std::vector<QString> m_aFirstLabels;
    };
    using U = TimeScaleLayout::Unit;
    // Labels at least 60 px apart, on the next round step (1-2-5 milliseconds;
    // 1, 2, 5, 10, 15, 20, 30 seconds or minutes, then whole hours).
    const Case cases[] = {
        {600000.0, U::Minutes, 1, 1, {"0:00", "1:00", "2:00"}},
        {3000.0, U::Milliseconds, 500, 50, {"0:00", "0:00,5", "0:01"}},      // 230 ms wanted
        {1000.0, U::Milliseconds, 100, 10, {"0:00", "0:00,1", "0:00,2"}},    // 77 ms wanted
        {30000.0, U::Seconds, 5, 1, {"0:00", "0:05", "0:10"}},               // 2.3 s wanted
        {7200000.0, U::Minutes, 10, 1, {"0:00", "10:00", "20:00"}},          // 9.2 min wanted
        {60000000.0, U::Minutes, 120, 12, {"0:00", "120:00", "240:00"}},     // 77 min wanted
    };
    for (const Case& c : cases) {
        const TimeScaleLayout l = LayoutTimeScale(c.m_dMs, 780, 800);
        EXPECT_EQ(l.m_eUnit, c.m_eUnit) << c.m_dMs;
        EXPECT_EQ(l.m_nLabelStep, c.m_nLabelStep) << c.m_dMs;
        EXPECT_EQ(l.m_nMinorStep, c.m_nMinorStep) << c.m_dMs;
        for (size_t i = 0; i < c.m_aFirstLabels.size(); ++i)
            EXPECT_EQ(TimeScaleLabel(l.m_eUnit, static_cast<int>(i) * l.m_nLabelStep), c.m_aFirstLabels[i]);
    }
    // Labels read minutes:seconds, with a comma and only the fraction digits needed. Minutes never
    // roll over into hours.
    EXPECT_EQ(TimeScaleLabel(U::Milliseconds, 61005), "1:01,005");
    EXPECT_EQ(TimeScaleLabel(U::Milliseconds, 1250), "0:01,25");
    EXPECT_EQ(TimeScaleLabel(U::Seconds, 3599), "59:59");
}

// 5000 samples over 780 px want 5000 × 60 / 780 = 384.6 samples per 60 px, which rounds up to
// labels every 500 with minor ticks every 50. The spacing is pixels per sample.
TEST(TimeScaleTest, ASeriesIsCountedInSamplesOnRoundNumbers)
{
    const struct { long long nSamples; int nStep; int nMinor; std::vector<QString> labels; } cases[] = {
        {5000, 500, 50, {"0", "500", "1000"}},   // 385 samples per 60 px wanted
        {10, 1, 1, {"0", "1", "2"}},             // 78 px per sample
        {1234567, 100000, 10000, {"0", "100000", "200000"}},
    };
    for (const auto& c : cases) {
        const TimeScaleLayout l = LayoutSampleScale(c.nSamples, 780);
        EXPECT_EQ(l.m_eUnit, TimeScaleLayout::Unit::Samples);
        EXPECT_DOUBLE_EQ(l.m_dSpacing, 780.0 / static_cast<double>(c.nSamples));
        EXPECT_EQ(l.m_nLabelStep, c.nStep) << c.nSamples;
        EXPECT_EQ(l.m_nMinorStep, c.nMinor) << c.nSamples;
        for (size_t i = 0; i < c.labels.size(); ++i)
            EXPECT_EQ(TimeScaleLabel(l.m_eUnit, static_cast<int>(i) * l.m_nLabelStep), c.labels[i]);
    }
}

// The overview sits above the wave view in a vertical splitter 820 px wide, at 150 and 350 px
// high. The overview drives the wave view and asks the lambda whether the school profile is on, so
// a test switches the profile through m_bSchool.
class OverViewTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        m_splitter = std::make_unique<QSplitter>(Qt::Vertical);
        m_over = new CTonaroOverView(m_doc.get(), m_splitter.get());
        m_wave = new CTonaroView(m_doc.get(), m_splitter.get());
        m_over->SetWaveView(m_wave);
        m_over->SetSchoolProfileQuery([this] { return m_bSchool; });
        m_splitter->resize(820, 500);
        m_splitter->setSizes({150, 350});
        m_splitter->show();
        QApplication::processEvents();
        ASSERT_EQ(m_over->ClientWidth(), 820);
    }
    void TearDown() override
    {
        m_splitter.reset();
        ViewTest::TearDown();
    }
    // Draws the overview into a new recording canvas of the given size and hands that canvas to
    // the caller.
    std::unique_ptr<RecordingCanvas> DrawOverview(int w, int h)
    {
        auto dc = std::make_unique<RecordingCanvas>(CanvasSize{w, h});
        m_over->Draw(*dc);
        return dc;
    }
    // The overview plot starts 10 px in, so a drag from x 110 maps to plot x 100.
    void DragOver(int x1, int x2) { Mouse::Drag(m_over->viewport(), QPoint(x1, 60), QPoint(x2, 60)); }
    void DragWave(int x1, int x2) { Mouse::Drag(m_wave, QPoint(x1, 100), QPoint(x2, 100)); }

    std::unique_ptr<QSplitter> m_splitter;
    CTonaroOverView* m_over = nullptr;
    CTonaroView* m_wave = nullptr;
    bool m_bSchool = false;
};

TEST_F(OverViewTest, WithoutASoundTheSchoolProfilesOverviewNamesTheFirstStep)
{
    // In the school profile the overview is the only sound pane; elsewhere the wave view says it.
    auto hinted = [this] {
        for (const QString& text : DrawOverview(800, 300)->Texts())
            if (text.contains(QStringLiteral("Strg+O")))
                return true;
        return false;
    };
    // With no sound loaded, the Strg+O hint appears only while the school profile is on. Loading a
    // sound removes it.
    EXPECT_FALSE(hinted());
    m_bSchool = true;
    EXPECT_TRUE(hinted());
    Load(Pcm16(3000, [](int) { return 0; }), 16, 1000);
    EXPECT_FALSE(hinted());
}

TEST_F(OverViewTest, TimeScaleOfTenMinutesAndOfThreeSeconds)
{
    // 600000 samples at 1000 per second last ten minutes, so one minute is 780 / 10 = 78 px of the
    // scale. The 10:00 label would fall at the scale's end and is not drawn.
    Load(Pcm16(600 * 1000, [](int) { return 0; }), 16, 1000);
    const auto ten = DrawOverview(800, 120);
    for (const char* label : {"0:00", "1:00", "9:00"})
        EXPECT_NE(ten->FindText(label), nullptr) << label;
    EXPECT_EQ(ten->FindText("10:00"), nullptr);
    EXPECT_NE(ten->FindText("1:00"), nullptr);
    EXPECT_EQ(ten->FindText("1:00")->m_aPoints[0], (CanvasPoint{78 + 5, 0}));

    Load(Pcm16(3000, [](int) { return 0; }), 16, 1000);
    const auto three = DrawOverview(800, 120);
    const QStringList texts = three->Texts();
    ASSERT_GE(texts.size(), 3);
    EXPECT_EQ(texts.mid(0, 3), (QStringList{"0:00", "0:00,5", "0:01"}));   // round half seconds
    // No label runs past the end of the scale.
    for (const CanvasRecord& r : three->OfKind(CanvasRecordKind::TextOut)) {
        three->SelectFont(r.m_state.m_font);
        EXPECT_LE(r.m_aPoints[0].x + three->GetTextExtent(r.m_strText).cx, 800) << r.m_strText.toStdString();
    }
    // Minor ticks every 50 ms: x = trunc(j x 0.26 + 10) from y 19 to 17.
    for (int j : {0, 50, 100, 450}) {
        const int x = static_cast<int>(j * 0.26 + 10);
        const auto lines = three->VerticalAt(x);
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [](const CanvasSegment& s) { return s.m_ptFrom.y == 19 && s.m_ptTo.y == 17; }))
            << "minor tick at " << j << " ms";
    }
}

// 80000 samples over the 800 px plot, so plot x 100 and 400 give markers of 100 × 80000 / 800 =
// 10000 and 40000. The -1.0 signal shows whether the document took a selection. Only in the school
// profile does the 30000-sample stretch become the signal.
TEST_F(OverViewTest, FramingSetsZoomWindowAndPlayMarkersButSelectsOnlyInSchoolProfile)
{
    Load(Pcm16(80000, Ramp));
    for (bool school : {false, true}) {
        m_bSchool = school;
        m_doc->m_aSignal = {-1.0};
        DragOver(110, 410);
        EXPECT_EQ(m_wave->ZoomWindow().left, 100);
        EXPECT_EQ(m_wave->ZoomWindow().right, 400);
        EXPECT_EQ(m_doc->m_nMarkerLeft, 10000u); // 100 x 80000 / 800
        EXPECT_EQ(m_doc->m_nMarkerRight, 40000u);
        if (school)
            EXPECT_EQ(m_doc->m_aSignal.size(), 30000u);
        else
            EXPECT_EQ(m_doc->m_aSignal, std::vector<double>{-1.0});
    }
}

// A drag of zero length collapses the zoom window, clears both markers and leaves the caret at the
// click.
TEST_F(OverViewTest, ClickWithoutDragClearsZoomWindowAndMarkers)
{
    Load(Pcm16(80000, Ramp));
    DragOver(110, 410);
    DragOver(300, 300);
    EXPECT_EQ(m_wave->ZoomWindow().left, m_wave->ZoomWindow().right);
    EXPECT_EQ(m_doc->m_nMarkerLeft, 0u);
    EXPECT_EQ(m_doc->m_nMarkerRight, 0u);
    EXPECT_EQ(m_over->CaretX(), 300);
}

// Zoom position 2 makes the logical width 5 × 820 = 4100 and drops the earlier framing. Scrolled
// by 820, a drag from 10 to 420 covers logical 830 to 1240, which is plot 820 to 1230 of 4080. The
// left marker is then 820 × 80000 / 4080 = 16078.
TEST_F(OverViewTest, HorizontalZoomWidensTheLogicalAreaAndResetsTheBand)
{
    Load(Pcm16(80000, Ramp));
    DragOver(110, 410);
    m_over->SetHorizontalZoomPosition(2);
    EXPECT_EQ(m_over->LogicalWidth(), 5 * 820);
    EXPECT_EQ(m_over->BandRight(), 0);
    EXPECT_EQ(m_wave->ZoomWindow(), CanvasRect{});
    m_over->horizontalScrollBar()->setValue(820);
    DragOver(10, 420); // logical 830 .. 1240, plot 820 .. 1230 of 4080
    EXPECT_EQ(m_wave->ZoomWindow().left, 820);
    EXPECT_EQ(m_doc->m_nMarkerLeft, static_cast<uint32_t>(820 * 80000 / 4080));
}

// While listening, each refresh appends one trace point per 10 samples of the block, 441 for 4410
// samples. x moves one pixel per 1000 samples: 10 to 14 for the first block, then up to 18 once
// 8820 samples have come in.
TEST_F(OverViewTest, LiveTraceGrowsOnePixelPerThousandSamples)
{
    Load(Pcm16(1000, Ramp));
    g_bListening = true;
    m_doc->m_aSignal.assign(4410, 0.0);
    m_over->OnUpdate(kHintRefresh);
    ASSERT_EQ(m_over->Trace().size(), 441u);
    EXPECT_EQ(m_over->Trace().front().x, 10);
    EXPECT_EQ(m_over->Trace().back().x, 14);
    // A silent block lies in the middle of the plot: (F - 0) x (H - 21) / F / 2 + 20.
    const double scale = (m_over->ClientHeight() - 21) / 32767.0 / 2.0;
    EXPECT_EQ(m_over->Trace().front().y, static_cast<int>(32767.0 * scale) + 20);
    m_over->OnUpdate(kHintRefresh);
    EXPECT_EQ(m_over->Trace().size(), 882u);
    EXPECT_EQ(m_over->Trace().back().x, 18);
}

// At the strongest vertical zoom, full-scale samples lie more than 32767 px from the centre. Each
// polyline point must still fall on its sample's side of the centre line: above it for 32767,
// below it for -32768.
TEST_F(OverViewTest, LoudSamplesAtTheStrongestZoomStayOnTheirSideInBothViews)
{
    // Heights at which the strongest zoom puts full scale beyond 32767 pixels.
    const int nOverHeight = 900;    // (900 - 21) / 2 x 81 = 35599
    const int nWaveHeight = 3400;   // (3400 - 20) / 2 x 21 = 35490
    m_over->SetVerticalZoomPosition(0);
    m_wave->SetVerticalZoomPosition(0);
    ASSERT_EQ(m_over->VerticalZoom(), 81);
    ASSERT_EQ(m_wave->VerticalZoom(), 21);
    for (const int nSample : {32767, -32768}) {
        SCOPED_TRACE(nSample);
        Load(Pcm16(8000, [nSample](int) { return nSample; }));
        const auto over = DrawOverview(800, nOverHeight);
        m_wave->SetZoomWindow({0, 0, 780, 0}, 780);
        RecordingCanvas wave(CanvasSize{800, nWaveHeight});
        m_wave->Draw(wave);
        const struct {
            const RecordingCanvas* dc;
            int nCentre;
            size_t nSkip;   // leading points that are not samples
        } views[] = {{over.get(), (nOverHeight - 21) / 2 + 20, 1}, {&wave, (nWaveHeight - 20) / 2 + 10, 0}};
        for (const auto& v : views) {
            const auto lines = v.dc->OfKind(CanvasRecordKind::Polyline);
            ASSERT_FALSE(lines.empty());
            const auto& points = lines[0].m_aPoints;
            ASSERT_GT(points.size(), v.nSkip);
            for (size_t i = v.nSkip; i < points.size(); ++i)
                ASSERT_EQ(points[i].y < v.nCentre, nSample > 0) << "point " << i << " y " << points[i].y;
        }
    }
}

// A mono 16-bit WAV file of the samples.
void WriteWave(const QString& path, const std::vector<uint8_t>& pcm, int rate)
{
    // Builds the 44-byte RIFF header in memory, followed by the sample bytes, and writes
    // everything in one call.
    QByteArray b;
    auto u32 = [&](uint32_t v) { b.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { b.append(reinterpret_cast<const char*>(&v), 2); };
    b.append("RIFF");
    // The RIFF size counts what follows it: 4 bytes of WAVE, 24 of fmt chunk and 8 of data header,
    // 36 in all, plus the samples.
    u32(static_cast<uint32_t>(36 + pcm.size()));
    b.append("WAVEfmt ");
    u32(16);
    // Format tag 1 is PCM, followed by one channel.
    u16(1);
    u16(1);
    u32(static_cast<uint32_t>(rate));
    // The byte rate is the sample rate × 2 bytes per mono 16-bit frame, followed by a block align
    // of 2 and 16 bits per sample.
    u32(static_cast<uint32_t>(rate * 2));
    u16(2);
    u16(16);
    b.append("data");
    u32(static_cast<uint32_t>(pcm.size()));
    b.append(reinterpret_cast<const char*>(pcm.data()), static_cast<qsizetype>(pcm.size()));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
}

// The raw tone comes back empty when its memory could not be had, and the test is then skipped.
// Dragging plot 600 to 800 of 800 frames the last quarter, starting near 1.725e9, so a drag near
// the wave view's right end starts past 2^31.
TEST_F(OverViewTest, ADragBeyondSampleTwoToThe31OfAnEightBitSoundSelectsWhereItIs)
{
    // An 8-bit sound of 2.3e9 samples (up to 4.29e9 fit its 4 GiB): the wave view
    // shows its last quarter, and a drag at its right end lies past sample 2^31,
    // where a 32-bit sample number turns negative.
    constexpr int64_t kSamples = 2'300'000'000;
    std::vector<uint8_t> raw = HostileFiles::LongEightBitTone(kSamples, 0, 1000, 440.0);
    if (raw.empty())
        GTEST_SKIP() << "2.3 GB of memory for the long sound are not available";
    Load(std::move(raw), 8);
    m_doc->UpdateAllViews(kHintRefresh);
    DragOver(610, 810);   // plot 600 .. 800 of 800
    QApplication::processEvents();
    m_wave->repaint();
    const double first = m_wave->FirstSample();
    const double last = m_wave->LastSample();
    ASSERT_GT(first, 1.7e9);
    QString shown;   // the sample count the status bar shows during the drag
    m_wave->SetSamplesSink([&shown](const QString& text) { shown = text; });
    DragWave(710, 790);
    // The expected selection maps plot x 700 and 780 of the P px plot linearly onto the shown
    // sample range, in double and 64-bit integers.
    const int P = m_wave->width() - 20;
    const int64_t start = static_cast<int64_t>(700.0 * (last - first) / P + first);
    const int64_t end = static_cast<int64_t>(780.0 * (last - first) / P + first);
    ASSERT_GT(start, int64_t{1} << 31);
    EXPECT_EQ(m_doc->m_nSelectionStart, start);
    EXPECT_EQ(m_doc->m_nSelectionLength, end - start);
    // The status text may differ by one sample from the stored length.
    EXPECT_NEAR(shown.toLongLong(), end - start, 1) << shown.toStdString();
}

// Adds a temporary folder for the WAV files each test writes.
class OpenFrameSelectTest : public OverViewTest {
protected:
    QTemporaryDir m_tmp;
};

TEST_F(OpenFrameSelectTest, ThreeMinuteWaveFramedAndSelected)
{
    // Three minutes at 44100 Hz make 7938000 samples.
    const int n = 3 * 60 * 44100;
    const QString path = m_tmp.filePath("drei.wav");
    WriteWave(path, Pcm16(n, Ramp), 44100);
    ASSERT_EQ(m_doc->ReadWave(path), CTonaroDoc::kReadOk);
    ASSERT_EQ(m_doc->NumSamples(), n);
    m_doc->UpdateAllViews(kHintRefresh);

    DragOver(210, 610); // plot 200 .. 600 of 800
    // The wave view's first and last shown samples are the overview positions rounded down to
    // even; for example, 200 × 7938000 / 800 = 1984500. The left marker keeps the unrounded value.
    const int first = static_cast<int>(200LL * n / 800) & ~1;
    const int last = static_cast<int>(600LL * n / 800) & ~1;
    EXPECT_EQ(m_doc->m_nMarkerLeft, static_cast<uint32_t>(200LL * n / 800));

    QApplication::processEvents();
    m_wave->repaint();
    EXPECT_EQ(m_wave->FirstSample(), first);
    EXPECT_EQ(m_wave->LastSample(), last);

    DragWave(110, 310);
    const int P = m_wave->width() - 20;
    // The wave drag from plot x 100 to 300 maps into the shown range, and both ends are also
    // rounded down to even.
    const int64_t start = static_cast<int64_t>(100.0 * (last - first) / P + first) & ~1LL;
    const int64_t end = static_cast<int64_t>(300.0 * (last - first) / P + first) & ~1LL;
    // The selection is longer than the largest FFT: its start is analysed.
    EXPECT_EQ(m_doc->m_nSelectionLength, end - start);
    // Only the first kMaxAnalysisPoints samples of a longer selection reach the signal.
    ASSERT_EQ(m_doc->m_aSignal.size(), static_cast<size_t>(std::min<int64_t>(end - start, CTonaroDoc::kMaxAnalysisPoints)));
    EXPECT_EQ(m_doc->m_aSignal.front(), Ramp(static_cast<int>(start)));
}

TEST_F(OpenFrameSelectTest, ALoadedSoundIsFramedWholeAndItsFirstSecondSelected)
{
    // Before loading, the wave view shows the open hint. After reading, the overview band spans
    // the whole plot and the markers cover the whole sound.
    EXPECT_EQ(m_wave->HintText(), "Öffnen Sie eine Wavedatei (Strg+O) oder hören Sie den Audioeingang ab.");
    const int n = 5 * 44100;
    const QString path = m_tmp.filePath("fuenf.wav");
    WriteWave(path, Pcm16(n, Ramp), 44100);
    m_doc->m_nNumFFTPoints = 4096;
    ASSERT_EQ(m_doc->ReadWave(path), CTonaroDoc::kReadOk);

    // The overview frames everything and sets the play markers to the whole sound.
    EXPECT_EQ(m_over->BandLeft(), 10);
    EXPECT_EQ(m_over->BandRight(), m_over->PlotWidth() + 10);
    EXPECT_EQ(m_doc->m_nMarkerLeft, 0u);
    EXPECT_EQ(m_doc->m_nMarkerRight, static_cast<uint32_t>(n));
    // The wave view shows the whole sound with its first second selected, and
    // the document holds that second and its spectrum.
    m_wave->repaint();
    EXPECT_EQ(m_wave->FirstSample(), 0);
    EXPECT_EQ(m_wave->LastSample(), n);
    EXPECT_TRUE(m_wave->HasBand());
    EXPECT_EQ(m_wave->Band().left, 10);
    // The first of five seconds takes a fifth of the P px plot, so the band runs from 10 to 10 + P
    // / 5.
    EXPECT_EQ(m_wave->Band().right, 10 + (m_wave->width() - 20) / 5);
    ASSERT_EQ(m_doc->m_aSignal.size(), 44100u);
    EXPECT_EQ(m_doc->m_aSignal.front(), Ramp(0));
    EXPECT_FALSE(m_doc->m_aSpectrum.empty());
    EXPECT_EQ(m_wave->HintText(), "Ziehen Sie in der Übersicht, um einen Ausschnitt zu wählen.");
}

TEST_F(OpenFrameSelectTest, InTheSchoolProfileTheFramedSoundIsTheSelection)
{
    // In the school profile the whole half second, 22050 samples, becomes the signal, and the wave
    // view draws no band.
    m_bSchool = true;
    const int n = 44100 / 2;
    const QString path = m_tmp.filePath("kurz.wav");
    WriteWave(path, Pcm16(n, Ramp), 44100);
    ASSERT_EQ(m_doc->ReadWave(path), CTonaroDoc::kReadOk);
    EXPECT_EQ(m_doc->m_aSignal.size(), static_cast<size_t>(n));
    EXPECT_FALSE(m_wave->HasBand());
}

} // namespace
