// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Colours of the 3D windows: the colour ramp across an index 0 .. 1663 and the
// conversion of a colour reference into the 3D colour word 0xAARRGGBB.
#pragma once

#include "Colour.h"

#include <cstdint>

using D3DColour = std::uint32_t;   // 0xAARRGGBB

// Dark red over red, yellow, green, cyan, blue and magenta to light magenta;
// 1664 and above opaque black, below 0 as 0.
D3DColour RampColour(int v);

// 0xFF followed by the colour's red, green and blue.
constexpr D3DColour ToD3DColour(ColourRef c)
{
    return ToArgb(c);
}

// The inverse colour (255 - each component).
constexpr ColourRef InverseColour(ColourRef c)
{
    return MakeColour(255 - GetRValue(c), 255 - GetGValue(c), 255 - GetBValue(c));
}
