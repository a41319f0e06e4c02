// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One spectrum kept for comparison ("Als Vergleich festhalten" or a loaded table): its name, its
// frequencies and levels as "Daten kopieren" gives them, the colour it is drawn in and whether it
// is shown.  Levels are in dB against full scale, so a curve of one sound sits at the same level
// over a sound of another sample width.
#pragma once

#include "CanvasTypes.h"

#include <QString>

#include <vector>

class CTonaroDoc;

struct CReferenceCurve {
    QString m_strName;              // sound and selection, or the file it was loaded from
    std::vector<double> m_adHz;     // ascending frequencies, Hz
    std::vector<double> m_adDb;     // level at each frequency, dB re full scale
    ColourRef m_clr = kWhite;
    bool m_bVisible = true;

    // Level at dHz: the entry's own level at one of its frequencies (to 10 digits, as tables keep
    // them), else linear between the two neighbouring entries; NaN outside the curve's frequencies.
    double LevelAt(double dHz) const;

    // The document's spectrum as the FFT window shows it, named after the sound and the selection
    // (or "Live" and the time of day while listening).
    static CReferenceCurve FromDocument(const CTonaroDoc& doc);
    // "geige.wav 0:01,500–0:03,000" and " gemittelt" for an averaged spectrum.
    static QString NameOf(const CTonaroDoc& doc);
};
