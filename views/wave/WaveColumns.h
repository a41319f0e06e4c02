// Drawing a long stretch of sound per pixel column: each column becomes a
// vertical stroke from the highest to the lowest of its samples, joined into
// one polyline, so no peak between drawn points is lost and the cost follows
// the width of the picture, not the length of the stretch.
#pragma once

#include "CanvasTypes.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

// The polyline through the samples themselves is kept up to this many
// points (it is exact and quick enough there); longer ones are drawn per column.
inline constexpr int64_t kMaxSamplePolylinePoints = 80000;

// Appends the stroke of column x from yTop to yBottom, starting at the end
// nearer to where the line stands, so the joins between columns stay short.
inline void AppendWaveColumn(std::vector<CanvasPoint>& points, int x, int yTop, int yBottom)
{
    if (!points.empty() && std::abs(points.back().y - yBottom) < std::abs(points.back().y - yTop)) {
        points.push_back({x, yBottom});
        points.push_back({x, yTop});
    } else {
        points.push_back({x, yTop});
        points.push_back({x, yBottom});
    }
}
