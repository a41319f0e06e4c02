// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "SoundCaptureRing.h"

#include "SoundBufferLock.h"
#include "SoundEvent.h"

#include <algorithm>
#include <cstring>

// Unsigned 8-bit silence is 128 and signed 16-bit silence is 0.
SoundCaptureRing::SoundCaptureRing(std::uint32_t nBytes, const SoundFormat& format)
    : m_aData(nBytes, format.m_nBitsPerSample == 8 ? std::uint8_t{128} : std::uint8_t{0}), m_format(format)
{
}

HResult SoundCaptureRing::SetNotificationPositions(const std::vector<std::uint32_t>& aOffsets,
                                                   std::shared_ptr<SoundEvent> pEvent)
{
    // Refused while capturing because Write reads the offsets and the event on the audio thread
    // without a lock.
    if (IsCapturing())
        return SND_E_INVALIDCALL;
    if (aOffsets.size() > kMaxNotifications || (!aOffsets.empty() && !pEvent))
        return E_INVALIDARG;
    for (std::uint32_t offset : aOffsets)
        if (offset >= Size())
            return E_INVALIDARG;
    // Sorted without duplicates so SignalPassed finds the first offset by binary search and
    // signals each offset once per pass. An empty list with no event clears notification, and the
    // loop there then never reaches the null event.
    std::vector<std::uint32_t> sorted = aOffsets;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    m_aNotifyOffsets = std::move(sorted);
    m_pNotifyEvent = std::move(pEvent);
    return S_OK;
}

void SoundCaptureRing::SetObserver(NotificationObserver observer)
{
    if (!IsCapturing())
        m_observer = std::move(observer);
}

void SoundCaptureRing::Lose()
{
    m_bCapturing.store(false, std::memory_order_release);
    // The exchange lets only the first of any number of calls signal the event. Capturing is
    // cleared before it, so a reader woken by the event already sees capture stopped.
    if (!m_bLost.exchange(true, std::memory_order_acq_rel) && m_pNotifyEvent)
        m_pNotifyEvent->Set();
}

void SoundCaptureRing::Start(bool bLooping)
{
    if (IsLost())
        return;
    // Looping is stored before the release of the capturing flag, so a writer that sees capture
    // start also sees this looping flag.
    m_bLooping.store(bLooping, std::memory_order_relaxed);
    m_bCapturing.store(true, std::memory_order_release);
}

void SoundCaptureRing::Stop()
{
    m_bCapturing.store(false, std::memory_order_release);
}

void SoundCaptureRing::GetPositions(std::uint32_t& nCaptureBytes, std::uint32_t& nReadBytes) const
{
    // Bytes are published only once copied, so the device's position is also
    // how far reading is safe.
    nCaptureBytes = m_nWritePos.load(std::memory_order_acquire);
    nReadBytes = nCaptureBytes;
}

HResult SoundCaptureRing::Lock(std::uint32_t nOffset, std::uint32_t nBytes, SoundLockedRange& range)
{
    return LockSoundBuffer(m_aData, nOffset, nBytes, range);
}

HResult SoundCaptureRing::Unlock(const SoundLockedRange& range) const
{
    return UnlockSoundBuffer(m_aData, range);
}

void SoundCaptureRing::Write(const std::uint8_t* pData, std::uint32_t nBytes)
{
    const std::uint32_t size = Size();
    while (nBytes > 0 && m_bCapturing.load(std::memory_order_acquire)) {
        const std::uint32_t from = m_nWritePos.load(std::memory_order_relaxed);
        // A chunk never crosses the ring's end. Example: size 1000, position 900, 300 bytes: 100
        // bytes go to 900..999, the position wraps to 0, then 200 go to 0..199. Without looping,
        // capture stops after the first chunk and the rest is dropped.
        const std::uint32_t chunk = std::min(nBytes, size - from);
        std::memcpy(m_aData.data() + from, pData, chunk);
        std::uint32_t to = from + chunk;
        const bool atEnd = to == size;
        if (atEnd)
            to = 0;
        // The position is published before any signal, so a reader woken by the event finds the
        // new bytes.
        m_nWritePos.store(to, std::memory_order_release);
        m_nWrittenTotal.fetch_add(chunk, std::memory_order_acq_rel);
        if (atEnd && !m_bLooping.load(std::memory_order_relaxed))
            m_bCapturing.store(false, std::memory_order_release);
        // The unwrapped end is passed, so an offset at size - 1 still matches when the position
        // wraps to 0.
        SignalPassed(from, from + chunk);
        pData += chunk;
        nBytes -= chunk;
    }
}

void SoundCaptureRing::SignalPassed(std::uint32_t nFrom, std::uint32_t nTo)
{
    // An offset is passed once the byte at it has been written: nFrom <= offset < nTo.
    auto it = std::lower_bound(m_aNotifyOffsets.begin(), m_aNotifyOffsets.end(), nFrom);
    for (; it != m_aNotifyOffsets.end() && *it < nTo; ++it) {
        if (m_observer)
            m_observer(*it);
        m_pNotifyEvent->Set();
    }
}
