// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Canvas.h"

#include "CanvasGeometry.h"
#include "FontFactory.h"
#include "TextLayout.h"

Pen Canvas::SelectPen(const Pen& pen)
{
    // std::exchange stores the new pen and hands back the old one, so passing the returned value
    // back puts the previous pen in place again. Back-ends see the change only when the next
    // primitive reads State().
    return std::exchange(m_state.m_pen, pen);
}

Brush Canvas::SelectBrush(const Brush& brush)
{
    return std::exchange(m_state.m_brush, brush);
}

FontDesc Canvas::SelectFont(const FontDesc& font)
{
    return std::exchange(m_state.m_font, font);
}

ColourRef Canvas::SetTextColour(ColourRef colour)
{
    return std::exchange(m_state.m_clrText, colour);
}

ColourRef Canvas::SetBkColour(ColourRef colour)
{
    return std::exchange(m_state.m_clrBk, colour);
}

BkMode Canvas::SetBkMode(BkMode mode)
{
    return std::exchange(m_state.m_eBkMode, mode);
}

RasterMode Canvas::SetRasterMode(RasterMode mode)
{
    return std::exchange(m_state.m_eRasterMode, mode);
}

unsigned Canvas::SetTextAlign(unsigned align)
{
    return std::exchange(m_state.m_nTextAlign, align);
}

void Canvas::SetClipRect(const CanvasRect& rect)
{
    m_state.m_bClip = true;
    // The rectangle replaces any earlier clip rather than intersecting it. It is normalised first,
    // so swapped corners still clip: {10,10,0,0} becomes {0,0,10,10}.
    m_state.m_rcClip = rect.Normalised();
}

void Canvas::ResetClip()
{
    m_state.m_bClip = false;
    // The rectangle is zeroed as well, so two unclipped states compare equal under CanvasState's
    // defaulted operator==.
    m_state.m_rcClip = {};
}

void Canvas::Save()
{
    // The whole state is copied, including the clip and the current position. Each Save needs its
    // own Restore.
    m_aSaved.push_back(m_state);
}

void Canvas::Restore()
{
    // An unmatched Restore leaves the state unchanged instead of popping an empty vector.
    if (m_aSaved.empty())
        return;
    m_state = m_aSaved.back();
    m_aSaved.pop_back();
}

void Canvas::MoveTo(int x, int y)
{
    DoMoveTo({x, y});
    m_state.m_ptCurrent = {x, y};
}

void Canvas::LineTo(int x, int y)
{
    // The old current position is passed as the start before it is overwritten.
    DoLineTo(m_state.m_ptCurrent, {x, y});
    m_state.m_ptCurrent = {x, y};
}

void Canvas::Polyline(std::span<const CanvasPoint> points)
{
    // A list of fewer than two points draws nothing and leaves the current position alone.
    if (points.size() >= 2)
        DoPolyline(points);
}

bool Canvas::PolyBezierTo(std::span<const CanvasPoint> points)
{
    // The count is rounded down to a multiple of three. For 7 points, whole is 6, which gives two
    // segments. For 2 points, whole is 0, so the call returns false and the current position does
    // not move.
    const std::size_t whole = points.size() - points.size() % 3;
    if (whole == 0)
        return false;
    DoPolyBezierTo(m_state.m_ptCurrent, points.first(whole));
    // The end point of the last whole segment becomes current; in the 7-point example that is
    // points[5].
    m_state.m_ptCurrent = points[whole - 1];
    return true;
}

void Canvas::Polygon(std::span<const CanvasPoint> points)
{
    if (points.size() >= 2)
        DoPolygon(points);
}

void Canvas::Rectangle(const CanvasRect& rect)
{
    DoRectangle(rect.Normalised());
}

void Canvas::FillRect(const CanvasRect& rect, const Brush& brush)
{
    // The rectangle is not normalised here, so one with right < left counts as empty and draws
    // nothing, unlike Rectangle.
    if (!rect.IsEmpty() && !brush.IsNull())
        DoFillRect(rect, brush);
}

void Canvas::Ellipse(const CanvasRect& rect)
{
    DoEllipse(rect.Normalised());
}

void Canvas::ArcTo(const CanvasRect& box, CanvasPoint start, CanvasPoint end)
{
    const CanvasRect b = box.Normalised();
    DoArcTo(m_state.m_ptCurrent, b, start, end);
    // The new position is where the end ray meets the ellipse in the normalised box, not the end
    // point itself.
    m_state.m_ptCurrent = CanvasGeometry::ArcPoint(b, end);
}

void Canvas::TextOut(int x, int y, const QString& text)
{
    if (!text.isEmpty())
        DoTextOut({x, y}, text);
}

int Canvas::DrawText(const QString& text, const CanvasRect& rect, unsigned format)
{
    if (text.isEmpty())
        return 0;
    const CanvasRect r = rect.Normalised();
    DoDrawText(text, r, format);
    // The height is the number of laid-out lines times the font height: for example, 3 lines at
    // height 16 give 48.
    return static_cast<int>(TextLayout::Lay(m_state.m_font, text, r, format).size())
           * FontFactory::Metrics(m_state.m_font).m_nHeight;
}

void Canvas::StretchBlt(const CanvasRect& dest, const QImage& image)
{
    StretchBlt(dest, image, {0, 0, image.width(), image.height()});
}

void Canvas::StretchBlt(const CanvasRect& dest, const QImage& image, const CanvasRect& src)
{
    if (image.isNull() || dest.IsEmpty() || src.IsEmpty())
        return;
    // The source rectangle is clamped to the image. If clamping changes it, the source reaches
    // outside the image and nothing is drawn. For example, a left of -1 becomes 0, so the
    // rectangles differ.
    const CanvasRect inside{std::max(src.left, 0), std::max(src.top, 0),
                            std::min(src.right, image.width()), std::min(src.bottom, image.height())};
    if (inside != src)
        return;
    DoStretchBlt(dest, image, src);
}

void Canvas::SetPixel(int x, int y, ColourRef colour)
{
    DoSetPixel({x, y}, colour);
}

void Canvas::InvertRect(const CanvasRect& rect)
{
    if (!rect.IsEmpty())
        DoInvertRect(rect);
}

CanvasSize Canvas::GetTextExtent(const QString& text) const
{
    // The extent comes only from FontFactory, so it does not depend on the back-end.
    return {FontFactory::TextWidth(m_state.m_font, text), FontFactory::Metrics(m_state.m_font).m_nHeight};
}

FontMetricsInfo Canvas::GetTextMetrics() const
{
    return FontFactory::Metrics(m_state.m_font);
}
