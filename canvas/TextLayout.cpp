// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextLayout.h"

#include "FontFactory.h"

#include <QStringList>

namespace TextLayout {

namespace {

// Breaks greedily: each word after the first joins the current line when the joined text still
// fits the width, otherwise it starts a new line. For example, if "aa bb" fits but "aa bb cc" does
// not, the words aa, bb, cc give "aa bb" and "cc". A word wider than the rectangle is pushed onto
// a new line by itself. An empty paragraph still gives one empty line.
QStringList BreakWords(const FontDesc& font, const QString& paragraph, int width)
{
    QStringList lines;
    QString current;
    bool started = false;
    for (const QString& word : paragraph.split(QLatin1Char(' '))) {
        if (!started) {
            current = word;
            started = true;
            continue;
        }
        const QString candidate = current + QLatin1Char(' ') + word;
        // When the paragraph begins with a space, its first word is empty, and the next word joins
        // it whatever its width.
        if (FontFactory::TextWidth(font, candidate) <= width || current.isEmpty()) {
            current = candidate;
        } else {
            lines << current;
            current = word;
        }
    }
    lines << current;
    return lines;
}

} // namespace

std::vector<TextLine> Lay(const FontDesc& font, const QString& text, const CanvasRect& rect, unsigned format)
{
    QString normalised = text;
    // CRLF is replaced before a lone CR, so a CRLF pair gives one break rather than an empty line
    // between.
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));

    QStringList lines;
    const bool single = (format & DrawTextFormat::SingleLine) != 0;
    if (single) {
        // In single-line mode no word breaking happens, even when WordBreak is set.
        lines << normalised.replace(QLatin1Char('\n'), QLatin1Char(' '));
    } else {
        for (const QString& paragraph : normalised.split(QLatin1Char('\n'))) {
            if ((format & DrawTextFormat::WordBreak) != 0)
                lines << BreakWords(font, paragraph, rect.Width());
            else
                lines << paragraph;
        }
    }

    const int lineHeight = FontFactory::Metrics(font).m_nHeight;
    int top = rect.top;
    // Example: top 0, bottom 100, line height 20 gives top 80 for Bottom and 40 for VCentre.
    // Multi-line text always starts at rect.top.
    if (single && (format & DrawTextFormat::Bottom) != 0)
        top = rect.bottom - lineHeight;
    else if (single && (format & DrawTextFormat::VCentre) != 0)
        top = rect.top + (rect.Height() - lineHeight) / 2;

    std::vector<TextLine> out;
    for (const QString& line : lines) {
        TextLine l;
        l.m_strText = line;
        l.m_nWidth = FontFactory::TextWidth(font, line);
        // Right wins over Centre when both flags are set.
        if ((format & DrawTextFormat::Right) != 0)
            l.m_ptTopLeft.x = rect.right - l.m_nWidth;
        else if ((format & DrawTextFormat::Centre) != 0)
            l.m_ptTopLeft.x = rect.left + (rect.Width() - l.m_nWidth) / 2;
        else
            l.m_ptTopLeft.x = rect.left;
        l.m_ptTopLeft.y = top;
        // Lines are stacked downward without a check against rect.bottom.
        top += lineHeight;
        out.push_back(l);
    }
    return out;
}

} // namespace TextLayout
