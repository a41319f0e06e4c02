// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The two colour tables of the sonogram, 1280 entries each: "Farbig1" runs
// black, blue, cyan, green, yellow, red; "Farbig2" white, cyan, blue, green,
// yellow, red.  Index 0 is silence (and the background), 1279 the loudest.
#pragma once

#include "Colour.h"

#include <array>

namespace SonoPalette {

inline constexpr int kSize = 1280;
using Table = std::array<ColourRef, kSize>;

// The table of "Farbig1" (bFarbig1) or "Farbig2".
const Table& Get(bool bFarbig1);

} // namespace SonoPalette
