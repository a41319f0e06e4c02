// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing of the comparison spectra in the FFT plot: each shown curve as a line in its colour
// (under the live spectrum), a legend naming them, and the panel below the plot with the current
// spectrum minus the chosen curve in dB around a zero line.
#pragma once

#include "CanvasTypes.h"

#include <vector>

class Canvas;
class CFFTMapping;
class CReferenceCurves;
class CTonaroDoc;
struct CReferenceCurve;

namespace ReferencePlot {

// Height of the difference panel at the bottom of a picture nHeight high (0: too small for one).
int DifferenceHeight(int nHeight);

// One column of a curve: x and the highest level of the entries that fall on it (dB).
struct ColumnLevel {
    int x;
    double dDb;
};
// The columns of a curve given by frequencies and levels inside the plot's frequency range.
std::vector<ColumnLevel> Columns(const std::vector<double>& adHz, const std::vector<double>& adDb,
                                 const CFFTMapping& map);
// Current spectrum minus the curve, per column of the spectrum (both at their highest level in
// the column); columns the curve does not reach are left out.
std::vector<ColumnLevel> DifferenceColumns(const CTonaroDoc& doc, const CReferenceCurve& curve, const CFFTMapping& map);

// The shown curves, levels placed against dFullScale on the plot's level axis.
void DrawCurves(Canvas& dc, const CFFTMapping& map, const CReferenceCurves& curves, double dFullScale);
// Colour swatch and name of each shown curve at the top left of the plot.
void DrawLegend(Canvas& dc, const CReferenceCurves& curves, ColourRef clrText);
// The difference panel from y = nTop to nBottom: scale of ±6, 12, 24, 48 or 96 dB (the smallest
// that holds the curve), zero line, the caption naming the chosen curve, and the difference as a
// line in that curve's colour.
void DrawDifference(Canvas& dc, const CFFTMapping& map, const CTonaroDoc& doc, const CReferenceCurve& curve,
                    int nTop, int nBottom, ColourRef clrBack, ColourRef clrText);

} // namespace ReferencePlot
