// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The settings of the sonogram window as the profile stores them: frequency
// limits, column width, smoothing, colour and frequency scale kinds and the
// palette.  Values read from a profile are brought into their ranges.
#pragma once

class CProfileSettings;

struct CSonoSettings {
    int m_nBottomCutHz = 20;        // lower frequency limit fmin, Hz, 1 .. 999
    int m_nTopCutkHz = 5;           // upper frequency limit, kHz, 1 .. 100
    int m_nLiniendicke = 2;         // column width w, bitmap pixels, 1 .. 9
    bool m_bIsSmooth = true;        // rows between two entries' rows are interpolated
    bool m_bIsAmpLinear = false;    // linear colour scale (else logarithmic)
    bool m_bIsFreqLinear = false;   // linear frequency axis (else logarithmic)
    bool m_bIsFarbig1 = true;       // palette "Farbig1" (else "Farbig2")

    // Upper frequency limit in Hz.
    int TopCutHz() const { return 1000 * m_nTopCutkHz; }

    void Load(const CProfileSettings& profile);
    void Store(CProfileSettings& profile) const;
    // Brings every value into its range (a profile may hold 0 for a missing key),
    // so fmin < fmax always holds and the frequency mapping stays defined.
    void Clamp();
};
