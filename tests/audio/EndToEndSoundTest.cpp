// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The whole sound path on the machine's real devices through PortAudio: a
// 440 Hz tone plays into the default output while the program listens on the
// default input.  The test command routes one into the other (a PulseAudio
// null sink and its monitor).  Without devices the test fails, unless
// TONARO_NO_SOUND_DEVICE=1 says the machine has none.
#include "AudioFixture.h"
#include "RealSoundDevices.h"
#include "ReferenceRecorder.h"

#include "PlaybackManager.h"
#include "PlaybackSound.h"
#include "PortAudioSoundDevice.h"
#include "ProgramPaths.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>

#include <QFile>
#include <QProcess>

namespace {

class EndToEndSoundTest : public TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        ResetProgramFlags();
        SetUiServices(&m_ui);
        ASSERT_TRUE(m_system.IsAvailable()) << "PortAudio could not be initialised";
        if (!HasOutputAndInput(m_system))
            SKIP_OR_FAIL_WITHOUT_SOUND_DEVICE();
        m_pDoc = std::make_unique<CTonaroDoc>();
        m_pDoc->OnNewDocument();
        m_pDoc->AddView(&m_view);
        m_pAudio = std::make_unique<CTonaroAudio>(*m_pDoc, m_system, m_dialogs);
        m_pDoc->SetPlaySoundMaker(m_pAudio.get());
        m_pDoc->SetAudioControl(m_pAudio.get());
        ASSERT_EQ(m_pAudio->InitDirectSoundInterfaces(), 0) << m_ui.MessageTexts().join("; ").toStdString();
    }
    void TearDown() override
    {
        m_pTone.reset();
        if (m_pDoc) {
            m_pDoc->SetAudioControl(nullptr);
            m_pDoc->RemoveView(&m_view);
        }
        m_pDoc.reset();
        m_pAudio.reset();
        SetUiServices(nullptr);
        ResetProgramFlags();
        TempDirTest::TearDown();
    }

    ScriptedUiServices m_ui;
    PortAudioSoundSystem m_system;
    ScriptedSoundDialogs m_dialogs;
    HintRecorder m_view;
    std::unique_ptr<CTonaroDoc> m_pDoc;
    std::unique_ptr<CTonaroAudio> m_pAudio;
    std::unique_ptr<CPlaybackSound> m_pTone;
};

TEST_F(EndToEndSoundTest, AToneIsHeardAtItsFrequencyAndRecorded)
{
    constexpr int kRate = 44100;
    constexpr int kFFT = 4096;
    const QString tonePath = QPathOf("ton440.wav");
    std::vector<int> tone(6 * kRate);   // six seconds, played in a loop
    for (int i = 0; i < 6 * kRate; ++i)
        tone[static_cast<std::size_t>(i)] =
            static_cast<int>(std::lround(12000.0 * std::sin(2.0 * std::numbers::pi * 440.0 * i / kRate)));
    WriteWave(tonePath, kRate, 16, tone);
    ASSERT_NE(m_pAudio->Interfaces().m_pSoundManager, nullptr);
    ASSERT_EQ(m_pAudio->Interfaces().m_pSoundManager->Create(m_pTone, tonePath, 1), S_OK);
    ReferenceRecorder reference(QPathOf("referenz.raw"));
    ASSERT_TRUE(reference.Started()) << "parec (pulseaudio-utils) is needed";
    ASSERT_EQ(m_pTone->Play(true), S_OK);
    // An idle null sink renders two seconds at a time and hands a new input
    // that much at once; once the tone plays it runs at the tone's pace, as a
    // sound card does, and every block can be analysed.
    for (const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(2500);
         std::chrono::steady_clock::now() < until;)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);

    *m_pDoc->m_pCaptureFormat = WaveFormat::Pcm(1, kRate, 16);
    m_pDoc->m_nNumFFTPoints = kFFT;
    std::vector<double> aHeard;           // every block, in order
    std::vector<int> aPeakBins;           // strongest bin of each block's spectrum (beyond DC)
    std::size_t nFirstLoudBlock = SIZE_MAX;
    m_view.onHint = [&](int nHint) {
        if (nHint != kHintRefresh || !g_bListening || m_pDoc->m_aSignal.size() < 2)
            return;
        const auto& block = m_pDoc->m_aSignal;
        aHeard.insert(aHeard.end(), block.begin(), block.end());
        const auto& spectrum = m_pDoc->m_aSpectrum;
        aPeakBins.push_back(static_cast<int>(std::max_element(spectrum.begin() + 1, spectrum.end()) - spectrum.begin()));
        if (nFirstLoudBlock == SIZE_MAX &&
            std::any_of(block.begin(), block.end(), [](double v) { return std::abs(v) > 2000.0; }))
            nFirstLoudBlock = aPeakBins.size() - 1;
    };
    m_pAudio->OnListen();
    ASSERT_TRUE(g_bListening);
    // The devices take a moment to start; then 12 blocks of the tone (about half a second).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline &&
           (nFirstLoudBlock == SIZE_MAX || aPeakBins.size() < nFirstLoudBlock + 14))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    m_view.onHint = nullptr;
    m_pAudio->OnListen();
    m_pTone->Stop();
    const ToneWindows source = reference.Stop(12000.0, 0.2);
    EXPECT_FALSE(g_bListening);

    ASSERT_NE(nFirstLoudBlock, SIZE_MAX) << "the tone was never heard; " << aPeakBins.size() << " blocks came";
    ASSERT_GE(aPeakBins.size(), nFirstLoudBlock + 14);
    // Every block wholly inside the tone peaks within one bin of 440 Hz; a
    // block with a gap smears its peak.  Such a block counts against the
    // program unless the source's own recorder shows that the tone broke
    // (the tone's own output starved on a loaded machine).
    const double dBinHz = static_cast<double>(kRate) / kFFT;
    const double dProgramLost = static_cast<double>(m_pAudio->Capture().Statistics().nBytesLost.load()) / (2.0 * kRate);
    int nOffBlocks = 0;
    std::size_t nFirstOff = 0;
    for (std::size_t i = nFirstLoudBlock + 2; i < aPeakBins.size(); ++i)
        if (std::abs(aPeakBins[i] * dBinHz - 440.0) > dBinHz && nOffBlocks++ == 0)
            nFirstOff = i;
    EXPECT_EQ(dProgramLost, 0.0) << "the program lost " << dProgramLost << " s: its capture thread was held up "
                                 << "longer than the ring holds";
    EXPECT_TRUE(nOffBlocks == 0 || source.nBad > 0)
        << nOffBlocks << " blocks off the tone (first: block " << nFirstOff << ", bin " << aPeakBins[nFirstOff]
        << ") while the source's own recorder heard every window: the program dropped sound";
    if (nOffBlocks > 0 && source.nBad > 0)
        std::printf("[ tone     ] the source broke (%d of %d windows in its own recording); %d blocks off the tone; "
                    "the program lost nothing of what it was given\n", source.nBad, source.nWindows, nOffBlocks);

    // The recording is loaded and holds exactly the samples that were analysed.
    const CaptureStatistics& stats = m_pAudio->Capture().Statistics();
    ASSERT_TRUE(g_bWaveLoaded);
    EXPECT_EQ(m_pDoc->m_strFileName, ProgramPaths::InProgramFolder("Aufnahme.wav"));
    EXPECT_EQ(stats.nBlocksSkipped.load(), 0u);
    ASSERT_EQ(static_cast<std::size_t>(m_pDoc->NumSamples()), aHeard.size());
    std::size_t nDiffer = 0;
    for (std::size_t i = 0; i < aHeard.size(); ++i)
        nDiffer += m_pDoc->SampleAt(static_cast<int>(i)) != aHeard[i] ? 1 : 0;
    EXPECT_EQ(nDiffer, 0u);

    const double dPeriodMs = 2048.0 * 1000.0 / kRate;
    const double dMeanMs = static_cast<double>(stats.nHandOverMicros.load()) / 1000.0 /
                           static_cast<double>(std::max<std::uint64_t>(1, stats.nBlocksHandedOver.load()));
    std::printf("[ latency  ] real devices, %llu blocks: notification to spectrum in the document mean %.2f ms, "
                "max %.2f ms = %.3f / %.3f notification periods of %.1f ms\n",
                static_cast<unsigned long long>(stats.nBlocksHandedOver.load()), dMeanMs,
                static_cast<double>(stats.nHandOverMicrosMax.load()) / 1000.0, dMeanMs / dPeriodMs,
                static_cast<double>(stats.nHandOverMicrosMax.load()) / 1000.0 / dPeriodMs, dPeriodMs);
}

// Ten seconds of listening on the real devices while the window thread is
// blocked once for 2 s, far longer than the blocks waiting for it cover.  A 440 Hz tone goes into the input from the sound server's
// own player (deep buffer, so a busy machine rarely starves it); from 1 s
// before the block to 1 s after it, every 50 ms of the recording must carry
// the tone at one and the same phase, which a single lost or doubled sample
// would shift.
TEST_F(EndToEndSoundTest, ABlockedWindowThreadLosesNoSampleOfTheRecording)
{
    constexpr int kRate = 44100;
    constexpr double kAmplitude = 12000.0;
    const QString tonePath = QPathOf("ton440lang.wav");
    std::vector<int> tone(static_cast<std::size_t>(kRate) * 16);
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<int>(std::lround(kAmplitude * std::sin(2.0 * std::numbers::pi * 440.0 * i / kRate)));
    WriteWave(tonePath, kRate, 16, tone);

    *m_pDoc->m_pCaptureFormat = WaveFormat::Pcm(1, kRate, 16);
    m_pDoc->m_nNumFFTPoints = 1024;
    QProcess player;
    player.start(QStringLiteral("pacat"), {QStringLiteral("--playback"), QStringLiteral("--file-format=wav"),
                                          QStringLiteral("--latency-msec=300"), tonePath});
    ASSERT_TRUE(player.waitForStarted(5000)) << "pacat (pulseaudio-utils) is needed";
    ReferenceRecorder reference(QPathOf("referenz.raw"));
    ASSERT_TRUE(reference.Started()) << "parec (pulseaudio-utils) is needed";
    m_pAudio->OnListen();
    ASSERT_TRUE(g_bListening);
    const auto start = std::chrono::steady_clock::now();
    bool bBlocked = false;
    std::uint64_t nBytesAtBlock = 0;
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (!bBlocked && std::chrono::steady_clock::now() - start > std::chrono::seconds(4)) {
            nBytesAtBlock = m_pAudio->Capture().Statistics().nBytesRecorded.load();
            std::this_thread::sleep_for(std::chrono::seconds(2));   // no event, no block taken meanwhile
            bBlocked = true;
        }
    }
    m_pAudio->OnListen();   // stops and loads the recording
    const ToneWindows source = reference.Stop(kAmplitude);
    player.kill();
    player.waitForFinished(2000);
    ASSERT_FALSE(g_bListening);
    ASSERT_TRUE(g_bWaveLoaded);

    // The stretch around the block: 1 s before it to 1 s after it (the block
    // began when about nBytesAtBlock were recorded, give or take the ring).
    const int nSamples = m_pDoc->NumSamples();
    const int nBlockAt = static_cast<int>(nBytesAtBlock / 2);
    const int nFirst = nBlockAt - kRate;
    const int nLast = std::min(nSamples, nBlockAt + 3 * kRate);
    ASSERT_GE(nFirst, 0) << "listening had not begun a second before the block";
    ASSERT_GE(std::abs(m_pDoc->SampleAt(nFirst)) + std::abs(m_pDoc->SampleAt(nFirst + 25)), kAmplitude / 4)
        << "the tone did not arrive before the window thread was blocked";
    const ToneWindows heard =
        CheckToneWindows([this](int n) { return m_pDoc->SampleAt(n); }, nFirst, nLast, kAmplitude);
    const int nWindows = heard.nWindows;
    const double dSeconds = static_cast<double>(nSamples) / kRate;
    const CaptureStatistics& stats = m_pAudio->Capture().Statistics();
    const double dProgramLost = static_cast<double>(stats.nBytesLost.load()) / (2.0 * kRate);
    std::printf("[ 2 s block] real devices: %.2f s recorded, %d windows of 50 ms checked, phase within %.3f rad, "
                "amplitude at least %.0f, %llu analysis blocks skipped; lost by the program %.3f s, broken "
                "windows of the source's own recorder %d of %d\n",
                dSeconds, nWindows, heard.dMaxDeviation, heard.dMinAmplitude,
                static_cast<unsigned long long>(stats.nBlocksSkipped.load()), dProgramLost, source.nBad,
                source.nWindows);
    // The program's share: nothing it was given may be lost.  A broken window
    // of the recording counts against the program unless the source's own
    // recorder shows that the sound never came.
    EXPECT_EQ(stats.nBytesLost.load(), 0u) << "the program lost " << dProgramLost << " s: its capture thread was "
                                           << "held up longer than the ring holds";
    EXPECT_TRUE(heard.nBad == 0 || source.nBad > 0)
        << heard.nBad << " broken windows (first at sample " << heard.nFirstBad << ") while the source's own "
        << "recorder heard every window: the program dropped sound";
    if (heard.nBad > 0 && source.nBad > 0)
        std::printf("[ 2 s block] the source dropped sound (%d broken windows in its own recording); "
                    "the program lost nothing of what it was given\n", source.nBad);
    EXPECT_GE(nWindows, 70);   // the whole stretch was recorded
    EXPECT_GT(m_pAudio->Capture().Statistics().nBlocksSkipped.load(), 0u);
}

} // namespace
