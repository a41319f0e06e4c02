// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the running Lyapunov exponents of one run again and again as rows are
// added.  Between full drawings only the new pieces of the curves are added,
// many rows in one pixel column making one vertical stroke, and the label strip
// is redrawn only when a label changes, so a long run is hardly slowed by its
// plot; the average labels follow about once per two pixel columns.  A full drawing comes when the vertical scale has moved by more than
// about 1 % or 2 pixels since the last one, and at the final drawing whenever
// it moved at all: the final picture is exactly that of the finished result.
#pragma once

#include "CanvasTypes.h"
#include "NonlinearTypes.h"

#include <QString>

#include <cstdint>
#include <vector>

class Canvas;

class SpectrumPlotter {
public:
    // Draws result into canvas, continuing the previous drawing of the same run
    // (a result with fewer rows or another size starts over).  bFinal adds the
    // dotted average lines and completes every curve.
    void Draw(Canvas& canvas, const SpectrumResult& result, bool bFinal);
    // Completes the curves up to the last row drawn (their last pixel column is
    // otherwise added when the next row reaches another column).
    void Finish(Canvas& canvas);

    // Vertical scale of the picture (0 before the first drawing).  A scale set
    // here counts as the previous drawing's: the next drawing with the same
    // scale clears only the label strip.
    double LastScale() const { return m_dLastScale; }
    void SetLastScale(double dScale) { m_dLastScale = dScale; }
    // Drawings that redrew the whole picture.
    int FullDrawings() const { return m_nFullDrawings; }

private:
    // A curve's pen: the pixel column it is in gathers its rows' range, drawn
    // as one vertical stroke when the curve moves on (the same pixels as a line
    // through each row).
    struct CurvePen {
        CanvasPoint m_ptAt;      // where the pen stands on the canvas
        bool m_bOpen = false;    // a column is being gathered at m_ptAt.x
        int m_nLow = 0;
        int m_nHigh = 0;
        int m_nLast = 0;
    };
    static void Line(Canvas& canvas, CurvePen& pen, int x, int y);
    static void Move(Canvas& canvas, CurvePen& pen, int x, int y);
    static void Flush(Canvas& canvas, CurvePen& pen);

    void Restart(const SpectrumResult& result, CanvasSize size);
    void UpdateRange(const SpectrumResult& result);
    void UpdateAverages(const SpectrumResult& result);

    CanvasSize m_size;
    std::uint32_t m_nPlanned = 0;
    std::size_t m_nDimension = 0;
    std::uint32_t m_nRangeRows = 0;       // rows already taken into v_max and v_min
    double m_dMax = 0.0;
    double m_dMin = 0.0;
    double m_dLastScale = 0.0;            // scale and top value of the picture
    double m_dDrawnTop = 0.0;
    std::uint32_t m_nDrawnRows = 0;       // rows whose curve pieces are on the canvas
    std::vector<CurvePen> m_aPen;         // per exponent
    std::uint32_t m_nSummedRows = 0;      // rows summed for the averages (from T' / 2)
    std::vector<double> m_aHalfSums;
    std::vector<QString> m_aLabels;       // average labels in the strip: text and height
    std::vector<int> m_aLabelY;
    std::uint32_t m_nLabelRows = 0;       // rows when the labels were last brought up to date
    int m_nFullDrawings = 0;
};
