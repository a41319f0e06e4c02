// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The tests on the real sound devices need a default output and input (the
// test command starts a PulseAudio null sink for them).  A machine without
// sound says so with TONARO_NO_SOUND_DEVICE=1; the tests then skip instead of
// failing, so a missing device is never passed over silently.
#pragma once

#include "SoundDevice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

inline bool NoSoundDeviceAllowed()
{
    const char* none = std::getenv("TONARO_NO_SOUND_DEVICE");
    return none && std::string(none) == "1";
}

inline bool HasOutputAndInput(SoundSystem& system)
{
    std::vector<SoundDeviceEntry> aPlayback, aCapture;
    system.EnumeratePlaybackDevices(aPlayback);
    system.EnumerateCaptureDevices(aCapture);
    return !aPlayback.empty() && !aCapture.empty();
}

// In a SetUp or test body: skips or fails, and returns from it.
#define SKIP_OR_FAIL_WITHOUT_SOUND_DEVICE()                                                                  \
    do {                                                                                                     \
        if (NoSoundDeviceAllowed())                                                                          \
            GTEST_SKIP() << "no sound device, and TONARO_NO_SOUND_DEVICE=1 allows that";                     \
        FAIL() << "no default sound output or input (start PulseAudio with a null sink, as the test command " \
                  "does, or set TONARO_NO_SOUND_DEVICE=1 on a machine without sound)";                       \
    } while (0)
