// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps PortAudio initialised while any object of the PortAudio sound back-end
// lives: the first Acquire initialises it, the last holder's release ends it.
// PortAudio calls outside the audio callbacks are made under ApiMutex, as the
// user-interface and capture threads both open and close streams.
#pragma once

#include "ResultCodes.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

class PortAudioSession {
public:
    // Null when PortAudio cannot be initialised.
    static std::shared_ptr<PortAudioSession> Acquire();
    static std::mutex& ApiMutex();

    // Buffers alive (each may hold a stream); counted by the buffers themselves.
    static void BufferMade();
    static void BufferGone();
    // Ends and starts PortAudio again, which is the only way it sees devices
    // that appeared since it started.  SND_E_INVALIDCALL while a buffer lives,
    // E_FAIL when PortAudio does not start again.  Device indices change:
    // compare Generation() to know when to look a device up again.
    HResult Rescan();
    static std::uint64_t Generation();

    ~PortAudioSession();
    PortAudioSession(const PortAudioSession&) = delete;
    PortAudioSession& operator=(const PortAudioSession&) = delete;

private:
    PortAudioSession() = default;
};
