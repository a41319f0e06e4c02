// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Files that pass 4 GiB: the large write mode of the recording writer turns
// the file into RF64 at the boundary, so nothing is cut off, and both our
// reader and sox read it back at its full length.  The 4 GiB are a sparse
// hole (SkipData), so the test writes only a few kilobytes.
#include "RiffWaveFile.h"
#include "TempDir.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStorageInfo>

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<std::uint8_t> Pattern(std::size_t nBytes, int nSeed)
{
    std::vector<std::uint8_t> out(nBytes);
    for (std::size_t i = 0; i < nBytes; ++i)
        out[i] = static_cast<std::uint8_t>((i * 31 + static_cast<std::size_t>(nSeed)) % 251);
    return out;
}

// The number of samples soxi reports; -1 when it cannot read the file.
long long SoxSamples(const QString& path)
{
    QProcess soxi;
    soxi.start(QStringLiteral("soxi"), {QStringLiteral("-s"), path});
    // sox reads its way through a file beyond 4 GiB: about a minute here.
    if (!soxi.waitForFinished(300000) || soxi.exitCode() != 0)
        return -1;
    bool bOk = false;
    const long long n = soxi.readAllStandardOutput().trimmed().toLongLong(&bOk);
    return bOk ? n : -1;
}

} // namespace

class Rf64 : public TempDirTest {};

TEST_F(Rf64, LargeWritesCrossFourGigabytesIntoRf64AndReadBackWhole)
{
    if (QStandardPaths::findExecutable(QStringLiteral("soxi")).isEmpty())
        GTEST_SKIP() << "soxi (Debian package sox) is not installed; scripts/install-deps --for-tests installs it";
    if (QStorageInfo(Dir()).bytesAvailable() < 16 * 1024 * 1024)
        GTEST_SKIP() << "the temporary folder's disk has less than 16 MB free";
    struct Case {
        const char* name;
        std::uint64_t nHole;   // bytes of silence between the two written stretches
        bool bRf64;
    };
    const std::vector<std::uint8_t> head = Pattern(1000, 1);
    const std::vector<std::uint8_t> tail = Pattern(4000, 2);
    for (const Case& c : {Case{"small", 2000, false}, Case{"beyond 4 GiB", 0xFFFFFFFFull - 2000, true}}) {
        SCOPED_TRACE(c.name);
        const QString path = QPathOf(QStringLiteral("aufnahme-%1.wav").arg(c.bRf64));
        const std::string native = QFile::encodeName(path).toStdString();
        const WaveFormat format = WaveFormat::Pcm(1, 44100, 16);
        const std::uint64_t nTotal = head.size() + c.nHole + tail.size();
        {
            CRiffWaveFile writer;
            ASSERT_EQ(writer.Open(native, &format, CRiffWaveFile::kModeWriteLarge), S_OK);
            ASSERT_EQ(writer.Write(static_cast<std::uint32_t>(head.size()), head.data(), nullptr), S_OK);
            ASSERT_EQ(writer.SkipData(c.nHole), S_OK);
            // Written in two calls across the boundary, with a flush between.
            ASSERT_EQ(writer.Write(2000, tail.data(), nullptr), S_OK);
            ASSERT_EQ(writer.Flush(), S_OK);
            ASSERT_EQ(writer.Write(2000, tail.data() + 2000, nullptr), S_OK);
            EXPECT_EQ(writer.GetDataSize(), nTotal);
            ASSERT_EQ(writer.Close(), S_OK);
        }

        CRiffWaveFile reader;
        ASSERT_EQ(reader.Open(native, nullptr, CRiffWaveFile::kModeRead), S_OK);
        EXPECT_EQ(*reader.GetFormat(), format);
        EXPECT_EQ(reader.GetDataSize(), nTotal);
        EXPECT_EQ(reader.GetDeclaredDataSize(), nTotal);
        EXPECT_TRUE(reader.IsLargeLayout());   // a copy keeps the room for "ds64"
        std::vector<std::uint8_t> first(head.size());
        std::uint32_t nRead = 0;
        ASSERT_EQ(reader.Read(first.data(), static_cast<std::uint32_t>(first.size()), &nRead), S_OK);
        EXPECT_EQ(first, head);
        reader.Close();

        // The header and the last stretch as they stand in the file.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray header = file.read(92);
        EXPECT_EQ(header.left(4), c.bRf64 ? "RF64" : "RIFF");
        EXPECT_EQ(header.mid(12, 4), c.bRf64 ? "ds64" : "JUNK");
        EXPECT_EQ(header.mid(84, 4), "data");
        EXPECT_EQ(static_cast<std::uint64_t>(file.size()), 92 + nTotal + (nTotal & 1));   // with the pad byte
        ASSERT_TRUE(file.seek(static_cast<qint64>(92 + nTotal - tail.size())));
        const QByteArray last = file.read(static_cast<qint64>(tail.size()));
        EXPECT_EQ(last, QByteArray(reinterpret_cast<const char*>(tail.data()), static_cast<qsizetype>(tail.size())));

        EXPECT_EQ(SoxSamples(path), static_cast<long long>(nTotal / 2));
    }
}
