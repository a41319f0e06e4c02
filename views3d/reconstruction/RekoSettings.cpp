// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "RekoSettings.h"

#include "ProfileSettings.h"

#include <cmath>

void CRekoSettings::Load(const CProfileSettings& p)
{
    m_nTau = p.IniRekoTau;
    m_clrBackBuffer = p.IniRekoclrBackBuffer;
    // The key holds the "Punktgröße" shown; its integer part is half the point size.
    m_fSizePts = static_cast<float>(std::trunc(p.IniRekoSizePts)) * 0.5f;
    m_bIsPunkte = p.IniRekobIsPunkte != 0;
    m_nNumRekoPoints = p.IniRekoNumRekoPoints;
    m_bIsBunt = p.IniRekobIsBunt != 0;
}

void CRekoSettings::Store(CProfileSettings& p) const
{
    p.IniRekoTau = m_nTau;
    p.IniRekoclrBackBuffer = m_clrBackBuffer;
    p.IniRekoSizePts = 2.0f * m_fSizePts;
    p.IniRekobIsPunkte = m_bIsPunkte ? 1 : 0;
    p.IniRekoNumRekoPoints = m_nNumRekoPoints;
    p.IniRekobIsBunt = m_bIsBunt ? 1 : 0;
}
