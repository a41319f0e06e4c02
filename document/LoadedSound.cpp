// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "LoadedSound.h"

#include "ProgramFlags.h"
#include "RiffWaveFile.h"
#include "TonaroDoc.h"

#include <utility>

// A default sound has the no-file names and title, and a single zero in its signal, spectrum and
// wavelet arrays. Each autocorrelation level also holds a single zero.
CLoadedSound::CLoadedSound()
    : strFileName(CTonaroDoc::kNoFile), strRecordFile(CTonaroDoc::kNoFile), strTitle(CTonaroDoc::kNoFileTitle),
      aSignal(1, 0.0), aSpectrum(1, 0.0), aWavelet(1, 0.0f)
{
    for (auto& level : aAutocorr)
        level.assign(1, 0.0);
}

// These are defaulted here, where CRiffWaveFile is complete. That is what destroying the
// unique_ptr member requires.
CLoadedSound::~CLoadedSound() = default;
CLoadedSound::CLoadedSound(CLoadedSound&&) noexcept = default;
CLoadedSound& CLoadedSound::operator=(CLoadedSound&&) noexcept = default;

// Exchanges every member with the document's fields. A second call with the same object puts the
// sound back exactly, which is how a sound set aside during a load is restored.
void CTonaroDoc::SwapSound(CLoadedSound& other)
{
    using std::swap;
    // Keeps the two level counts equal, so the two arrays have the same type and swap as a whole.
    static_assert(CLoadedSound::kAutocorrLevels == kAutocorrLevels);
    swap(m_nSampleRate, other.nSampleRate);
    swap(m_nBitsPerSample, other.nBitsPerSample);
    swap(m_nFormatBits, other.nFormatBits);
    swap(m_bFormatFloat, other.bFormatFloat);
    swap(m_bSigned, other.bSigned);
    swap(m_dFullScale, other.dFullScale);
    swap(m_bStereo, other.bStereo);
    swap(m_strChannels, other.strChannels);
    swap(m_strFormatTag, other.strFormatTag);
    swap(m_pRawData, other.pRawData);
    swap(m_nRawSize, other.nRawSize);
    swap(m_waveSummary, other.waveSummary);
    swap(m_nPlayDataSize, other.nPlayDataSize);
    swap(m_pWaveFile, other.pWaveFile);
    swap(m_strFileName, other.strFileName);
    swap(m_bSeries, other.bSeries);
    swap(m_strShownName, other.strShownName);
    swap(m_strRecordFile, other.strRecordFile);
    swap(m_strTitle, other.strTitle);
    swap(m_nMarkerLeft, other.nMarkerLeft);
    swap(m_nMarkerRight, other.nMarkerRight);
    swap(m_aSignal, other.aSignal);
    swap(m_nSelectionStart, other.nSelectionStart);
    swap(m_nSelectionLength, other.nSelectionLength);
    swap(m_nSpectrumPoints, other.nSpectrumPoints);
    swap(m_aSpectrum, other.aSpectrum);
    swap(m_aAutocorr, other.aAutocorr);
    swap(m_nAutocorrMinIndex, other.nAutocorrMinIndex);
    swap(m_aWavelet, other.aWavelet);
    swap(m_pPlaySound, other.pPlaySound);
    swap(m_nPlayPos, other.nPlayPos);
    swap(m_nPlaySampleRate, other.nPlaySampleRate);
    swap(m_nPlayBitsPerSample, other.nPlayBitsPerSample);
    // The program-wide flags are atomics. exchange stores the set-aside value and returns the old
    // one, which gives the same swap.
    other.bWaveLoaded = g_bWaveLoaded.exchange(other.bWaveLoaded);
    other.bConverted = g_bConverted.exchange(other.bConverted);
    other.bLoop = g_bLoop.exchange(other.bLoop);
}
