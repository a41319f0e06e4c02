// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowHint.h"

#include "Canvas.h"
#include "Colour.h"

#include <QStringList>

#include <algorithm>

void DrawWindowHint(Canvas& dc, const QString& strText, ColourRef colour)
{
    const int W = dc.Width();
    const int H = dc.Height();
    const int margin = std::min(20, W / 20);
    const int room = W - 2 * margin;
    dc.Save();
    dc.SelectFont(MakeFontDesc(QStringLiteral("Century Gothic"), room < 240 ? 12 : 16));
    // A window too narrow for its longest word shows no hint rather than a cut one.
    int longestWord = 0;
    for (const QString& word : strText.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        longestWord = std::max(longestWord, dc.GetTextExtent(word).cx);
    if (longestWord <= room) {
        dc.SetTextColour(colour);
        dc.SetBkMode(BkMode::Transparent);
        const CanvasSize extent = dc.GetTextExtent(strText);
        // The hint stands on a plate of its own, so that hatching, a waveform or
        // a grid behind it does not make it unreadable.
        const int lines = extent.cx <= room ? 1 : extent.cx / std::max(1, room) + 1;
        const int plateWidth = std::min(room, extent.cx) + 16;
        const int plateHeight = lines * extent.cy + 10;
        const CanvasRect plate{(W - plateWidth) / 2, std::max(0, H / 2 - plateHeight / 2), (W + plateWidth) / 2,
                               std::min(H, H / 2 + plateHeight / 2 + 1)};
        const int luminance = 3 * GetRValue(colour) + 6 * GetGValue(colour) + GetBValue(colour);
        dc.FillRect(plate, Brush::Solid(luminance > 1275 ? MakeColour(48, 48, 48) : MakeColour(250, 250, 250)));
        if (extent.cx <= room) {
            dc.DrawText(strText, {margin, 0, W - margin, H},
                        DrawTextFormat::Centre | DrawTextFormat::VCentre | DrawTextFormat::SingleLine);
        } else {
            // Wrapped text starts at the top of its rectangle: begin a little above the middle.
            dc.DrawText(strText, {margin, std::max(0, H / 2 - lines * extent.cy / 2), W - margin, H},
                        DrawTextFormat::Centre | DrawTextFormat::WordBreak);
        }
    }
    dc.Restore();
}
