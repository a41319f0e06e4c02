// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtCanvas.h"

#include "CanvasGeometry.h"
#include "FontFactory.h"
#include "QtTextPainting.h"
#include "TextLayout.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

#include <algorithm>
#include <cmath>

using CanvasGeometry::ToQRect;

namespace {

// Dash patterns of styled 1-pixel pens, in pixels (on, off, ...).
QList<qreal> DashPattern(PenStyle style)
{
    // The lengths are used only for pens one pixel wide; a style without an entry gets an empty
    // list.
    switch (style) {
    case PenStyle::Dash: return {18, 6};
    case PenStyle::Dot: return {3, 3};
    case PenStyle::DashDot: return {9, 6, 3, 6};
    case PenStyle::DashDotDot: return {9, 3, 3, 3, 3, 3};
    default: return {};
    }
}

bool IsStyled(const Pen& pen)
{
    // A wider pen with a dash style is drawn solid, because the wide branch of ToQPen sets no
    // pattern.
    return pen.m_nWidth <= 1 && pen.m_eStyle != PenStyle::Solid && pen.m_eStyle != PenStyle::Null;
}

// QPen of a pen; gapColour != nullptr gives the solid pen that paints the gaps of a styled pen.
// bFine: the image has more than one pixel per drawing unit, and a one-pixel
// pen is one unit wide (a cosmetic pen would be one device pixel, too thin).
QPen ToQPen(const Pen& pen, bool bFine, const ColourRef* gapColour = nullptr)
{
    if (pen.IsNull())
        return QPen(Qt::NoPen);
    // With gapColour the pen takes that colour and, below, gets no dash pattern, so it paints the
    // whole line under the dashes.
    QPen q(ToQColor(gapColour ? *gapColour : pen.m_clrColour));
    if (pen.m_nWidth <= 1) {
        q.setWidth(1);
        // On a plain image a cosmetic pen is exactly one device pixel; on a fine image width 1 is
        // one unit, that is ratio device pixels.
        q.setCosmetic(!bFine);
        // Flat caps stop the line at its end points instead of letting it stick out past them.
        q.setCapStyle(Qt::FlatCap);
        q.setJoinStyle(Qt::MiterJoin);
        if (IsStyled(pen) && !gapColour)
            q.setDashPattern(DashPattern(pen.m_eStyle));
    } else {
        q.setWidth(pen.m_nWidth);
        // Wide pens get round caps and joins, so joined segments meet without notches.
        q.setCapStyle(Qt::RoundCap);
        q.setJoinStyle(Qt::RoundJoin);
    }
    return q;
}

// QBrush of a brush; hatch spaces take bk in opaque mode and stay transparent otherwise.
QBrush ToQBrush(const Brush& brush, BkMode mode, ColourRef bk)
{
    switch (brush.m_eStyle) {
    case BrushStyle::Null: return QBrush(Qt::NoBrush);
    case BrushStyle::Solid: return QBrush(ToQColor(brush.m_clrColour));
    case BrushStyle::Hatched: break;
    }
    // The hatch is an 8 x 8 tile that QBrush repeats; a pixel takes the foreground wherever
    // HatchBit is set for that position.
    QImage tile(8, 8, QImage::Format_ARGB32);
    const QRgb fg = ToArgb(brush.m_clrColour);
    // Transparent gaps (alpha 0) let the pixels under the fill show through in transparent mode.
    const QRgb bg = mode == BkMode::Opaque ? ToArgb(bk) : qRgba(0, 0, 0, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            tile.setPixel(x, y, CanvasGeometry::HatchBit(brush.m_eHatch, x, y) ? fg : bg);
    return QBrush(tile);
}

QPoint ToQPoint(CanvasPoint p)
{
    return {p.x, p.y};
}

QPolygon ToQPolygon(std::span<const CanvasPoint> points)
{
    QPolygon poly;
    poly.reserve(static_cast<qsizetype>(points.size()));
    for (const CanvasPoint& p : points)
        poly << ToQPoint(p);
    return poly;
}

QRect Grow(const QRect& r, int by)
{
    return r.adjusted(-by, -by, by, by);
}

// The pixels of the image that a rectangle in drawing units covers.
QRect ToDevice(const QRect& r, qreal ratio)
{
    // Otherwise each edge is scaled and toAlignedRect rounds outward: at ratio 1.5, QRect(1, 1, 3,
    // 3) spans 1.5 .. 6.0 and covers device pixels 1 .. 5.
    if (ratio == 1.0 || r.isEmpty())
        return r;
    const QRectF d(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio);
    return d.toAlignedRect();
}

} // namespace

QtCanvas::QtCanvas(QImage& image) : m_image(image)
{
    // The scan-line loops read each pixel as one QRgb, so the image must be 32-bit; assigning
    // through the reference converts the caller's image itself.
    const QImage::Format f = m_image.format();
    if (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 && f != QImage::Format_ARGB32_Premultiplied)
        m_image = m_image.convertToFormat(QImage::Format_RGB32);
    // A ratio of zero or less is taken as 1, so Size never divides by it.
    m_dRatio = m_image.devicePixelRatio() > 0 ? m_image.devicePixelRatio() : 1.0;
}

QtCanvas::~QtCanvas()
{
    EndPainter();
}

CanvasSize QtCanvas::Size() const
{
    // Size is in drawing units: an image 1600 pixels wide at ratio 2 reports 800.
    return {qRound(m_image.width() / m_dRatio), qRound(m_image.height() / m_dRatio)};
}

void QtCanvas::Flush()
{
    EndPainter();
}

QPainter& QtCanvas::Painter()
{
    // The painter is kept between primitives; the pixel-level steps end it first, so QPainter and
    // direct scan-line writes never overlap.
    if (!m_pPainter) {
        // Only reached with a non-empty image: every primitive checks first.
        m_pPainter = std::make_unique<QPainter>(&m_image);
        m_pPainter->setRenderHint(QPainter::Antialiasing, false);
    }
    // Reapplied on every call because the clip in State may have changed since the painter was
    // made.
    ApplyClip(*m_pPainter);
    return *m_pPainter;
}

void QtCanvas::EndPainter()
{
    if (m_pPainter) {
        // end() finishes painting into m_image; it must come before the image is read, shown or
        // written to directly.
        m_pPainter->end();
        m_pPainter.reset();
    }
}

void QtCanvas::ApplyClip(QPainter& p) const
{
    if (State().m_bClip)
        p.setClipRect(ToQRect(State().m_rcClip));
    else
        p.setClipping(false);
}

QRect QtCanvas::ClipBounds() const
{
    const CanvasSize size = Size();
    // The clip in drawing units: the whole canvas, narrowed by the clip rectangle when clipping is
    // on; empty when the two do not meet.
    QRect r(0, 0, size.cx, size.cy);
    if (State().m_bClip)
        r &= ToQRect(State().m_rcClip);
    return r;
}

QPolygonF QtCanvas::LinePath(std::span<const CanvasPoint> points) const
{
    QPolygonF path;
    path.reserve(static_cast<qsizetype>(points.size()));
    for (const CanvasPoint& pt : points)
        path << QPointF(pt.x, pt.y);
    // On a fine image a one-unit line runs from the middle of its first pixel to
    // the middle of the pixel after its last one (which a line leaves out); both
    // ends move back half a pixel step, so it covers the same unit pixels.
    if (m_dRatio > 1.0 && State().m_pen.m_nWidth <= 1 && path.size() >= 2) {
        // The step is half a unit along the longer axis: from (0, 0) to (10, 4) it is (0.5, 0.2),
        // so the start moves to (-0.5, -0.2).
        const auto halfStep = [](QPointF from, QPointF to) {
            const QPointF d = to - from;
            const qreal major = std::max(std::abs(d.x()), std::abs(d.y()));
            // A zero-length first or last piece gets no shift, which avoids a division by zero.
            return major > 0 ? d / (2 * major) : QPointF();
        };
        const qsizetype n = path.size();
        const QPointF first = halfStep(path[0], path[1]);
        const QPointF last = halfStep(path[n - 2], path[n - 1]);
        path[0] -= first;
        path[n - 1] -= last;
    }
    return path;
}

QRect QtCanvas::PointBounds(std::span<const CanvasPoint> points) const
{
    if (points.empty())
        return {};
    int l = points.front().x, r = l, t = points.front().y, b = t;
    for (const CanvasPoint& p : points) {
        l = std::min(l, p.x);
        r = std::max(r, p.x);
        t = std::min(t, p.y);
        b = std::max(b, p.y);
    }
    // The box is widened by the pen width plus 2 so that wide strokes and the half-unit shifts
    // stay inside it.
    return Grow(QRect(QPoint(l, t), QPoint(r, b)), State().m_pen.m_nWidth + 2);
}

void QtCanvas::PaintShape(QPainter& p, const ShapeStep& fill, const ShapeStep& outline) const
{
    const CanvasState& s = State();
    // The fill is drawn first and without a pen, so the outline drawn after it lies on top.
    if (fill && !s.m_brush.IsNull()) {
        p.setPen(Qt::NoPen);
        p.setBrush(ToQBrush(s.m_brush, s.m_eBkMode, s.m_clrBk));
        fill(p);
    }
    if (outline && !s.m_pen.IsNull()) {
        p.setBrush(Qt::NoBrush);
        const bool bFine = m_dRatio > 1.0;
        // A one-unit pen of a fine image runs through the middle of the unit
        // pixels it covers, as the one-pixel pen of a plain image does.
        if (bFine && s.m_pen.m_nWidth <= 1)
            p.translate(0.5, 0.5);
        // In opaque mode a styled pen is drawn twice: solid in the background colour, then dashed
        // in its own colour, so the gaps show the background.
        if (IsStyled(s.m_pen) && s.m_eBkMode == BkMode::Opaque) {
            p.setPen(ToQPen(s.m_pen, bFine, &s.m_clrBk));
            outline(p);
        }
        p.setPen(ToQPen(s.m_pen, bFine));
        outline(p);
    }
}

void QtCanvas::DrawShape(const QRect& bounds, const ShapeStep& fill, const ShapeStep& outline)
{
    if (m_image.isNull())
        return;
    const RasterMode mode = State().m_eRasterMode;
    // Copy mode paints through the shared painter; save and restore keep the pen, brush and
    // half-unit translation from reaching later calls.
    if (mode == RasterMode::Copy) {
        QPainter& p = Painter();
        p.save();
        PaintShape(p, fill, outline);
        p.restore();
        return;
    }
    // Draw the shape into a transparent mask, then combine each covered pixel.
    const QRect area = Grow(bounds, 2) & ClipBounds();
    // No part of the shape lies inside the clip, so no mask is built.
    if (area.isEmpty())
        return;
    // The painter must end before the loop below writes into m_image's scan lines.
    EndPainter();
    // Same size and ratio as m_image, so the shape lands on the same device pixels it would cover
    // there.
    QImage mask(m_image.size(), QImage::Format_ARGB32);
    mask.setDevicePixelRatio(m_dRatio);
    mask.fill(0);
    {
        QPainter mp(&mask);
        mp.setRenderHint(QPainter::Antialiasing, false);
        ApplyClip(mp);
        PaintShape(mp, fill, outline);
    }
    const QRect pixels = ToDevice(area, m_dRatio) & m_image.rect();
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        auto* dst = reinterpret_cast<QRgb*>(m_image.scanLine(y));
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            // Antialiasing is off, so painted mask pixels are opaque and untouched ones keep the
            // alpha 0 of the fill; the test at 128 keeps only the painted ones.
            if (qAlpha(src[x]) < 128)
                continue;
            // Invert flips the RGB bits and keeps alpha; other modes XOR in the colour painted
            // into the mask, so drawing the same shape twice restores the pixels.
            if (mode == RasterMode::Invert)
                dst[x] ^= 0x00FFFFFFu;
            else
                dst[x] ^= (src[x] & 0x00FFFFFFu);
        }
    }
}

void QtCanvas::DoMoveTo(CanvasPoint)
{
}

void QtCanvas::DoLineTo(CanvasPoint from, CanvasPoint to)
{
    if (from == to)
        return;
    const CanvasPoint pts[] = {from, to};
    const QPolygonF line = LinePath(pts);
    DrawShape(PointBounds(pts), nullptr, [&](QPainter& p) { p.drawLine(line[0], line[1]); });
}

void QtCanvas::DoPolyline(std::span<const CanvasPoint> points)
{
    const QPolygonF poly = LinePath(points);
    DrawShape(PointBounds(points), nullptr, [&](QPainter& p) { p.drawPolyline(poly); });
}

void QtCanvas::DoPolyBezierTo(CanvasPoint from, std::span<const CanvasPoint> points)
{
    QPainterPath path(QPointF(from.x, from.y));
    // Points are taken in groups of two controls and an end; a last group with fewer than three
    // points is dropped.
    for (std::size_t i = 0; i + 2 < points.size(); i += 3)
        path.cubicTo(ToQPoint(points[i]), ToQPoint(points[i + 1]), ToQPoint(points[i + 2]));
    // from is added because the curve starts there but is not in points.
    QRect bounds = PointBounds(points) | PointBounds(std::span<const CanvasPoint>(&from, 1));
    DrawShape(bounds, nullptr, [&](QPainter& p) { p.drawPath(path); });
}

void QtCanvas::DoPolygon(std::span<const CanvasPoint> points)
{
    // Odd-even filling leaves holes where the polygon crosses itself; one call serves fill and
    // outline because PaintShape sets no pen for the fill and no brush for the outline.
    const QPolygon poly = ToQPolygon(points);
    DrawShape(
        PointBounds(points), [&](QPainter& p) { p.drawPolygon(poly, Qt::OddEvenFill); },
        [&](QPainter& p) { p.drawPolygon(poly, Qt::OddEvenFill); });
}

void QtCanvas::DoRectangle(const CanvasRect& rect)
{
    // Pixels l .. r-1 carry the outline; without a pen the fill stops at r-2,
    // which is what drawing this rectangle without a pen gives.
    const QRect r(rect.left, rect.top, rect.Width() - 1, rect.Height() - 1);
    // A rectangle of width or height 0 gives r a size of -1 and draws nothing.
    if (r.width() < 0 || r.height() < 0)
        return;
    const ShapeStep draw = [&](QPainter& p) { p.drawRect(r); };
    DrawShape(Grow(ToQRect(rect), State().m_pen.m_nWidth), draw, draw);
}

void QtCanvas::DoFillRect(const CanvasRect& rect, const Brush& brush)
{
    if (m_image.isNull())
        return;
    QPainter& p = Painter();
    p.fillRect(ToQRect(rect), ToQBrush(brush, State().m_eBkMode, State().m_clrBk));
}

void QtCanvas::DoEllipse(const CanvasRect& rect)
{
    const QRectF box = CanvasGeometry::EllipseBox(rect);
    if (box.width() < 0 || box.height() < 0)
        return;
    const ShapeStep draw = [&](QPainter& p) { p.drawEllipse(box); };
    DrawShape(Grow(ToQRect(rect), State().m_pen.m_nWidth), draw, draw);
}

void QtCanvas::DoArcTo(CanvasPoint from, const CanvasRect& box, CanvasPoint start, CanvasPoint end)
{
    QPainterPath path(QPointF(from.x, from.y));
    const QRectF e = CanvasGeometry::EllipseBox(box);
    if (e.width() <= 0 || e.height() <= 0) {
        path.lineTo(ToQPoint(CanvasGeometry::ArcPoint(box, end)));
    } else {
        path.arcTo(e, CanvasGeometry::ArcParameter(box, start), CanvasGeometry::ArcSweep(box, start, end));
    }
    // Both box corners cover the whole ellipse; from is added because it can lie outside the box.
    const CanvasPoint corners[] = {from, {box.left, box.top}, {box.right, box.bottom}};
    DrawShape(PointBounds(corners), nullptr, [&](QPainter& p) { p.drawPath(path); });
}

void QtCanvas::DoTextOut(CanvasPoint at, const QString& text)
{
    if (!m_image.isNull())
        QtTextPainting::TextOut(Painter(), State(), at, text);
}

void QtCanvas::DoDrawText(const QString& text, const CanvasRect& rect, unsigned format)
{
    if (!m_image.isNull())
        QtTextPainting::DrawText(Painter(), State(), text, rect, format);
}

void QtCanvas::DoStretchBlt(const CanvasRect& dest, const QImage& image, const CanvasRect& src)
{
    if (m_image.isNull())
        return;
    QPainter& p = Painter();
    p.save();
    // Without smooth scaling, stretched images keep hard pixel edges.
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Converting to RGB32 drops the alpha, so the image covers the canvas pixels instead of
    // blending with them.
    if (image.hasAlphaChannel())
        p.drawImage(ToQRect(dest), image.convertToFormat(QImage::Format_RGB32), ToQRect(src));
    else
        p.drawImage(ToQRect(dest), image, ToQRect(src));
    p.restore();
}

void QtCanvas::DoSetPixel(CanvasPoint at, ColourRef colour)
{
    // A point outside the clip or the canvas is dropped before a painter is made.
    if (!ClipBounds().contains(at.x, at.y))
        return;
    QPainter& p = Painter();
    // The 1 x 1 rectangle is in drawing units, so on a fine image it fills ratio x ratio device
    // pixels.
    p.fillRect(QRect(at.x, at.y, 1, 1), ToQColor(colour));
}

void QtCanvas::DoInvertRect(const CanvasRect& rect)
{
    const QRect area = ToDevice(ToQRect(rect) & ClipBounds(), m_dRatio) & m_image.rect();
    if (area.isEmpty())
        return;
    // The painter ends before the loop writes into m_image directly.
    EndPainter();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* dst = reinterpret_cast<QRgb*>(m_image.scanLine(y));
        for (int x = area.left(); x <= area.right(); ++x)
            dst[x] ^= 0x00FFFFFFu;
    }
}
