// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "SonoSettings.h"

#include "ProfileSettings.h"

#include <algorithm>

// Any nonzero profile integer counts as true. Clamp then repairs values the profile held out of
// range or as 0.
void CSonoSettings::Load(const CProfileSettings& p)
{
    m_nBottomCutHz = p.IniSonoBottomCutHz;
    m_nTopCutkHz = p.IniSonoTopCutkHz;
    m_nLiniendicke = p.IniSonoLiniendicke;
    m_bIsSmooth = p.IniSonobIsSmooth != 0;
    m_bIsAmpLinear = p.IniSonobIsAmpLinear != 0;
    m_bIsFreqLinear = p.IniSonobIsFreqLinear != 0;
    m_bIsFarbig1 = p.IniSonobIsFarbig1 != 0;
    Clamp();
}

// Flags are written back as 1 or 0, which Load reads as the same flags.
void CSonoSettings::Store(CProfileSettings& p) const
{
    p.IniSonoBottomCutHz = m_nBottomCutHz;
    p.IniSonoTopCutkHz = m_nTopCutkHz;
    p.IniSonoLiniendicke = m_nLiniendicke;
    p.IniSonobIsSmooth = m_bIsSmooth ? 1 : 0;
    p.IniSonobIsAmpLinear = m_bIsAmpLinear ? 1 : 0;
    p.IniSonobIsFreqLinear = m_bIsFreqLinear ? 1 : 0;
    p.IniSonobIsFarbig1 = m_bIsFarbig1 ? 1 : 0;
}

void CSonoSettings::Clamp()
{
    // fmin stays below 1000 Hz and fmax is at least 1 kHz: the axis never collapses.
    m_nBottomCutHz = std::clamp(m_nBottomCutHz, 1, 999);
    // The top limit stays within 1 .. 100 kHz, so TopCutHz is 1000 .. 100000 Hz; the line width
    // stays within 1 .. 9.
    m_nTopCutkHz = std::clamp(m_nTopCutkHz, 1, 100);
    m_nLiniendicke = std::clamp(m_nLiniendicke, 1, 9);
}
