// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "SampleConversion.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

#include <QCoreApplication>

namespace SampleConversion {

namespace {

constexpr std::uint16_t kTagPcm = WaveFormat::kTagPcm;
constexpr std::size_t kExtensibleExtra = 22;   // valid bits, channel mask, sub-format GUID

// The 14 bytes behind the first two of the sub-format GUID; they are the same for PCM and float.
constexpr std::array<std::uint8_t, 14> kGuidTail = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                                    0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// Reads two bytes as a little-endian value whatever the host byte order: bytes 0x34 0x12 give
// 0x1234.
std::uint16_t Get16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t Get32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// The tag a format really has: the sub-format of an extensible block, 0 when it is unreadable.
std::uint16_t RealTag(const WaveFormat& format, std::uint32_t* pMask)
{
    *pMask = 0;
    if (format.formatTag != kTagExtensible)
        return format.formatTag;
    // The extensible extra bytes are read as valid bits at offset 0, channel mask at 2, sub-format
    // tag at 6 and the rest of the sub-format at 8; fewer than 22 bytes give tag 0, which
    // DescribeSamples refuses.
    if (format.extra.size() < kExtensibleExtra)
        return 0;
    const std::uint8_t* p = format.extra.data();
    // Only the first two bytes of the sub-format are taken as the tag; the other 14 must equal
    // kGuidTail, or 0 is returned and the mask stays 0.
    if (!std::equal(kGuidTail.begin(), kGuidTail.end(), p + 8))
        return 0;
    *pMask = Get32(p + 2);
    return Get16(p + 6);
}

// Sample i of the layout as a value in full scale -1 .. 1 (integers) or as stored (floats).
double SampleValue(const std::uint8_t* p, const SampleLayout& layout)
{
    // Float samples are passed on unscaled, so a value beyond -1 .. 1 reaches To16 and is clipped
    // there.
    if (layout.bFloat) {
        if (layout.nBytes == 4) {
            const float f = std::bit_cast<float>(Get32(p));
            return static_cast<double>(f);
        }
        const std::uint64_t bits = Get32(p) | (static_cast<std::uint64_t>(Get32(p + 4)) << 32);
        return std::bit_cast<double>(bits);
    }
    switch (layout.nBytes) {
    // 8-bit samples are unsigned with 128 as silence: 0 gives -1.0, 128 gives 0.0, 255 gives
    // 0.9921875.
    case 1: return (p[0] - 128) / 128.0;
    case 2: return static_cast<std::int16_t>(Get16(p)) / 32768.0;
    case 3: {
        // The three bytes go into the top of a 32-bit word so the sample's sign lands on bit 31;
        // dividing by 256 is exact because the low byte is 0: bytes 00 00 80 give -8388608 and so
        // -1.0.
        const auto v = static_cast<std::int32_t>(Get32(std::array<std::uint8_t, 4>{0, p[0], p[1], p[2]}.data()));
        return (v / 256) / 8388608.0;
    }
    default: return static_cast<std::int32_t>(Get32(p)) / 2147483648.0;
    }
}

std::int16_t To16(double v)
{
    if (std::isnan(v))
        return 0;
    // Rounded half away from zero, then clipped: 0.5 gives 16384, 1.0 scales to 32768 and becomes
    // 32767, -1.0 stays -32768.
    const double scaled = std::round(v * 32768.0);
    return static_cast<std::int16_t>(std::clamp(scaled, -32768.0, 32767.0));
}

} // namespace

std::optional<SampleLayout> DescribeSamples(const WaveFormat& format, QString* pError)
{
    SampleLayout layout;
    // pError is written on every refusal, so it must point to a string whenever the format may be
    // refused.
    const std::uint16_t tag = RealTag(format, &layout.nChannelMask);
    // Tag 0 from RealTag, an extensible block that cannot be read, is refused here with the same
    // message as any other non-PCM tag.
    if (tag != kTagPcm && tag != kTagFloat) {
        *pError = QCoreApplication::translate("SampleConversion", "Diese Wavedatei ist nicht im PCM-Format gespeichert und kann daher nicht "
                                 "geladen werden.");
        return std::nullopt;
    }
    layout.bFloat = tag == kTagFloat;
    if (format.channels < 1 || format.channels > kMaxChannels) {
        *pError = QCoreApplication::translate("SampleConversion", "Diese Wavedatei hat %1 Kanäle. Geladen werden können Dateien mit 1 bis %2 "
                                 "Kanälen.")
                      .arg(format.channels)
                      .arg(kMaxChannels);
        return std::nullopt;
    }
    layout.nChannels = format.channels;
    const int nBits = format.bitsPerSample;
    // PCM allows 8, 16, 24 and 32 bits, float only 32 and 64; a width such as 20 is refused here
    // before nBits / 8 could cut it down.
    const bool bWidthOk = layout.bFloat ? (nBits == 32 || nBits == 64) : (nBits == 8 || nBits == 16 || nBits == 24 || nBits == 32);
    if (!bWidthOk) {
        *pError = layout.bFloat ? QCoreApplication::translate("SampleConversion", "Fließkomma-Wavedateien mit %1 Bit können nicht geladen werden.").arg(nBits)
                                : QCoreApplication::translate("SampleConversion", "Die Bittiefe der Datei ist nicht lesbar.");
        return std::nullopt;
    }
    layout.nBytes = nBits / 8;
    // A frame must be exactly one sample per channel: 24-bit stereo needs blockAlign 6, and
    // ToMono16 steps through the data by this size.
    if (format.blockAlign != layout.nChannels * layout.nBytes) {
        *pError = QCoreApplication::translate("SampleConversion", "Das Format dieser Wavedatei ist fehlerhaft: Die Blockgröße passt nicht zur "
                                 "Auflösung.");
        return std::nullopt;
    }
    return layout;
}

QString FormatName(const WaveFormat& format)
{
    std::uint32_t mask = 0;
    const std::uint16_t tag = RealTag(format, &mask);
    // An extensible block with an unreadable sub-format is shown as "Extensible (?)".
    const QString name = tag == kTagPcm ? QStringLiteral("PCM") : tag == kTagFloat ? QCoreApplication::translate("SampleConversion", "Float") : QStringLiteral("?");
    return format.formatTag == kTagExtensible ? QStringLiteral("Extensible (%1)").arg(name) : name;
}

QStringList ChannelNames(const SampleLayout& layout)
{
    // Speaker positions in the order of the bits of the channel mask.
    static const char* const kPositions[] = {
        QT_TRANSLATE_NOOP("SampleConversion", "vorne links"),
        QT_TRANSLATE_NOOP("SampleConversion", "vorne rechts"),
        QT_TRANSLATE_NOOP("SampleConversion", "vorne Mitte"),
        QT_TRANSLATE_NOOP("SampleConversion", "Tieftöner"),
        QT_TRANSLATE_NOOP("SampleConversion", "hinten links"),
        QT_TRANSLATE_NOOP("SampleConversion", "hinten rechts"),
        QT_TRANSLATE_NOOP("SampleConversion", "vorne links der Mitte"),
        QT_TRANSLATE_NOOP("SampleConversion", "vorne rechts der Mitte"),
        QT_TRANSLATE_NOOP("SampleConversion", "hinten Mitte"),
        QT_TRANSLATE_NOOP("SampleConversion", "seitlich links"),
        QT_TRANSLATE_NOOP("SampleConversion", "seitlich rechts"),
        QT_TRANSLATE_NOOP("SampleConversion", "oben Mitte"),
        QT_TRANSLATE_NOOP("SampleConversion", "oben vorne links"),
        QT_TRANSLATE_NOOP("SampleConversion", "oben vorne Mitte"),
        QT_TRANSLATE_NOOP("SampleConversion", "oben vorne rechts"),
        QT_TRANSLATE_NOOP("SampleConversion", "oben hinten links"),
        QT_TRANSLATE_NOOP("SampleConversion", "oben hinten Mitte"),
        QT_TRANSLATE_NOOP("SampleConversion", "oben hinten rechts")
    };
    QStringList names;
    int nBit = 0;
    for (int i = 0; i < layout.nChannels; ++i) {
        QString name = QCoreApplication::translate("SampleConversion", "Kanal %1").arg(i + 1);
        // The n-th set bit of the mask names the n-th channel.
        while (nBit < 18 && !(layout.nChannelMask & (1u << nBit)))
            ++nBit;
        // nBit only moves forward, so each set bit among the low 18 is used once; when there are
        // fewer of them than channels, the rest keep the bare number: mask 0x3 with three channels
        // names two positions.
        if (nBit < 18) {
            name += QStringLiteral(" (%1)").arg(QCoreApplication::translate("SampleConversion", kPositions[nBit]));
            ++nBit;
        }
        names << name;
    }
    return names;
}

std::vector<std::int16_t> ToMono16(const std::uint8_t* data, std::size_t nSize, const SampleLayout& layout,
                                   int nChannel)
{
    std::vector<std::int16_t> out;
    // A layout never filled in, a channel beyond the count or an index below kMixAll gives an
    // empty result instead of reading outside the frame.
    if (layout.nChannels <= 0 || layout.nBytes <= 0 || nChannel >= layout.nChannels || nChannel < kMixAll)
        return out;
    const std::size_t nFrame = static_cast<std::size_t>(layout.nChannels) * static_cast<std::size_t>(layout.nBytes);
    // The division leaves out an incomplete last frame: 10 bytes of 16-bit stereo are 2 frames.
    const std::size_t nFrames = nSize / nFrame;
    out.reserve(nFrames);
    for (std::size_t i = 0; i < nFrames; ++i) {
        const std::uint8_t* frame = data + i * nFrame;
        double v = 0.0;
        if (nChannel == kMixAll) {
            for (int c = 0; c < layout.nChannels; ++c)
                v += SampleValue(frame + static_cast<std::size_t>(c * layout.nBytes), layout);
            // The mean is taken in double before conversion: a stereo frame of 1.0 and -0.5
            // becomes 0.25 and then 8192, with no wrap.
            v /= layout.nChannels;
        } else {
            v = SampleValue(frame + static_cast<std::size_t>(nChannel * layout.nBytes), layout);
        }
        out.push_back(To16(v));
    }
    return out;
}

} // namespace SampleConversion
