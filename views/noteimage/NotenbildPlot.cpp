// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing as a whole, the overtone ladder with its bars, and the texts.
#include "NotenbildPlot.h"

#include "Canvas.h"
#include "NoteDetector.h"
#include "NoteMath.h"
#include "NotenbildSettings.h"

#include <cmath>

#include <QCoreApplication>

namespace {

// Colour of the overtone bars.
const ColourRef kRed = MakeColour(255, 0, 0);

// Shared by the ladder, the bars and the warning, so each sets the same font, colour and alignment
// before writing.
void SelectTextFont(Canvas& dc)
{
    dc.SelectFont(MakeFontDesc(QStringLiteral("Century Gothic"), 14));
    dc.SetTextColour(kBlack);
    // On a white ground, so a label reads clearly where it crosses a rung.
    dc.SetBkColour(kWhite);
    dc.SetBkMode(BkMode::Opaque);
    dc.SetTextAlign(TextAlign::Left | TextAlign::Top);
}

} // namespace

// The ladder and chord views clear R × B to white first. The note row draws over what is there and
// uses the width W instead of R. Any other mode draws nothing.
void CNotenbildPlot::Draw(Canvas& dc, const CNotenbildSettings& s, const CNoteDetector& detector, int B, int R, int W)
{
    switch (s.m_nWhatIs) {
    case CNotenbildSettings::kLadder:
        dc.FillRect({0, 0, R, B}, Brush::Solid(kWhite));
        DrawLadder(dc, B, R, s.m_nObertonanzahl, s.m_bIsLinear);
        DrawBars(dc, detector.Peaks(), B, R, s.m_nObertonanzahl, s.m_bIsLinear);
        break;
    case CNotenbildSettings::kChord:
        dc.FillRect({0, 0, R, B}, Brush::Solid(kWhite));
        DrawGrandStaff(dc, B, R, true);
        DrawChord(dc, detector.Peaks(), B, s.m_nObertonanzahl);
        break;
    case CNotenbildSettings::kRow:
        DrawGrandStaff(dc, B, W, false);
        DrawNoteRow(dc, detector.RecordedNotes(), B);
        break;
    default:
        break;
    }
}

void CNotenbildPlot::DrawLadder(Canvas& dc, int B, int R, int N, bool bLinear)
{
    if (N < 2)
        return; // the settings keep N in 3 .. 40; fewer rungs have no scale
    SelectTextFont(dc);
    dc.SelectPen(Pen::Solid(1, kBlack));
    if (bLinear) {
        // Equal rung spacing: B = 420 and N = 10 give s = 40 and rungs from y = 410 up to 10. The
        // height (400) is kept because DrawBars scales with it, so DrawLadder must run before
        // DrawBars.
        const int s = (B - 20) / N;
        m_nLadderHeight = N * s;
        for (int k = 0; k <= N; ++k) {
            dc.MoveTo(10, B - k * s - 10);
            dc.LineTo(R - 40, B - k * s - 10);
            dc.TextOut(2, B - k * s - 16, NoteMath::IntervalLabel(k));
        }
        return;
    }
    // Rung k lies log2(k) × scale above the base line. B = 420 and N = 8 give scale ≈ 133.3, with
    // k = 1 at y = 410, k = 2 at ≈ 276.7 and k = 8 at y = 10. DrawBars reuses this scale.
    m_dLadderScale = (B - 20) / std::log2(static_cast<double>(N));
    for (int k = 1; k <= N + 1; ++k) {
        const double y = B - 10 - m_dLadderScale * std::log2(static_cast<double>(k));
        dc.MoveTo(10, static_cast<int>(y));
        dc.LineTo(R - 40, static_cast<int>(y));
        dc.TextOut(2, static_cast<int>(y - 6), NoteMath::IntervalLabel(k - 1));
    }
}

void CNotenbildPlot::DrawBars(Canvas& dc, const std::vector<NotePeak>& peaks, int B, int R, int N, bool bLinear) const
{
    if (peaks.empty() || N < 2)
        return;
    SelectTextFont(dc);
    dc.SelectPen(Pen::Solid(3, kRed));
    // The first peak is taken as the fundamental. In linear mode, f0 = 100 Hz with a ladder of 400
    // px and N = 10 gives 0.4 px per Hz, so a 300 Hz peak sits 80 px up, on rung 2. In log mode,
    // 2·f0 lands on rung 2 as well.
    const double f0 = peaks[0].m_dFrequency;
    const double scale = bLinear ? m_nLadderHeight / (N * f0) : m_dLadderScale;
    const double ln81 = std::log(81.0);
    const int centre = (R - 50) / 2 + 10;
    for (int k = 0; k <= N && k < static_cast<int>(peaks.size()); ++k) {
        const double fk = peaks[static_cast<std::size_t>(k)].m_dFrequency;
        const double dy = bLinear ? (fk - f0) * scale : scale * std::log2(fk / f0);
        const int y = static_cast<int>((B - 10) - dy);
        const double dLevel = peaks[static_cast<std::size_t>(k)].m_dLevel;
        // The bar widens as the level approaches 1. For level 0 it is 1.5·(R − 50) wide, and for
        // level 0.5 it is about 1.74·(R − 50) wide.
        const int w = static_cast<int>(((R - 50) * 1.5 / ln81) * (ln81 - std::log(1.0 - dLevel)));
        dc.MoveTo(centre - w / 2, y);
        dc.LineTo(centre + w / 2, y);
        // The peak's frequency is written at the right, beside the ladder's end.
        dc.TextOut(R - 38, y - 7, NumberText(fk) + QStringLiteral(" Hz"));
        if (k >= 1) {
            const double fPrev = peaks[static_cast<std::size_t>(k - 1)].m_dFrequency;
            // The spacing to the previous peak is written below this bar. In linear mode the
            // offset is half a rung, which places the text between the two bars.
            dc.TextOut(30, static_cast<int>(y + 0.5 * f0 * scale), NumberText(fk - fPrev) + QStringLiteral(" Hz"));
        }
    }
}

QString CNotenbildPlot::WarningText(bool bSchool)
{
    // School mode shows only the first two lines, without the FFT advice.
    QString text = QCoreApplication::translate("NotenbildPlot", "Diese Darstellung kann nur dann richtig funktionieren, \n"
                                  "wenn die Musik einstimmig ist und mindestens CD-Qualität besitzt. (44kHz)");
    if (!bSchool)
        text += QCoreApplication::translate("NotenbildPlot", "\nAuch dann ist das Ergebis auf Plausibilität zu kontrollieren. \n"
                               "Die FFT Auflösung sollte mindestens 16384 Punkte betragen.");
    return text;
}

void CNotenbildPlot::DrawWarning(Canvas& dc, int x, int y, int nWidth, int nHeight, bool bSchool)
{
    SelectTextFont(dc);
    dc.DrawText(WarningText(bSchool), {x, y, x + nWidth, y + nHeight}, DrawTextFormat::Left | DrawTextFormat::Top);
}

QString CNotenbildPlot::NumberText(double v)
{
    if (!std::isfinite(v))
        return {};
    // Round to 5 significant digits first, then keep the whole part.
    const double rounded = QString::number(std::fabs(v), 'e', 4).toDouble();
    if (rounded < 1.0)
        return {};
    const QString digits = QString::number(std::floor(rounded), 'f', 0);
    return v < 0 ? QStringLiteral("-") + digits : digits;
}
