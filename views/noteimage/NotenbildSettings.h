// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The settings of the note image window as the profile stores them: display
// mode, ladder scale and number of overtones.  Values read from a profile are
// brought into their ranges.
#pragma once

class CProfileSettings;

struct CNotenbildSettings {
    static constexpr int kLadder = 0;   // "abstraktes Obertonspektrum"
    static constexpr int kChord = 1;    // "Obertöne im Notenbild"
    static constexpr int kRow = 2;      // "detektierter Notenverlauf"

    bool m_bIsLinear = false;           // ladder of mode 0: linear (else logarithmic)
    int m_nWhatIs = kChord;             // display mode 0 .. 2
    int m_nObertonanzahl = 8;           // overtones shown, N_o, 3 .. 40

    void Load(const CProfileSettings& profile);
    void Store(CProfileSettings& profile) const;
    // Brings every value into its range (a profile may hold 0 for a missing key).
    void Clamp();
};
