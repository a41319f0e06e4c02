// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// ALSA and JACK write dozens of lines to the terminal while PortAudio probes
// devices that do not exist (no sound card 0, no JACK server).  They are not
// meant for the user; real failures reach the user as PortAudio error codes.
#pragma once

#include <QString>

namespace AudioLibraryMessages {

// Silences ALSA's and JACK's own messages before PortAudio is initialised,
// unless the environment variable TONARO_DEBUG_AUDIO is set.  Safe to call
// more than once.
void Quiet();

// A message for the user: the German text, and only while TONARO_DEBUG_AUDIO
// is set the technical step that failed (the detail also goes to stderr then).
QString WithDetail(const QString& strText, const char* szDetail);

} // namespace AudioLibraryMessages
