// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A capture thread held up longer than the capture ring holds: the input goes
// round the ring past the thread.  What was overwritten must be counted as
// lost sound and told to the user; every block handed on and every byte
// recorded must still be an unbroken stretch of the input.
#include "AudioFixture.h"

#include "ProgramPaths.h"
#include "SoundCaptureRing.h"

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

class RingOverrunTest : public AudioTest {
protected:
    // Listens to the counting input, holds the thread off the ring (as when it
    // is not scheduled) for dHoldSeconds of sound, listens on and stops.
    void ListenWithTheThreadHeldFor(double dHoldSeconds)
    {
        m_system.SetSignalSource([](double t) {
            return CounterAt(static_cast<std::uint64_t>(std::llround(t * kRate))) / 32767.0;
        });
        ChooseFormat(kRate, 16);
        m_pDoc->m_nNumFFTPoints = 1024;   // 512 samples a notification
        m_pAudio->SetStatusNote([this](const QString& strText) { m_aNotes << strText; });
        m_view.onHint = [&](int nHint) {
            const std::vector<double>& s = m_pDoc->m_aSignal;
            if (nHint != kHintRefresh || !g_bListening)
                return;
            for (std::size_t i = 1; i < s.size(); ++i)
                if (FramesBetween(static_cast<int>(s[i - 1]), static_cast<int>(s[i])) != 1) {
                    ++m_nBrokenBlocks;
                    break;
                }
        };
        m_pAudio->OnListen();
        ASSERT_TRUE(g_bListening);
        ASSERT_TRUE(RunUntilBlocks(5, 12));
        m_system.SetFailure(SimulatedSoundSystem::Operation::GetCapturePosition, E_FAIL);
        for (int i = 0; i < static_cast<int>(std::lround(dHoldSeconds * 100)); ++i)
            m_system.Advance(10);
        m_system.SetFailure(SimulatedSoundSystem::Operation::GetCapturePosition, S_OK);
        ASSERT_TRUE(RunUntilBlocks(10, 12));
        m_pAudio->OnListen();
        m_view.onHint = nullptr;
    }
    // Gaps in the recording's counter and the frames missing in them.
    void ReadGaps(int& nGaps, std::uint64_t& nMissing)
    {
        nGaps = 0;
        nMissing = 0;
        CRiffWaveFile file;
        ASSERT_EQ(file.Open(QFile::encodeName(ProgramPaths::InProgramFolder("Aufnahme.wav")).toStdString(), nullptr,
                            CRiffWaveFile::kModeRead), S_OK);
        const std::uint32_t nBytes = file.GetDataSize();
        std::vector<std::uint8_t> aData(nBytes);
        std::uint32_t nRead = 0;
        ASSERT_EQ(file.Read(aData.data(), nBytes, &nRead), S_OK);
        file.Close();
        ASSERT_GT(nBytes, 2u * kRate);
        for (std::size_t i = 1; i < nBytes / 2; ++i) {
            const int a = static_cast<std::int16_t>(aData[2 * i - 2] | (aData[2 * i - 1] << 8));
            const int b = static_cast<std::int16_t>(aData[2 * i] | (aData[2 * i + 1] << 8));
            if (const std::uint64_t n = FramesBetween(a, b); n != 1) {
                nMissing += n - 1;
                ++nGaps;
            }
        }
    }

    QStringList m_aNotes;
    int m_nBrokenBlocks = 0;
};

// A loaded machine may leave the thread unscheduled for a good part of a
// second: the ring holds that, whatever the FFT size.
TEST_F(RingOverrunTest, AThreadHeldUpForASecondAndAHalfLosesNothing)
{
    ListenWithTheThreadHeldFor(1.5);
    const CaptureStatistics& stats = m_pAudio->Capture().Statistics();
    EXPECT_EQ(stats.nOverruns.load(), 0u);
    EXPECT_EQ(stats.nBytesLost.load(), 0u);
    EXPECT_EQ(m_nBrokenBlocks, 0);
    int nGaps = -1;
    std::uint64_t nMissing = 0;
    ReadGaps(nGaps, nMissing);
    EXPECT_EQ(nGaps, 0);
    EXPECT_TRUE(m_ui.MessageTexts().isEmpty()) << m_ui.MessageTexts().join("; ").toStdString();
}

TEST_F(RingOverrunTest, AThreadHeldUpPastTheRingCountsTheOverwrittenSoundAsLostAndSaysSo)
{
    // 0.4 s of sound more than the ring holds arrive while the thread cannot read it.
    const std::uint32_t nNotify = CCaptureThread::NotificationSize(1024, 2);
    const double dRingSeconds =
        static_cast<double>(CCaptureThread::RingNotifications(nNotify, 2 * kRate)) * nNotify / (2.0 * kRate);
    ASSERT_GE(dRingSeconds, CCaptureThread::kRingSeconds);
    ListenWithTheThreadHeldFor(dRingSeconds + 0.4);
    const CaptureStatistics& stats = m_pAudio->Capture().Statistics();
    // Usually one overrun; a thread that wakes during the hold (a loaded
    // machine) finds the input past it more than once.
    const auto nOverruns = static_cast<int>(stats.nOverruns.load());
    EXPECT_GE(nOverruns, 1);
    EXPECT_EQ(m_nBrokenBlocks, 0);

    // The recording: unbroken stretches, one gap per overrun; the frames
    // missing between them are exactly what was counted as lost.
    int nGaps = 0;
    std::uint64_t nMissing = 0;
    ReadGaps(nGaps, nMissing);
    EXPECT_EQ(nGaps, nOverruns);
    EXPECT_EQ(nMissing * 2, stats.nBytesLost.load());
    // At least what 0.4 s bring beyond a full ring was overwritten.
    EXPECT_GE(nMissing, static_cast<std::uint64_t>(0.4 * kRate));

    // The user is told: in the status bar while listening, in a message after.
    const double dLost = static_cast<double>(nMissing) / kRate;
    ASSERT_FALSE(m_aNotes.isEmpty());
    EXPECT_TRUE(m_aNotes.back().startsWith(CTonaroAudio::LostSoundText(dLost))) << m_aNotes.back().toStdString();
    ASSERT_EQ(m_ui.MessageTexts().size(), 1);
    const QString strWhere = nGaps == 1 ? QStringLiteral(" s an einer Stelle") : QStringLiteral(" s an %1 Stellen").arg(nGaps);
    EXPECT_TRUE(m_ui.MessageTexts().front().contains(QLocale(QLocale::German).toString(dLost, 'f', 2) + strWhere))
        << m_ui.MessageTexts().front().toStdString();
}

// The ring's length in notification periods, from the smallest FFT size to the
// largest: never below 16 periods, at least kRingSeconds unless the sound
// layer's limit of periods stops it, and within the largest buffer.
TEST(CaptureRingLength, HoldsTheLeastTimeForEveryFftSizeWithinTheLayersLimits)
{
    for (std::uint32_t nRate : {8000u, 44100u, 96000u})
        for (std::uint32_t nAlign : {1u, 2u})
            for (int nPoints = 32; nPoints <= 524288; nPoints *= 2) {
                const std::uint32_t nNotify = CCaptureThread::NotificationSize(nPoints, static_cast<int>(nAlign));
                const std::uint32_t nPerSec = nRate * nAlign;
                const int n = CCaptureThread::RingNotifications(nNotify, nPerSec);
                SCOPED_TRACE(testing::Message() << nRate << " Hz, " << nAlign << " byte(s), N = " << nPoints);
                EXPECT_GE(n, kCaptureNotificationCount);
                EXPECT_LE(n, static_cast<int>(SoundCaptureRing::kMaxNotifications));
                const double dSeconds = static_cast<double>(n) * nNotify / nPerSec;
                if (n < static_cast<int>(SoundCaptureRing::kMaxNotifications)) {
                    EXPECT_GE(dSeconds, CCaptureThread::kRingSeconds);
                }
                // Not much more than asked for, unless 16 periods are longer.
                if (n > kCaptureNotificationCount) {
                    EXPECT_LT(dSeconds, CCaptureThread::kRingSeconds + static_cast<double>(nNotify) / nPerSec);
                }
                EXPECT_LE(static_cast<std::uint64_t>(n) * nNotify, kMaxSoundBufferBytes);
            }
}

} // namespace
