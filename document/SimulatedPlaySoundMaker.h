// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Maker of the simulated playback object: reads the wave file's header the way
// the device's maker does (no data -> E_FAIL) and makes a CSimulatedPlaySound.
#pragma once

#include "PlaySound.h"

class CSimulatedPlaySoundMaker : public CPlaySoundMaker {
public:
    HResult Create(const QString& strPath, std::unique_ptr<CPlaySound>& out) override;
    HResult CreateShared(std::shared_ptr<const std::vector<std::uint8_t>> pData, std::uint32_t nRate, int nBits,
                         std::unique_ptr<CPlaySound>& out) override;
};
