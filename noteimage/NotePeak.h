// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A partial found in a spectrum, and a note of the detected row.
#pragma once

struct NotePeak {
    double m_dFrequency = 0.0; // Hz
    double m_dLevel = 0.0;     // dB relative to 2^bits (always below -6 dB for a real spectrum)
};

// One note of the detected row: the fundamental that was written down and
// where in the sound it was heard.
struct RecordedNote {
    NotePeak m_peak;
    double m_dTime = 0.0;      // seconds: position in the sound (selection start, play position) or since listening began
};
