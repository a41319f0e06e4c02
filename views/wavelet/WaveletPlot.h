// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The wavelet window's picture: the document's wavelet result as a grid of
// coloured cells (frequency rows, time columns) with a frequency axis on the
// left and a time axis below, drawn into any Canvas; and the result as text.
#pragma once

#include "CanvasTypes.h"

#include <QImage>
#include <QString>

#include <vector>

class Canvas;
struct CWaveletData;

// What the result on show was computed with: the frequencies of its rows and its time span.
struct WaveletShown {
    float m_fScaleLow = 0.0f;    // A, seconds
    float m_fScaleHigh = 0.0f;   // B, seconds
    int m_nFreqn = 0;            // F
    bool m_bComplex = false;     // rows run from the lowest frequency up (else from the highest down)
    float m_fDuration = 0.0f;    // seconds from the first to past the last time point
    int m_nSeriesRate = 0;       // > 0: a text series stored at this rate (Hz), whose axes and data
                                 // count cycles per sample and samples instead of hertz and seconds

    static WaveletShown Of(const CWaveletData& data);
    // Frequency in Hz of result row k (0 .. F-1).
    double RowFrequency(int k) const;
    // Row position (fractional, row k's centre at k + 0.5) of a frequency in Hz.
    double RowOf(double fHz) const;
};

class CWaveletPlot {
public:
    static constexpr int kPaletteSize = 1792;
    // Seven ramps of 256: black, red, yellow, green, cyan, blue, magenta, white.
    static const std::vector<ColourRef>& Palette();
    // Palette entry of a result value 0 .. 255.
    static int PaletteIndex(float fValue);

    // Where the grid lies in a picture of the given size (the rest holds the axes).
    static CanvasRect GridRect(CanvasSize size);
    // The cells of a result (F, T, values) at the size of the grid: row 0 at the
    // bottom, time from left to right; null when the result holds no values.
    static QImage GridImage(const std::vector<float>& result, CanvasSize gridSize);

    // Background, grid and axes; only the background when the result holds no values.
    static void Draw(Canvas& dc, const std::vector<float>& result, const WaveletShown& shown);

    // Header "Frequenz[Hz]\Zeit[ms]" and the time points, then one line per
    // frequency from the highest down; decimal comma, lines end with "\r\n".
    // A series: "Frequenz[1/Wert]\Zeit[Wert]", cycles per sample and sample numbers.
    static QString DataText(const std::vector<float>& result, const WaveletShown& shown);
};
