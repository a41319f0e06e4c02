// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The settings of the 3D reconstruction window as the profile stores them:
// delay, clear colour, point size, points or line, number of values, colours.
#pragma once

#include <cstdint>

class CProfileSettings;

struct CRekoSettings {
    int m_nTau = 10;                   // delay in values of the reduced list (picture) or samples (export)
    std::uint32_t m_clrBackBuffer = 0xFF000000u;   // clear colour, 0xAARRGGBB
    float m_fSizePts = 1.0f;           // point size in pixels; the profile holds twice this ("Punktgröße")
    bool m_bIsPunkte = false;          // points (else a connected line)
    int m_nNumRekoPoints = 2000;       // most values taken from the signal
    bool m_bIsBunt = true;             // ramp colours (else the data colour)

    void Load(const CProfileSettings& profile);
    void Store(CProfileSettings& profile) const;
};
