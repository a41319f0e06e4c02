// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: a wave format block and sample bytes taken from the input.
// Whatever format is accepted must give exactly one 16-bit sample per complete
// frame for every channel and for the mix, without reading past the data.
#include "SampleConversion.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Layout of the input: tag, channels, bits, block align (2 bytes each), a 1-byte
    // extra size, the extra bytes, then the sample data.
    if (size < 9)
        return 0;
    auto get16 = [&](std::size_t at) { return static_cast<std::uint16_t>(data[at] | (data[at + 1] << 8)); };
    WaveFormat format;
    format.formatTag = get16(0);
    format.channels = get16(2);
    format.bitsPerSample = get16(4);
    format.blockAlign = get16(6);
    format.samplesPerSec = 44100;
    const std::size_t nExtra = std::min<std::size_t>(data[8], size - 9);
    format.extra.assign(data + 9, data + 9 + nExtra);
    // The samples go into a buffer of their own size, so any read past it is caught.
    const std::vector<std::uint8_t> samples(data + 9 + nExtra, data + size);

    QString strError;
    const auto layout = SampleConversion::DescribeSamples(format, &strError);
    (void)SampleConversion::FormatName(format);
    if (!layout) {
        if (strError.isEmpty())
            std::abort();
        return 0;
    }
    if (SampleConversion::ChannelNames(*layout).size() != layout->nChannels)
        std::abort();
    const std::size_t nFrames = samples.size() / format.blockAlign;
    for (int c = SampleConversion::kMixAll; c < layout->nChannels; ++c)
        if (SampleConversion::ToMono16(samples.data(), samples.size(), *layout, c).size() != nFrames)
            std::abort();
    return 0;
}
