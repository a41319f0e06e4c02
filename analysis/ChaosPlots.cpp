// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChaosPlots.h"

#include "Canvas.h"
#include "EngineHelpers.h"
#include "GermanNumber.h"
#include "SurrogateTest.h"

#include <QCoreApplication>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdio>

using engine_detail::Pixel;

namespace {

constexpr ColourRef kRed = MakeColour(220, 0, 0);
constexpr ColourRef kBlue = MakeColour(0, 0, 200);
constexpr ColourRef kGrey = MakeColour(140, 140, 140);

FontDesc PlotFont()
{
    return MakeFontDesc(QStringLiteral("Century Gothic"), 16);
}

// A white surface and, when there is something to draw, the plot font in black on it.
bool BeginPlot(Canvas& canvas, bool bEmpty)
{
    // The surface is cleared even when nothing follows, so an empty result leaves a blank white
    // picture rather than an old plot; false tells the caller to stop drawing.
    canvas.FillRect({0, 0, canvas.Width(), canvas.Height()}, Brush::Solid(kWhite));
    if (bEmpty)
        return false;
    canvas.SelectFont(PlotFont());
    canvas.SetTextColour(kBlack);
    canvas.SetBkMode(BkMode::Transparent);
    return true;
}

// A number with a decimal comma: up to `digits` significant digits.
std::string Number(double value, int digits = 6)
{
    // %g chooses fixed or exponent form and drops trailing zeros, so 0.012345678 with 4 digits
    // gives "0.01235", which becomes "0,01235"; 64 characters hold any such output of a double at
    // the digit counts used here.
    char text[64];
    std::snprintf(text, sizeof text, "%.*g", digits, value);
    std::string s(text);
    std::replace(s.begin(), s.end(), '.', ',');
    return s;
}

QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace

std::string SurrogateStatisticName(SurrogateStatistic eStatistic)
{
    // Each enumerator has its own name; a value outside them falls through to the empty string.
    switch (eStatistic) {
    case SurrogateStatistic::TimeReversal: return "Zeitumkehr-Asymmetrie";
    case SurrogateStatistic::PredictionError: return "Nichtlinearer Vorhersagefehler";
    case SurrogateStatistic::CorrelationSum: return "Korrelationssumme";
    }
    return {};
}

void DrawFalseNeighbourPlot(Canvas& canvas, const FalseNeighbourResult& result)
{
    const int w = canvas.Width();
    const int h = canvas.Height();
    if (!BeginPlot(canvas, result.Empty()))
        return;
    // Fixed margins: 60 pixels on the left for the percent labels, 40 at the top for the
    // suggestion line, and 40 at the bottom for the dimension numbers.
    const int left = 60;
    const int right = w - 20;
    const int top = 40;
    const int bottom = h - 40;
    const auto nDims = static_cast<int>(result.m_aFraction.size());
    // Dimensions are spread evenly: on a 600-wide canvas with 10 dimensions, right - left = 520
    // and the step is about 57.8, so dimension 10 lands at x = 580; a single dimension gets step 0
    // and sits on the vertical axis.
    const double xStep = nDims > 1 ? static_cast<double>(right - left) / (nDims - 1) : 0.0;
    auto xOf = [&](int m) { return Pixel(left + (m - 1) * xStep); };
    // Share 0 maps to the bottom and 1 to the top: with top 40 and bottom 360, share 0.5 gives y =
    // 200.
    auto yOf = [&](double share) { return Pixel(bottom - share * (bottom - top)); };

    canvas.DrawText(QCoreApplication::translate("ChaosPlots", "Falsche nächste Nachbarn"), {0, 0, w, h},
                    DrawTextFormat::Right | DrawTextFormat::SingleLine);
    canvas.SelectPen(Pen::Solid(1, kBlack));
    canvas.MoveTo(left, top);
    canvas.LineTo(left, bottom);
    canvas.LineTo(right, bottom);
    // Ticks every 20 % from 0 to 100; the labels sit 45 pixels left of the axis and 8 pixels up,
    // so they stand level with their ticks.
    for (int pc = 0; pc <= 100; pc += 20) {
        const int y = yOf(pc / 100.0);
        canvas.MoveTo(left - 4, y);
        canvas.LineTo(left, y);
        canvas.TextOut(left - 45, y - 8, QStringLiteral("%1 %").arg(pc));
    }
    for (int m = 1; m <= nDims; ++m) {
        canvas.MoveTo(xOf(m), bottom);
        canvas.LineTo(xOf(m), bottom + 4);
        canvas.TextOut(xOf(m) - 4, bottom + 6, QString::number(m));
    }
    canvas.TextOut(right - 170, bottom - 22, QCoreApplication::translate("ChaosPlots", "Einbettungsdimension"));
    // The 1 % line under which a dimension counts as enough.
    canvas.SelectPen(Pen{PenStyle::Dot, 1, kBlue});
    canvas.MoveTo(left, yOf(0.01));
    canvas.LineTo(right, yOf(0.01));
    canvas.SelectPen(Pen::Solid(2, kRed));
    // The first point only moves the pen, so the curve does not start with a stroke from the end
    // of the dotted line.
    for (int m = 1; m <= nDims; ++m) {
        const CanvasPoint p{xOf(m), yOf(result.m_aFraction[static_cast<std::size_t>(m - 1)])};
        if (m == 1)
            canvas.MoveTo(p);
        else
            canvas.LineTo(p);
    }
    // The dots are drawn after the curve so they cover its joints; each box runs from x - 4 to x +
    // 5.
    canvas.SelectBrush(Brush::Solid(kRed));
    for (int m = 1; m <= nDims; ++m) {
        const int x = xOf(m);
        const int y = yOf(result.m_aFraction[static_cast<std::size_t>(m - 1)]);
        canvas.Ellipse(x - 4, y - 4, x + 5, y + 5);
    }
    // A suggested dimension of 0 means none, so the line reads that no dimension fell under 1 %.
    const QString text = result.m_nSuggestedDim
                             ? QCoreApplication::translate("ChaosPlots", "Vorgeschlagene Einbettungsdimension: %1").arg(result.m_nSuggestedDim)
                             : QCoreApplication::translate("ChaosPlots", "Keine Dimension unter 1 % falscher Nachbarn");
    canvas.DrawText(text, {0, 8, w, top}, DrawTextFormat::Centre | DrawTextFormat::SingleLine);
}

void DrawSurrogatePlot(Canvas& canvas, const SurrogateTestResult& result, SurrogateStatistic eStatistic)
{
    const int w = canvas.Width();
    const int h = canvas.Height();
    if (!BeginPlot(canvas, result.Empty()))
        return;
    // The range covers the series' value and every surrogate, so the red line and all marks fall
    // inside the axis.
    double lo = result.m_dData;
    double hi = result.m_dData;
    for (double v : result.m_aSurrogates) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // The range gets 8 % extra at each end; when all values are equal, a tenth of their magnitude
    // plus 1e-9 is added instead, so hi - lo stays positive for xOf. For example, values all 2.0
    // give the range 1.8 .. 2.2.
    const double pad = hi > lo ? 0.08 * (hi - lo) : std::max(1e-9, std::fabs(hi) * 0.1 + 1e-9);
    lo -= pad;
    hi += pad;
    const int left = 40;
    const int right = w - 40;
    const int axis = h - 60;
    auto xOf = [&](double v) { return Pixel(left + (v - lo) / (hi - lo) * (right - left)); };

    canvas.DrawText(QCoreApplication::translate("ChaosPlots", "Surrogattest: ") + Q(SurrogateStatisticName(eStatistic)), {0, 0, w, h},
                    DrawTextFormat::Right | DrawTextFormat::SingleLine);
    canvas.SetTextColour(result.m_bRejected ? kRed : kBlack);
    // On screen the verdict reads in the interface's language; the data copy keeps SurrogateTest::Verdict.
    const unsigned total = static_cast<unsigned>(result.m_aSurrogates.size() + 1);
    // "<" is written when p lies clearly under 0.05 and "≤" when it equals it: p 0.025 gives "<",
    // p 0.05 gives "≤".
    const QString verdict =
        result.Empty() ? QString()
        : result.m_bRejected
            ? QCoreApplication::translate("ChaosPlots", "Nichtlinearität nachgewiesen (Rang %1 von %2, p %3 %4)")
                  .arg(result.m_nRank)
                  .arg(total)
                  .arg(result.m_dP < 0.05 - 1e-12 ? QStringLiteral("<") : QStringLiteral("\u2264"))
                  .arg(GermanNumber::Fixed(0.05, 2))
            : QCoreApplication::translate("ChaosPlots", "nicht von linear korreliertem Rauschen zu unterscheiden (Rang %1 von %2)")
                  .arg(result.m_nRank)
                  .arg(total);
    canvas.DrawText(verdict, {0, 30, w, 60}, DrawTextFormat::Centre | DrawTextFormat::SingleLine);
    // Black again, so the axis labels do not take the verdict's red.
    canvas.SetTextColour(kBlack);
    // Value axis with five labels.
    canvas.SelectPen(Pen::Solid(1, kBlack));
    canvas.MoveTo(left, axis);
    canvas.LineTo(right, axis);
    // Five labels at the quarters of the padded range: 1.8 .. 2.2 gives 1,8, 1,9, 2, 2,1 and 2,2.
    for (int k = 0; k <= 4; ++k) {
        const double v = lo + (hi - lo) * k / 4.0;
        const int x = xOf(v);
        canvas.MoveTo(x, axis);
        canvas.LineTo(x, axis + 5);
        canvas.TextOut(x - 25, axis + 8, Q(Number(v, 4)));
    }
    // Surrogates stacked where they fall close together (bins of 8 pixels).
    std::vector<int> stack(static_cast<std::size_t>(std::max(1, (right - left) / 8 + 2)), 0);
    canvas.SelectPen(Pen::Solid(1, kGrey));
    canvas.SelectBrush(Brush::Solid(kGrey));
    for (double v : result.m_aSurrogates) {
        const int x = xOf(v);
        // Integer division puts each mark in an 8-pixel column; the clamp keeps values rounded to
        // the axis ends inside the counters.
        const auto bin = static_cast<std::size_t>(std::clamp((x - left) / 8, 0, static_cast<int>(stack.size()) - 1));
        // The first mark of a column sits 8 pixels above the axis and each later one 10 pixels
        // higher, so the third lands at axis - 28.
        const int y = axis - 8 - 10 * stack[bin]++;
        canvas.Ellipse(x - 4, y - 4, x + 5, y + 5);
    }
    // The series' line is drawn last, over the marks, from under the verdict band down to the
    // axis.
    const int xData = xOf(result.m_dData);
    canvas.SelectPen(Pen::Solid(3, kRed));
    canvas.MoveTo(xData, 70);
    canvas.LineTo(xData, axis);
    canvas.SetTextColour(kRed);
    // The label goes right of the line but no further than w - 90, so it stays on the canvas.
    canvas.TextOut(std::min(xData + 6, w - 90), 72, QCoreApplication::translate("ChaosPlots", "Zeitreihe"));
    canvas.SetTextColour(kGrey);
    canvas.TextOut(left, axis + 30,
                   QStringLiteral("%1 Surrogate (IAAFT) aus %2 Werten").arg(result.m_aSurrogates.size()).arg(result.m_nLength));
}

void DrawRecurrencePlot(Canvas& canvas, const RecurrenceResult& result, std::uint32_t nFirst, std::uint32_t nSpan)
{
    const int w = canvas.Width();
    const int h = canvas.Height();
    canvas.FillRect({0, 0, w, h}, Brush::Solid(kWhite));
    if (result.Empty())
        return;
    const RecurrenceMatrix& matrix = *result.m_pMatrix;
    // A start past the end falls back to 0, and a span of 0 or one running past the end shrinks to
    // the rest: size 1000, start 900 and span 500 give span 100.
    if (nFirst >= matrix.Size())
        nFirst = 0;
    if (nSpan == 0 || nFirst + nSpan > matrix.Size())
        nSpan = matrix.Size() - nFirst;
    // The square leaves 50 pixels below for the index labels and 260 on the right for the
    // measures, and is at least 10 pixels wide.
    const int side = std::max(10, std::min(h - 50, w - 260));
    const int left = 40;
    const int top = 10;
    // One cell per point while the span fits the square, otherwise one cell per pixel of it; the
    // small image is then stretched to the square.
    const auto cells = static_cast<std::uint32_t>(std::min<std::uint32_t>(nSpan, static_cast<std::uint32_t>(side)));
    const std::vector<float> red = matrix.Reduced(nFirst, nSpan, cells, cells);
    QImage image(static_cast<int>(cells), static_cast<int>(cells), QImage::Format_RGB32);
    for (std::uint32_t r = 0; r < cells; ++r) {
        // Row 0 of the picture is the last point, so time runs upwards as in the usual plots.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(cells - 1 - r)));
        for (std::uint32_t c = 0; c < cells; ++c) {
            // Any recurrence in a block shows; denser blocks are darker.
            const float share = red[static_cast<std::size_t>(r) * cells + c];
            // An empty cell is white and any recurrence is at most 160, darker as the share grows:
            // share 0.1 gives 160 × 0.6 = 96, and a share of 0.25 or more gives black.
            const int grey = share > 0.0f ? static_cast<int>(160.0f * (1.0f - std::min(1.0f, share * 4.0f))) : 255;
            line[c] = qRgb(grey, grey, grey);
        }
    }
    canvas.StretchBlt({left, top, left + side, top + side}, image);
    canvas.SelectPen(Pen::Solid(1, kBlack));
    canvas.SelectBrush(Brush::Null());
    // A null brush keeps the frame from covering the picture; the frame runs one pixel outside the
    // square.
    canvas.Rectangle(left - 1, top - 1, left + side + 1, top + side + 1);
    // The font is set here because this plot does not go through BeginPlot.
    canvas.SelectFont(PlotFont());
    canvas.SetTextColour(kBlack);
    canvas.SetBkMode(BkMode::Transparent);
    canvas.TextOut(left, top + side + 6, QString::number(nFirst));
    canvas.TextOut(left + side - 50, top + side + 6, QString::number(nFirst + nSpan - 1));
    canvas.TextOut(left + side / 2 - 40, top + side + 24, QCoreApplication::translate("ChaosPlots", "Zeitindex"));
    const int tx = left + side + 20;
    int ty = top + 10;
    // Each call writes one line of the measures column and moves 24 pixels down.
    auto line = [&](const QString& text) {
        canvas.TextOut(tx, ty, text);
        ty += 24;
    };
    line(QCoreApplication::translate("ChaosPlots", "Rekurrenzdiagramm"));
    ty += 8;
    line(QStringLiteral("Punkte: %1").arg(result.m_nPoints));
    line(QCoreApplication::translate("ChaosPlots", "Radius: ") + Q(Number(result.m_dRadius, 4)));
    // The rate is stored as a share and shown as a percentage.
    line(QCoreApplication::translate("ChaosPlots", "Rekurrenzrate RR: ") + Q(Number(100.0 * result.m_dRate, 3)) + QStringLiteral(" %"));
    line(QCoreApplication::translate("ChaosPlots", "Determinismus DET: ") + Q(Number(result.m_dDeterminism, 3)));
    line(QCoreApplication::translate("ChaosPlots", "Mittlere Diagonale L: ") + Q(Number(result.m_dMeanDiagonal, 4)));
    line(QCoreApplication::translate("ChaosPlots", "Laminarität LAM: ") + Q(Number(result.m_dLaminarity, 3)));
    // The shown window is named only when it is smaller than the whole matrix.
    if (nSpan < matrix.Size())
        line(QStringLiteral("Ausschnitt: %1 .. %2").arg(nFirst).arg(nFirst + nSpan - 1));
}

std::string FalseNeighbourDataText(const FalseNeighbourResult& result)
{
    if (result.Empty())
        return {};
    std::string text = "Dimension\tFalsche Nachbarn[%]\tGeprüfte Punkte\r\n";
    for (std::size_t k = 0; k < result.m_aFraction.size(); ++k)
        text += std::to_string(k + 1) + "\t" + Number(100.0 * result.m_aFraction[k], 10) + "\t" +
                std::to_string(result.m_aTested[k]) + "\r\n";
    text += "Vorgeschlagene Einbettungsdimension:\t" +
            (result.m_nSuggestedDim ? std::to_string(result.m_nSuggestedDim) : std::string("keine")) + "\r\n";
    return text;
}

std::string SurrogateDataText(const SurrogateTestResult& result, SurrogateStatistic eStatistic)
{
    if (result.Empty())
        return {};
    std::string text = "Reihe\t" + SurrogateStatisticName(eStatistic) + "\r\n";
    text += "Zeitreihe\t" + Number(result.m_dData, 10) + "\r\n";
    for (std::size_t k = 0; k < result.m_aSurrogates.size(); ++k)
        text += "Surrogat " + std::to_string(k + 1) + "\t" + Number(result.m_aSurrogates[k], 10) + "\r\n";
    text += "Rang:\t" + std::to_string(result.m_nRank) + " von " + std::to_string(result.m_aSurrogates.size() + 1) + "\r\n";
    text += "p:\t" + Number(result.m_dP, 4) + "\r\n";
    // The data copy takes its wording from SurrogateTest::Verdict, not from the translated text on
    // screen.
    text += "Ergebnis:\t" + SurrogateTest::Verdict(result) + "\r\n";
    return text;
}

std::string RecurrenceDataText(const RecurrenceResult& result)
{
    if (result.Empty())
        return {};
    std::string text = "Größe\tWert\r\n";
    text += "Punkte\t" + std::to_string(result.m_nPoints) + "\r\n";
    text += "Radius\t" + Number(result.m_dRadius, 10) + "\r\n";
    text += "Rekurrenzrate\t" + Number(result.m_dRate, 10) + "\r\n";
    text += "Determinismus\t" + Number(result.m_dDeterminism, 10) + "\r\n";
    text += "Mittlere Diagonallänge\t" + Number(result.m_dMeanDiagonal, 10) + "\r\n";
    text += "Laminarität\t" + Number(result.m_dLaminarity, 10) + "\r\n";
    return text;
}
