// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The settings of the 3D FFT window as the profile stores them: row distance,
// clear colour, colours and fill, precision, axis kinds, frequency limits and
// half width, plus two values the window only hands back.
#pragma once

#include <cstdint>

class CProfileSettings;

struct CFFT3DSettings {
    float m_fSchrittweite = 0.05f;       // distance between two rows along y
    std::uint32_t m_clrBackBuffer = 0xFF000000u;   // clear colour, 0xAARRGGBB
    bool m_bIsBunt = true;               // ramp colours (else the data colour)
    bool m_bIsWire = false;              // wireframe (else filled surfaces)
    float m_fEpsilon = 0.05f;            // least x distance of two points of a row ("Präzision" / 100)
    bool m_bIsAmpLinear = false;         // linear height (else logarithmic)
    bool m_bIsFreqLinear = false;        // linear frequency axis (else logarithmic)
    int m_nBottomCutHz = 20;             // lower frequency limit, Hz
    int m_nTopCutkHz = 5;                // upper frequency limit, kHz
    int m_nBreite = 10;                  // half width B: x runs from -B to +B
    float m_fSizePts = 1.0f;             // not used by the landscape; handed back
    int m_nTau = 1;                      // not used by the landscape; handed back

    void Load(const CProfileSettings& profile);
    void Store(CProfileSettings& profile) const;
};
