// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The spectra the FFT window keeps for comparison: each in a colour of its own, shown or hidden,
// and the one the difference display subtracts.  They belong to the window, not to the sound, so
// they stay when another sound is opened.
#pragma once

#include "ReferenceCurve.h"

#include <vector>

class CReferenceCurves {
public:
    // Adds the curve in the next colour; returns its index.
    int Add(CReferenceCurve curve);
    void Remove(int nIndex);
    void SetVisible(int nIndex, bool bVisible);
    int Count() const { return static_cast<int>(m_aCurves.size()); }
    bool IsEmpty() const { return m_aCurves.empty(); }
    const CReferenceCurve& At(int nIndex) const { return m_aCurves[static_cast<size_t>(nIndex)]; }

    // The curve the difference display subtracts; -1 (or an index no longer there): no difference.
    void SetDifferenceIndex(int nIndex) { m_nDifference = nIndex; }
    int DifferenceIndex() const { return m_nDifference; }
    const CReferenceCurve* DifferenceCurve() const;

    // Colour of the nth curve: a cycle of colours apart from the live spectrum's red and yellow,
    // readable on black and on white.
    static ColourRef ColourOf(int nNth);

private:
    std::vector<CReferenceCurve> m_aCurves;
    int m_nDifference = -1;
    int m_nAdded = 0;   // curves added so far: the next colour
};
