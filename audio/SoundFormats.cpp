// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "SoundFormats.h"

#include <array>

#include <QCoreApplication>

namespace {
// Ascending rates; each rate covers two consecutive format indices, 8 bit first, then 16 bit.
constexpr std::array<std::uint32_t, 10> kRates = {8000, 11025, 22050, 32000, 44100,
                                                  48000, 64000, 88200, 96000, 192000};
}

void MakeFormat(int nIndex, WaveFormat& fmt)
{
    fmt.formatTag = WaveFormat::kTagPcm;
    fmt.channels = 1;
    // Example: index 9 gives kRates[4] = 44100 Hz. Out-of-range indices keep the previous rate.
    if (nIndex >= 0 && nIndex < kSoundFormatCount)
        fmt.samplesPerSec = kRates[static_cast<std::size_t>(nIndex / 2)];
    // Odd index means 16 bit. With block align 2, index 9 gives avgBytesPerSec 88200.
    fmt.bitsPerSample = (nIndex & 1) ? 16 : 8;
    fmt.blockAlign = static_cast<std::uint16_t>(fmt.bitsPerSample / 8);
    fmt.avgBytesPerSec = fmt.samplesPerSec * fmt.blockAlign;
    // Any extra format bytes are dropped, so the block describes plain PCM only.
    fmt.extra.clear();
}

// The format tag and extra bytes are not carried over; the device format has fields for channels,
// rate, bits and alignment only.
SoundFormat ToSoundFormat(const WaveFormat& fmt)
{
    SoundFormat f;
    f.m_nChannels = fmt.channels;
    f.m_nSamplesPerSec = fmt.samplesPerSec;
    f.m_nBitsPerSample = fmt.bitsPerSample;
    f.m_nBlockAlign = fmt.blockAlign;
    f.m_nAvgBytesPerSec = fmt.avgBytesPerSec;
    return f;
}

QString FormatLine(const WaveFormat& fmt)
{
    // Any channel count other than 1 is labelled Stereo.
    return QStringLiteral("%1 Hz, %2-bit %3")
        .arg(fmt.samplesPerSec)
        .arg(fmt.bitsPerSample)
        .arg(fmt.channels == 1 ? QCoreApplication::translate("SoundFormats", "Mono") : QCoreApplication::translate("SoundFormats", "Stereo"));
}
