// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A recording file that refuses a write part-way (as on a full disk): the
// recording stops with a message naming the file and the cause, listening goes
// on, recording cannot silently start again, and the part on disk is a valid
// wave file holding the input in order.
#include "AudioFixture.h"

#include "FileSizeLimit.h"
#include "ProgramPaths.h"

#include <cerrno>

namespace {

class RecordingWriteErrorTest : public AudioTest {};

TEST_F(RecordingWriteErrorTest, AWriteErrorStopsTheRecordingAndKeepsTheValidPart)
{
    constexpr rlim_t kLimit = 64 * 1024;
    const QString strPath = ProgramPaths::InProgramFolder("Aufnahme.wav");
    // The input counts up from -8000 by one per frame, then starts again.
    m_system.SetSignalSource([](double t) {
        return (static_cast<int>(std::llround(t * 8000.0) % 16000) - 8000) / 32767.0;
    });
    ChooseFormat(8000, 16);
    m_pDoc->m_nNumFFTPoints = 1024;   // 1024 bytes per notification

    {
        FileSizeLimit limit(kLimit);
        ASSERT_TRUE(limit.IsSet());
        m_pAudio->OnListen();
        ASSERT_TRUE(RunUntilBlocks(90, 64));   // 90 KiB of sound for a 64 KiB file
        Pump([&] { return !m_ui.MessageTexts().isEmpty(); });
        EXPECT_EQ(m_ui.MessageTexts(), QStringList{CCaptureThread::RecordingFailedText(strPath, EFBIG)});
        EXPECT_TRUE(m_ui.MessageTexts().value(0).contains(strPath));
        EXPECT_FALSE(g_bRecording);
        EXPECT_TRUE(g_bListening);
        // The analysis goes on; recording again in this run is refused.
        ASSERT_TRUE(RunUntilBlocks(3, 64));
        m_pAudio->StartRecording();
        EXPECT_FALSE(g_bRecording);
        EXPECT_EQ(m_ui.MessageTexts().size(), 2);
        m_pAudio->OnListen();
    }
    EXPECT_FALSE(g_bListening);
    EXPECT_LE(m_pAudio->Capture().Statistics().nBytesRecorded.load(), kLimit);

    CRiffWaveFile file;
    ASSERT_EQ(file.Open(QFile::encodeName(strPath).toStdString(), nullptr, CRiffWaveFile::kModeRead), S_OK);
    const std::uint32_t nBytes = file.GetDataSize();
    EXPECT_EQ(file.GetDeclaredDataSize(), nBytes);
    // Everything up to the last header update, at most half a second before the error.
    EXPECT_GE(nBytes + 8000u + 1024u, kLimit - 44u);
    std::vector<std::uint8_t> aData(nBytes);
    std::uint32_t nRead = 0;
    ASSERT_EQ(file.Read(aData.data(), nBytes, &nRead), S_OK);
    ASSERT_EQ(nRead, nBytes);
    file.Close();
    std::size_t nWrong = 0;
    for (std::size_t i = 0; i < nBytes / 2; ++i)
        if (static_cast<std::int16_t>(aData[2 * i] | (aData[2 * i + 1] << 8)) != static_cast<int>(i % 16000) - 8000)
            ++nWrong;
    EXPECT_EQ(nWrong, 0u);
    // Stopping loaded that part as the current sound.
    ASSERT_TRUE(g_bWaveLoaded);
    EXPECT_EQ(static_cast<std::uint32_t>(m_pDoc->m_nRawSize), nBytes);
}

} // namespace
