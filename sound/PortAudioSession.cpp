#include "PortAudioSession.h"

#include "AudioLibraryMessages.h"
#include "SoundDevice.h"

#include <portaudio.h>

namespace {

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
