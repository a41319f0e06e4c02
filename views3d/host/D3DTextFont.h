// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A text font of the 3D windows' overlay: a face and a height in points,
// drawing strings at pixel positions in a colour with a line break at each
// "\n".  Drawn with QPainter into the frame being rendered.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QPainter;

class D3DTextFont {
public:
    D3DTextFont(const QString& strFace, int nPoints);

    // (x, y): top left of the first line, in pixels.
    void DrawText(QPainter& painter, int x, int y, QColor colour, const QString& text) const;
    const QFont& Font() const { return m_font; }

private:
    QFont m_font;
};
