// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The time-series pages without the widget: zoom and slider, the curve of the
// selected samples, the autocorrelation strips, the mutual information page
// with its texts, and the data copy of each page.
#include "RecordingCanvas.h"
#include "ZeitreihePlot.h"

#include "../ViewFixture.h"

#include <cmath>

namespace {

class ZeitreihePlotTest : public ViewTest {
protected:
    void SetSignal(std::vector<double> x, int nBits = 16, int nRate = 1000)
    {
        m_doc->m_nBitsPerSample = nBits;
        m_doc->m_bSigned = nBits != 8;
        m_doc->m_dFullScale = nBits == 8 ? 255.0 : 32767.0;
        m_doc->m_nSampleRate = nRate;
        m_doc->m_aSignal = std::move(x);
    }
    // Whole sample values of a sine sampled half a step off its zeros.
    static std::vector<double> Sine(std::size_t n, double period, double amplitude)
    {
        std::vector<double> x(n);
        for (std::size_t i = 0; i < n; ++i)
            x[i] = std::round(amplitude * std::sin(2.0 * std::acos(-1.0) * (static_cast<double>(i) + 0.5) / period));
        return x;
    }
    CZeitreihePlot m_plot;
};

} // namespace

TEST(ZeitreiheZoomTest, SliderAndZoomFollowEachOther)
{
    const struct {
        int position;
        double zoom;
        int step;
    } cases[] = {{-4, 0.25, 4}, {0, 1.0, 1}, {-1, 1.0, 1}, {3, 3.0, 1}, {-20, 0.05, 20}, {-1000, 0.001, 1000}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(ZeitreiheZoom::FromSlider(c.position), c.zoom) << c.position;
        EXPECT_EQ(ZeitreiheZoom::Step(c.zoom), c.step) << c.position;
        EXPECT_EQ(ZeitreiheZoom::ToSlider(c.zoom), c.zoom == 1.0 ? 1 : c.position) << c.position;
    }
    EXPECT_EQ(ZeitreiheZoom::ToSlider(2.7), 2);
    EXPECT_EQ(ZeitreiheZoom::ToSlider(5000.0 / 30000.0), -6);
}

TEST_F(ZeitreihePlotTest, CurveTakesEveryStepthSampleAndPlacesZeroByTheFormat)
{
    // 16 bit: full scale at the top, 0 in the middle, minus full scale at the bottom.
    SetSignal({32767, 0, -32767, 0, 16384, 0, 0, 0, -16384, 0, 0, 0, 32767});
    m_plot.SetZoom(ZeitreiheZoom::FromSlider(-4));
    m_plot.BuildSeries(*m_doc, 400);
    std::vector<CanvasPoint> expected{{0, 0}, {1, 99}, {2, 300}, {0, 0}};   // the last point is never filled
    EXPECT_EQ(m_plot.SeriesPoints(), expected);
    EXPECT_EQ(m_plot.PageWidth(*m_doc), 3);   // n / 4

    // 8 bit: 0 at the bottom, 255 at the top.
    SetSignal({0, 255, 127.5, 0, 0}, 8);
    m_plot.SetZoom(2.0);
    m_plot.BuildSeries(*m_doc, 300);
    expected = {{0, 300}, {2, 0}, {4, 150}, {6, 300}, {0, 0}};
    EXPECT_EQ(m_plot.SeriesPoints(), expected);

    // Without a selection one point remains and nothing but the middle line is drawn.
    SetSignal({0.0});
    m_plot.BuildSeries(*m_doc, 300);
    EXPECT_EQ(m_plot.SeriesPoints().size(), 1u);
    RecordingCanvas dc({200, 300});
    m_plot.Draw(dc, *m_doc, 0);
    EXPECT_EQ(dc.Count(CanvasRecordKind::Polyline), 0);
}

TEST_F(ZeitreihePlotTest, CurveIsAStaircaseWithoutItsLastTwoPointsFromTheScrollPosition)
{
    SetSignal({0, 16384, -16384, 32767, 0, 0, 0});
    m_plot.SetZoom(10.0);
    m_plot.Build(*m_doc, 200);
    RecordingCanvas dc({100, 200});
    m_plot.Draw(dc, *m_doc, 0);
    const auto lines = dc.OfKind(CanvasRecordKind::Polyline);
    ASSERT_EQ(lines.size(), 1u);
    // Points 0 .. 4 of the seven built (y: 100, 49, 150, 0, 100): along, then up or down.
    const std::vector<CanvasPoint> steps{{0, 100}, {10, 100}, {10, 49}, {20, 49}, {20, 150},
                                         {30, 150}, {30, 0},  {40, 0},  {40, 100}};
    EXPECT_EQ(lines[0].m_aPoints, steps);
    EXPECT_EQ(lines[0].m_state.m_pen.m_clrColour, MakeColour(0, 255, 0));
    ASSERT_EQ(dc.HorizontalAt(100).size(), 2u);   // the first curve step, then the middle line (white)
    EXPECT_EQ(dc.HorizontalAt(100).back().m_pen.m_clrColour, kWhite);
    EXPECT_EQ(dc.HorizontalAt(100).back().m_ptTo.x, 70);   // n x zoom

    // Scrolled by 25 columns the curve starts with the step that reaches them.
    RecordingCanvas scrolled({100, 200});
    m_plot.Draw(scrolled, *m_doc, 25);
    const auto moved = scrolled.OfKind(CanvasRecordKind::Polyline);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].m_aPoints.front(), (CanvasPoint{-5, 150}));
}

TEST_F(ZeitreihePlotTest, EachAutocorrelationStripIsScaledToItsOwnMaximum)
{
    SetSignal(Sine(4096, 32.0, 8000.0));
    m_doc->m_nNumFFTPoints = 1024;
    ASSERT_TRUE(m_doc->ComputeAutocorrelation(3));
    for (int k = 0; k <= 3; ++k)
        EXPECT_EQ(m_doc->m_aAutocorr[static_cast<std::size_t>(k)].size(), 1024u) << k;
    m_plot.Settings().m_nAcfCount = 3;
    m_plot.Settings().m_nMode = 1;
    m_plot.Build(*m_doc, 300);
    ASSERT_EQ(m_plot.StripCount(), 3);
    const auto& p = m_plot.AutoCorrPoints();
    ASSERT_EQ(p.size(), 1024u * 3 - 2);   // trunc(1023 x 3) + 1
    // The levels differ by orders of magnitude, yet every strip reaches its top
    // (the largest magnitude, at lag 0) and its bottom (a sine's correlation is as negative).
    for (std::size_t k = 0; k < 3; ++k) {
        const int top = static_cast<int>(k) * 100;
        int lo = 1 << 30;
        int hi = -(1 << 30);
        for (std::size_t j = k * 1023; j < k * 1023 + 1023; ++j) {
            lo = std::min(lo, p[j].y);
            hi = std::max(hi, p[j].y);
        }
        EXPECT_EQ(p[k * 1023].y, top) << k;
        EXPECT_EQ(lo, top) << k;
        EXPECT_GE(hi, top + 98) << k;
        EXPECT_LE(hi, top + 100) << k;
    }
    // Every level is normalised to 1 at lag 0 and differs from the others further on.
    EXPECT_EQ(m_doc->m_aAutocorr[0][0], 1.0);
    EXPECT_EQ(m_doc->m_aAutocorr[2][0], 1.0);
    EXPECT_GT(std::fabs(m_doc->m_aAutocorr[0][100] - m_doc->m_aAutocorr[2][100]), 0.01);

    RecordingCanvas dc({800, 300});
    m_plot.Draw(dc, *m_doc, 0);
    EXPECT_EQ(dc.Count(CanvasRecordKind::Polyline), 3);
    for (int y : {50, 150, 250})
        EXPECT_EQ(dc.HorizontalAt(y).back().m_pen.m_clrColour, kWhite) << y;

    // A silent selection: every strip lies on its middle line, no division by zero.
    SetSignal(std::vector<double>(2048, 0.0));
    ASSERT_TRUE(m_doc->ComputeAutocorrelation(3));
    m_plot.Build(*m_doc, 300);
    for (std::size_t j = 0; j + 2 < m_plot.AutoCorrPoints().size(); ++j)
        EXPECT_EQ(m_plot.AutoCorrPoints()[j].y % 100, 50) << j;

    // Arrays shorter than 11 values draw nothing.
    m_doc->m_aAutocorr[0].assign(10, 1.0);
    m_plot.Build(*m_doc, 300);
    EXPECT_EQ(m_plot.StripCount(), 0);
    RecordingCanvas empty({800, 300});
    m_plot.Draw(empty, *m_doc, 0);
    EXPECT_EQ(empty.Segments().size(), 0u);
}

TEST_F(ZeitreihePlotTest, MutualInformationNeedsAHundredAndOneSamples)
{
    m_plot.Settings().m_nMode = 2;
    m_plot.Settings().m_nBoxes = 16;
    m_plot.Settings().m_nMaxTau = 30;
    for (std::size_t n : {100u, 101u}) {
        SetSignal(Sine(n, 20.0, 10000.0));
        m_plot.ComputeMutual(*m_doc);
        m_plot.Build(*m_doc, 200);
        RecordingCanvas dc({400, 200});
        m_plot.Draw(dc, *m_doc, 0);
        if (n == 100) {
            EXPECT_TRUE(m_plot.Mutual().Empty());
            EXPECT_TRUE(dc.Texts().isEmpty());
            EXPECT_EQ(dc.Segments().size(), 0u);
        } else {
            ASSERT_EQ(m_plot.Mutual().m_aInfo.size(), 31u);
            EXPECT_EQ(m_plot.MutualPoints().size(), 31u);
            EXPECT_EQ(m_plot.MutualPoints()[30].x, 120);
            EXPECT_EQ(m_plot.PageWidth(*m_doc), 120);
            EXPECT_EQ(dc.Count(CanvasRecordKind::Polyline), 1);
            const QStringList texts = dc.Texts();
            ASSERT_EQ(texts.size(), 2);
            EXPECT_EQ(texts[0], QStringLiteral("Shannon Entropie: ") +
                                    CZeitreihePlot::EntropyText(m_plot.Mutual().Entropy()).replace(u'.', u','));
            EXPECT_TRUE(texts[1].startsWith(QStringLiteral("1.Minimum: ")));
        }
    }
}

TEST_F(ZeitreihePlotTest, MutualCurveHasTheLargestDelayedValueAtTheTopAndZeroAtTheBottom)
{
    SetSignal(Sine(5000, 40.0, 10000.0));
    m_plot.Settings().m_nMode = 2;
    m_plot.Settings().m_nBoxes = 2;
    m_plot.Settings().m_nMaxTau = 15;   // below half a period, where the sign is known again
    m_plot.ComputeMutual(*m_doc);
    m_plot.Build(*m_doc, 400);
    const MutualInformationResult& r = m_plot.Mutual();
    ASSERT_EQ(r.m_nFirstMinimum, 10);
    const auto& p = m_plot.MutualPoints();
    int top = 1 << 30;
    for (std::size_t t = 1; t < p.size(); ++t)
        top = std::min(top, p[t].y);
    EXPECT_EQ(top, 0);
    EXPECT_EQ(p[1].y, 0);
    EXPECT_LT(p[0].y, 0);          // I(0) lies above the top edge
    EXPECT_GE(p[10].y, 395);       // a quarter period: nearly nothing shared
    RecordingCanvas dc({400, 400});
    m_plot.Draw(dc, *m_doc, 0);
    EXPECT_TRUE(dc.FindText(QStringLiteral("1.Minimum: 10")));
    const CanvasRecord* entropy = dc.FindText(QStringLiteral("Shannon Entropie: 0,6931"));
    ASSERT_TRUE(entropy);
    EXPECT_EQ(entropy->m_state.m_font.m_strFace, QStringLiteral("Arial"));
    EXPECT_EQ(entropy->m_state.m_clrText, kWhite);

    EXPECT_EQ(CZeitreihePlot::MinimumText(-1), QStringLiteral("nicht gefunden"));
}

TEST_F(ZeitreihePlotTest, DataRowsOfEachPageWithDecimalCommas)
{
    SetSignal({0, 16383, -32767, 5}, 16, 8000);
    QString text = m_plot.DataText(*m_doc);
    EXPECT_EQ(text, QStringLiteral("Zeit[ms]\tAmplitude[%]\r\n0\t0\r\n0,125\t49,99847407\r\n0,25\t-100\r\n"
                                   "0,375\t0,01525925474\r\n"));
    // A text series counts its values instead of milliseconds.
    m_doc->m_bSeries = true;
    EXPECT_TRUE(m_plot.DataText(*m_doc).startsWith(QStringLiteral("Wert Nr.\tAmplitude[%]\r\n0\t0\r\n1\t49,99847407\r\n2\t-100\r\n")));
    m_doc->m_bSeries = false;

    // Page 1: the first autocorrelation in percent of lag 0, as many lags as the selection has samples.
    m_plot.Settings().m_nMode = 1;
    m_doc->m_aAutocorr[0] = {1.0, 0.1, 0.0, -0.25, 0.07, 0.08};
    text = m_plot.DataText(*m_doc);
    EXPECT_EQ(text, QStringLiteral("Zeit[ms]\tAmplitude[%]\r\n0\t100\r\n0,125\t10\r\n0,25\t0\r\n0,375\t-25\r\n"));

    // Page 2: boxes, the delays and the entropy.
    m_plot.Settings().m_nMode = 2;
    m_plot.Settings().m_nBoxes = 2;
    m_plot.Settings().m_nMaxTau = 3;
    std::vector<double> x(400);
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = i % 4 == 0 ? 100.0 : 0.0;   // a quarter in the upper box: entropy 0.5623
    SetSignal(x);
    text = m_plot.DataText(*m_doc);
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 2 + 4 + 1 + 1);
    EXPECT_EQ(lines[0], QStringLiteral("Anzahl der Boxen je Partition:\t2"));
    EXPECT_EQ(lines[1], QStringLiteral("Verzögerung Tau\tTransinformation"));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("0\t0,5623351")));
    EXPECT_TRUE(lines[5].startsWith(QStringLiteral("3\t")));
    EXPECT_EQ(lines[6], QStringLiteral("Shannon Entropie:\t0,5623"));
    EXPECT_EQ(CZeitreihePlot::EntropyText(0.5), QStringLiteral("0.5000"));
}
