// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "PortAudioPlaybackBuffer.h"

#include "PortAudioSession.h"
#include "PortAudioStreamSetup.h"

#include <algorithm>
#include <chrono>
#include <new>

namespace {

// A running stream whose callback has not come for this long has lost its
// device.  Only counted once the first callback came: opening may take long.
constexpr std::int64_t kSilentDeviceMs = 3000;

// Milliseconds on the steady clock, which never steps back, so the difference between two readings
// stays valid when the wall clock is changed; the callback stores it and GetStatus compares
// against it.
std::int64_t SteadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

HResult PortAudioPlaybackBuffer::Create(std::shared_ptr<PortAudioSession> pSession, PaDeviceIndex nDevice,
                                        std::uint32_t nBytes, const SoundFormat& format,
                                        std::shared_ptr<SoundLatencyRecord> pLatency,
                                        std::unique_ptr<PlaybackBuffer>& pBuffer)
{
    // Cleared first so that every failure path leaves the out-parameter null; it is filled only
    // after Open succeeded.
    pBuffer.reset();
    std::unique_ptr<PortAudioPlaybackBuffer> buffer;
    try {
        // The constructor counts the buffer with the session, so on any early return below the
        // destructor of buffer undoes that count; with m_pStream still null it closes nothing.
        buffer.reset(new PortAudioPlaybackBuffer(std::move(pSession), nBytes, format));
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    // Set before Open, which hands the opened stream's reported latency to this record.
    buffer->m_pLatency = std::move(pLatency);
    if (!buffer->Open(nDevice))
        return E_FAIL;
    pBuffer = std::move(buffer);
    return S_OK;
}

PortAudioPlaybackBuffer::PortAudioPlaybackBuffer(std::shared_ptr<PortAudioSession> pSession, std::uint32_t nBytes,
                                                 const SoundFormat& format)
    : m_pSession(std::move(pSession)), m_store(nBytes, format)
{
    // Counting live buffers lets PortAudioSession::Rescan refuse to restart PortAudio while a
    // stream could still exist.
    PortAudioSession::BufferMade();
}

HResult PortAudioPlaybackBuffer::CreateShared(std::shared_ptr<PortAudioSession> pSession, PaDeviceIndex nDevice,
                                              SharedSoundBytes pData, const SoundFormat& format,
                                              std::shared_ptr<SoundLatencyRecord> pLatency,
                                              std::unique_ptr<PlaybackBuffer>& pBuffer)
{
    pBuffer.reset();
    std::unique_ptr<PortAudioPlaybackBuffer> buffer(
        new PortAudioPlaybackBuffer(std::move(pSession), std::move(pData), format));
    buffer->m_pLatency = std::move(pLatency);
    if (!buffer->Open(nDevice))
        return E_FAIL;
    pBuffer = std::move(buffer);
    return S_OK;
}

PortAudioPlaybackBuffer::PortAudioPlaybackBuffer(std::shared_ptr<PortAudioSession> pSession, SharedSoundBytes pData,
                                                 const SoundFormat& format)
    : m_pSession(std::move(pSession)), m_store(std::move(pData), format)
{
    PortAudioSession::BufferMade();
}

PortAudioPlaybackBuffer::~PortAudioPlaybackBuffer()
{
    // Under the API lock, m_bStopping is raised before the abort so that Finished does not take
    // this end of the stream for a device failure; only a running stream is aborted, then it is
    // closed.
    if (m_pStream) {
        std::lock_guard lock(PortAudioSession::ApiMutex());
        m_bStopping = true;
        if (m_bStreamRunning)
            Pa_AbortStream(m_pStream);
        Pa_CloseStream(m_pStream);
    }
    PortAudioSession::BufferGone();
}

void PortAudioPlaybackBuffer::Finished(void* pUser)
{
    auto* self = static_cast<PortAudioPlaybackBuffer*>(pUser);
    // Only an end nobody asked for loses the store; Stop and the destructor set m_bStopping before
    // they abort.
    if (!self->m_bStopping.load())
        self->m_store.Lose();
}

bool PortAudioPlaybackBuffer::Open(PaDeviceIndex nDevice)
{
    std::lock_guard lock(PortAudioSession::ApiMutex());
    const PaDeviceInfo* info = Pa_GetDeviceInfo(nDevice);
    if (!info || info->maxOutputChannels < 1)
        return false;
    const double rate = m_store.Format().m_nSamplesPerSec;
    const PaSampleFormat native = PortAudioSampleFormat(m_store.Format().m_nBitsPerSample);
    struct Attempt {
        bool m_bResample;
        int m_nChannels;
    };
    // Tried in order: the buffer's own rate and width as mono, then stereo, then float at the
    // device's default rate as mono, then stereo; the first stream that opens is kept.
    for (Attempt attempt : {Attempt{false, 1}, Attempt{false, 2}, Attempt{true, 1}, Attempt{true, 2}}) {
        if (attempt.m_nChannels > info->maxOutputChannels)
            continue;
        const double deviceRate = attempt.m_bResample ? info->defaultSampleRate : rate;
        // A device without a positive default rate cannot be resampled to, so that attempt is
        // skipped.
        if (deviceRate <= 0.0)
            continue;
        const PaStreamParameters out = PortAudioStreamParameters(
            nDevice, false, attempt.m_nChannels, attempt.m_bResample ? paFloat32 : native);
        // Set for each attempt, so after a success they describe the stream that opened; a failed
        // attempt's values are overwritten by the next.
        m_nChannels = attempt.m_nChannels;
        m_bResampling = attempt.m_bResample;
        // E.g. a 22050 Hz buffer on a 48000 Hz device gives 22050 / 48000 = 0.459375 buffer frames
        // per device frame; without resampling both rates are equal and the step is 1.
        m_dStep = rate / deviceRate;
        m_dStreamRate = deviceRate;
        if (Pa_OpenStream(&m_pStream, nullptr, &out, deviceRate, paFramesPerBufferUnspecified, paNoFlag, Callback,
                          this) == paNoError) {
            Pa_SetStreamFinishedCallback(m_pStream, Finished);
            if (const PaStreamInfo* streamInfo = Pa_GetStreamInfo(m_pStream); streamInfo && m_pLatency)
                m_pLatency->SetReported(streamInfo->outputLatency * 1000.0);
            return true;
        }
        // Cleared so that the destructor does not close a stream that did not open.
        m_pStream = nullptr;
    }
    return false;
}

int PortAudioPlaybackBuffer::Callback(const void*, void* pOutput, unsigned long nFrames,
                                      const PaStreamCallbackTimeInfo* pTime, PaStreamCallbackFlags, void* pUser)
{
    auto* self = static_cast<PortAudioPlaybackBuffer*>(pUser);
    // Stamped on every callback, before rendering, so that GetStatus can tell a running stream
    // whose callbacks stopped.
    self->m_nLastCallbackMs.store(SteadyMs(), std::memory_order_relaxed);
    self->MeasureLatency(pTime, static_cast<std::uint32_t>(nFrames));
    const auto frames = static_cast<std::uint32_t>(nFrames);
    if (self->m_bResampling)
        self->m_store.RenderResampled(static_cast<float*>(pOutput), frames, self->m_nChannels, self->m_dStep);
    else
        self->m_store.Render(static_cast<std::uint8_t*>(pOutput), frames, self->m_nChannels);
    // The stream runs on after the end (with silence) until Stop, so that a
    // new Play needs no restart.
    return paContinue;
}

void PortAudioPlaybackBuffer::MeasureLatency(const PaStreamCallbackTimeInfo* pTime, std::uint32_t nFrames)
{
    // Play raises the flag; taking it here restarts the frame count on the callback thread, which
    // alone touches m_nFramesSincePlay.
    if (m_bPlayedAtNew.exchange(false))
        m_nFramesSincePlay = 0;
    using Clock = std::chrono::steady_clock;
    const auto nPlayedAt = m_nPlayedAt.load();
    // Nothing to measure when no Play is pending or its latency is already recorded (m_nPlayedAt
    // is 0), when there is no time info or record, or before a stream rate is known.
    if (nPlayedAt == 0 || !pTime || !m_pLatency || m_dStreamRate <= 0.0)
        return;
    // At first the device's buffers are still filling and it reports too
    // short a delay; after half a second its delay is the steady one.
    if (m_nFramesSincePlay * 2 >= static_cast<std::uint64_t>(m_dStreamRate) && pTime->outputBufferDacTime > 0.0) {
        // This callback's time since Play, plus how far ahead of now the
        // device plays its first frame, less the frames played since Play.
        const double dSincePlay =
            std::chrono::duration<double>(Clock::now() - Clock::time_point(Clock::duration(nPlayedAt))).count();
        // E.g. 0.6 s since Play, this callback's first frame due at the device 0.04 s from now,
        // and 28800 frames at 48000 Hz (0.6 s) since Play give 0.6 + 0.04 - 0.6 = 0.04 s, recorded
        // as 40 ms.
        const double dFirstDue = dSincePlay + (pTime->outputBufferDacTime - pTime->currentTime)
            - static_cast<double>(m_nFramesSincePlay) / m_dStreamRate;
        // A negative sum is recorded as zero.
        m_pLatency->SetMeasured(std::max(0.0, 1000.0 * dFirstDue));
        // Zeroing ends this Play's measurement; the next Play starts another.
        m_nPlayedAt = 0;
    }
    // Counted after the check, so the sum above covers only earlier callbacks' frames, matching a
    // DAC time that refers to this callback's first frame.
    m_nFramesSincePlay += nFrames;
}

HResult PortAudioPlaybackBuffer::Lock(std::uint32_t nOffset, std::uint32_t nBytes, SoundLockedRange& range)
{
    return m_store.Lock(nOffset, nBytes, range);
}

HResult PortAudioPlaybackBuffer::Unlock(const SoundLockedRange& range)
{
    return m_store.Unlock(range);
}

HResult PortAudioPlaybackBuffer::Play(bool bLooping)
{
    // A lost store is not played; the caller learns of the loss through SND_E_BUFFERLOST.
    if (m_store.IsLost())
        return SND_E_BUFFERLOST;
    // The time is stored before the flag and both before the store plays, so the callback's next
    // measurement starts from this Play.
    m_nPlayedAt = std::chrono::steady_clock::now().time_since_epoch().count();
    m_bPlayedAtNew = true;
    m_store.Play(bLooping);
    // A running stream keeps rendering silence after the end, so a repeated Play needs only the
    // store and no PortAudio call.
    if (m_bStreamRunning)
        return S_OK;
    std::lock_guard lock(PortAudioSession::ApiMutex());
    m_bStopping = false;
    // Cleared so that GetStatus does not compare against a callback time from before the last
    // Stop, which would look like a silent device.
    m_nLastCallbackMs = 0;
    if (Pa_StartStream(m_pStream) != paNoError) {
        // The store is stopped again so that it does not report playing without a stream.
        m_store.Stop();
        return E_FAIL;
    }
    m_bStreamRunning = true;
    return S_OK;
}

HResult PortAudioPlaybackBuffer::Stop()
{
    // The store stops even when no stream runs, so its playing state is reset in every case.
    m_store.Stop();
    if (!m_bStreamRunning)
        return S_OK;
    std::lock_guard lock(PortAudioSession::ApiMutex());
    m_bStreamRunning = false;
    // Raised before the abort so that Finished does not take the stream's end for a device
    // failure.
    m_bStopping = true;
    return Pa_AbortStream(m_pStream) == paNoError ? S_OK : E_FAIL;
}

HResult PortAudioPlaybackBuffer::GetStatus(bool& bPlaying)
{
    // The stream runs on with silence after the end, so callbacks keep coming
    // while it runs; when they stop, the device is gone.
    const std::int64_t nLastMs = m_nLastCallbackMs.load(std::memory_order_relaxed);
    // E.g. a running stream whose last callback came 3500 ms ago loses the store; 0 means no
    // callback since the start and is not counted.
    if (m_bStreamRunning && nLastMs != 0 && SteadyMs() - nLastMs > kSilentDeviceMs)
        m_store.Lose();
    bPlaying = m_store.IsPlaying();
    return m_store.IsLost() ? SND_E_BUFFERLOST : S_OK;
}

HResult PortAudioPlaybackBuffer::GetCurrentPosition(std::uint32_t& nPlayBytes)
{
    nPlayBytes = m_store.Position();
    return S_OK;
}

HResult PortAudioPlaybackBuffer::SetCurrentPosition(std::uint32_t nBytes)
{
    return m_store.SetPosition(nBytes);
}

HResult PortAudioPlaybackBuffer::Restore()
{
    return S_OK;
}

std::uint32_t PortAudioPlaybackBuffer::Size() const
{
    return m_store.Size();
}

SoundFormat PortAudioPlaybackBuffer::Format() const
{
    return m_store.Format();
}
