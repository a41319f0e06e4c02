// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramFlags.h"

// All flags start false at static initialisation, and ResetProgramFlags returns them to that same
// state.
std::atomic<bool> g_bWaveLoaded{false};
std::atomic<bool> g_bPlaying{false};
std::atomic<bool> g_bLoop{false};
std::atomic<bool> g_bListening{false};
std::atomic<bool> g_bRecording{false};
std::atomic<bool> g_bConverted{false};
std::atomic<bool> g_bSelectionChanged{false};
std::atomic<bool> g_bAbort{false};
std::atomic<bool> g_bComputing{false};

void ResetProgramFlags()
{
    // Stores each flag in turn, not all in one atomic step, so a thread reading during the reset
    // may see some flags cleared and others not yet.
    for (auto* flag : {&g_bWaveLoaded, &g_bPlaying, &g_bLoop, &g_bListening, &g_bRecording,
                       &g_bConverted, &g_bSelectionChanged, &g_bAbort, &g_bComputing})
        flag->store(false);
}
