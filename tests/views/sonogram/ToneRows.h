// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Where a tone must appear in the sonogram, worked out here from its frequency
// rather than taken from the window's own mapping, and where it does appear.
#pragma once

#include "Sonogram.h"

#include <cmath>

// Bitmap row of f on an axis from fmin to fmax hertz, H rows high: the share r
// of the axis below f (linear in f, or in ln f), row trunc((1 - r) H).
inline double ToneRowExact(double f, double fmin, double fmax, bool bLinear, int H)
{
    const double g = bLinear ? f / fmax : std::log(f) / std::log(fmax);
    const double gMin = bLinear ? fmin / fmax : std::log(fmin) / std::log(fmax);
    return (1.0 - (g - gMin) / (1.0 - gMin)) * H;
}

inline int ToneRow(double f, double fmin, double fmax, bool bLinear, int H)
{
    return static_cast<int>(std::trunc(ToneRowExact(f, fmin, fmax, bLinear, H)));
}

// The highest palette index of column x, and the first and last row holding it.
struct BrightestBand {
    int nIndex = 0;
    int nTop = -1;
    int nBottom = -1;
    double Middle() const { return 0.5 * (nTop + nBottom); }
};

inline BrightestBand BrightestOf(const CSonogram& sono, int x)
{
    BrightestBand band;
    for (int y = 0; y < sono.BitmapHeight(); ++y) {
        const int i = sono.IndexAt(x, y);
        if (i == CSonogram::kMarkerIndex || i < band.nIndex || i == 0)
            continue;
        if (i > band.nIndex) {
            band.nIndex = i;
            band.nTop = y;
        }
        band.nBottom = y;
    }
    return band;
}
