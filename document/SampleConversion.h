// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Turning the frames of a wave file into one 16-bit channel: integer samples
// of 8 to 32 bits and float samples of 32 or 64 bits, 1 to 8 channels, plain
// or in the extensible format block.  Pure functions, no Qt widgets, no files.
#pragma once

#include "WaveFormat.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace SampleConversion {

constexpr std::uint16_t kTagFloat = 3;            // IEEE float samples
constexpr std::uint16_t kTagExtensible = 0xFFFE;  // real format in the extra bytes
constexpr int kMaxChannels = 8;
constexpr int kMixAll = -1;                        // channel index of the mix of all channels

// How the sample data of a format is laid out.
struct SampleLayout {
    int nChannels = 0;
    int nBytes = 0;            // bytes of one sample
    bool bFloat = false;
    std::uint32_t nChannelMask = 0;   // speaker positions of the extensible format; 0 when not given
};

// The layout of format, or nothing with a German message in *pError when the
// samples cannot be read (tag, sub-format, width, channel count or frame size).
std::optional<SampleLayout> DescribeSamples(const WaveFormat& format, QString* pError);

// The sample format as shown to the user: "PCM", "Float", "Extensible (PCM)", ...
QString FormatName(const WaveFormat& format);

// The names offered for the channels: "Kanal 1 (vorne links)", ...; the
// position is named only where the channel mask gives it.
QStringList ChannelNames(const SampleLayout& layout);

// The channel nChannel (0-based, or kMixAll for the mean of all channels) of
// the complete frames in data as 16-bit samples: rounded, clipped, never wrapped.
// An incomplete last frame is dropped.
std::vector<std::int16_t> ToMono16(const std::uint8_t* data, std::size_t nSize, const SampleLayout& layout,
                                   int nChannel);

} // namespace SampleConversion
