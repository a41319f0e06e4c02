// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A capture thread held up longer than the capture ring holds: the input goes
// round the ring past the thread.  What was overwritten must be counted as
// lost sound and told to the user; every block handed on and every byte
// recorded must still be an unbroken stretch of the input.
#include "AudioFixture.h"

#include "ProgramPaths.h"

namespace {

constexpr int kRate = 44100;
constexpr int kCounterPeriod = 30000;   // the input counts -15000 .. 14999, then again

int CounterAt(std::uint64_t nFrame)
{
    return static_cast<int>(nFrame % kCounterPeriod) - kCounterPeriod / 2;
}

// Frames between two counter values that follow each other in the recording.
std::uint64_t FramesBetween(int nFrom, int nTo)
{
    return static_cast<std::uint64_t>((nTo - nFrom + kCounterPeriod) % kCounterPeriod);
}

class RingOverrunTest : public AudioTest {};

TEST_F(RingOverrunTest, AThreadHeldUpPastTheRingCountsTheOverwrittenSoundAsLostAndSaysSo)
{
    m_system.SetSignalSource([](double t) {
        return CounterAt(static_cast<std::uint64_t>(std::llround(t * kRate))) / 32767.0;
    });
    ChooseFormat(kRate, 16);
    m_pDoc->m_nNumFFTPoints = 1024;   // 512 samples a notification; the ring holds 8192 (186 ms)
    QStringList aNotes;
    m_pAudio->SetStatusNote([&](const QString& strText) { aNotes << strText; });
    int nBrokenBlocks = 0;
    m_view.onHint = [&](int nHint) {
        const std::vector<double>& s = m_pDoc->m_aSignal;
        if (nHint != kHintRefresh || !g_bListening)
            return;
        for (std::size_t i = 1; i < s.size(); ++i)
            if (FramesBetween(static_cast<int>(s[i - 1]), static_cast<int>(s[i])) != 1) {
                ++nBrokenBlocks;
                break;
            }
    };
    m_pAudio->OnListen();
    ASSERT_TRUE(g_bListening);
    ASSERT_TRUE(RunUntilBlocks(5, 12));

    // The thread cannot read the ring (as when it is not scheduled) while
    // 0.4 s of sound arrive, then reads again.
    const CaptureStatistics& stats = m_pAudio->Capture().Statistics();
    m_system.SetFailure(SimulatedSoundSystem::Operation::GetCapturePosition, E_FAIL);
    for (int i = 0; i < 40; ++i)
        m_system.Advance(10);
    m_system.SetFailure(SimulatedSoundSystem::Operation::GetCapturePosition, S_OK);
    ASSERT_TRUE(RunUntilBlocks(10, 12));
    EXPECT_EQ(stats.nOverruns.load(), 1u);
    m_pAudio->OnListen();
    m_view.onHint = nullptr;
    EXPECT_EQ(nBrokenBlocks, 0);

    // The recording: unbroken stretches; the frames missing between them are
    // exactly what was counted as lost.
    CRiffWaveFile file;
    ASSERT_EQ(file.Open(QFile::encodeName(ProgramPaths::InProgramFolder("Aufnahme.wav")).toStdString(), nullptr,
                        CRiffWaveFile::kModeRead), S_OK);
    const std::uint32_t nBytes = file.GetDataSize();
    std::vector<std::uint8_t> aData(nBytes);
    std::uint32_t nRead = 0;
    ASSERT_EQ(file.Read(aData.data(), nBytes, &nRead), S_OK);
    file.Close();
    std::uint64_t nMissing = 0;
    int nGaps = 0;
    for (std::size_t i = 1; i < nBytes / 2; ++i) {
        const int a = static_cast<std::int16_t>(aData[2 * i - 2] | (aData[2 * i - 1] << 8));
        const int b = static_cast<std::int16_t>(aData[2 * i] | (aData[2 * i + 1] << 8));
        if (const std::uint64_t n = FramesBetween(a, b); n != 1) {
            nMissing += n - 1;
            ++nGaps;
        }
    }
    EXPECT_EQ(nGaps, 1);
    EXPECT_EQ(nMissing * 2, stats.nBytesLost.load());
    // At least what 0.4 s bring beyond a full ring was overwritten.
    EXPECT_GE(nMissing, static_cast<std::uint64_t>(0.4 * kRate) - 8192);

    // The user is told: in the status bar while listening, in a message after.
    const double dLost = static_cast<double>(nMissing) / kRate;
    ASSERT_FALSE(aNotes.isEmpty());
    EXPECT_TRUE(aNotes.back().startsWith(CTonaroAudio::LostSoundText(dLost))) << aNotes.back().toStdString();
    ASSERT_EQ(m_ui.MessageTexts().size(), 1);
    EXPECT_TRUE(m_ui.MessageTexts().front().contains(QLocale(QLocale::German).toString(dLost, 'f', 2) + " s an einer Stelle"))
        << m_ui.MessageTexts().front().toStdString();
}

} // namespace
