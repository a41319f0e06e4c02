// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Opening wave files the document cannot hold as they are: 24 and 32 bit
// integers, 32 and 64 bit floats, plain and extensible, and more than two
// channels.  Each is brought to one 16-bit channel; the expected samples come
// from a conversion written here, independent of the import.
#include "ImportFixture.h"

#include "SampleConversion.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace {

// Full-scale fractions of the test signal: rounding, both signs, the extremes
// (which must clip, not wrap) and values a float file may hold beyond full scale.
const std::vector<double> kValues = {0.0, 0.25, -0.5, 0.99999, -1.0, 1e-5, -3.3e-5, 0.123456, -0.777777};
const std::vector<double> kFloatOnly = {1.5, -2.0, 40.0};

// The independent conversion: a fraction of full scale to a 16-bit sample.
int Expected16(double x)
{
    return static_cast<int>(std::clamp<long long>(std::llround(x * 32768.0), -32768, 32767));
}

void PutLe(std::vector<uint8_t>& out, uint64_t v, int nBytes)
{
    for (int i = 0; i < nBytes; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// One sample of x in the given encoding.
void PutSample(std::vector<uint8_t>& out, double x, int nBits, bool bFloat)
{
    if (bFloat && nBits == 32)
        PutLe(out, std::bit_cast<uint32_t>(static_cast<float>(x)), 4);
    else if (bFloat)
        PutLe(out, std::bit_cast<uint64_t>(x), 8);
    else {
        const double dScale = std::ldexp(1.0, nBits - 1);
        const long long code =
            std::clamp<long long>(std::llround(x * dScale), static_cast<long long>(-dScale), static_cast<long long>(dScale) - 1);
        PutLe(out, static_cast<uint64_t>(code), nBits / 8);
    }
}

// The extensible form of format: its real tag as sub-format, with a channel mask.
WaveFormat Extensible(WaveFormat format, uint32_t nMask = 0)
{
    const uint16_t realTag = format.formatTag;
    format.formatTag = SampleConversion::kTagExtensible;
    format.extra.clear();
    PutLe(format.extra, format.bitsPerSample, 2);
    PutLe(format.extra, nMask, 4);
    PutLe(format.extra, realTag, 2);
    for (const uint8_t b : {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71})
        format.extra.push_back(b);
    return format;
}

WaveFormat Format(int nChannels, int nBits, bool bFloat)
{
    WaveFormat f = WaveFormat::Pcm(static_cast<uint16_t>(nChannels), 44100, static_cast<uint16_t>(nBits));
    if (bFloat)
        f.formatTag = SampleConversion::kTagFloat;
    return f;
}

} // namespace

using WideWaveImport = ImportTest;

TEST_F(WideWaveImport, WideAndFloatSamplesAreBroughtTo16Bit)
{
    struct Case {
        int nBits;
        bool bFloat;
        bool bExtensible;
        int nChannels;
        QString formatName;
        int nRate = 44100;
    };
    const std::vector<Case> cases = {
        {24, false, false, 1, "PCM"},   {32, false, false, 1, "PCM"},  {32, true, false, 1, "Float"},
        {64, true, false, 1, "Float"},  {24, false, true, 1, "Extensible (PCM)"},
        {32, true, true, 1, "Extensible (Float)"}, {24, false, false, 2, "PCM"}, {64, true, true, 2, "Extensible (Float)"},
        {24, false, false, 2, "PCM", 96000},   // as recorders write it: played from a 48 kHz copy
    };
    host.m_bStatusBar = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nBits << " bit, float " << c.bFloat << ", extensible " << c.bExtensible
                                        << ", " << c.nChannels << " channels");
        ui.ClearCalls();
        std::vector<double> values = kValues;
        if (c.bFloat)
            values.insert(values.end(), kFloatOnly.begin(), kFloatOnly.end());
        // In stereo files the right channel holds the negated signal; the left one is kept.
        std::vector<uint8_t> data;
        for (const double x : values)
            for (int ch = 0; ch < c.nChannels; ++ch)
                PutSample(data, ch == 0 ? x : -x, c.nBits, c.bFloat);
        WaveFormat format = Format(c.nChannels, c.nBits, c.bFloat);
        format.samplesPerSec = static_cast<uint32_t>(c.nRate);
        format.avgBytesPerSec = format.samplesPerSec * format.blockAlign;
        if (c.bExtensible)
            format = Extensible(format);
        OpenWave(WriteWave("breit.wav", format, data));

        ASSERT_TRUE(g_bWaveLoaded) << ui.MessageTexts().join(" | ").toStdString();
        EXPECT_TRUE(ui.MessageTexts().isEmpty());
        const std::vector<int> samples = DocSamples();
        ASSERT_EQ(samples.size(), values.size());
        for (std::size_t i = 0; i < values.size(); ++i)
            EXPECT_LE(std::abs(samples[i] - Expected16(values[i])), 1) << "value " << values[i] << " gave " << samples[i];
        EXPECT_EQ(doc->m_nBitsPerSample, 16);
        EXPECT_DOUBLE_EQ(doc->m_dFullScale, 32767.0);
        EXPECT_EQ(doc->m_strChannels, "Mono");
        EXPECT_EQ(doc->m_nSampleRate, c.nRate);
        EXPECT_EQ(g_bConverted, c.nRate > 48000);
        EXPECT_EQ(doc->m_nPlaySampleRate, c.nRate > 48000 ? c.nRate / 2 : c.nRate);
        EXPECT_EQ(doc->m_nPlayBitsPerSample, 16);
        // The status bar and the dialog tell what the file itself holds.
        EXPECT_EQ(host.m_nStatusBits, c.nBits);
        EXPECT_EQ(host.m_bStatusFloat, c.bFloat);
        const auto dialogs = ui.CallsOf(UiCallKind::WaveParameters);
        ASSERT_EQ(dialogs.size(), 1u);
        const WaveParameterInfo& info = dialogs[0].m_waveInfo;
        EXPECT_EQ(info.m_nBitsPerSample, c.nBits);
        EXPECT_EQ(info.m_strFormatTag, c.formatName);
        EXPECT_TRUE(info.OkEnabled());
        EXPECT_TRUE(info.HintText().startsWith("Hinweis:")) << info.HintText().toStdString();
    }
}

TEST_F(WideWaveImport, MultiChannelFilesOfferEachChannelAndTheMix)
{
    // Six channels; channel k of frame i holds (k + 1) * 1000 + i * 10 - 2500 as a 16-bit value.
    const int nFrames = 5;
    auto value = [](int k, int i) { return (k + 1) * 1000 + i * 10 - 2500; };
    struct Case {
        int nBits;
        uint32_t nMask;        // 0: plain PCM format, else the extensible form with this mask
        bool bSchool;
        int nAnswer;           // channel answered in the dialog, -1 the mix
        int nExpectedChannel;  // -1: the mean of all
        QString fourthName;    // name offered for the fourth channel
    };
    const std::vector<Case> cases = {
        {16, 0, false, 3, 3, "Kanal 4"},
        {24, 0x3F, false, 2, 2, "Kanal 4 (Tieftöner)"},
        {24, 0x3F, false, -1, -1, "Kanal 4 (Tieftöner)"},
        {32, 0x60F, false, 5, 5, "Kanal 4 (Tieftöner)"},
        {16, 0, true, 0, 0, ""},   // the school profile takes the first channel without asking
        {8, 0, false, -1, -1, "Kanal 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nBits << " bit, mask " << c.nMask << ", answer " << c.nAnswer);
        ui.ClearCalls();
        host.m_bSchool = c.bSchool;
        std::vector<uint8_t> data;
        for (int i = 0; i < nFrames; ++i)
            for (int k = 0; k < 6; ++k) {
                const int v = value(k, i);
                if (c.nBits == 8)
                    data.push_back(static_cast<uint8_t>(128 + v / 256));
                else
                    PutSample(data, v / 32768.0, c.nBits, false);
            }
        WaveFormat format = Format(6, c.nBits, false);
        if (c.nMask)
            format = Extensible(format, c.nMask);
        if (!c.bSchool)
            ui.QueueWaveChannel(true, c.nAnswer);
        OpenWave(WriteWave("sechs.wav", format, data));

        ASSERT_TRUE(g_bWaveLoaded) << ui.MessageTexts().join(" | ").toStdString();
        const std::vector<int> samples = DocSamples();
        ASSERT_EQ(samples.size(), static_cast<std::size_t>(nFrames));
        // What the file holds of each value: 8-bit samples keep only the high byte.
        auto stored = [&](int k, int i) { return c.nBits == 8 ? value(k, i) / 256 * 256 : value(k, i); };
        for (int i = 0; i < nFrames; ++i) {
            double dExpected = 0.0;
            if (c.nExpectedChannel >= 0) {
                dExpected = stored(c.nExpectedChannel, i);
            } else {
                for (int k = 0; k < 6; ++k)
                    dExpected += stored(k, i);
                dExpected /= 6.0;
            }
            EXPECT_NEAR(samples[static_cast<std::size_t>(i)], dExpected, 1.0) << "frame " << i;
        }
        const auto dialogs = ui.CallsOf(UiCallKind::WaveParameters);
        if (c.bSchool) {
            EXPECT_TRUE(dialogs.empty());
            continue;
        }
        ASSERT_EQ(dialogs.size(), 1u);
        const WaveParameterInfo& info = dialogs[0].m_waveInfo;
        EXPECT_EQ(info.m_strChannels, "6 Kanäle");
        ASSERT_EQ(info.m_aChannelNames.size(), 6);
        EXPECT_EQ(info.m_aChannelNames[3], c.fourthName);
        EXPECT_TRUE(info.HintText().startsWith("Hinweis: Diese Datei hat 6 Kanäle.")) << info.HintText().toStdString();
    }
}

TEST_F(WideWaveImport, ChannelNamesFollowTheSetBitsOfTheMask)
{
    SampleConversion::SampleLayout layout;
    layout.nChannels = 4;
    layout.nBytes = 2;
    layout.nChannelMask = 0x4 | 0x10 | 0x20;   // centre, back left, back right; the fourth has no position
    EXPECT_EQ(SampleConversion::ChannelNames(layout),
              (QStringList{"Kanal 1 (vorne Mitte)", "Kanal 2 (hinten links)", "Kanal 3 (hinten rechts)", "Kanal 4"}));
}
