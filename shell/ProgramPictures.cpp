// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramPictures.h"

#include "resource_ids.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

void Wave(QPainter& p, QRectF r, QColor colour, double cycles)
{
    QPainterPath path;
    for (int i = 0; i <= 100; ++i) {
        const double x = r.left() + r.width() * i / 100.0;
        // The envelope sin(pi*i/100) is 0 at both ends, so the wave starts and ends on the centre
        // line; with the 0.45 factor it stays inside the middle 90% of the height.
        const double env = std::sin(M_PI * i / 100.0);
        const double y = r.center().y() + 0.45 * r.height() * env * std::sin(cycles * 2 * M_PI * i / 100.0);
        i == 0 ? path.moveTo(x, y) : path.lineTo(x, y);
    }
    // Line width grows with the strip: a 40-pixel-high rectangle gives a 2-pixel pen, and anything
    // under 20 pixels keeps 1 pixel.
    p.setPen(QPen(colour, std::max(1.0, r.height() / 20)));
    p.drawPath(path);
}

void Bars(QPainter& p, QRectF r, int n, QColor colour)
{
    for (int i = 0; i < n; ++i) {
        // Each bar is 20% to 100% of the height, and the peaks fade as i grows; nothing is random,
        // so the picture is the same each time. For i = 0 this gives 0.2 + 0.8 * |sin 0.4| ≈ 0.51
        // of the height.
        const double h = r.height() * (0.2 + 0.8 * std::fabs(std::sin(i * 1.7 + 0.4)) * std::exp(-i * 0.08));
        p.fillRect(QRectF(r.left() + i * r.width() / n, r.bottom() - h, r.width() / n * 0.7, h), colour);
    }
}

void Staff(QPainter& p, QRectF r)
{
    p.setPen(QPen(Qt::black, 1));
    // Five staff lines, at 20%, 35%, 50%, 65% and 80% of the height.
    for (int i = 0; i < 5; ++i)
        p.drawLine(QPointF(r.left(), r.top() + r.height() * (0.2 + 0.15 * i)),
                   QPointF(r.right(), r.top() + r.height() * (0.2 + 0.15 * i)));
    p.setBrush(Qt::black);
    const double d = r.height() * 0.13;
    // The four notes step right by 20% of the width and up by 7.5% of the height; each has a stem
    // that rises 40% of the height from the right side of its head.
    for (int i = 0; i < 4; ++i) {
        const QPointF c(r.left() + r.width() * (0.2 + 0.2 * i), r.top() + r.height() * (0.65 - 0.075 * i));
        p.drawEllipse(c, d * 0.65, d * 0.5);
        p.drawLine(c + QPointF(d * 0.6, 0), c + QPointF(d * 0.6, -r.height() * 0.4));
    }
}

void Attractor(QPainter& p, QRectF r)
{
    QPainterPath path;
    double x = 0.1, y = 0.0, z = 0.0;
    // Euler steps with a fixed dt of 0.01 through three coupled equations. The start is x = 0.1,
    // because at the origin every derivative is 0 and the path would not move. x is plotted
    // sideways from the centre and z upward from the bottom; y is not drawn.
    for (int i = 0; i < 1500; ++i) {
        const double dt = 0.01;
        const double dx = 10 * (y - x), dy = x * (28 - z) - y, dz = x * y - 8.0 / 3 * z;
        x += dx * dt, y += dy * dt, z += dz * dt;
        const QPointF pt(r.center().x() + x / 45 * r.width(), r.bottom() - z / 55 * r.height());
        i == 0 ? path.moveTo(pt) : path.lineTo(pt);
    }
    p.setPen(QPen(QColor(30, 90, 200), 1));
    p.drawPath(path);
}

void Sonogram(QPainter& p, QRectF r)
{
    const int cols = 24, rows = 12;
    for (int c = 0; c < cols; ++c)
        for (int k = 0; k < rows; ++k) {
            const double v = std::fabs(std::sin(c * 0.4 + k * 0.9)) * std::exp(-k * 0.15);
            // Cells fill from the bottom row up, and each is one pixel too large each way so that
            // antialiased neighbours leave no seams; a strong v gives bright red, a weak v dark
            // blue.
            p.fillRect(QRectF(r.left() + c * r.width() / cols, r.bottom() - (k + 1) * r.height() / rows,
                              r.width() / cols + 1, r.height() / rows + 1),
                       QColor::fromHsvF(0.66 * (1 - v), 1.0, 0.3 + 0.7 * v));
        }
}

void Landscape(QPainter& p, QRectF r)
{
    // Eight ridges, each 8% of the height lower and 3% of the width further right than the one
    // before; the first bump moves one step right per row (centre at i = 12 + row), while the
    // second stays at i = 28.
    for (int row = 0; row < 8; ++row) {
        QPainterPath path;
        const double y0 = r.top() + r.height() * (0.35 + row * 0.08);
        const double x0 = r.left() + row * r.width() * 0.03;
        for (int i = 0; i <= 40; ++i) {
            const double x = x0 + (r.width() * 0.75) * i / 40.0;
            const double y = y0 - r.height() * 0.3 * std::exp(-std::pow((i - 12 - row) / 4.0, 2)) -
                             r.height() * 0.15 * std::exp(-std::pow((i - 28) / 3.0, 2));
            i == 0 ? path.moveTo(x, y) : path.lineTo(x, y);
        }
        p.setPen(QPen(QColor::fromHsvF(0.08 * row, 0.9, 0.95), std::max(1.5, r.height() / 40)));
        p.drawPath(path);
    }
}

void Frame(QPainter& p, QRectF r, QColor background)
{
    p.fillRect(r, background);
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(Qt::NoBrush);
    // The half-pixel inset puts the 1-pixel border on pixel centres, so it stays sharp under
    // antialiasing.
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
}

} // namespace

QPixmap ProgramPicture(int nBitmap, QSize size)
{
    // Drawn in the screen's own pixels, so the picture is sharp on a HiDPI screen.
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    // The pixmap holds size * ratio device pixels, but once the ratio is set the painter works in
    // the logical size, so all drawing below uses size.
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0, 0, size.width(), size.height());
    // Margins are 8% left and right and 10% top and bottom: for 96 x 72 the content runs from
    // about 7.7 to 88.3 across and from 7.2 to 64.8 down.
    const QRectF inner = r.adjusted(r.width() * 0.08, r.height() * 0.1, -r.width() * 0.08, -r.height() * 0.1);
    switch (nBitmap) {
    case Res::kBmpProgram: {
        QLinearGradient g(r.topLeft(), r.bottomRight());
        g.setColorAt(0, QColor(20, 40, 110));
        g.setColorAt(1, QColor(60, 140, 200));
        p.setBrush(g);
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(r, r.width() * 0.12, r.width() * 0.12);
        Bars(p, QRectF(inner.left(), inner.center().y(), inner.width(), inner.height() / 2), 12,
             QColor(255, 200, 60));
        Wave(p, QRectF(inner.left(), inner.top(), inner.width(), inner.height() / 2), Qt::white, 5);
        break;
    }
    case Res::kBmpStandard:
        Frame(p, r, Qt::white);
        Wave(p, QRectF(inner.left(), inner.top(), inner.width(), inner.height() * 0.4), QColor(0, 120, 0), 6);
        Bars(p, QRectF(inner.left(), inner.top() + inner.height() * 0.5, inner.width(), inner.height() * 0.5), 16,
             QColor(30, 80, 200));
        break;
    case Res::kBmpMusiker:
        Frame(p, r, QColor(255, 252, 235));
        Staff(p, inner);
        break;
    case Res::kBmpAnalytiker:
        Frame(p, r, Qt::white);
        Attractor(p, inner);
        break;
    case Res::kBmpKomplett: {
        Frame(p, r, QColor(235, 235, 235));
        const double w = inner.width() / 2, h = inner.height() / 2;
        Wave(p, QRectF(inner.left(), inner.top(), w, h), QColor(0, 120, 0), 4);
        Bars(p, QRectF(inner.left() + w, inner.top(), w, h), 8, QColor(30, 80, 200));
        Sonogram(p, QRectF(inner.left(), inner.top() + h, w, h));
        Staff(p, QRectF(inner.left() + w, inner.top() + h, w, h));
        break;
    }
    case Res::kBmpOberschule:
        Frame(p, r, Qt::black);
        Sonogram(p, inner);
        break;
    case Res::kBmpGrundschule:
        Frame(p, r, QColor(20, 20, 40));
        Landscape(p, inner);
        break;
    case Res::kBmpSchoolChoice: {
        Frame(p, r, QColor(255, 250, 205));
        p.setPen(QPen(QColor(40, 40, 160), std::max(2.0, r.width() / 12)));
        // The font's point size is half the height, at least 6: a 24 x 24 picture gets a 12-point
        // "?" drawn with a 2-pixel pen.
        p.setFont(QFont(QStringLiteral("DejaVu Sans"), std::max(6, size.height() / 2), QFont::Bold));
        p.drawText(r, Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    // Any other bitmap number gets only a light grey frame.
    default: Frame(p, r, Qt::lightGray); break;
    }
    return pixmap;
}
