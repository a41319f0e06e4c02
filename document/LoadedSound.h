// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Everything the document holds of one loaded sound: its format, its data and
// playback object, its names and title, the markers and the selection's
// results.  A sound is set aside in one of these while another is read, so a
// load that is cancelled or fails puts it back exactly as it was.  A default
// one is "no sound", as after "Wave entfernen".
#pragma once

#include "PlaySound.h"
#include "SharedSamples.h"
#include "WaveSummary.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class CRiffWaveFile;

struct CLoadedSound {
    static constexpr int kAutocorrLevels = 11;

    CLoadedSound();
    ~CLoadedSound();
    CLoadedSound(CLoadedSound&&) noexcept;
    CLoadedSound& operator=(CLoadedSound&&) noexcept;

    // Format
    int nSampleRate = 0;
    int nBitsPerSample = 16;
    int nFormatBits = 0;
    bool bFormatFloat = false;
    bool bSigned = true;
    double dFullScale = 0.0;
    bool bStereo = false;
    QString strChannels;
    QString strFormatTag;
    // Data and names
    CSharedSamples pRawData;
    int64_t nRawSize = 0;
    CWaveSummary waveSummary;
    int64_t nPlayDataSize = 0;
    std::unique_ptr<CRiffWaveFile> pWaveFile;
    QString strFileName;
    bool bSeries = false;
    QString strShownName;
    QString strRecordFile;
    QString strTitle;
    // Markers and the selection's results
    uint32_t nMarkerLeft = 0;
    uint32_t nMarkerRight = 0;
    std::vector<double> aSignal;
    int64_t nSelectionStart = 0;
    int64_t nSelectionLength = 0;
    int nSpectrumPoints = 0;
    std::vector<double> aSpectrum;
    std::array<std::vector<double>, kAutocorrLevels> aAutocorr;
    int nAutocorrMinIndex = 0;
    std::vector<float> aWavelet;
    // Playback
    std::unique_ptr<CPlaySound> pPlaySound;
    uint32_t nPlayPos = 0;
    int nPlaySampleRate = 0;
    int nPlayBitsPerSample = 0;
    // The program-wide flags that belong to the sound
    bool bWaveLoaded = false;
    bool bConverted = false;
    bool bLoop = false;
};
