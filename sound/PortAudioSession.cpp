// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "PortAudioSession.h"

#include "AudioLibraryMessages.h"
#include "SoundDevice.h"

#include <portaudio.h>

#include <cstdlib>

namespace {

constexpr const char* kPulseLatencyMs = "100";   // fragment of capture, target fill of playback

std::mutex& SessionMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::weak_ptr<PortAudioSession>& CurrentSession()
{
    static std::weak_ptr<PortAudioSession> session;
    return session;
}

std::atomic<int> g_nBuffers{0};
std::atomic<std::uint64_t> g_nGeneration{0};

} // namespace

void PortAudioSession::BufferMade()
{
    ++g_nBuffers;
}

void PortAudioSession::BufferGone()
{
    --g_nBuffers;
}

std::uint64_t PortAudioSession::Generation()
{
    return g_nGeneration.load();
}

HResult PortAudioSession::Rescan()
{
    std::lock_guard apiLock(ApiMutex());
    if (g_nBuffers.load() > 0)
        return SND_E_INVALIDCALL;
    Pa_Terminate();
    ++g_nGeneration;
    AudioLibraryMessages::Quiet();
    return Pa_Initialize() == paNoError ? S_OK : E_FAIL;
}

std::mutex& PortAudioSession::ApiMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<PortAudioSession> PortAudioSession::Acquire()
{
    std::lock_guard sessionLock(SessionMutex());
    if (auto session = CurrentSession().lock())
        return session;
    std::lock_guard apiLock(ApiMutex());
    AudioLibraryMessages::Quiet();
    // ALSA's PulseAudio plugin asks the server for no latency of its own, so a
    // sink that idles in long blocks (two seconds for a null sink) delivers the
    // first input only after such a block, and its monitor holds that much
    // back.  Through libpulse the streams ask for short fragments instead; a
    // value the user set is kept.
    setenv("PULSE_LATENCY_MSEC", kPulseLatencyMs, 0);
    if (Pa_Initialize() != paNoError)
        return nullptr; // nothing to terminate after a failed start
    std::shared_ptr<PortAudioSession> session(new PortAudioSession());
    CurrentSession() = session;
    return session;
}

PortAudioSession::~PortAudioSession()
{
    std::lock_guard apiLock(ApiMutex());
    Pa_Terminate();
}
