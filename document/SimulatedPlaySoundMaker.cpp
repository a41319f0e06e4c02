// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "SimulatedPlaySoundMaker.h"

#include "RiffWaveFile.h"
#include "SimulatedPlaySound.h"

#include <QFile>

HResult CSimulatedPlaySoundMaker::Create(const QString& strPath, std::unique_ptr<CPlaySound>& out)
{
    // out is emptied first, so on every failure the caller is left with no playback object.
    out.reset();
    if (strPath.isEmpty())
        return E_INVALIDARG;
    CRiffWaveFile file;
    const HResult hr = file.Open(QFile::encodeName(strPath).toStdString(), nullptr, CRiffWaveFile::kModeRead);
    if (Failed(hr))
        return hr;
    const std::uint64_t nSize = file.GetDataSize();
    file.Close();
    // The file is opened only for its data size, already clamped to what it really holds; no data,
    // or more than a uint32 position can cover, fails.
    if (nSize == 0 || nSize > 0xFFFFFFFFu)
        return E_FAIL;
    out = std::make_unique<CSimulatedPlaySound>(static_cast<std::uint32_t>(nSize));
    return S_OK;
}

HResult CSimulatedPlaySoundMaker::CreateShared(std::shared_ptr<const std::vector<std::uint8_t>> pData,
                                               std::uint32_t /*nRate*/, int nBits, std::unique_ptr<CPlaySound>& out)
{
    out.reset();
    // The bytes are never read, only counted, and nRate is not used; only 8 or 16 bits are
    // accepted.
    if (!pData || pData->empty() || pData->size() > 0xFFFFFFFFu || (nBits != 8 && nBits != 16))
        return E_FAIL;
    out = std::make_unique<CSimulatedPlaySound>(static_cast<std::uint32_t>(pData->size()));
    return S_OK;
}
