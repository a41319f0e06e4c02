// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Long sounds: a stereo file beyond 2 GB keeps its chosen channel, and the
// markers, the selection and the play position reach its end; the reader
// that picks a channel out piece by piece, and its cancel.
#include "ImportFixture.h"

#include "RiffWaveFile.h"
#include "WaveDataReader.h"

#include <QStorageInfo>

namespace {

// Value of the left channel of frame i of the long file; the right one is its negation.
int LeftAt(std::int64_t i)
{
    return static_cast<int>(i % 60001) - 30000;
}

void Put32(QByteArray& bytes, std::uint32_t v)
{
    for (int k = 0; k < 4; ++k)
        bytes.append(static_cast<char>((v >> (8 * k)) & 0xFF));
}

} // namespace

class LongSound : public ImportTest {
protected:
    static std::vector<uint8_t> Frames(std::int64_t nFirst, int nCount)
    {
        std::vector<int> values;
        for (std::int64_t i = nFirst; i < nFirst + nCount; ++i) {
            values.push_back(LeftAt(i));
            values.push_back(-LeftAt(i));
        }
        return Pcm16(values);
    }
    // A 16-bit stereo file of nFrames frames, silent except for known frames
    // at its start, middle and end; sparse, so it takes little disk space.
    QString WriteSparseStereo(const QString& name, std::int64_t nFrames, std::int64_t nMiddle, int nKnown)
    {
        const QString path = QPathOf(name);
        const auto nData = static_cast<std::uint32_t>(nFrames * 4);
        QByteArray header("RIFF");
        Put32(header, 36 + nData);
        header.append("WAVEfmt ");
        Put32(header, 16);
        header.append("\x01\x00\x02\x00", 4);   // PCM, two channels
        Put32(header, 44100);
        Put32(header, 44100 * 4);
        header.append("\x04\x00\x10\x00", 4);   // block align 4, 16 bits
        header.append("data");
        Put32(header, nData);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(header) != header.size() || !file.resize(44 + nData))
            return {};
        for (const std::int64_t nFirst : {std::int64_t{0}, nMiddle, nFrames - nKnown}) {
            const std::vector<uint8_t> bytes = Frames(nFirst, nKnown);
            if (!file.seek(44 + nFirst * 4) ||
                file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())) !=
                    static_cast<qint64>(bytes.size()))
                return {};
        }
        return path;
    }
};

TEST_F(LongSound, StereoFileBeyondTwoGigabytesKeepsItsLeftChannelToTheEnd)
{
    constexpr std::int64_t kFrames = (std::int64_t{1} << 29) + 12345;   // 2 GiB + 49380 bytes of data
    constexpr std::int64_t kMiddle = kFrames / 2;
    constexpr int kKnown = 4096;
    const QStorageInfo storage(Dir());
    if (storage.bytesAvailable() < 64 * 1024 * 1024)
        GTEST_SKIP() << "the temporary folder's disk has less than 64 MB free for the sparse test file";
    if (WaveDataReader::AvailableMemory() < 3 * (std::uint64_t{1} << 30) / 2)
        GTEST_SKIP() << "less than 1.5 GiB of memory available for the 1 GiB channel";
    const QString path = WriteSparseStereo("lang.wav", kFrames, kMiddle, kKnown);
    ASSERT_FALSE(path.isEmpty()) << "could not write the sparse file";

    OpenWave(path);
    ASSERT_TRUE(g_bWaveLoaded) << ui.MessageTexts().join("; ").toStdString();
    ASSERT_EQ(doc->NumSamples(), kFrames);
    EXPECT_EQ(doc->m_nRawSize, 2 * kFrames);
    EXPECT_EQ(doc->m_strChannels, "Mono");
    ASSERT_NE(doc->m_pPlaySound, nullptr);
    for (const std::int64_t nFirst : {std::int64_t{0}, kMiddle, kFrames - kKnown}) {
        SCOPED_TRACE(nFirst);
        for (std::int64_t i = nFirst; i < nFirst + kKnown; i += 97)
            ASSERT_EQ(doc->SampleAt(i), LeftAt(i)) << i;
        EXPECT_EQ(doc->SampleAt(nFirst + kKnown - 1), LeftAt(nFirst + kKnown - 1));
    }
    EXPECT_EQ(doc->SampleAt(kKnown), 0.0);   // silence between the known stretches

    // Markers and a selection close to the end.
    const auto nLeft = static_cast<std::uint32_t>(kFrames - 3001);   // even: a 16-bit selection starts there
    const auto nRight = static_cast<std::uint32_t>(kFrames - 101);
    doc->SetMarkers(nLeft, nRight);
    doc->SelectRange(nLeft, nRight);
    EXPECT_EQ(doc->m_nMarkerLeft, nLeft);
    EXPECT_EQ(doc->m_nMarkerRight, nRight);
    EXPECT_EQ(doc->m_nSelectionStart, nLeft);
    EXPECT_EQ(doc->m_nSelectionLength, 2900);
    ASSERT_EQ(doc->m_aSignal.size(), 2900u);
    EXPECT_EQ(doc->m_aSignal.front(), LeftAt(nLeft));
    EXPECT_EQ(doc->m_aSignal.back(), LeftAt(nRight - 1));

    // The play position near the end of the played data (over 1 GB into it).
    doc->OnPlayPosition(2 * (nLeft + 500));
    EXPECT_EQ(doc->m_nPlayPos, nLeft + 500);
    EXPECT_EQ(doc->m_aSignal.front(), LeftAt(nLeft + 500));
}

TEST_F(LongSound, ReaderPicksTheChannelOutOfEveryPieceAndStopsWhenCancelled)
{
    const QString path = QPathOf("pieces.wav");
    // 5 MiB of 16-bit stereo frames (n, -n) and a last frame cut in half, so
    // a 4 MiB piece ends inside the data and the last frame is incomplete.
    constexpr int kFrames = 5 * 1024 * 1024 / 4 + 1000;
    std::vector<int> values;
    for (int i = 0; i < kFrames; ++i) {
        values.push_back(i % 30000);
        values.push_back(-(i % 30000));
    }
    std::vector<uint8_t> data = Pcm16(values);
    data.push_back(7);
    data.push_back(0);
    {
        WriteWave("pieces.wav", WaveFormat::Pcm(2, 8000, 16), data);
    }
    struct Case {
        int nChannels, nChannel;
        std::size_t nBytes;
        int nSecondAt1000;   // value of sample 1000
    };
    for (const Case& c : {Case{2, 0, 2 * std::size_t{kFrames}, 1000}, Case{2, 1, 2 * std::size_t{kFrames}, -1000},
                          Case{1, 0, data.size(), 500}}) {
        SCOPED_TRACE(c.nChannels * 10 + c.nChannel);
        CRiffWaveFile file;
        ASSERT_EQ(file.Open(QFile::encodeName(path).toStdString(), nullptr, CRiffWaveFile::kModeRead), S_OK);
        std::vector<uint8_t> out;
        std::uint64_t nLastDone = 0;
        ASSERT_EQ(WaveDataReader::Read(file, c.nChannels, c.nChannel, 2, out,
                                       [&](std::uint64_t nDone, std::uint64_t) { nLastDone = nDone; return true; }),
                  WaveDataReader::Result::Ok);
        ASSERT_EQ(out.size(), c.nBytes);
        EXPECT_EQ(nLastDone, data.size());
        EXPECT_EQ(static_cast<int16_t>(out[2000] | (out[2001] << 8)), c.nSecondAt1000);
        const std::size_t nLast = out.size() - 2;
        if (c.nChannels == 2) {
            EXPECT_EQ(static_cast<int16_t>(out[nLast] | (out[nLast + 1] << 8)),
                      (c.nChannel == 0 ? 1 : -1) * ((kFrames - 1) % 30000));
        }

        // A cancel after the first piece leaves nothing behind.
        file.Rewind();
        EXPECT_EQ(WaveDataReader::Read(file, c.nChannels, c.nChannel, 2, out,
                                       [](std::uint64_t, std::uint64_t) { return false; }),
                  WaveDataReader::Result::Cancelled);
        EXPECT_TRUE(out.empty());
    }
}
