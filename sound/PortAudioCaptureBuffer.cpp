// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "PortAudioCaptureBuffer.h"

#include "PortAudioInputKeeper.h"
#include "PortAudioSession.h"

#include <algorithm>
#include <chrono>
#include <new>

HResult PortAudioCaptureBuffer::Create(std::shared_ptr<PortAudioSession> pSession,
                                       std::shared_ptr<PortAudioInputKeeper> pKeeper, std::uint32_t nBytes,
                                       const SoundFormat& format, std::unique_ptr<CaptureBuffer>& pBuffer)
{
    // pBuffer is emptied first, so it is null on every failure return.
    pBuffer.reset();
    int channels = 0;
    {
        // Every keeper call is made under the API mutex. A result of 0 channels means the device
        // takes the rate and width neither as mono nor as stereo.
        std::lock_guard lock(PortAudioSession::ApiMutex());
        channels = pKeeper->ChannelsFor(format);
    }
    if (channels == 0)
        return SND_E_BADFORMAT;
    try {
        // Only allocation failure is caught, and it becomes E_OUTOFMEMORY instead of escaping
        // through the HResult interface.
        pBuffer.reset(new PortAudioCaptureBuffer(std::move(pSession), std::move(pKeeper), channels, nBytes, format));
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

PortAudioCaptureBuffer::PortAudioCaptureBuffer(std::shared_ptr<PortAudioSession> pSession,
                                               std::shared_ptr<PortAudioInputKeeper> pKeeper, int nChannels,
                                               std::uint32_t nBytes, const SoundFormat& format)
    : m_pSession(std::move(pSession)), m_pKeeper(std::move(pKeeper)), m_ring(nBytes, format), m_nChannels(nChannels)
{
    // The buffer counts as one of the session's buffers for its whole life; the destructor's
    // BufferGone balances this.
    PortAudioSession::BufferMade();
}

PortAudioCaptureBuffer::~PortAudioCaptureBuffer()
{
    // The ring stops first. The stream is then detached or closed under the API lock, and only
    // after that does the session count drop.
    m_ring.Stop();
    {
        std::lock_guard lock(PortAudioSession::ApiMutex());
        LeaveStream();
    }
    PortAudioSession::BufferGone();
}

// This leaves whichever stream the run used: it detaches the ring from the kept stream, destroys
// the run's own stream, and clears the pointer that GetStatus watches.
void PortAudioCaptureBuffer::LeaveStream()
{
    if (m_bOnKeptStream)
        m_pKeeper->Detach(&m_ring);
    m_bOnKeptStream = false;
    m_pOwnStream.reset();
    m_pStreamInUse.store(nullptr);
}

HResult PortAudioCaptureBuffer::SetNotificationPositions(const std::vector<std::uint32_t>& aOffsets,
                                                         std::shared_ptr<SoundEvent> pEvent)
{
    const HResult hr = m_ring.SetNotificationPositions(aOffsets, std::move(pEvent));
    if (Succeeded(hr))
        m_nFirstBlockBytes = aOffsets.empty() ? 0 : *std::min_element(aOffsets.begin(), aOffsets.end()) + 1;
    return hr;
}

HResult PortAudioCaptureBuffer::Start(bool bLooping)
{
    if (m_ring.IsCapturing())
        return S_OK;
    // A lost ring is never restarted; the caller has to make a new buffer.
    if (m_ring.IsLost())
        return SND_E_BUFFERLOST;
    std::lock_guard lock(PortAudioSession::ApiMutex());
    LeaveStream(); // still attached when a capture without looping filled the ring
    m_ring.Start(bLooping);
    // The device's kept stream comes first. Attach refuses while another buffer's ring is attached
    // or when no stream opens in this format.
    if (m_pKeeper->Attach(&m_ring, m_nFirstBlockBytes)) {
        m_bOnKeptStream = true;
        m_pStreamInUse.store(m_pKeeper->Stream());
        return S_OK;
    }
    // Otherwise the buffer opens a stream of its own, with the channel count found in Create and
    // the keeper's latency record shared.
    m_pOwnStream = PortAudioInputStream::Open(m_pKeeper->Device(), m_nChannels, m_ring.Format(), m_pKeeper->Latency(),
                                              &m_ring, m_nFirstBlockBytes);
    if (!m_pOwnStream) {
        // The ring is stopped again, so the buffer reports not capturing and Start can be tried
        // anew.
        m_ring.Stop();
        return E_FAIL;
    }
    m_pStreamInUse.store(m_pOwnStream.get());
    return S_OK;
}

HResult PortAudioCaptureBuffer::Stop()
{
    // The ring stops before the API lock is taken. Stop on an idle buffer still returns S_OK.
    m_ring.Stop();
    std::lock_guard lock(PortAudioSession::ApiMutex());
    LeaveStream();
    return S_OK;
}

HResult PortAudioCaptureBuffer::GetStatus(bool& bCapturing)
{
    // A running stream whose callback has not come for this long has lost its
    // device (a sound server that went away can leave the stream hanging).
    constexpr std::int64_t kSilentDeviceMs = 3000;
    const PortAudioInputStream* stream = m_pStreamInUse.load();
    // nLastMs stays 0 with no stream or before the first callback, and 0 skips the silence check.
    const std::int64_t nLastMs = stream ? stream->LastCallbackMs() : 0;
    const std::int64_t nNowMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                                    std::chrono::steady_clock::now().time_since_epoch()).count();
    // Example: last callback at 10000 ms, now 13500 ms; 3500 > 3000, so a capturing ring is marked
    // lost.
    if (m_ring.IsCapturing() && nLastMs != 0 && nNowMs - nLastMs > kSilentDeviceMs)
        m_ring.Lose();
    // The state is read after the possible Lose, so the same call already reports the loss.
    bCapturing = m_ring.IsCapturing();
    return m_ring.IsLost() ? SND_E_BUFFERLOST : S_OK;
}

HResult PortAudioCaptureBuffer::GetCurrentPosition(std::uint32_t& nCaptureBytes, std::uint32_t& nReadBytes)
{
    m_ring.GetPositions(nCaptureBytes, nReadBytes);
    return S_OK;
}

HResult PortAudioCaptureBuffer::GetCapturedBytes(std::uint64_t& nBytes)
{
    // This is the ring's running total, kept in 64 bits, unlike the 32-bit positions above.
    nBytes = m_ring.WrittenTotal();
    return S_OK;
}

HResult PortAudioCaptureBuffer::Lock(std::uint32_t nOffset, std::uint32_t nBytes, SoundLockedRange& range)
{
    // Lock and Unlock go straight to the ring, which checks offsets and lengths.
    return m_ring.Lock(nOffset, nBytes, range);
}

HResult PortAudioCaptureBuffer::Unlock(const SoundLockedRange& range)
{
    return m_ring.Unlock(range);
}

std::uint32_t PortAudioCaptureBuffer::Size() const
{
    return m_ring.Size();
}

SoundFormat PortAudioCaptureBuffer::Format() const
{
    // The ring's format is the one requested in Create. It stays mono even when the stream runs in
    // stereo, because only the first channel is written.
    return m_ring.Format();
}
