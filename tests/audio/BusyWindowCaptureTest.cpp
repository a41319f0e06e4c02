// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Recording while the GUI thread is blocked for seconds: the device clock runs
// on its own thread, as a real input does, while the GUI thread stops taking
// blocks three times for 3 s, far longer than the capture ring holds.  The
// recording must hold every sample in order, the analysis may only skip
// blocks and must say how many in the status bar.
#include "AudioFixture.h"

#include "ProgramPaths.h"

#include <atomic>
#include <cstdio>

namespace {

constexpr int kRate = 44100;
constexpr int kCounterPeriod = 30000;   // the input counts -15000 .. 14999, then again

// Sample value of frame n of the input.
int CounterAt(std::uint64_t nFrame)
{
    return static_cast<int>(nFrame % kCounterPeriod) - kCounterPeriod / 2;
}

class BusyWindowCaptureTest : public AudioTest {};

TEST_F(BusyWindowCaptureTest, ABlockedGuiThreadSkipsAnalysisBlocksButTheRecordingKeepsEverySample)
{
    constexpr std::int64_t kTotalMs = 30000;
    constexpr std::int64_t kStepMs = 10;                       // a notification period is 11.6 ms
    const std::int64_t aStallsAtMs[] = {5000, 15000, 25000};   // simulated clock
    constexpr auto kStall = std::chrono::seconds(3);           // real time the GUI thread is blocked

    m_system.SetSignalSource([](double t) {
        return CounterAt(static_cast<std::uint64_t>(std::llround(t * kRate))) / 32767.0;
    });
    ChooseFormat(kRate, 16);
    m_pDoc->m_nNumFFTPoints = 1024;   // 512 samples per notification
    QStringList aNotes;
    m_pAudio->SetStatusNote([&](const QString& strText) { aNotes << strText; });

    m_pAudio->OnListen();
    ASSERT_TRUE(g_bListening);
    ASSERT_TRUE(WaitUntilCapturing());

    // Every block the analysis gets is one unbroken stretch of the input.
    int nBlocksSeen = 0, nBrokenBlocks = 0;
    m_view.onHint = [&](int nHint) {
        if (nHint != kHintRefresh || !g_bListening)
            return;
        ++nBlocksSeen;
        const std::vector<double>& s = m_pDoc->m_aSignal;
        if (s.empty() || s.size() % 512u != 0)
            ++nBrokenBlocks;
        for (std::size_t i = 1; i < s.size(); ++i)
            if (static_cast<int>(s[i]) != CounterAt(static_cast<std::uint64_t>(s[i - 1] + kCounterPeriod / 2) + 1)) {
                ++nBrokenBlocks;
                break;
            }
    };
    const CaptureStatistics& stats = m_pAudio->Capture().Statistics();

    // The device: runs the clock in steps, giving the capture thread a short
    // while to read each; during a stall it runs at real speed and waits for
    // nobody, as a sound card does.
    std::atomic<bool> bStalled{false}, bClockDone{false};
    std::atomic<int> nStallsStarted{0};
    std::thread clock([&] {
        std::size_t nStall = 0;
        for (std::int64_t nMs = kStepMs; nMs <= kTotalMs; nMs += kStepMs) {
            // A stall begins at its time however slowly the GUI thread runs.
            if (nStall < std::size(aStallsAtMs) && nMs > aStallsAtMs[nStall]) {
                while (nStallsStarted.load() <= static_cast<int>(nStall))
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
                ++nStall;
            }
            const auto stepStart = std::chrono::steady_clock::now();
            m_system.Advance(kStepMs);
            const std::uint64_t nWhole = static_cast<std::uint64_t>(nMs * kRate / 1000 / 512);
            const std::uint64_t nExpected = nWhole > 0 ? (nWhole - 1) * 512 : 0;
            if (bStalled.load()) {
                std::this_thread::sleep_until(stepStart + std::chrono::milliseconds(kStepMs));
                continue;
            }
            const auto until = stepStart + std::chrono::milliseconds(200);
            while (stats.nSamplesInBlocks.load() < nExpected && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        bClockDone = true;
    });

    std::vector<int> aBlocksSeenAfterStall;
    std::size_t nNextStall = 0;
    while (!bClockDone.load()) {
        QCoreApplication::processEvents();
        if (nNextStall < std::size(aStallsAtMs) && m_system.NowMs() >= aStallsAtMs[nNextStall]) {
            bStalled = true;
            ++nStallsStarted;
            std::this_thread::sleep_for(kStall);   // the GUI thread takes no block meanwhile
            bStalled = false;
            ++nNextStall;
            aBlocksSeenAfterStall.push_back(nBlocksSeen);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    clock.join();
    ASSERT_EQ(nNextStall, std::size(aStallsAtMs));
    Pump([] { return false; });   // the blocks still queued
    const int nBlocksSeenAtEnd = nBlocksSeen;
    m_view.onHint = nullptr;
    m_pAudio->OnListen();   // stops, closes and loads the recording
    ASSERT_FALSE(g_bListening);

    // The recording holds the whole input from its first sample, in order.
    CRiffWaveFile file;
    ASSERT_EQ(file.Open(QFile::encodeName(ProgramPaths::InProgramFolder("Aufnahme.wav")).toStdString(), nullptr,
                        CRiffWaveFile::kModeRead), S_OK);
    const std::uint32_t nBytes = file.GetDataSize();
    const std::uint64_t nSkipped = stats.nBlocksSkipped.load();
    EXPECT_EQ(file.GetDeclaredDataSize(), nBytes);
    EXPECT_EQ(nBytes, stats.nBytesRecorded.load());
    EXPECT_GE(nBytes, static_cast<std::uint32_t>((kTotalMs * kRate / 1000 / 512 - 1) * 1024));
    std::vector<std::uint8_t> aData(nBytes);
    std::uint32_t nRead = 0;
    ASSERT_EQ(file.Read(aData.data(), nBytes, &nRead), S_OK);
    ASSERT_EQ(nRead, nBytes);
    file.Close();
    std::size_t nWrong = 0, nFirstWrong = 0;
    for (std::size_t i = 0; i < nBytes / 2; ++i) {
        const auto value = static_cast<std::int16_t>(aData[2 * i] | (aData[2 * i + 1] << 8));
        if (value != CounterAt(i) && nWrong++ == 0)
            nFirstWrong = i;
    }
    EXPECT_EQ(nWrong, 0u) << "first wrong sample " << nFirstWrong;
    std::printf("[ busy gui ] %.2f s recorded, %llu blocks analysed, %llu skipped\n",
                static_cast<double>(nBytes) / 2.0 / kRate, static_cast<unsigned long long>(stats.nBlocksHandedOver.load()),
                static_cast<unsigned long long>(nSkipped));

    // The analysis went on after each stall, skipped blocks, and said how many.
    EXPECT_GT(nSkipped, 3u * 100u) << "a 3 s stall is about 258 notification periods";
    EXPECT_EQ(nBrokenBlocks, 0);
    ASSERT_EQ(aBlocksSeenAfterStall.size(), 3u);
    EXPECT_GT(aBlocksSeenAfterStall[1], aBlocksSeenAfterStall[0]);
    EXPECT_GT(aBlocksSeenAfterStall[2], aBlocksSeenAfterStall[1]);
    EXPECT_GT(nBlocksSeenAtEnd, aBlocksSeenAfterStall[2]);
    EXPECT_LE((stats.nBlocksHandedOver.load() + nSkipped) * 512, stats.nSamplesInBlocks.load());
    ASSERT_FALSE(aNotes.isEmpty());
    EXPECT_EQ(aNotes.back(), QStringLiteral("Live-Analyse: %1 Blöcke übersprungen (Programm war beschäftigt)").arg(nSkipped));

}

TEST_F(BusyWindowCaptureTest, TheSkippedBlockNoteCountsInGerman)
{
    EXPECT_EQ(CTonaroAudio::SkippedBlocksText(0), QString());
    EXPECT_EQ(CTonaroAudio::SkippedBlocksText(1), QStringLiteral("Live-Analyse: 1 Block übersprungen (Programm war beschäftigt)"));
    EXPECT_EQ(CTonaroAudio::SkippedBlocksText(774),
              QStringLiteral("Live-Analyse: 774 Blöcke übersprungen (Programm war beschäftigt)"));
}

} // namespace
