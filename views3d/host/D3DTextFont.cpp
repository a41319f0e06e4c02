// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "D3DTextFont.h"

#include "FontFactory.h"

#include <QFontMetrics>
#include <QPainter>

D3DTextFont::D3DTextFont(const QString& strFace, int nPoints)
{
    m_font.setFamily(FontFactory::MappedFamily(strFace));
    // Points at 96 pixels per inch, as the glyphs were sized for the screen.
    m_font.setPixelSize(nPoints * 96 / 72);
    m_font.setStyleStrategy(QFont::PreferAntialias);
}

void D3DTextFont::DrawText(QPainter& painter, int x, int y, QColor colour, const QString& text) const
{
    painter.setFont(m_font);
    painter.setPen(colour);
    const QFontMetrics metrics(m_font);
    int line = 0;
    for (const QString& part : text.split(QLatin1Char('\n'))) {
        painter.drawText(x, y + line * metrics.lineSpacing() + metrics.ascent(), part);
        ++line;
    }
}
