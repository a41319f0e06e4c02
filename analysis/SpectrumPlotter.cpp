// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "SpectrumPlotter.h"

#include "Canvas.h"
#include "EngineHelpers.h"
#include "NonlinearPlots.h"

#include <algorithm>
#include <cmath>

#include <QCoreApplication>

using engine_detail::Pixel;

namespace {

constexpr ColourRef kRed = MakeColour(255, 0, 0);
constexpr ColourRef kBlue = MakeColour(0, 0, 255);
constexpr ColourRef kGreen = MakeColour(0, 255, 0);

// How far the scale of the picture may lag behind the exact one between full drawings.
constexpr double kScaleTolerance = 0.01; // relative
constexpr int kShiftTolerance = 2;       // pixels of the zero line

// Exponent 0 is red, exponent 1 blue, and every further exponent green.
Pen CurvePenOf(std::size_t j)
{
    return Pen::Solid(1, j == 0 ? kRed : j == 1 ? kBlue : kGreen);
}

} // namespace

// Rows in the pen's open column only widen its low .. high range and move its last row; a new
// column first flushes the old one, then draws one segment to the new point and opens that column.
void SpectrumPlotter::Line(Canvas& canvas, CurvePen& pen, int x, int y)
{
    if (pen.m_bOpen && x == pen.m_ptAt.x) {
        pen.m_nLow = std::min(pen.m_nLow, y);
        pen.m_nHigh = std::max(pen.m_nHigh, y);
        pen.m_nLast = y;
        return;
    }
    Flush(canvas, pen);
    canvas.MoveTo(pen.m_ptAt);
    canvas.LineTo(x, y);
    pen.m_ptAt = {x, y};
    pen.m_bOpen = true;
    pen.m_nLow = pen.m_nHigh = pen.m_nLast = y;
}

// Closes the column, then places the pen without drawing, so the curve breaks here and the next
// Line starts from this point.
void SpectrumPlotter::Move(Canvas& canvas, CurvePen& pen, int x, int y)
{
    Flush(canvas, pen);
    pen.m_ptAt = {x, y};
    pen.m_bOpen = false;
}

void SpectrumPlotter::Flush(Canvas& canvas, CurvePen& pen)
{
    if (!pen.m_bOpen)
        return;
    // The pen stands at the column's first row; cover low .. high and end at the last.
    const int x = pen.m_ptAt.x;
    int at = pen.m_ptAt.y;
    // A column that stayed on one pixel row needs no stroke. With at = 10, low 5, high 20, last 12
    // the stroke goes 10 → 5 → 20 → 12 and ends on the last row.
    if (pen.m_nLow != at || pen.m_nHigh != at || pen.m_nLast != at) {
        canvas.MoveTo(x, at);
        for (int y : {pen.m_nLow, pen.m_nHigh, pen.m_nLast}) {
            if (y != at)
                canvas.LineTo(x, y);
            at = y;
        }
    }
    // The column stays open but shrinks to its last row, so flushing it again draws nothing until
    // a new row widens it.
    pen.m_ptAt.y = pen.m_nLast;
    pen.m_nLow = pen.m_nHigh = pen.m_nLast;
}

void SpectrumPlotter::Restart(const SpectrumResult& result, CanvasSize size)
{
    // The scale survives the reset, so the next drawing still compares against the picture on the
    // canvas.
    const double lastScale = m_dLastScale;
    *this = SpectrumPlotter{};
    m_dLastScale = lastScale;
    m_size = size;
    m_nPlanned = result.m_nPlanned;
    m_nDimension = result.m_nDimension;
    m_nRangeRows = 20; // the first 20 rows swing widely and are left out of the vertical range
    // The averages sum only rows from T'/2 on.
    m_nSummedRows = result.m_nPlanned / 2;
    m_aHalfSums.assign(m_nDimension, 0.0);
    m_aPen.assign(m_nDimension, CurvePen{});
}

// Min and max start at 0, so the range always includes 0 and the zero line stays in the picture;
// only rows not yet seen are scanned.
void SpectrumPlotter::UpdateRange(const SpectrumResult& result)
{
    for (std::uint32_t t = m_nRangeRows; t < result.m_nRowsDone; ++t)
        for (std::size_t j = 0; j < m_nDimension; ++j) {
            const double v = result.m_aRows[t][j];
            m_dMax = std::max(m_dMax, v);
            m_dMin = std::min(m_dMin, v);
        }
    m_nRangeRows = std::max(m_nRangeRows, result.m_nRowsDone);
}

void SpectrumPlotter::UpdateAverages(const SpectrumResult& result)
{
    for (std::uint32_t t = m_nSummedRows; t < result.m_nRowsDone; ++t)
        for (std::size_t j = 0; j < m_nDimension; ++j)
            m_aHalfSums[j] += result.m_aRows[t][j];
    m_nSummedRows = std::max(m_nSummedRows, result.m_nRowsDone);
}

void SpectrumPlotter::Finish(Canvas& canvas)
{
    for (std::size_t j = 0; j < m_aPen.size(); ++j) {
        canvas.SelectPen(CurvePenOf(j));
        Flush(canvas, m_aPen[j]);
    }
    canvas.SelectPen(Pen::Solid(1, kBlack));
}

void SpectrumPlotter::Draw(Canvas& canvas, const SpectrumResult& result, bool bFinal)
{
    const int w = canvas.Width();
    const int h = canvas.Height();
    const std::uint32_t rows = result.m_nRowsDone;
    const std::uint32_t planned = result.m_nPlanned;
    const std::size_t nDim = result.m_nDimension;
    // Nothing is drawn before the first row.
    if (planned == 0 || rows == 0)
        return;
    // Another canvas size, run shape or fewer rows than drawn means another picture, so all state
    // is rebuilt.
    if (m_size != canvas.Size() || m_nPlanned != planned || m_nDimension != nDim || rows < m_nDrawnRows)
        Restart(result, canvas.Size());
    UpdateRange(result);
    UpdateAverages(result);

    // 40 pixels on the left hold the labels and the axis.
    const double xScale = static_cast<double>(w - 40) / planned;
    // Until a range exists (20 rows or fewer) one unit fills the plot height.
    const double range = m_dMax - m_dMin > 0.0 ? m_dMax - m_dMin : 1.0;
    // 40 pixels stay free above the curves and 30 below; h = 470 with a range of 2 gives 200
    // pixels per unit.
    double yScale = (h - 70) / range;
    double top = std::fabs(m_dMax);

    // The picture keeps its scale while the exact one stays close to it; the
    // final drawing always has the exact one.
    bool bFull = m_dLastScale != yScale;
    // Drawn at 200 and now exactly 201 is 0.5 %, under the 1 % tolerance; if the zero line also
    // moved 2 pixels or less, the old scale and top are kept and only new pieces are added.
    if (bFull && m_nDrawnRows > 0 && !bFinal) {
        const bool bScaleMoved = std::fabs(yScale / m_dLastScale - 1.0) > kScaleTolerance;
        const bool bZeroMoved = std::abs(Pixel(top * yScale + 40.0) - Pixel(m_dDrawnTop * m_dLastScale + 40.0)) > kShiftTolerance;
        bFull = bScaleMoved || bZeroMoved;
        if (!bFull) {
            yScale = m_dLastScale;
            top = m_dDrawnTop;
        }
    } else if (!bFull && m_nDrawnRows > 0 && top != m_dDrawnTop) {
        bFull = bFinal || std::abs(Pixel(top * yScale + 40.0) - Pixel(m_dDrawnTop * yScale + 40.0)) > kShiftTolerance;
        if (!bFull)
            top = m_dDrawnTop;
    }
    // The top value maps to pixel row 40; larger values lie higher.
    auto yOf = [&](double v) { return Pixel((top - v) * yScale + 40.0); };
    auto xOf = [&](double t) { return Pixel(t * xScale + 40.0); };
    const int y0 = Pixel(top * yScale + 40.0);

    // The labels of the averages follow about once per two pixel columns, the final drawing exactly.
    const std::uint32_t labelStep = std::max<std::uint32_t>(1, planned / 400);
    const bool bLabelsDue = bFull || bFinal || m_nDrawnRows == 0 || rows >= m_nLabelRows + labelStep;
    // Averages over the second half of the planned points; none before that half is reached.
    const std::uint32_t half = planned / 2;
    std::vector<QString> labels;
    std::vector<int> labelY;
    std::vector<double> averages;
    // While rows <= half, no averages exist and the strip stays empty.
    if (rows > half && bLabelsDue)
        for (std::size_t j = 0; j < nDim; ++j) {
            const double avg = m_aHalfSums[j] / (rows - half);
            averages.push_back(avg);
            labels.push_back(QString::fromStdString(FourDigitText(avg)).left(6));
            labelY.push_back(Pixel((top - avg) * yScale - 8.0 + 40.0));
        }
    const bool bLabelsChanged = bLabelsDue && (labels != m_aLabels || labelY != m_aLabelY);

    canvas.SelectPen(Pen::Solid(1, kBlack));
    // A full drawing clears everything and sets m_nDrawnRows to 0, so each curve is drawn again
    // from row 0 at the new scale.
    if (bFull) {
        ++m_nFullDrawings;
        canvas.FillRect({0, 0, w, h}, Brush::Solid(kWhite));
        canvas.SelectFont(MakeFontDesc(QStringLiteral("Century Gothic"), 16));
        canvas.SetTextColour(kBlack);
        canvas.DrawText(QCoreApplication::translate("SpectrumPlotter", "Lyapunov Spektrum"), {0, 0, w, h},
                        DrawTextFormat::Right | DrawTextFormat::SingleLine);
        canvas.TextOut(w - 75, Pixel(top * yScale + 60), QCoreApplication::translate("SpectrumPlotter", "Iterationen"));
        canvas.MoveTo(5, y0);
        canvas.LineTo(w, y0);

        // Ticks every fifth of the run, rounded down to a multiple of 100 and at least 20: planned
        // = 3000 gives ticks at 600, 1200, 1800 and 2400, and planned = 300 gives ticks every 20.
        const std::uint32_t fifth = planned / 5;
        const std::uint32_t s = fifth - fifth % 100;
        const std::uint32_t step = s > 20 ? s : 20;
        const int yTick = Pixel(top * yScale + 44.0);
        for (std::uint32_t i = step; i < planned; i += step) {
            canvas.MoveTo(xOf(i), y0);
            canvas.LineTo(xOf(i), yTick);
            canvas.TextOut(Pixel(i * xScale + 37.0), yTick, QString::number(i));
        }
        canvas.MoveTo(40, 3);
        canvas.LineTo(40, h);
        m_nDrawnRows = 0;
    } else if (bLabelsChanged || m_nDrawnRows == 0) {
        // Only the label strip is cleared; the picture right of it stands as it was.
        canvas.FillRect({0, 0, 38, h}, Brush::Solid(kWhite));
        canvas.MoveTo(5, y0);
        canvas.LineTo(38, y0);
    }

    for (std::size_t j = 0; j < nDim; ++j) {
        CurvePen& pen = m_aPen[j];
        canvas.SelectPen(CurvePenOf(j));
        // Each curve starts at x = 40 at its first row's height, with no column open.
        if (m_nDrawnRows == 0)
            pen = CurvePen{{40, yOf(result.m_aRows[0][j])}};
        for (std::uint32_t t = m_nDrawnRows; t < rows; ++t) {
            const int y = yOf(result.m_aRows[t][j]);
            // Rows outside 40 .. h - 1 draw nothing: the pen moves to an edge and the curve breaks
            // there.
            if (y >= 40 && y < h)
                Line(canvas, pen, xOf(t), y);
            else if (y < 40 || y == h)
                Move(canvas, pen, xOf(t), 40);
            else
                Move(canvas, pen, xOf(t), h);
        }
        // Without this the last pixel column would stay gathered and undrawn.
        if (bFinal)
            Flush(canvas, pen);
    }
    m_nDrawnRows = rows;

    // The stored labels are redrawn after the curves, so curve pieces never cover them.
    if (bFull || bLabelsChanged || (bFinal && !labels.empty())) {
        canvas.SelectFont(MakeFontDesc(QStringLiteral("Century Gothic"), 16));
        canvas.SetTextColour(kBlack);
        for (std::size_t j = 0; j < labels.size(); ++j)
            canvas.TextOut(2, labelY[j], labels[j]);
    }
    // Dotted lines at the averages only in the final picture.
    if (bFinal)
        for (double avg : averages) {
            canvas.SelectPen(Pen::Styled(PenStyle::Dot, 1, kBlack));
            canvas.MoveTo(40, yOf(avg));
            canvas.LineTo(w, yOf(avg));
        }
    // Labels and their row count are stored only when they were recomputed, so m_nLabelRows marks
    // that update.
    if (bLabelsDue) {
        m_aLabels = std::move(labels);
        m_aLabelY = std::move(labelY);
        m_nLabelRows = rows;
    }
    canvas.SelectPen(Pen::Solid(1, kBlack));
    // Stores the scale and top that were used, which may be the kept ones rather than the exact
    // ones.
    m_dLastScale = yScale;
    m_dDrawnTop = top;
}
