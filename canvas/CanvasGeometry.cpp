// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "CanvasGeometry.h"

#include <cmath>
#include <numbers>

namespace CanvasGeometry {

QRect ToQRect(const CanvasRect& r)
{
    // The exclusive right and bottom edges turn into a width and height: {2,3,10,7} gives
    // QRect(2,3,8,4).
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

CanvasRect FromQRect(const QRect& r)
{
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

QRectF EllipseBox(const CanvasRect& r)
{
    // One pixel less in each direction keeps the outline on pixels left..right-1: {0,0,10,6} gives
    // QRectF(0,0,9,5).
    return QRectF(r.left, r.top, r.right - r.left - 1, r.bottom - r.top - 1);
}

double ArcParameter(const CanvasRect& box, CanvasPoint radial)
{
    const QRectF e = EllipseBox(box);
    const double rx = e.width() / 2.0;
    const double ry = e.height() / 2.0;
    const double dx = radial.x - e.center().x();
    const double dy = radial.y - e.center().y();
    // A flat ellipse, or a radial point at the centre, gives angle 0.
    if (rx <= 0.0 || ry <= 0.0 || (dx == 0.0 && dy == 0.0))
        return 0.0;
    // dy is negated because y grows downwards, and dividing by the radii gives the ellipse
    // parameter. Example: box {0,0,21,11} has centre (10,5) and radii 10 and 5. For radial (20,0),
    // atan2(1,1) gives 45.
    double deg = std::atan2(-dy / ry, dx / rx) * 180.0 / std::numbers::pi;
    if (deg < 0.0)
        deg += 360.0;
    return deg;
}

CanvasPoint ArcPoint(const CanvasRect& box, CanvasPoint radial)
{
    const QRectF e = EllipseBox(box);
    const double t = ArcParameter(box, radial) * std::numbers::pi / 180.0;
    return {static_cast<int>(std::lround(e.center().x() + e.width() / 2.0 * std::cos(t))),
            static_cast<int>(std::lround(e.center().y() - e.height() / 2.0 * std::sin(t)))};
}

double ArcSweep(const CanvasRect& box, CanvasPoint start, CanvasPoint end)
{
    double sweep = ArcParameter(box, end) - ArcParameter(box, start);
    // Equal parameters give a full 360. A start of 300 and an end of 30 give -270, which becomes
    // 90.
    if (sweep <= 1e-9)
        sweep += 360.0;
    return sweep;
}

bool HatchBit(HatchStyle hatch, int x, int y)
{
    // With two's complement, x & 7 stays in 0..7 for negative coordinates too (-1 gives 7), so the
    // patterns continue across the origin.
    const int px = x & 7;
    const int py = y & 7;
    const bool horizontal = py == 0;
    const bool vertical = px == 0;
    const bool fdiagonal = px == py;
    const bool bdiagonal = px + py == 7;
    switch (hatch) {
    case HatchStyle::Horizontal: return horizontal;
    case HatchStyle::Vertical: return vertical;
    case HatchStyle::FDiagonal: return fdiagonal;
    case HatchStyle::BDiagonal: return bdiagonal;
    case HatchStyle::Cross: return horizontal || vertical;
    case HatchStyle::DiagCross: return fdiagonal || bdiagonal;
    }
    return false;
}

CanvasPoint TextCellOffset(unsigned textAlign, int width, int ascent, int height)
{
    CanvasPoint off;
    // Centre (6) contains Right's bit (2), so the whole masked value picks the case. Centre with
    // width 41 gives -20, since the division truncates.
    switch (textAlign & TextAlign::HorizontalMask) {
    case TextAlign::Right: off.x = -width; break;
    case TextAlign::Centre: off.x = -(width / 2); break;
    default: off.x = 0; break;
    }
    switch (textAlign & TextAlign::VerticalMask) {
    // Baseline alignment raises the cell by the ascent, so the reference point sits on the
    // baseline.
    case TextAlign::Baseline: off.y = -ascent; break;
    case TextAlign::Bottom: off.y = -height; break;
    default: off.y = 0; break;
    }
    return off;
}

} // namespace CanvasGeometry
