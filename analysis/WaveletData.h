// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Settings of the continuous wavelet transform, one object per document: the
// wavelet window edits the wavelet, frequency range and counts, the document
// sets the time span and the sample rate before each computation.
#pragma once

#include <cstdint>
#include <string>

struct CWaveletData {
    std::string m_strWavelet;          // name and arguments, e.g. "morlet,2"; no match: nothing computed
    float m_fScaleLow = 0.02f;         // A: 1 / smallest frequency, seconds (> 0)
    float m_fScaleHigh = 0.0002f;      // B: 1 / largest frequency, seconds (> 0)
    std::int32_t m_nFreqn = 100;       // F: number of frequencies (rows), 1 .. 999 offered
    float m_fStartTime = 0.0f;         // seconds from the start of the selection
    float m_fEndTime = 0.0f;           // seconds; number of samples / sample rate
    std::int32_t m_nZeitn = 400;       // T: number of time points (columns), 1 .. 999 offered
    std::int32_t m_nDivision = 0;      // 0 "linear", 1 "reziprok", 2 "exponentiell"; stored only
    std::int32_t m_nFirstSample = 0;   // floor(start time x rate), set by the transform
    std::int32_t m_nLastSample = 0;    // ceil(end time x rate), set by the transform
    std::int32_t m_nWaveletSamples = 200;  // N: values per wavelet table
    float m_fSampleRate = 0.0f;        // samples per second of the selection
};
