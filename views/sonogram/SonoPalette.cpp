// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "SonoPalette.h"

namespace SonoPalette {

namespace {

// Five blocks of 256 entries; block b, step i gives the colour of entry 256 b + i.
template <class Block>
Table Build(Block block)
{
    Table t{};
    for (int b = 0; b < 5; ++b)
        for (int i = 0; i < 256; ++i)
            t[static_cast<std::size_t>(256 * b + i)] = block(b, i);
    return t;
}

ColourRef Farbig1(int b, int i)
{
    switch (b) {
    case 0: return MakeColour(0, 0, i);
    case 1: return MakeColour(0, i, 255);
    case 2: return MakeColour(0, 255, 255 - i);
    case 3: return MakeColour(i, 255, 0);
    default: return MakeColour(255, 255 - i, 0);
    }
}

ColourRef Farbig2(int b, int i)
{
    switch (b) {
    case 0: return MakeColour(255 - i, 255, 255);
    case 1: return MakeColour(0, 255 - i, 255);
    case 2: return MakeColour(0, i, 255 - i);
    case 3: return MakeColour(i, 255, 0);
    default: return MakeColour(255, 255 - i, 0);
    }
}

} // namespace

const Table& Get(bool bFarbig1)
{
    static const Table kFarbig1 = Build(Farbig1);
    static const Table kFarbig2 = Build(Farbig2);
    return bFarbig1 ? kFarbig1 : kFarbig2;
}

} // namespace SonoPalette
