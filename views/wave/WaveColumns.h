// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing a long stretch of sound per pixel column: each column is filled
// from the highest to the lowest of its samples and the last sample of the
// column before (where the line through every sample enters it), so no peak
// between drawn points is lost and the cost follows the width of the
// picture, not the length of the stretch.
#pragma once

#include "Canvas.h"

#include <algorithm>
#include <cstdint>

// The polyline through the samples themselves is kept up to this many
// points (it is exact and quick enough there); longer ones are drawn per column.
inline constexpr int64_t kMaxSamplePolylinePoints = 80000;

// Fills column x from row yA to row yB (either order, both included).  One
// pixel wide rectangles hit exactly the rows asked for, which a polyline of
// vertical strokes does not promise at its joins.
inline void FillWaveColumn(Canvas& dc, const Brush& brush, int x, int yA, int yB)
{
    dc.FillRect({x, std::min(yA, yB), x + 1, std::max(yA, yB) + 1}, brush);
}
