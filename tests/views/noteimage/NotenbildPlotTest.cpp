// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Geometry of the note image drawings: the overtone ladder and its bars, the
// grand staff with its ledger lines, the overtone chord and the note row.
#include "NoteDetector.h"
#include "NotenbildPlot.h"
#include "NotenbildSettings.h"
#include "RecordingCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

const ColourRef kRed = MakeColour(255, 0, 0);

// Every horizontal segment at y drawn with a pen of width nWidth.
std::vector<CanvasSegment> Horizontal(const RecordingCanvas& dc, int y, int nWidth)
{
    std::vector<CanvasSegment> out;
    for (const CanvasSegment& s : dc.HorizontalAt(y))
        if (s.m_pen.m_nWidth == nWidth)
            out.push_back(s);
    return out;
}

std::vector<CanvasRecord> FilledEllipses(const RecordingCanvas& dc, ColourRef colour)
{
    std::vector<CanvasRecord> out;
    for (const CanvasRecord& r : dc.OfKind(CanvasRecordKind::Ellipse))
        if (r.m_state.m_brush.m_clrColour == colour)
            out.push_back(r);
    return out;
}

} // namespace

TEST(NotenbildLadder, LinearRungsAndLabels)
{
    // N_o = 10 in a window 420 pixels high: spacing 40, rungs at 410, 370, ... 10.
    RecordingCanvas dc({600, 420});
    CNotenbildPlot plot;
    plot.DrawLadder(dc, 420, 600, 10, true);
    EXPECT_EQ(plot.LadderHeight(), 400);
    for (int k = 0; k <= 10; ++k) {
        const int y = 410 - 40 * k;
        const auto rung = dc.HorizontalAt(y);
        ASSERT_EQ(rung.size(), 1u) << y;
        EXPECT_EQ(rung[0].m_ptFrom, (CanvasPoint{10, y}));
        EXPECT_EQ(rung[0].m_ptTo, (CanvasPoint{560, y}));
    }
    const CanvasRecord* label = dc.FindText(QStringLiteral("0: Grundton"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->m_aPoints[0], (CanvasPoint{2, 404}));
    ASSERT_NE(dc.FindText(QStringLiteral("10")), nullptr);
    EXPECT_EQ(dc.FindText(QStringLiteral("10"))->m_aPoints[0], (CanvasPoint{2, 4}));
    EXPECT_EQ(dc.FindText(QStringLiteral("10"))->m_state.m_font.m_strFace, QStringLiteral("Century Gothic"));
}

TEST(NotenbildLadder, LogarithmicRungs)
{
    // N_o = 8, B = 420: S = 400 / 3; harmonic k at 410 - S log2 k; rung 9 above the window.
    RecordingCanvas dc({600, 420});
    CNotenbildPlot plot;
    plot.DrawLadder(dc, 420, 600, 8, false);
    EXPECT_NEAR(plot.LadderScale(), 133.333, 0.001);
    const int expected[] = {410, 276, 198, 143, 100, 65, 35, 10, -12};
    for (int k = 1; k <= 9; ++k)
        EXPECT_EQ(dc.HorizontalAt(expected[k - 1]).size(), 1u) << "harmonic " << k;
    EXPECT_EQ(dc.FindText(QStringLiteral("2: Quinte"))->m_aPoints[0], (CanvasPoint{2, 192}));
    EXPECT_EQ(dc.Count(CanvasRecordKind::TextOut), 9);
}

TEST(NotenbildLadder, BarsStandOnTheRungsOfTheirHarmonics)
{
    const int B = 420, R = 600, N = 10;
    for (bool linear : {true, false}) {
        RecordingCanvas dc({R, B});
        CNotenbildPlot plot;
        plot.DrawLadder(dc, B, R, N, linear);
        const std::vector<NotePeak> peaks{{200.0, -20.0}, {400.0, -50.0}, {600.0, -80.0}};
        dc.Clear();
        plot.DrawBars(dc, peaks, B, R, N, linear);
        const int rung1 = linear ? 370 : static_cast<int>(410 - plot.LadderScale());
        const int rung2 = linear ? 330 : static_cast<int>(410 - plot.LadderScale() * std::log2(3.0));
        // -20 dB: 0.46 of R - 50, centred on (R - 50) / 2 + 10 = 285.
        const int w20 = static_cast<int>((550 * 1.5 / std::log(81.0)) * (std::log(81.0) - std::log(21.0)));
        auto bar = [&](int y) {
            std::vector<CanvasSegment> out;
            for (const CanvasSegment& s : dc.HorizontalAt(y))
                if (s.m_pen == Pen::Solid(3, kRed))
                    out.push_back(s);
            return out;
        };
        ASSERT_EQ(bar(410).size(), 1u) << linear;
        EXPECT_EQ(bar(410)[0].m_ptFrom.x, 285 - w20 / 2);
        EXPECT_EQ(bar(410)[0].m_ptTo.x, 285 + w20 / 2);
        EXPECT_NEAR(w20, 0.46 * 550, 3.0);
        ASSERT_EQ(bar(rung1).size(), 1u) << linear;
        EXPECT_NEAR(bar(rung1)[0].m_ptTo.x - bar(rung1)[0].m_ptFrom.x, 0.16 * 550, 3.0);
        ASSERT_EQ(bar(rung2).size(), 1u) << linear;
        EXPECT_EQ(bar(rung2)[0].m_ptFrom.x, bar(rung2)[0].m_ptTo.x); // -80 dB: no length
        EXPECT_EQ(dc.FindText(QStringLiteral("400 Hz"))->m_aPoints[0], (CanvasPoint{562, rung1 - 7}));
        // The distance to the partial below: halfway down in the linear ladder.
        const CanvasRecord* gap = dc.FindText(QStringLiteral("200 Hz"));
        ASSERT_NE(gap, nullptr);
        if (linear) {
            const auto texts = dc.OfKind(CanvasRecordKind::TextOut);
            int gaps = 0;
            for (const CanvasRecord& t : texts)
                if (t.m_aPoints[0].x == 30) {
                    ++gaps;
                    EXPECT_EQ(t.m_strText, QStringLiteral("200 Hz"));
                }
            EXPECT_EQ(gaps, 2);
            EXPECT_NE(dc.Records().end(), std::find_if(dc.Records().begin(), dc.Records().end(), [](const CanvasRecord& r) {
                          return r.m_eKind == CanvasRecordKind::TextOut && r.m_aPoints[0] == CanvasPoint{30, 390};
                      }));
        }
    }
}

TEST(NotenbildLadder, BarsStopAfterTheLastRungAndWithoutPeaks)
{
    RecordingCanvas dc({600, 420});
    CNotenbildPlot plot;
    plot.DrawLadder(dc, 420, 600, 3, true);
    dc.Clear();
    plot.DrawBars(dc, {}, 420, 600, 3, true);
    EXPECT_TRUE(dc.Records().empty());
    std::vector<NotePeak> peaks;
    for (int k = 1; k <= 8; ++k)
        peaks.push_back({100.0 * k, -30.0});
    plot.DrawBars(dc, peaks, 420, 600, 3, true);
    // Fundamental and three overtones.
    EXPECT_EQ(dc.Count(CanvasRecordKind::LineTo), 4);
}

TEST(NotenbildPlot, NumberTextKeepsTheDigitsBeforeThePoint)
{
    struct Case { double v; const char* text; };
    const Case cases[] = {
        {438.69, "438"}, {1234.5, "1234"}, {999.996, "1000"}, {99999.6, "100000"},
        {0.5, ""}, {-12.3, "-12"}, {3.0, "3"}, {4999.9, "4999"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CNotenbildPlot::NumberText(c.v), QString::fromUtf8(c.text)) << c.v;
}

TEST(NotenbildStaff, StavesAndBarLinesWithoutLedgerLines)
{
    const int B = 500, W = 400;
    for (bool bars : {true, false}) {
        RecordingCanvas dc({W, B});
        CNotenbildPlot::DrawGrandStaff(dc, B, W, bars);
        const auto fills = dc.OfKind(CanvasRecordKind::FillRect);
        ASSERT_EQ(fills.size(), 1u);
        EXPECT_EQ(fills[0].m_rect, (CanvasRect{0, 0, W, B}));
        for (int d : {80, 90, 100, 110, 120, 140, 150, 160, 170, 180}) {
            const auto line = Horizontal(dc, B - d, 2);
            ASSERT_EQ(line.size(), 1u) << d;
            EXPECT_EQ(line[0].m_ptFrom, (CanvasPoint{10, B - d}));
            EXPECT_EQ(line[0].m_ptTo, (CanvasPoint{W - 40, B - d}));
        }
        // No ledger line without a note.
        for (int d = 0; d <= B; ++d)
            EXPECT_TRUE(Horizontal(dc, B - d, 1).empty()) << d;
        EXPECT_EQ(dc.VerticalAt(10).size() + dc.VerticalAt(W - 40).size(), bars ? 2u : 0u);
        // The clefs: six arcs and three filled dots, in the clef pen.
        const auto arcs = dc.OfKind(CanvasRecordKind::ArcTo);
        ASSERT_EQ(arcs.size(), 6u);
        EXPECT_EQ(arcs[0].m_rect, (CanvasRect{17, B - 118, 35, B - 100}));
        EXPECT_EQ(arcs[0].m_state.m_pen, Pen::Solid(2, MakeColour(20, 20, 20)));
        EXPECT_EQ(FilledEllipses(dc, kBlack).size(), 3u);
    }
}

TEST(NotenbildStaff, ChordHeadsInTwoColumnsWithSharps)
{
    // A2, A3, E4, A4 and C sharp 5 (harmonics 1 .. 5 of 110 Hz).
    const int B = 500;
    RecordingCanvas dc({400, B});
    const std::vector<NotePeak> peaks{{110, -20}, {220, -25}, {330, -30}, {440, -35}, {550, -40}};
    CNotenbildPlot::DrawChord(dc, peaks, B, 8);
    const auto heads = FilledEllipses(dc, kRed);
    ASSERT_EQ(heads.size(), 5u);
    struct Head { int c, y; };
    const Head expected[] = {{150, B - 85}, {130, B - 120}, {130, B - 140}, {150, B - 155}, {150, B - 165}};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(heads[i].m_rect, (CanvasRect{expected[i].c - 5, expected[i].y - 4, expected[i].c + 5, expected[i].y + 4})) << i;
        EXPECT_EQ(heads[i].m_state.m_pen, Pen::Solid(1, kBlack));
    }
    // Only C sharp 5 has a sharp: strokes at s - 2 and s + 1 with s = 140.
    ASSERT_EQ(dc.VerticalAt(138).size(), 1u);
    ASSERT_EQ(dc.VerticalAt(141).size(), 1u);
    EXPECT_EQ(dc.VerticalAt(138)[0].m_ptFrom, (CanvasPoint{138, B - 170}));
    EXPECT_EQ(dc.Count(CanvasRecordKind::LineTo), 4);
    // N_o limits the column to the fundamental and N_o overtones.
    dc.Clear();
    CNotenbildPlot::DrawChord(dc, peaks, B, 2);
    EXPECT_EQ(FilledEllipses(dc, kRed).size(), 3u);
}

TEST(NotenbildStaff, NoteRowLedgerLines)
{
    const int B = 500;
    struct Case { double f; int below; bool middle; int above; };
    const Case cases[] = {
        {27.5, 6, false, 0},    // A0
        {25.5, 6, false, 0},    // below A0: drawn at its place
        {41.2, 4, false, 0},    // E1 (n = 7)
        {82.41, 1, false, 0},   // E2 (n = 19)
        {87.31, 0, false, 0},   // F2 under the bass staff
        {261.63, 0, true, 0},   // C4
        {277.18, 0, true, 0},   // C sharp 4
        {880.0, 0, false, 1},   // A5 (n = 60)
        {3520.0, 0, false, 8},  // A7 (n = 84): above the highest line of the table, still its lines
        {3322.44, 0, false, 7}, // G sharp 7 (n = 83)
    };
    for (const Case& c : cases) {
        RecordingCanvas dc({400, B});
        const std::vector<RecordedNote> row{{{440.0, -20}, 0.0}, {{c.f, -20}, 1.0}};
        CNotenbildPlot::DrawNoteRow(dc, row, B);
        const int x = 61; // the second note
        int below = 0, above = 0, middle = 0;
        for (const CanvasSegment& s : dc.Segments()) {
            if (s.m_ptFrom.y != s.m_ptTo.y || s.m_ptFrom.x != x + 1)
                continue;
            EXPECT_EQ(s.m_ptTo.x, x + 17);
            const int y = s.m_ptFrom.y;
            below += y >= B - 70 ? 1 : 0;
            middle += y == B - 130 ? 1 : 0;
            above += y <= B - 190 ? 1 : 0;
        }
        EXPECT_EQ(below, c.below) << c.f;
        EXPECT_EQ(middle, c.middle ? 1 : 0) << c.f;
        EXPECT_EQ(above, c.above) << c.f;
        const auto heads = FilledEllipses(dc, kRed);
        ASSERT_EQ(heads.size(), 2u);
        EXPECT_EQ(heads[0].m_rect, (CanvasRect{45, B - 159, 55, B - 151})); // A4 at x = 41
        EXPECT_EQ(heads[1].m_rect.left, x + 4);
    }
}

TEST(NotenbildPlot, DrawComposesTheModes)
{
    CNoteDetector detector;
    detector.SetPeaks({{220.0, -20.0}, {440.0, -30.0}, {660.0, -35.0}});
    CNotenbildSettings s;
    s.m_nObertonanzahl = 8;
    CNotenbildPlot plot;
    for (int mode : {0, 1, 2}) {
        s.m_nWhatIs = mode;
        RecordingCanvas dc({900, 500});
        plot.Draw(dc, s, detector, 500, 600, 900);
        const auto fills = dc.OfKind(CanvasRecordKind::FillRect);
        ASSERT_FALSE(fills.empty());
        // Modes 0 and 1 fill the client area; the row fills the whole scroll area.
        EXPECT_EQ(fills[0].m_rect.right, mode == 2 ? 900 : 600);
        EXPECT_EQ(FilledEllipses(dc, kRed).size(), mode == 1 ? 3u : 0u);
        EXPECT_EQ(dc.FindText(QStringLiteral("0: Grundton")) != nullptr, mode == 0);
        EXPECT_EQ(dc.Count(CanvasRecordKind::DrawText), 0); // no warning in the picture
    }
}

namespace {

// A note by name ("A4", "C#5"): its frequency, whether it carries a sharp, and
// the height of its head's centre above the bottom (pixels): the bottom line
// of the treble staff (E4) lies 140 pixels up, each natural step 5 pixels.
struct NamedNote {
    double f;
    bool sharp;
    int height;
};

NamedNote Named(const std::string& name)
{
    const std::string letters = "CDEFGAB";
    const int semitone[] = {0, 2, 4, 5, 7, 9, 11};
    const auto letter = static_cast<int>(letters.find(name[0]));
    const bool sharp = name[1] == '#';
    const int octave = std::stoi(name.substr(sharp ? 2 : 1));
    const int midi = 12 * (octave + 1) + semitone[letter] + (sharp ? 1 : 0);
    const int diatonic = 7 * octave + letter;   // E4 = 30
    return {440.0 * std::exp2((midi - 69) / 12.0), sharp, 140 + 5 * (diatonic - 30)};
}

} // namespace

TEST(NotenbildPicture, ASingleToneShowsItsPlaceItsSharpAndOnlyTheLedgerLinesItNeeds)
{
    // Ledger lines lie every 10 pixels outside the staves (bass 80 .. 120,
    // treble 140 .. 180, middle C at 130): a note needs exactly those between
    // its head and the staff, the head's own line included.
    const int B = 500, R = 600;
    for (const char* name : {"A4", "A#4", "C4", "C#4", "D4", "B3", "A5", "C6", "G#7", "A7", "E2", "C2", "F2", "A0", "D#3"}) {
        const NamedNote note = Named(name);
        std::vector<int> needed;   // heights of the ledger lines
        for (int h = 70; h >= 10; h -= 10)
            if (note.height <= h)
                needed.push_back(h);
        if (note.height == 130)
            needed.push_back(130);
        for (int h = 190; h <= 400; h += 10)
            if (note.height >= h)
                needed.push_back(h);
        std::sort(needed.begin(), needed.end());
        CNoteDetector detector;
        detector.SetPeaks({{note.f, -20.0}});
        detector.RecordNote(true, 0.0);
        for (int mode : {CNotenbildSettings::kChord, CNotenbildSettings::kRow}) {
            SCOPED_TRACE(std::string(name) + (mode == CNotenbildSettings::kChord ? " in the chord" : " in the row"));
            CNotenbildSettings s;
            s.m_nWhatIs = mode;
            s.m_nObertonanzahl = 8;
            RecordingCanvas dc({R, B});
            CNotenbildPlot plot;
            plot.Draw(dc, s, detector, B, R, R);
            const auto heads = FilledEllipses(dc, kRed);
            ASSERT_EQ(heads.size(), 1u);
            const CanvasRect head = heads[0].m_rect;
            EXPECT_EQ(B - (head.top + head.bottom) / 2, note.height);
            // Short one-pixel horizontal lines: the ledger lines, under the head.
            std::vector<int> ledger;
            int sharpStrokes = 0;
            for (const CanvasSegment& seg : dc.Segments()) {
                if (seg.m_pen.m_nWidth != 1)
                    continue;
                if (seg.m_ptFrom.y == seg.m_ptTo.y) {
                    ledger.push_back(B - seg.m_ptFrom.y);
                    EXPECT_LE(seg.m_ptFrom.x, head.left);
                    EXPECT_GE(seg.m_ptTo.x, head.right);
                    EXPECT_LE(seg.m_ptTo.x - seg.m_ptFrom.x, 20);
                } else if (seg.m_ptFrom.x == seg.m_ptTo.x && seg.m_ptFrom.x > 10 && seg.m_ptFrom.x < R - 40) {
                    ++sharpStrokes;
                    EXPECT_LT(seg.m_ptFrom.x, head.left);
                }
            }
            std::sort(ledger.begin(), ledger.end());
            EXPECT_EQ(ledger, needed);
            EXPECT_EQ(sharpStrokes, note.sharp ? 2 : 0);
        }
    }
}
