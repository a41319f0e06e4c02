// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlaybackManager.h"

#include "PlaybackSound.h"
#include "RiffWaveFile.h"

#include <QFile>

// Every failure leaves out empty. The file must be PCM, mono, 8 or 16 bit, with a data chunk of 1
// to 0xFFFFFFFF bytes. Then nBuffers static buffers of the same size are made, and the open file
// moves into the sound, which fills them.
HResult CPlaybackManager::Create(std::unique_ptr<CPlaybackSound>& out, const QString& strPath, int nBuffers)
{
    // Cleared first, so each early return below leaves the caller with a null sound rather than an
    // older one.
    out.reset();
    if (!m_pDevice)
        return CO_E_NOTINITIALIZED;
    if (strPath.isEmpty() || nBuffers < 1)
        return E_INVALIDARG;
    auto pFile = std::make_unique<CRiffWaveFile>();
    HResult hr = pFile->Open(QFile::encodeName(strPath).toStdString(), nullptr, CRiffWaveFile::kModeRead);
    if (Failed(hr))
        return hr;
    const WaveFormat* pFormat = pFile->GetFormat();
    const std::uint64_t nDataSize = pFile->GetDataSize();
    // The truncated size is only trusted after the next check rejects chunks above 0xFFFFFFFF
    // bytes; such a chunk could truncate to any value, including 0.
    const auto nSize = static_cast<std::uint32_t>(nDataSize);
    if (nSize == 0 || nDataSize > 0xFFFFFFFFu || !pFormat || pFormat->formatTag != WaveFormat::kTagPcm || pFormat->channels != 1 ||
        (pFormat->bitsPerSample != 8 && pFormat->bitsPerSample != 16)) {
        pFile->Close();
        return E_FAIL;
    }
    const SoundFormat format = SoundFormat::Pcm(1, pFormat->samplesPerSec, pFormat->bitsPerSample);
    // A data chunk that ends in half a frame is played without that byte.
    const std::uint32_t nBufferSize = nSize - nSize % format.m_nBlockAlign;
    // Example: a 16-bit file (block align 2) with a 1001-byte chunk gives 1000 bytes; a 1-byte
    // chunk gives 0 and is refused here.
    if (nBufferSize == 0) {
        pFile->Close();
        return E_FAIL;
    }
    // The buffers are collected locally, so a failure part way through releases the ones already
    // made when the vector goes out of scope.
    std::vector<std::unique_ptr<PlaybackBuffer>> aBuffers;
    for (int i = 0; i < nBuffers; ++i) {
        std::unique_ptr<PlaybackBuffer> pBuffer;
        hr = m_pDevice->CreateStaticBuffer(nBufferSize, format, pBuffer);
        if (Failed(hr) || !pBuffer) {
            pFile->Close();
            // A device that reports success but hands back no buffer still counts as a failure, as
            // E_FAIL.
            return Failed(hr) ? hr : E_FAIL;
        }
        aBuffers.push_back(std::move(pBuffer));
    }
    out = std::make_unique<CPlaybackSound>(std::move(aBuffers), nBufferSize, std::move(pFile));
    return S_OK;
}

// Adapts the one-buffer case to the CPlaySoundMaker interface; on failure pSound is null, so out
// is null as well.
HResult CPlaybackManager::Create(const QString& strPath, std::unique_ptr<CPlaySound>& out)
{
    std::unique_ptr<CPlaybackSound> pSound;
    const HResult hr = Create(pSound, strPath, 1);
    out = std::move(pSound);
    return hr;
}

// No file is attached. The sound's constructor calls FillBufferWithSound, which returns
// CO_E_NOTINITIALIZED before locking anything, so the shared bytes are not overwritten.
HResult CPlaybackManager::CreateShared(std::shared_ptr<const std::vector<std::uint8_t>> pData, std::uint32_t nRate,
                                       int nBits, std::unique_ptr<CPlaySound>& out)
{
    out.reset();
    if (!m_pDevice)
        return CO_E_NOTINITIALIZED;
    if (!pData || (nBits != 8 && nBits != 16))
        return E_INVALIDARG;
    // Only the bit depth is checked; the channel count is fixed at 1 and nRate is passed on as
    // given.
    const SoundFormat format = SoundFormat::Pcm(1, nRate, static_cast<std::uint16_t>(nBits));
    std::unique_ptr<PlaybackBuffer> pBuffer;
    const HResult hr = m_pDevice->CreateSharedBuffer(std::move(pData), format, pBuffer);
    if (Failed(hr) || !pBuffer)
        return Failed(hr) ? hr : E_FAIL;
    // The size is read back from the device's buffer rather than from the vector, so positions are
    // clamped to what the buffer holds.
    const std::uint32_t nSize = pBuffer->Size();
    std::vector<std::unique_ptr<PlaybackBuffer>> aBuffers;
    aBuffers.push_back(std::move(pBuffer));
    out = std::make_unique<CPlaybackSound>(std::move(aBuffers), nSize, nullptr);
    return S_OK;
}
