// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlaybackSound.h"

#include "RiffWaveFile.h"

#include <algorithm>
#include <cstring>

// Filling without repeat puts the data once at the start and pads with silence. Position 0 makes
// the first Play start at the data's beginning. Fill failures are ignored here.
CPlaybackSound::CPlaybackSound(std::vector<std::unique_ptr<PlaybackBuffer>> aBuffers, std::uint32_t nBufferSize,
                               std::unique_ptr<CRiffWaveFile> pWaveFile)
    : m_apBuffers(std::move(aBuffers)), m_dwBufferSize(nBufferSize), m_pWaveFile(std::move(pWaveFile))
{
    for (auto& pBuffer : m_apBuffers) {
        FillBufferWithSound(*pBuffer, false);
        pBuffer->SetCurrentPosition(0);
    }
}

// Buffers are stopped and released before the file is closed, so no buffer outlives the sound.
CPlaybackSound::~CPlaybackSound()
{
    for (auto& pBuffer : m_apBuffers)
        pBuffer->Stop();
    m_apBuffers.clear();
    if (m_pWaveFile)
        m_pWaveFile->Close();
}

// Steps: restore, lock the whole buffer, rewind and read the file, optionally repeat it, pad the
// rest with silence, unlock. Only the first locked range is written.
HResult CPlaybackSound::FillBufferWithSound(PlaybackBuffer& buffer, bool bRepeatIfLarger)
{
    if (!m_pWaveFile)
        return CO_E_NOTINITIALIZED;
    HResult hr = buffer.Restore();
    if (Failed(hr))
        return hr;
    const std::uint32_t nSize = buffer.Size();
    SoundLockedRange range;
    hr = buffer.Lock(0, nSize, range);
    if (Failed(hr))
        return hr;
    // 8-bit PCM is unsigned with its midpoint at 128; 16-bit is signed with silence at 0. Without
    // a format block, 0 is used.
    const std::uint8_t silence = m_pWaveFile->GetFormat() && m_pWaveFile->GetFormat()->bitsPerSample == 8 ? 128 : 0;
    std::uint32_t nFilled = 0;
    // If the rewind fails nothing is read, nFilled stays 0, and the whole range becomes silence.
    if (Succeeded(m_pWaveFile->Rewind()))
        m_pWaveFile->Read(range.m_pFirst, range.m_nFirstBytes, &nFilled);
    // Repeating needs at least one byte read, and the loop stops when a read returns 0, so an
    // empty file cannot loop forever. Example: 300-byte file, 1000-byte range: 300, 600, 900, then
    // a final read of 100.
    if (nFilled > 0 && bRepeatIfLarger) {
        while (nFilled < range.m_nFirstBytes) {
            std::uint32_t nRead = 0;
            if (Failed(m_pWaveFile->Rewind()))
                break;
            m_pWaveFile->Read(range.m_pFirst + nFilled, range.m_nFirstBytes - nFilled, &nRead);
            if (nRead == 0)
                break;
            nFilled += nRead;
        }
    }
    if (nFilled < range.m_nFirstBytes)
        std::memset(range.m_pFirst + nFilled, silence, range.m_nFirstBytes - nFilled);
    return buffer.Unlock(range);
}

HResult CPlaybackSound::Play(bool bLoop)
{
    if (m_apBuffers.empty())
        return CO_E_NOTINITIALIZED;
    // The first buffer that is not playing; when all play, the first one.
    PlaybackBuffer* pChosen = m_apBuffers.front().get();
    // A buffer whose status cannot be read is never chosen here; if none is free, the first buffer
    // is played again.
    for (auto& pBuffer : m_apBuffers) {
        bool bPlaying = false;
        if (Succeeded(pBuffer->GetStatus(bPlaying)) && !bPlaying) {
            pChosen = pBuffer.get();
            break;
        }
    }
    // The device layer never loses a buffer, so Restore only keeps the order
    // of the steps; a refill is not needed.
    const HResult hr = pChosen->Restore();
    if (Failed(hr))
        return hr;
    return pChosen->Play(bLoop);
}

void CPlaybackSound::Stop()
{
    for (auto& pBuffer : m_apBuffers)
        pBuffer->Stop();
}

// Only rewinds; a playing buffer keeps playing from the start.
void CPlaybackSound::Reset()
{
    for (auto& pBuffer : m_apBuffers)
        pBuffer->SetCurrentPosition(0);
}

// True as soon as any buffer plays; a status that cannot be read counts as not playing.
bool CPlaybackSound::IsPlaying() const
{
    for (const auto& pBuffer : m_apBuffers) {
        bool bPlaying = false;
        if (Succeeded(pBuffer->GetStatus(bPlaying)) && bPlaying)
            return true;
    }
    return false;
}

// Only the SND_E_BUFFERLOST status counts as a lost device; other errors do not.
bool CPlaybackSound::IsDeviceLost() const
{
    for (const auto& pBuffer : m_apBuffers) {
        bool bPlaying = false;
        if (pBuffer->GetStatus(bPlaying) == SND_E_BUFFERLOST)
            return true;
    }
    return false;
}

// Only the first buffer's position is reported. It is 0 when there are no buffers or the position
// cannot be read.
std::uint32_t CPlaybackSound::GetPosition() const
{
    std::uint32_t nPos = 0;
    if (!m_apBuffers.empty() && Failed(m_apBuffers.front()->GetCurrentPosition(nPos)))
        return 0;
    return nPos;
}

void CPlaybackSound::SetPosition(std::uint32_t nBytes)
{
    // The size check keeps m_dwBufferSize - 1 from wrapping around. Example: size 1000, request
    // 5000 gives position 999.
    if (m_apBuffers.empty() || m_dwBufferSize == 0)
        return;
    // A click at the very right edge asks for the end: keep it on the last frame.
    m_apBuffers.front()->SetCurrentPosition(std::min(nBytes, m_dwBufferSize - 1));
}

PlaybackBuffer* CPlaybackSound::GetBuffer(std::size_t nIndex) const
{
    // Returns null for any index at or beyond the count.
    return nIndex < m_apBuffers.size() ? m_apBuffers[nIndex].get() : nullptr;
}
