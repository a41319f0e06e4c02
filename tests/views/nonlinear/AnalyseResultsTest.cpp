// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The analysis window driven through its dialog bar on series of the Hénon
// map: the exponents and the Kaplan-Yorke dimension it shows, the plateau of
// the correlation dimension over a radius range chosen with the mouse, and
// the slope measured on the maximal-exponent plot.
#include "AnalyseTestSupport.h"

#include "NonlinearPlots.h"
#include "RecordingCanvas.h"

#include <QRegularExpression>

namespace {

// The number in the first text drawn that starts with prefix; NaN when none.
// A number the window shows, written with a decimal comma.
double Shown(QString text)
{
    return text.replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

double NumberAfter(const RecordingCanvas& canvas, const QString& prefix)
{
    for (const QString& text : canvas.Texts())
        if (text.startsWith(prefix)) {
            const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("-?\\d+,\\d+")).match(text, prefix.size());
            return m.hasMatch() ? Shown(m.captured()) : std::nan("");
        }
    return std::nan("");
}

int CountPixels(const QImage& image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == colour ? 1 : 0;
    return n;
}

} // namespace

TEST_F(AnalyseViewTest, HenonSpectrumShowsTheLargestExponentAndTheKaplanYorkeDimension)
{
    Select(HenonX(10000));
    Click(1160);
    Type(1115, QStringLiteral("10"));
    Type(1114, QStringLiteral("2"));
    Type(1110, QStringLiteral("1"));
    Type(1025, QStringLiteral("10000"));
    Type(1118, QStringLiteral("30"));
    Type(1124, QStringLiteral("10000"));
    Click(1133);

    // A run of seconds asks nothing.
    EXPECT_TRUE(m_ui.MessageTexts().isEmpty());
    ASSERT_TRUE(View()->Plot().Complete(kAnalyseSpectrum));
    // The iterations the engine could do (L - d) are shown back.
    EXPECT_EQ(Edit(1124)->text(), QStringLiteral("9999"));

    // What the window shows: the averages at the left edge (largest exponent
    // first) and the Kaplan-Yorke text.
    RecordingCanvas canvas({800, 600});
    View()->DrawPicture(canvas, false);
    QStringList averages;
    for (const CanvasRecord& r : canvas.OfKind(CanvasRecordKind::TextOut))
        if (r.m_aPoints[0].x == 2)
            averages << r.m_strText;
    ASSERT_EQ(averages.size(), 2);
    const double largest = Shown(averages[0]);
    const double kaplanYorke = NumberAfter(canvas, QStringLiteral("Kaplan-Yorke-Dimension:"));
    RecordProperty("WindowLargestExponent", averages[0].toStdString());
    RecordProperty("WindowKaplanYorke", std::to_string(kaplanYorke));
    EXPECT_NEAR(largest, 0.42, 0.03);
    EXPECT_LT(Shown(averages[1]), -1.0);
    EXPECT_NEAR(kaplanYorke, 1.26, 0.05);

    // The data copy: a header and one row per reference point, decimal commas.
    const QStringList lines = View()->DataText().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1 + 9998 + 1);
    EXPECT_EQ(lines[0], QStringLiteral("Referenzpunkte\tExponent 1\tExponent 2"));
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("Kaplan-Yorke-Dimension\t1,2")));
    EXPECT_FALSE(lines[500].contains(QLatin1Char('.')));

    // A larger window draws the stored result again, at its new size.
    m_frame->m_pView->setFixedSize(900, 650);
    QApplication::processEvents();
    const QImage& picture = View()->Picture();
    EXPECT_EQ(picture.size(), QSize(900, 650));
    EXPECT_GT(CountPixels(picture, qRgb(255, 0, 0)), 300);
    EXPECT_TRUE(m_ui.MessageTexts().isEmpty());
}

TEST_F(AnalyseViewTest, PlateauOverARadiusRangeChosenWithTheMouse)
{
    Select(HenonX(10000));
    Click(1132);
    EXPECT_FALSE(Edit(1114)->isVisibleTo(m_frame.get())); // no dimension control for the correlation sums
    Type(1025, QStringLiteral("10000"));
    Type(1115, QStringLiteral("10"));
    Type(1118, QStringLiteral("100"));
    Type(1110, QStringLiteral("1"));
    Type(1116, QStringLiteral("0,001"));
    Type(1126, QStringLiteral("1"));
    Type(1124, QStringLiteral("1000"));
    Click(1133);
    ASSERT_TRUE(View()->Plot().Complete(kAnalyseCorrDim));
    EXPECT_TRUE(m_ui.MessageTexts().isEmpty());

    // Bounds at the radii 0.002 and 0.1, clicked in the opposite order.
    const CorrDimResult& r = View()->Plot().CorrDim();
    const int x1 = CorrelationRadiusColumn(r, 800, 0.1);
    const int x2 = CorrelationRadiusColumn(r, 800, 0.002);
    Mouse::Click(View(), {x1, 100});
    EXPECT_TRUE(View()->Plot().Plateaus().empty());
    Mouse::Click(View(), {x2, 100});
    View()->Picture();
    const std::vector<double> plateaus = View()->Plot().Plateaus();
    ASSERT_EQ(plateaus.size(), 10u);
    QString list;
    for (std::size_t j = 1; j < plateaus.size(); ++j) {
        EXPECT_NEAR(plateaus[j], 1.22, 0.1) << "embedding dimension " << j + 1;
        list += QString::number(plateaus[j], 'f', 3) + QLatin1Char(' ');
    }
    RecordProperty("WindowHenonPlateaus", list.toStdString());

    // The window shows the values and the two bounds as blue lines over the upper panel.
    RecordingCanvas canvas({800, 600});
    View()->DrawPicture(canvas, false);
    EXPECT_TRUE(canvas.FindText(QString::fromStdString(FourDigitText(plateaus[5])).left(6)));
    const std::array<int, 2> columns = View()->Plot().FitColumns(800);
    EXPECT_NEAR(columns[0], x2, 1);
    EXPECT_NEAR(columns[1], x1, 1);
    for (int x : columns) {
        const std::vector<CanvasSegment> lines = canvas.VerticalAt(x);
        ASSERT_FALSE(lines.empty()) << x;
        EXPECT_EQ(lines.back().m_pen.m_clrColour, MakeColour(0, 0, 255));
        EXPECT_EQ(std::max(lines.back().m_ptFrom.y, lines.back().m_ptTo.y), 600 / 2 - 30);
    }
    // A click near a bound moves that bound; the data copy ends with the plateaus.
    Mouse::Click(View(), {x2 + 3, 100});
    EXPECT_NEAR(View()->Plot().FitColumns(800)[0], x2 + 3, 1);
    EXPECT_TRUE(View()->DataText().contains(QStringLiteral("Einbettungsdimension\tPlateau\r\n")));
}

TEST_F(AnalyseViewTest, SlopeMeasuredOnTheMaximalExponentPlot)
{
    Select(HenonX(3000));
    Click(1131);
    Type(1025, QStringLiteral("3000"));
    Type(1114, QStringLiteral("2"));
    Type(1115, QStringLiteral("2"));
    Type(1120, QStringLiteral("20"));
    Type(1118, QStringLiteral("2"));
    Type(1116, QStringLiteral("0.01"));
    Type(1126, QStringLiteral("0.05"));
    Type(1124, QStringLiteral("2000"));
    Click(1133);
    ASSERT_TRUE(View()->Plot().Complete(kAnalyseMaxExponent));

    // Drag from the curve's start to a later point and compare with the plot's scales.
    const MaxExponentResult& r = View()->Plot().MaxExponent();
    const MaxExponentScales scales = MaxExponentPlotScales(r, 800, 600);
    auto at = [&](std::uint32_t n) {
        return QPoint(static_cast<int>(n * scales.m_nXStep + 40), static_cast<int>(std::fabs(r.Value(2, 0, n)) * scales.m_dScaleY));
    };
    const QPoint from = at(1);
    const QPoint to = at(8);
    Mouse::Drag(View(), from, to);
    const double expected = -(to.y() / scales.m_dScaleY - from.y() / scales.m_dScaleY)
                            / ((to.x() - 40.0) / scales.m_nXStep - (from.x() - 40.0) / scales.m_nXStep);
    EXPECT_NEAR(View()->Plot().Slope(), expected, 1e-12);
    EXPECT_GT(View()->Plot().Slope(), 0.2); // the curve rises: a positive exponent
    const QString text = View()->Plot().SlopeText();
    EXPECT_EQ(text, QStringLiteral("Steigung: ") + CAnalysePlot::SixCharText(expected));

    RecordingCanvas canvas({800, 600});
    View()->DrawPicture(canvas, false);
    ASSERT_TRUE(canvas.FindText(text));
    EXPECT_EQ(canvas.FindText(text)->m_state.m_font.m_strFace, QStringLiteral("Arial"));
    bool inverted = false;
    for (const CanvasRecord& rec : canvas.OfKind(CanvasRecordKind::LineTo))
        inverted = inverted || (rec.m_state.m_eRasterMode == RasterMode::Invert && rec.m_aPoints[0] == CanvasPoint{from.x(), from.y()}
                                && rec.m_aPoints[1] == CanvasPoint{to.x(), to.y()});
    EXPECT_TRUE(inverted);
}

TEST(AnalysePlotText, SixCharacterFormOfTenDigits)
{
    const struct { double value; const char* text; } cases[] = {
        {0.421337, "0,4213"}, {-0.421337, "-0,421"}, {2.302585093, "2,3025"}, {0.05, "0,0500"},
        {123456.7, "123456"}, {0.0, "0,0000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CAnalysePlot::SixCharText(c.value), QString::fromLatin1(c.text)) << c.value;
}
