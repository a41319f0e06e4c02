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

void CNotenbildPlot::DrawGrandStaff(Canvas& dc, int B, int W, bool bLedgerColumn)
{
    dc.FillRect({0, 0, W, B}, Brush::Solid(kWhite));
    const Pen staff = Pen::Solid(2, kBlack);
    const Pen ledger = Pen::Solid(1, kBlack);
    if (bLedgerColumn) {
        dc.SelectPen(ledger);
        for (int d = 10; d <= 70; d += 10)
            Line(dc, 110, B - d, 160, B - d);
    }
    dc.SelectPen(staff);
    for (int d = 80; d <= 120; d += 10)
        Line(dc, 10, B - d, W - 40, B - d);
    if (bLedgerColumn) {
        dc.SelectPen(ledger);
        Line(dc, 110, B - 130, 160, B - 130);
    }
    dc.SelectPen(staff);
    for (int d = 140; d <= 180; d += 10)
        Line(dc, 10, B - d, W - 40, B - d);
    if (bLedgerColumn) {
        dc.SelectPen(ledger);
        for (int d = 190; d <= 360; d += 10)
            Line(dc, 110, B - d, 160, B - d);
        Line(dc, 10, B - 80, 10, B - 180);
        Line(dc, W - 40, B - 80, W - 40, B - 180);
    }
    DrawClefs(dc, B);
}

void CNotenbildPlot::DrawChord(Canvas& dc, const std::vector<NotePeak>& peaks, int B, int N)
{
    for (int k = 0; k <= N && k < static_cast<int>(peaks.size()); ++k) {
        const int n = NoteMath::NoteFromFrequency(peaks[static_cast<std::size_t>(k)].m_dFrequency);
        const int d = NoteMath::DiatonicSteps(n);
        const int y = B - NoteMath::HeadHeight(n);
        // Heads on a line and heads in a space stand in two columns so neighbours do not overlap.
        const int c = (5 * d + 5) % 10 == 0 ? 130 : 150;
        DrawHead(dc, {c - 5, y - 4, c + 5, y + 4});
        if (NoteMath::IsSharp(n))
            DrawSharp(dc, c - 10, y);
    }
}

int CNotenbildPlot::LedgerLinesBelow(int n)
{
    if (n <= 2)
        return 6;
    if (n <= 6)
        return 5;
    if (n <= 9)
        return 4;
    if (n <= 13)
        return 3;
    if (n <= 16)
        return 2;
    return n <= 19 ? 1 : 0;
}

int CNotenbildPlot::LedgerLinesAbove(int n)
{
    if (n < 60 || n > 83)
        return 0;
    if (n <= 62)
        return 1;
    if (n <= 66)
        return 2;
    if (n <= 69)
        return 3;
    if (n <= 73)
        return 4;
    if (n <= 76)
        return 5;
    return n <= 79 ? 6 : 7;
}

void CNotenbildPlot::DrawNoteRow(Canvas& dc, const std::vector<RecordedNote>& notes, int B)
{
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const int x = 41 + 20 * static_cast<int>(i);
        const int n = NoteMath::NoteFromFrequency(notes[i].m_peak.m_dFrequency);
        const int y = B - NoteMath::HeadHeight(n);
        if (NoteMath::IsSharp(n))
            DrawSharp(dc, x - 1, y);
        dc.SelectPen(Pen::Solid(1, kBlack));
        for (int j = 0; j < LedgerLinesBelow(n); ++j)
            Line(dc, x + 1, B - 70 + 10 * j, x + 17, B - 70 + 10 * j);
        if (n == 39 || n == 40)
            Line(dc, x + 1, B - 130, x + 17, B - 130);
        for (int j = 0; j < LedgerLinesAbove(n); ++j)
            Line(dc, x + 1, B - 190 - 10 * j, x + 17, B - 190 - 10 * j);
        DrawHead(dc, {x + 4, y - 4, x + 14, y + 4});
    }
}
