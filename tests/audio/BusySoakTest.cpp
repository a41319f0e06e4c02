// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Long listening and recording while the GUI thread is busy again and again
// for 0.5 to 3 s at random (a long analysis, a modal dialog): the device clock
// runs on its own thread in real time and waits for nobody but the capture
// thread, so the recording must hold every sample of the input in order and
// memory must stay flat.  TONARO_BUSY_SOAK_SECONDS sets the length (real
// time, default 20 s; 3600 for the hour-long run), TONARO_BUSY_SOAK_SEED the
// random busy pattern.
#include "AudioFixture.h"

#include "ProgramPaths.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>

namespace {

constexpr int kRate = 8000;
constexpr int kCounterPeriod = 50000;   // the input counts -25000 .. 24999, then again

int CounterAt(std::uint64_t nFrame)
{
    return static_cast<int>(nFrame % kCounterPeriod) - kCounterPeriod / 2;
}

long ResidentKiB()
{
    std::ifstream statm("/proc/self/statm");
    long nPages = 0, nResident = 0;
    statm >> nPages >> nResident;
    return nResident * 4;
}

long EnvLong(const char* pName, long nDefault)
{
    const char* p = std::getenv(pName);
    return p && *p ? std::atol(p) : nDefault;
}

class BusySoakTest : public AudioTest {};

TEST_F(BusySoakTest, RandomBusyPeriodsLoseNoRecordedSampleAndKeepMemoryFlat)
{
    const std::int64_t nTotalMs = std::max(10L, EnvLong("TONARO_BUSY_SOAK_SECONDS", 20)) * 1000;
    const auto nSeed = static_cast<std::uint32_t>(EnvLong("TONARO_BUSY_SOAK_SEED", 21));
    constexpr std::int64_t kStepMs = 16;        // a notification period is 64 ms (1024 bytes at 8 kHz, 16 bit)
    constexpr std::uint32_t kBlockSamples = 512;

    m_system.SetSignalSource([](double t) {
        return CounterAt(static_cast<std::uint64_t>(std::llround(t * kRate))) / 32767.0;
    });
    ChooseFormat(kRate, 16);
    m_pDoc->m_nNumFFTPoints = 1024;
    QString strLastNote;
    m_pAudio->SetStatusNote([&](const QString& strText) { strLastNote = strText; });

    m_pAudio->OnListen();
    ASSERT_TRUE(g_bListening);
    ASSERT_TRUE(WaitUntilCapturing());
    // Every block the analysis gets is one unbroken stretch of the input.
    int nBrokenBlocks = 0;
    m_view.onHint = [&](int nHint) {
        if (nHint != kHintRefresh || !g_bListening)
            return;
        const std::vector<double>& s = m_pDoc->m_aSignal;
        if (s.empty() || s.size() % kBlockSamples != 0)
            ++nBrokenBlocks;
        for (std::size_t i = 1; i < s.size(); ++i)
            if (static_cast<int>(s[i]) != CounterAt(static_cast<std::uint64_t>(s[i - 1] + kCounterPeriod / 2) + 1)) {
                ++nBrokenBlocks;
                break;
            }
    };

    const CaptureStatistics& stats = m_pAudio->Capture().Statistics();

    // The device: real time, but a capture thread the machine holds up for a
    // moment (2 cores shared) is waited for up to 500 ms; the GUI thread never.
    std::atomic<bool> bClockDone{false};
    std::thread clock([&] {
        auto next = std::chrono::steady_clock::now();
        for (std::int64_t nMs = kStepMs; nMs <= nTotalMs; nMs += kStepMs) {
            next += std::chrono::milliseconds(kStepMs);
            std::this_thread::sleep_until(next);
            m_system.Advance(kStepMs);
            const std::uint64_t nWhole = static_cast<std::uint64_t>(nMs * kRate / 1000 / kBlockSamples);
            const std::uint64_t nExpected = nWhole > 0 ? (nWhole - 1) * kBlockSamples * 2 : 0;
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
            while (stats.nBytesRecorded.load() < nExpected && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        bClockDone = true;
    });

    std::mt19937 random(nSeed);
    std::uniform_int_distribution<int> busyMs(500, 3000), idleMs(200, 3000);
    int nBusyPeriods = 0;
    std::int64_t nBusyMsTotal = 0;
    long nResidentAtStart = 0;
    auto nextBusy = std::chrono::steady_clock::now() + std::chrono::milliseconds(idleMs(random));
    while (!bClockDone.load()) {
        QCoreApplication::processEvents();
        if (nResidentAtStart == 0 && m_system.NowMs() >= nTotalMs / 10)
            nResidentAtStart = ResidentKiB();
        if (std::chrono::steady_clock::now() >= nextBusy) {
            const int nBusy = busyMs(random);
            std::this_thread::sleep_for(std::chrono::milliseconds(nBusy));   // takes no block meanwhile
            ++nBusyPeriods;
            nBusyMsTotal += nBusy;
            nextBusy = std::chrono::steady_clock::now() + std::chrono::milliseconds(idleMs(random));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    clock.join();
    Pump([] { return false; });
    const long nResidentAtEnd = ResidentKiB();
    m_view.onHint = nullptr;
    m_pAudio->Capture().Stop();   // ends the thread and closes the file without loading it
    g_bListening = false;
    g_bRecording = false;

    // The recording holds the whole input from its first sample, in order.
    CRiffWaveFile file;
    ASSERT_EQ(file.Open(QFile::encodeName(ProgramPaths::InProgramFolder("Aufnahme.wav")).toStdString(), nullptr,
                        CRiffWaveFile::kModeRead), S_OK);
    const std::uint32_t nBytes = file.GetDataSize();
    EXPECT_EQ(file.GetDeclaredDataSize(), nBytes);
    EXPECT_EQ(nBytes, stats.nBytesRecorded.load());
    EXPECT_GE(nBytes, static_cast<std::uint32_t>((nTotalMs * kRate / 1000 / kBlockSamples - 1) * kBlockSamples * 2));
    std::uint64_t nWrong = 0, nFirstWrong = 0, nFrame = 0;
    std::vector<std::uint8_t> aChunk(1 << 20);
    for (std::uint32_t nLeft = nBytes; nLeft > 0;) {
        std::uint32_t nRead = 0;
        ASSERT_EQ(file.Read(aChunk.data(), std::min<std::uint32_t>(nLeft, aChunk.size()), &nRead), S_OK);
        ASSERT_GT(nRead, 0u);
        for (std::uint32_t i = 0; i + 1 < nRead; i += 2, ++nFrame)
            if (static_cast<std::int16_t>(aChunk[i] | (aChunk[i + 1] << 8)) != CounterAt(nFrame) && nWrong++ == 0)
                nFirstWrong = nFrame;
        nLeft -= nRead;
    }
    file.Close();
    EXPECT_EQ(nWrong, 0u) << "first wrong sample " << nFirstWrong;

    const std::uint64_t nSkipped = stats.nBlocksSkipped.load();
    EXPECT_GT(nBusyPeriods, 0);
    EXPECT_GT(nSkipped, 0u);
    EXPECT_GT(stats.nBlocksHandedOver.load(), 0u);
    EXPECT_EQ(nBrokenBlocks, 0);
    EXPECT_EQ(strLastNote, CTonaroAudio::SkippedBlocksText(nSkipped));
    EXPECT_LT(nResidentAtEnd - nResidentAtStart, 8 * 1024) << "KiB grown over the last 90 % of the run";
    std::printf("[ busy soak] %.0f s recorded (seed %u), %d busy periods (%.1f s), %llu blocks analysed, "
                "%llu skipped, RSS %ld -> %ld KiB\n",
                static_cast<double>(nBytes) / 2.0 / kRate, nSeed, nBusyPeriods, static_cast<double>(nBusyMsTotal) / 1000.0,
                static_cast<unsigned long long>(stats.nBlocksHandedOver.load()), static_cast<unsigned long long>(nSkipped),
                nResidentAtStart, nResidentAtEnd);
}

} // namespace
