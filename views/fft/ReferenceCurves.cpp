// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReferenceCurves.h"

#include <array>
#include <utility>

int CReferenceCurves::Add(CReferenceCurve curve)
{
    // The colour comes from the number of curves ever added, not from the current count, so a
    // curve added after a removal does not take a colour that is still on screen. The seventh
    // curve added cycles back to blue.
    curve.m_clr = ColourOf(m_nAdded++);
    m_aCurves.push_back(std::move(curve));
    return Count() - 1;
}

void CReferenceCurves::Remove(int nIndex)
{
    if (nIndex < 0 || nIndex >= Count())
        return;
    m_aCurves.erase(m_aCurves.begin() + nIndex);
    // Keeps the difference index on the same curve. Removing the chosen curve clears the index.
    // Removing a curve before it shifts the index down: with difference 3, removing index 1 leaves
    // 2.
    if (m_nDifference == nIndex)
        m_nDifference = -1;
    else if (m_nDifference > nIndex)
        --m_nDifference;
}

void CReferenceCurves::SetVisible(int nIndex, bool bVisible)
{
    if (nIndex >= 0 && nIndex < Count())
        m_aCurves[static_cast<size_t>(nIndex)].m_bVisible = bVisible;
}

const CReferenceCurve* CReferenceCurves::DifferenceCurve() const
{
    return m_nDifference >= 0 && m_nDifference < Count() ? &m_aCurves[static_cast<size_t>(m_nDifference)] : nullptr;
}

ColourRef CReferenceCurves::ColourOf(int nNth)
{
    static constexpr std::array<ColourRef, 6> kColours{
        MakeColour(0, 170, 255),   // blue
        MakeColour(0, 200, 90),    // green
        MakeColour(230, 0, 230),   // magenta
        MakeColour(255, 140, 0),   // orange
        MakeColour(140, 110, 255), // violet
        MakeColour(0, 190, 190),   // teal
    };
    // The double modulo keeps a negative nNth inside 0..5: -1 gives (-1 + 6) % 6 = 5, which is
    // teal.
    return kColours[static_cast<size_t>((nNth % 6 + 6) % 6)];
}
