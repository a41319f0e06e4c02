// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "SplineDrawing.h"

#include "Canvas.h"
#include "SplineCurves.h"

// The points are copied one by one between the canvas and spline point types, which have the same
// x and y fields.
std::vector<SplinePoint> ToSplinePoints(std::span<const CanvasPoint> points)
{
    std::vector<SplinePoint> out;
    out.reserve(points.size());
    for (const CanvasPoint& p : points)
        out.push_back({p.x, p.y});
    return out;
}

std::vector<CanvasPoint> ToCanvasPoints(std::span<const SplinePoint> points)
{
    std::vector<CanvasPoint> out;
    out.reserve(points.size());
    for (const SplinePoint& p : points)
        out.push_back({p.x, p.y});
    return out;
}

void DrawCubicSpline(Canvas& dc, std::span<const CanvasPoint> points)
{
    const std::vector<SplinePoint> curve = CubicSplinePoints(ToSplinePoints(points));
    dc.Polyline(ToCanvasPoints(curve));
}

// Fewer than two curve points draw nothing. Otherwise the curve is drawn with a 1-pixel solid pen
// in the given colour, and the caller's pen is restored afterwards.
void DrawBetaSpline(Canvas& dc, std::span<const CanvasPoint> points, ColourRef colour)
{
    const std::vector<SplinePoint> curve = CBetaSpline().Points(ToSplinePoints(points));
    if (curve.size() < 2)
        return;
    const Pen old = dc.SelectPen(Pen::Solid(1, colour));
    dc.Polyline(ToCanvasPoints(curve));
    dc.SelectPen(old);
}

void DrawBezier(Canvas& dc, std::span<const CanvasPoint> points)
{
    // At least a start point and one group of three points are needed. MoveTo sets the start,
    // which PolyBezierTo continues from.
    if (points.size() < 4)
        return;
    dc.MoveTo(points.front());
    dc.PolyBezierTo(points.subspan(1));
}
