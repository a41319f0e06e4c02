// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlacementUnits.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace PlacementUnits {
namespace {

int ClampToInt(double v)
{
    constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    // The value is clamped before the cast, because converting a double outside int's range is
    // undefined behaviour.
    return static_cast<int>(std::clamp(v, lo, hi));
}

int Relative(int v, int extent)
{
    // max(extent, 1) prevents division by zero, and ceil rounds up: v 1 of W 3 gives 3333.3, which
    // becomes 3334.
    return ClampToInt(std::ceil(static_cast<double>(v) * 10000.0 / std::max(extent, 1)));
}

int Pixels(int v, int extent)
{
    const double kUnit = static_cast<double>(0.0001f);
    const int p = ClampToInt(std::ceil(static_cast<double>(v) * extent * kUnit));
    // An odd result moves one step toward zero: v 5000 of W 1001 gives ceil(about 500.5) = 501,
    // stored as 500, and -3 becomes -2.
    return p % 2 == 0 ? p : (p > 0 ? p - 1 : p + 1);
}

} // namespace

WindowPlacement ToRelative(const WindowPlacement& wp, int nWidth, int nHeight)
{
    WindowPlacement out = wp;
    out.left = Relative(wp.left, nWidth);
    out.top = Relative(wp.top, nHeight);
    out.right = Relative(wp.right, nWidth);
    out.bottom = Relative(wp.bottom, nHeight);
    return out;
}

WindowPlacement ToPixels(const WindowPlacement& wp, int nWidth, int nHeight)
{
    WindowPlacement out = wp;
    out.left = Pixels(wp.left, nWidth);
    out.top = Pixels(wp.top, nHeight);
    out.right = Pixels(wp.right, nWidth);
    out.bottom = Pixels(wp.bottom, nHeight);
    return out;
}

} // namespace PlacementUnits
