// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Geometry and colour scale of the sonogram: frequency to bitmap row and to
// window row on a linear or logarithmic axis between fmin and fmax, the
// frequency under a window row, and spectrum magnitudes to palette indexes on
// a linear or logarithmic colour scale with the zoom divisor Z.
#pragma once

struct CSonoSettings;

class CSonoMapping {
public:
    // nBits: bits per sample (level reference 2^bits); nZoom: colour divisor Z >= 1.
    CSonoMapping(const CSonoSettings& settings, int nBits, int nZoom);

    double LowerFrequency() const { return m_dFmin; }
    double UpperFrequency() const { return m_dFmax; }
    bool FreqLinear() const { return m_bFreqLinear; }

    // r(f): 0 at fmin, 1 at fmax (beyond them outside 0 .. 1).
    double Ratio(double dHz) const;
    // Bitmap row trunc((1 - r(f)) nHeight); negative above fmax.
    int BitmapRow(double dHz, int nHeight) const;
    // Window row trunc(H - r(f) H) of the keyboard and the scale.
    int WindowRow(double dHz, int nHeight) const;
    // Frequency (Hz) under window row y of a window nHeight rows high.
    double FrequencyAt(int y, int nHeight) const;

    // Colour-scale value u of a magnitude a (raw sample units): 0 .. 1, 1 at and
    // above the reference; silence (a <= 1 on the logarithmic scale) gives 0.
    double Value(double dMagnitude) const;
    // Palette index of a value v in 0 .. 1: trunc(v 1279) linear, trunc(v^3 1279) logarithmic.
    int Index(double dValue) const;

private:
    double G(double dHz) const;

    bool m_bFreqLinear;
    bool m_bAmpLinear;
    double m_dFmin;   // Hz
    double m_dFmax;   // Hz
    double m_dGmin;   // g(fmin), below 1
    double m_dRef;    // 2^bits / Z, or its logarithm
};
