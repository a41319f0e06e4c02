// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: arbitrary bytes decoded through libsndfile (FLAC, Ogg
// Vorbis and Opus, AIFF and whatever else it recognises) into a wave file.
// The first byte chooses the extension, so the messages of every kind are made.
#include "DecodeFuzz.h"
#include "SndFileConverter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const char* const kExtensions[] = {"flac", "ogg", "opus", "aiff"};
    if (size == 0)
        return 0;
    return FuzzDecode<SndFileConverter>(data + 1, size - 1, kExtensions[data[0] % 4]);
}
