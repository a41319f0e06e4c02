// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: arbitrary bytes decoded as an MP3 file (ID3 tags, frame
// headers and sync, info frames, trailing data) into a wave file.
#include "DecodeFuzz.h"
#include "Mp3Converter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return FuzzDecode<Mp3Converter>(data, size, "mp3");
}
