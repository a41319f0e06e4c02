// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The grand staff with its clefs, the overtone chord and the detected note row.
#include "NotenbildPlot.h"

#include "Canvas.h"
#include "NoteMath.h"

namespace {

const ColourRef kRed = MakeColour(255, 0, 0);

void Line(Canvas& dc, int x1, int y1, int x2, int y2)
{
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
}

// Bass clef around the F line (B - 110) and treble clef curling around the G line (B - 150).
void DrawClefs(Canvas& dc, int B)
{
    dc.SelectPen(Pen::Solid(2, MakeColour(20, 20, 20)));
    dc.SelectBrush(Brush::Solid(kBlack));
    dc.MoveTo(40, B - 110);
    dc.ArcTo({17, B - 118, 35, B - 100}, {35, B - 110}, {17, B - 107});
    dc.MoveTo(18, B - 85);
    dc.ArcTo({3, B - 135, 35, B - 85}, {17, B - 85}, {35, B - 110});
    dc.Ellipse(38, B - 114, 40, B - 116);
    dc.Ellipse(38, B - 104, 40, B - 106);

    dc.MoveTo(35, B - 150);
    dc.ArcTo({20, B - 160, 35, B - 140}, {35, B - 150}, {20, B - 150});
    dc.MoveTo(15, B - 150);
    dc.ArcTo({15, B - 160, 35, B - 140}, {15, B - 150}, {35, B - 150});
    Line(dc, 15, B - 150, 31, B - 186);
    dc.ArcTo({25, B - 194, 33, B - 185}, {33, B - 185}, {25, B - 190});
    Line(dc, 25, B - 190, 25, B - 130);
    dc.MoveTo(18, B - 128);
    dc.ArcTo({17, B - 135, 25, B - 125}, {18, B - 128}, {25, B - 130});
    dc.Ellipse(18, B - 131, 21, B - 128);
}

// Sharp whose vertical strokes stand at x - 2 and x + 1 around the head's line y.
void DrawSharp(Canvas& dc, int x, int y)
{
    dc.SelectPen(Pen::Solid(1, kBlack));
    Line(dc, x - 2, y - 5, x - 2, y + 5);
    Line(dc, x + 1, y - 5, x + 1, y + 5);
    Line(dc, x - 4, y - 1, x + 4, y - 3);
    Line(dc, x - 4, y + 3, x + 4, y + 1);
}

void DrawHead(Canvas& dc, const CanvasRect& box)
{
    dc.SelectPen(Pen::Solid(1, kBlack));
    dc.SelectBrush(Brush::Solid(kRed));
    dc.Ellipse(box);
}

} // namespace

void CNotenbildPlot::DrawGrandStaff(Canvas& dc, int B, int W, bool bBarLines)
{
    dc.FillRect({0, 0, W, B}, Brush::Solid(kWhite));
    dc.SelectPen(Pen::Solid(2, kBlack));
    for (int d = 80; d <= 120; d += 10)
        Line(dc, 10, B - d, W - 40, B - d);
    for (int d = 140; d <= 180; d += 10)
        Line(dc, 10, B - d, W - 40, B - d);
    if (bBarLines) {
        dc.SelectPen(Pen::Solid(1, kBlack));
        Line(dc, 10, B - 80, 10, B - 180);
        Line(dc, W - 40, B - 80, W - 40, B - 180);
    }
    DrawClefs(dc, B);
}

void CNotenbildPlot::DrawLedgerLines(Canvas& dc, int n, int B, int x1, int x2)
{
    dc.SelectPen(Pen::Solid(1, kBlack));
    for (int j = 0; j < LedgerLinesBelow(n); ++j)
        Line(dc, x1, B - 70 + 10 * j, x2, B - 70 + 10 * j);
    if (n == 39 || n == 40)
        Line(dc, x1, B - 130, x2, B - 130);
    for (int j = 0; j < LedgerLinesAbove(n); ++j)
        Line(dc, x1, B - 190 - 10 * j, x2, B - 190 - 10 * j);
}

void CNotenbildPlot::DrawChord(Canvas& dc, const std::vector<NotePeak>& peaks, int B, int N)
{
    for (int k = 0; k <= N && k < static_cast<int>(peaks.size()); ++k) {
        const int n = NoteMath::NoteFromFrequency(peaks[static_cast<std::size_t>(k)].m_dFrequency);
        const int d = NoteMath::DiatonicSteps(n);
        const int y = B - NoteMath::HeadHeight(n);
        // Heads on a line and heads in a space stand in two columns so neighbours do not overlap.
        const int c = (5 * d + 5) % 10 == 0 ? 130 : 150;
        // Each note brings the ledger lines between it and the staff, a little wider than its head.
        DrawLedgerLines(dc, n, B, c - 8, c + 8);
        DrawHead(dc, {c - 5, y - 4, c + 5, y + 4});
        if (NoteMath::IsSharp(n))
            DrawSharp(dc, c - 10, y);
    }
}

// Ledger lines lie every 10 pixels outside the staves: from 70 pixels above
// the bottom downwards, and from 190 upwards.  A note needs those from the
// staff to its head, its own line included.
int CNotenbildPlot::LedgerLinesBelow(int n)
{
    const int h = NoteMath::HeadHeight(n);
    return h <= 70 ? (70 - h) / 10 + 1 : 0;
}

int CNotenbildPlot::LedgerLinesAbove(int n)
{
    const int h = NoteMath::HeadHeight(n);
    return h >= 190 ? (h - 190) / 10 + 1 : 0;
}

void CNotenbildPlot::DrawNoteRow(Canvas& dc, const std::vector<RecordedNote>& notes, int B)
{
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const int x = 41 + 20 * static_cast<int>(i);
        const int n = NoteMath::NoteFromFrequency(notes[i].m_peak.m_dFrequency);
        const int y = B - NoteMath::HeadHeight(n);
        if (NoteMath::IsSharp(n))
            DrawSharp(dc, x - 1, y);
        DrawLedgerLines(dc, n, B, x + 1, x + 17);
        DrawHead(dc, {x + 4, y - 4, x + 14, y + 4});
    }
}
