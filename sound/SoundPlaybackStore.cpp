// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "SoundPlaybackStore.h"

#include "SoundBufferLock.h"

#include <algorithm>
#include <cstring>

SoundPlaybackStore::SoundPlaybackStore(std::uint32_t nBytes, const SoundFormat& format)
    : m_aData(nBytes, format.m_nBitsPerSample == 8 ? std::uint8_t{128} : std::uint8_t{0}),
      m_format(format),
      m_nFrames(nBytes / format.m_nBlockAlign),
      m_nSilence(format.m_nBitsPerSample == 8 ? std::uint8_t{128} : std::uint8_t{0})
{
    m_pBytes = m_aData.data();
    m_nBytes = nBytes;
}

SoundPlaybackStore::SoundPlaybackStore(SharedSoundBytes pData, const SoundFormat& format)
    : m_pShared(std::move(pData)),
      m_format(format),
      m_nSilence(format.m_nBitsPerSample == 8 ? std::uint8_t{128} : std::uint8_t{0})
{
    // The trailing bytes of a partial frame are ignored: 1001 bytes of 16-bit sound give 500
    // frames, or 1000 bytes. m_aData stays empty.
    m_nFrames = static_cast<std::uint32_t>(m_pShared->size() / format.m_nBlockAlign);
    m_nBytes = m_nFrames * format.m_nBlockAlign;
    m_pBytes = m_pShared->data();
}

HResult SoundPlaybackStore::Lock(std::uint32_t nOffset, std::uint32_t nBytes, SoundLockedRange& range)
{
    // Shared bytes are read-only, so no range of them is handed out for writing.
    if (m_pShared)
        return SND_E_INVALIDCALL;
    return LockSoundBuffer(m_aData, nOffset, nBytes, range);
}

HResult SoundPlaybackStore::Unlock(const SoundLockedRange& range) const
{
    return UnlockSoundBuffer(m_aData, range);
}

void SoundPlaybackStore::Play(bool bLooping)
{
    if (IsLost())
        return;
    m_bLooping.store(bLooping, std::memory_order_relaxed);
    m_bPlaying.store(true, std::memory_order_release);
}

void SoundPlaybackStore::Lose()
{
    m_bLost.store(true, std::memory_order_release);
    m_bPlaying.store(false, std::memory_order_release);
}

void SoundPlaybackStore::Stop()
{
    m_bPlaying.store(false, std::memory_order_release);
}

HResult SoundPlaybackStore::SetPosition(std::uint32_t nBytes)
{
    if (nBytes >= Size())
        return E_INVALIDARG;
    // Rounded down to a frame: with 2-byte frames, 7 becomes 6. The min keeps the cursor within
    // the last frame.
    const std::uint32_t frame = std::min(nBytes / m_format.m_nBlockAlign, m_nFrames - 1);
    m_nCursor.store(frame * m_format.m_nBlockAlign, std::memory_order_release);
    return S_OK;
}

std::uint32_t SoundPlaybackStore::Advance(std::uint32_t nOld, std::uint32_t nNew, bool bEnded)
{
    std::uint32_t expected = nOld;
    // The swap succeeds only if the cursor still holds what the render read. If SetPosition moved
    // it meanwhile, that value stays and is returned as the cursor in effect.
    const bool moved = !m_nCursor.compare_exchange_strong(expected, nNew, std::memory_order_acq_rel);
    // A sound that ran out stops, unless the control side has just moved the
    // cursor: then it goes on from there.
    if (bEnded && !moved)
        m_bPlaying.store(false, std::memory_order_release);
    return moved ? expected : nNew;
}

std::uint32_t SoundPlaybackStore::Render(std::uint8_t* pOut, std::uint32_t nFrames, int nChannels)
{
    const std::uint32_t align = m_format.m_nBlockAlign;
    const std::uint32_t start = m_nCursor.load(std::memory_order_acquire);
    const bool looping = m_bLooping.load(std::memory_order_relaxed);
    std::uint32_t frame = start / align;
    std::uint32_t done = 0;
    bool ended = false;
    if (m_bPlaying.load(std::memory_order_acquire)) {
        while (done < nFrames && !ended) {
            // Copies at most up to the end of the sound. Example: 100 frames, cursor at frame 90,
            // 25 wanted: 10 frames, then frame 0 and, when looping, 15 more ending at frame 15.
            // Without looping, those 15 stay silent and 10 is returned.
            const std::uint32_t n = std::min(nFrames - done, m_nFrames - frame);
            const std::uint8_t* src = m_pBytes + std::size_t{frame} * align;
            std::uint8_t* dst = pOut + std::size_t{done} * align * nChannels;
            if (nChannels == 1) {
                std::memcpy(dst, src, std::size_t{n} * align);
            } else {
                for (std::uint32_t i = 0; i < n; ++i)
                    for (int c = 0; c < nChannels; ++c)
                        std::memcpy(dst + (std::size_t{i} * nChannels + c) * align, src + std::size_t{i} * align, align);
            }
            done += n;
            frame += n;
            if (frame == m_nFrames) {
                frame = 0;
                ended = !looping;
            }
        }
        // When the sound ended, frame is 0, so the cursor returns to the start as playback stops.
        Advance(start, frame * align, ended);
    }
    // The rest is filled with the format's silence byte. When not playing, the whole output is
    // silent and the cursor is left as it is.
    std::memset(pOut + std::size_t{done} * align * nChannels, m_nSilence, std::size_t{nFrames - done} * align * nChannels);
    return done;
}

float SoundPlaybackStore::SampleAt(std::uint32_t nFrame) const
{
    // Unsigned 8-bit samples centred on 128 and signed 16-bit samples both map into -1 up to just
    // below 1. memcpy reads the 16-bit value without an aligned access.
    if (m_format.m_nBitsPerSample == 8)
        return (static_cast<float>(m_pBytes[nFrame]) - 128.0f) / 128.0f;
    std::int16_t value = 0;
    std::memcpy(&value, m_pBytes + std::size_t{nFrame} * 2, 2);
    return static_cast<float>(value) / 32768.0f;
}

std::uint32_t SoundPlaybackStore::RenderResampled(float* pOut, std::uint32_t nFrames, int nChannels, double dStep)
{
    const std::uint32_t align = m_format.m_nBlockAlign;
    const std::uint32_t start = m_nCursor.load(std::memory_order_acquire);
    const bool looping = m_bLooping.load(std::memory_order_relaxed);
    if (start != m_nPhaseCursor)
        m_dPhase = 0.0; // the cursor was moved: start exactly on its frame
    std::uint32_t frame = start / align;
    std::uint32_t done = 0;
    bool ended = false;
    if (m_bPlaying.load(std::memory_order_acquire)) {
        for (; done < nFrames && !ended; ++done) {
            const float s0 = SampleAt(frame);
            const std::uint32_t next = frame + 1;
            // Interpolates linearly towards the next frame. Past the last frame it goes towards
            // frame 0 when looping and holds the last sample when not. Example: dStep 0.5 gives
            // each source frame twice, at phase 0 and at 0.5, halfway to the next frame.
            const float s1 = next < m_nFrames ? SampleAt(next) : (looping ? SampleAt(0) : s0);
            const float value = s0 + (s1 - s0) * static_cast<float>(m_dPhase);
            for (int c = 0; c < nChannels; ++c)
                pOut[std::size_t{done} * nChannels + c] = value;
            m_dPhase += dStep;
            // A step above 1 can pass several frames within one output frame. Stepping stops at
            // the end of a non-looping sound.
            while (m_dPhase >= 1.0 && !ended) {
                m_dPhase -= 1.0;
                if (++frame == m_nFrames) {
                    frame = 0;
                    ended = !looping;
                }
            }
        }
        const std::uint32_t now = Advance(start, frame * align, ended);
        if (ended || now != frame * align)
            m_dPhase = 0.0; // a fresh start, or the cursor was moved meanwhile
        // The fractional phase carries over to the next call only while the cursor still holds
        // this value.
        m_nPhaseCursor = now;
    }
    std::fill(pOut + std::size_t{done} * nChannels, pOut + std::size_t{nFrames} * nChannels, 0.0f);
    return done;
}
