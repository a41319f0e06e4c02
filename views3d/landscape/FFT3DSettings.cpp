// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FFT3DSettings.h"

#include "ProfileSettings.h"

// Each value is copied as stored, without range checks. The profile keeps flags as integers, and
// any nonzero value counts as true.
void CFFT3DSettings::Load(const CProfileSettings& p)
{
    m_fSchrittweite = p.Ini3DFFTSchrittweite;
    m_clrBackBuffer = p.Ini3DFFTclrBackBuffer;
    m_bIsBunt = p.Ini3DFFTbIsBunt != 0;
    m_bIsWire = p.Ini3DFFTbIsWire != 0;
    m_fEpsilon = p.Ini3DFFTEpsilon;
    m_bIsAmpLinear = p.Ini3DFFTbIsAmpLinear != 0;
    m_bIsFreqLinear = p.Ini3DFFTbIsFreqLinear != 0;
    m_nBottomCutHz = p.Ini3DFFTBottomCutHz;
    m_nTopCutkHz = p.Ini3DFFTTopCutkHz;
    m_nBreite = p.Ini3DFFTBreite;
    m_fSizePts = p.Ini3DFFTSizePts;
    m_nTau = p.Ini3DFFTTau;
}

// This mirrors Load over the same twelve fields. Flags are written back as 0 or 1, so a stored 5
// comes back as 1 after Load and Store.
void CFFT3DSettings::Store(CProfileSettings& p) const
{
    p.Ini3DFFTSchrittweite = m_fSchrittweite;
    p.Ini3DFFTclrBackBuffer = m_clrBackBuffer;
    p.Ini3DFFTbIsBunt = m_bIsBunt ? 1 : 0;
    p.Ini3DFFTbIsWire = m_bIsWire ? 1 : 0;
    p.Ini3DFFTEpsilon = m_fEpsilon;
    p.Ini3DFFTbIsAmpLinear = m_bIsAmpLinear ? 1 : 0;
    p.Ini3DFFTbIsFreqLinear = m_bIsFreqLinear ? 1 : 0;
    p.Ini3DFFTBottomCutHz = m_nBottomCutHz;
    p.Ini3DFFTTopCutkHz = m_nTopCutkHz;
    p.Ini3DFFTBreite = m_nBreite;
    p.Ini3DFFTSizePts = m_fSizePts;
    p.Ini3DFFTTau = m_nTau;
}
