// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the note image into any Canvas: the overtone ladder with the measured
// partials as red bars (mode 0), the overtones as note heads on a grand staff
// (mode 1), and the detected note row on a grand staff (mode 2).  Coordinates
// are those of the scroll area: B is the bottom and R the right edge of the
// client area, W the width of the scroll area.
#pragma once

#include "NotePeak.h"

#include <QString>

#include <vector>

class Canvas;
class CNoteDetector;
struct CNotenbildSettings;

class CNotenbildPlot {
public:
    // The picture of the settings' mode from the detector's partials and row,
    // without the warning text of mode 2.
    void Draw(Canvas& dc, const CNotenbildSettings& settings, const CNoteDetector& detector, int B, int R, int W);

    // Mode 0: rungs of harmonics 1 .. N+1 with their labels; keeps the scale for the bars.
    void DrawLadder(Canvas& dc, int B, int R, int N, bool bLinear);
    // Mode 0: the partials as red bars against the last ladder drawn, with their labels.
    void DrawBars(Canvas& dc, const std::vector<NotePeak>& peaks, int B, int R, int N, bool bLinear) const;

    // Modes 1 and 2: white ground to (W, B), the two staves and the clefs; the
    // bar lines at both ends only with bBarLines (mode 1).  Ledger lines come
    // with the notes that need them.
    static void DrawGrandStaff(Canvas& dc, int B, int W, bool bBarLines);
    // The ledger lines note n needs, from x1 to x2: below the bass staff, the
    // middle-C line, above the treble staff.
    static void DrawLedgerLines(Canvas& dc, int n, int B, int x1, int x2);
    // Mode 1: the fundamental and up to N overtones as one column of heads,
    // each with its own ledger lines.
    static void DrawChord(Canvas& dc, const std::vector<NotePeak>& peaks, int B, int N);
    // Mode 2: recorded note i at x = 41 + 20 i, with sharp and ledger lines.
    static void DrawNoteRow(Canvas& dc, const std::vector<RecordedNote>& notes, int B);
    // Mode 2 on the screen: the warning at (x, y), shorter in the school profile.
    static void DrawWarning(Canvas& dc, int x, int y, int nWidth, int nHeight, bool bSchool);
    static QString WarningText(bool bSchool);

    // Ledger lines of a note in the row: below the bass staff and above the treble staff.
    static int LedgerLinesBelow(int n);
    static int LedgerLinesAbove(int n);
    // The digits of v before the decimal point after rounding to 5 significant
    // digits ("438" for 438.69); empty below 1.
    static QString NumberText(double v);

    int LadderHeight() const { return m_nLadderHeight; }
    double LadderScale() const { return m_dLadderScale; }

private:
    int m_nLadderHeight = 0;     // linear ladder: N x rung spacing, pixels
    double m_dLadderScale = 0.0; // logarithmic ladder: pixels per doubling of frequency
};
