// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the wavelet text: the name of a mother wavelet, then its arguments,
// each a decimal number introduced by a comma ("morlet,2", "bspline,10,10").
// Rejected arguments give the message that says why.
#pragma once

#include "MotherWavelet.h"

#include <optional>
#include <string>
#include <string_view>

struct WaveletParseResult {
    bool m_bNameFound = false;                // the text begins with one of the eight names
    std::optional<CMotherWavelet> m_wavelet;  // the wavelet, when its arguments were accepted
    std::string m_strMessage;                 // why they were not (UTF-8, ends with "\n")
};

WaveletParseResult ParseWaveletText(std::string_view text);
