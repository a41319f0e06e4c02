// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "NotenbildSettings.h"

#include "ProfileSettings.h"

#include <algorithm>

void CNotenbildSettings::Load(const CProfileSettings& p)
{
    m_bIsLinear = p.IniNotenbildIsLinear != 0;
    m_nWhatIs = p.IniNotenbildWhatIs;
    m_nObertonanzahl = p.IniNotenbildObertonanzahl;
    Clamp();
}

void CNotenbildSettings::Store(CProfileSettings& p) const
{
    p.IniNotenbildIsLinear = m_bIsLinear ? 1 : 0;
    p.IniNotenbildWhatIs = m_nWhatIs;
    p.IniNotenbildObertonanzahl = m_nObertonanzahl;
}

void CNotenbildSettings::Clamp()
{
    // An unknown mode would leave the window empty: show the overtones on the staff.
    if (m_nWhatIs < kLadder || m_nWhatIs > kRow)
        m_nWhatIs = kChord;
    m_nObertonanzahl = std::clamp(m_nObertonanzahl, 3, 40);
}
