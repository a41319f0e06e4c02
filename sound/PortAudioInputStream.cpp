// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "PortAudioInputStream.h"

#include "PortAudioStreamSetup.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// At 2 bytes per sample, one step holds 512 frames.
constexpr std::uint32_t kScratchBytes = 1024; // first-channel bytes copied per step from a stereo block

} // namespace

// The object is built first so its address can serve as the callback's user pointer. The result is
// null on allocation, open or start failure.
std::unique_ptr<PortAudioInputStream> PortAudioInputStream::Open(PaDeviceIndex nDevice, int nChannels,
                                                                 const SoundFormat& format,
                                                                 std::shared_ptr<SoundLatencyRecord> pLatency,
                                                                 SoundCaptureRing* pRing, std::uint32_t nFirstBlockBytes)
{
    std::unique_ptr<PortAudioInputStream> stream;
    try {
        stream.reset(new PortAudioInputStream(nChannels, format, std::move(pLatency)));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    const PaStreamParameters in =
        PortAudioStreamParameters(nDevice, true, nChannels, PortAudioSampleFormat(format.m_nBitsPerSample));
    // The frames per callback are left to PortAudio. A failed open has m_pStream reset to null, so
    // the destructor does not touch it.
    if (Pa_OpenStream(&stream->m_pStream, &in, nullptr, format.m_nSamplesPerSec, paFramesPerBufferUnspecified,
                      paNoFlag, Callback, stream.get()) != paNoError) {
        stream->m_pStream = nullptr;
        return nullptr;
    }
    // Finished marks an attached ring lost when the stream stops for any reason other than the
    // destructor.
    Pa_SetStreamFinishedCallback(stream->m_pStream, Finished);
    // The ring is attached before the start, so the first callback already writes into it and the
    // latency clock starts before any input.
    if (pRing)
        stream->Attach(pRing, nFirstBlockBytes);
    if (Pa_StartStream(stream->m_pStream) != paNoError)
        return nullptr;   // the destructor closes it
    if (const PaStreamInfo* info = Pa_GetStreamInfo(stream->m_pStream))
        stream->m_pLatency->SetReported(info->inputLatency * 1000.0);
    return stream;
}

PortAudioInputStream::PortAudioInputStream(int nChannels, const SoundFormat& format,
                                           std::shared_ptr<SoundLatencyRecord> pLatency)
    : m_nChannels(nChannels), m_format(format), m_pLatency(std::move(pLatency))
{
}

PortAudioInputStream::~PortAudioInputStream()
{
    if (!m_pStream)
        return;
    // The flag is set before the abort, so the finished callback that the abort brings does not
    // mark an attached ring lost.
    m_bClosing = true;
    Pa_AbortStream(m_pStream);
    Pa_CloseStream(m_pStream);
}

bool PortAudioInputStream::Serves(const SoundFormat& format) const
{
    // The stream must also still be active, so one that stopped on its own is never reused; the
    // channel count is not compared.
    return format.m_nSamplesPerSec == m_format.m_nSamplesPerSec && format.m_nBitsPerSample == m_format.m_nBitsPerSample
        && Pa_IsStreamActive(m_pStream) == 1;
}

void PortAudioInputStream::Attach(SoundCaptureRing* pRing, std::uint32_t nFirstBlockBytes)
{
    std::lock_guard lock(m_ringMutex);
    m_pRing = pRing;
    m_attached = std::chrono::steady_clock::now();
    m_nFirstBlockBytes = nFirstBlockBytes;
    m_nWrittenSinceAttach = 0;
    // A first block of 0 bytes counts as already measured, so no latency is measured for that run.
    m_bMeasured = nFirstBlockBytes == 0;
}

void PortAudioInputStream::Detach()
{
    // The lock means Detach waits for a Write in progress; once it returns, the callback no longer
    // touches the ring.
    std::lock_guard lock(m_ringMutex);
    m_pRing = nullptr;
}

bool PortAudioInputStream::IsAttached() const
{
    std::lock_guard lock(m_ringMutex);
    return m_pRing != nullptr;
}

void PortAudioInputStream::Finished(void* pUser)
{
    auto* self = static_cast<PortAudioInputStream*>(pUser);
    // Set only by the destructor, so a close that the program asked for is not reported as a lost
    // device.
    if (self->m_bClosing.load())
        return;
    std::lock_guard lock(self->m_ringMutex);
    if (self->m_pRing)
        self->m_pRing->Lose();
}

int PortAudioInputStream::Callback(const void* pInput, void*, unsigned long nFrames, const PaStreamCallbackTimeInfo*,
                                   PaStreamCallbackFlags, void* pUser)
{
    auto* self = static_cast<PortAudioInputStream*>(pUser);
    // The time is stamped on every callback, even one without input, so the capture buffer's
    // silence check sees the stream alive.
    self->m_nLastCallbackMs.store(std::chrono::duration_cast<std::chrono::milliseconds>(
                                      std::chrono::steady_clock::now().time_since_epoch()).count(),
                                  std::memory_order_relaxed);
    if (!pInput)
        return paContinue;
    // The audio thread never waits: while Attach or Detach holds the mutex, the block is dropped,
    // not queued.
    std::unique_lock lock(self->m_ringMutex, std::try_to_lock);
    if (lock.owns_lock() && self->m_pRing)
        self->Write(static_cast<const std::uint8_t*>(pInput), static_cast<std::uint32_t>(nFrames));
    return paContinue;
}

void PortAudioInputStream::Write(const std::uint8_t* pInput, std::uint32_t nFrames)
{
    // This is the size of one sample of one channel, taken from the ring's mono format.
    const std::uint32_t sampleBytes = m_format.m_nBlockAlign;
    if (m_nChannels == 1) {
        m_pRing->Write(pInput, nFrames * sampleBytes);
        NoteWritten(nFrames * sampleBytes);
        return;
    }
    // Keep the first channel of each frame, a scratch block at a time.
    std::uint8_t scratch[kScratchBytes];
    // Example: 2-byte samples in stereo give a stride of 4 and perStep of 512; a 1200-frame block
    // goes in steps of 512, 512 and 176.
    const std::uint32_t stride = sampleBytes * static_cast<std::uint32_t>(m_nChannels);
    const std::uint32_t perStep = kScratchBytes / sampleBytes;
    for (std::uint32_t done = 0; done < nFrames;) {
        const std::uint32_t n = std::min(perStep, nFrames - done);
        for (std::uint32_t i = 0; i < n; ++i)
            std::memcpy(scratch + i * sampleBytes, pInput + (done + i) * stride, sampleBytes);
        m_pRing->Write(scratch, n * sampleBytes);
        done += n;
    }
    // The count is in ring bytes (first channel only), once per block.
    NoteWritten(nFrames * sampleBytes);
}

void PortAudioInputStream::NoteWritten(std::uint32_t nBytes)
{
    if (m_bMeasured)
        return;
    m_nWrittenSinceAttach += nBytes;
    // Nothing is measured until the bytes through the first notification offset have arrived.
    if (m_nWrittenSinceAttach < m_nFirstBlockBytes)
        return;
    // The wait for the first block beyond the time its own sound lasts.
    const double dElapsedMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_attached).count();
    // Example: 8192 bytes at 88200 bytes/s last about 92.9 ms; if 120 ms passed since Attach, the
    // measured latency is about 27.1 ms. Negative results clamp to 0.
    const double dSoundMs = 1000.0 * m_nFirstBlockBytes / m_format.m_nAvgBytesPerSec;
    m_pLatency->SetMeasured(std::max(0.0, dElapsedMs - dSoundMs));
    // The measurement is made only once per attach.
    m_bMeasured = true;
}
