// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "RampColour.h"

namespace {

// Alpha is always 0xFF. The ramp's branches keep each component within 0..255.
constexpr D3DColour Argb(int r, int g, int b)
{
    return 0xFF000000u | (static_cast<D3DColour>(r) << 16) | (static_cast<D3DColour>(g) << 8)
           | static_cast<D3DColour>(b);
}

} // namespace

// The ramp runs in bands of 256 after a first band of 128. For example, v = 500 falls in the third
// band and gives Argb(639 - 500, 255, 0) = (139, 255, 0).
D3DColour RampColour(int v)
{
    if (v < 0)
        v = 0;
    if (v < 128)
        return Argb(v + 128, 0, 0);
    if (v < 384)
        return Argb(255, v - 128, 0);
    if (v < 640)
        return Argb(639 - v, 255, 0);
    if (v < 896)
        return Argb(0, 255, v - 640);
    if (v < 1152)
        return Argb(0, 1151 - v, 255);
    if (v < 1408)
        return Argb(v - 1152, 0, 255);
    if (v < 1664)
        return Argb(255, v - 1408, 255);
    return Argb(0, 0, 0);
}
