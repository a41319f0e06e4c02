// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A device that fails mid-stream (unplugged, sound server restarted): listening
// or playing ends with a message, the recording up to that moment is a valid
// file and becomes the loaded sound, and the program listens and plays again
// once a device is there, finding devices that appeared since the start.
#include "AudioFixture.h"

#include "ProgramPaths.h"

namespace {

constexpr int kRate = 8000;

int CounterAt(std::uint64_t nFrame)
{
    return static_cast<int>(nFrame % 20000) - 10000;
}

class DeviceLossTest : public AudioTest {
protected:
    // Waits (processing queued calls) until listening has ended by itself.
    bool WaitUntilListeningEnded()
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (g_bListening && std::chrono::steady_clock::now() < until) {
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return !g_bListening;
    }
};

TEST_F(DeviceLossTest, AnInputLostMidCaptureEndsListeningKeepsTheRecordingAndListensAgainOnceBack)
{
    m_system.SetSignalSource([](double t) {
        return CounterAt(static_cast<std::uint64_t>(std::llround(t * kRate))) / 32767.0;
    });
    ChooseFormat(kRate, 16);
    m_pDoc->m_nNumFFTPoints = 1024;   // 512 samples per notification
    m_pAudio->OnListen();
    ASSERT_TRUE(g_bListening);
    ASSERT_TRUE(RunUntilBlocks(12, 64));
    // A stretch captured but not yet read when the device goes still belongs in the recording.
    m_system.Advance(64);
    m_system.LoseStreams();
    ASSERT_TRUE(WaitUntilListeningEnded());

    EXPECT_FALSE(g_bRecording);
    EXPECT_FALSE(m_pAudio->Capture().IsRunning());
    ASSERT_FALSE(m_ui.MessageTexts().isEmpty());
    EXPECT_EQ(m_ui.MessageTexts().back(), CTonaroAudio::CaptureLostText(QStringLiteral("Primärer Soundaufnahmetreiber")));

    // The recording is a valid file holding the input in order, and it is the loaded sound.
    const std::uint64_t nRecorded = m_pAudio->Capture().Statistics().nBytesRecorded.load();
    EXPECT_GE(nRecorded, 13u * 1024u);
    CRiffWaveFile file;
    ASSERT_EQ(file.Open(QFile::encodeName(m_pAudio->RecordingPath()).toStdString(), nullptr, CRiffWaveFile::kModeRead),
              S_OK);
    EXPECT_EQ(file.GetDeclaredDataSize(), nRecorded);
    EXPECT_EQ(file.GetDataSize(), nRecorded);
    std::vector<std::uint8_t> aData(static_cast<std::size_t>(nRecorded));
    std::uint32_t nRead = 0;
    ASSERT_EQ(file.Read(aData.data(), static_cast<std::uint32_t>(aData.size()), &nRead), S_OK);
    file.Close();
    std::size_t nWrong = 0;
    for (std::size_t i = 0; i < nRead / 2; ++i)
        nWrong += static_cast<std::int16_t>(aData[2 * i] | (aData[2 * i + 1] << 8)) != CounterAt(i);
    EXPECT_EQ(nWrong, 0u);
    EXPECT_TRUE(g_bWaveLoaded);
    EXPECT_EQ(m_pDoc->m_nRawSize, nRecorded);
    EXPECT_TRUE(m_pAudio->DeviceLost());

    // The input is still away: listening is refused with a message and the recording stays loaded.
    m_system.SetCaptureDevices({});
    m_ui.QueueMessageAnswer(IDNO);   // do not save the recording first
    m_pAudio->OnListen();
    EXPECT_FALSE(g_bListening);
    EXPECT_TRUE(g_bWaveLoaded);
    EXPECT_TRUE(m_ui.MessageTexts().back().startsWith(QStringLiteral("Es steht kein Eingabegerät zur Verfügung")));

    // Back again: the devices are looked for anew and listening works.
    const int nRescans = m_system.Rescans();
    m_system.SetCaptureDevices({{"Simulierter Eingang", "Simulation/Eingang"}});
    m_ui.QueueMessageAnswer(IDNO);
    m_pAudio->OnListen();
    ASSERT_TRUE(g_bListening);
    EXPECT_GT(m_system.Rescans(), nRescans);
    EXPECT_FALSE(m_pAudio->DeviceLost());
    ASSERT_TRUE(RunUntilBlocks(3, 64));
    m_pAudio->OnListen();
    EXPECT_FALSE(g_bListening);
    EXPECT_TRUE(g_bWaveLoaded);
    EXPECT_GE(m_pDoc->m_nRawSize, 3u * 1024u);
}

TEST_F(DeviceLossTest, AnOutputLostMidPlaybackStopsWithAMessageAndPlaysAgainAfterwards)
{
    std::vector<int> aSamples(8000);
    for (std::size_t i = 0; i < aSamples.size(); ++i)
        aSamples[i] = CounterAt(i);
    Load(kRate, 16, aSamples);
    m_pAudio->OnPlay();
    ASSERT_TRUE(g_bPlaying);
    m_system.Advance(200);
    m_pAudio->PlayTimer().Tick();
    ASSERT_TRUE(g_bPlaying);

    m_system.LoseStreams();
    m_pAudio->PlayTimer().Tick();
    EXPECT_FALSE(g_bPlaying);
    EXPECT_FALSE(m_pAudio->PlayTimer().IsActive());
    ASSERT_FALSE(m_ui.MessageTexts().isEmpty());
    EXPECT_EQ(m_ui.MessageTexts().back(), CTonaroAudio::PlaybackLostText(QStringLiteral("Primärer Soundtreiber")));
    EXPECT_TRUE(g_bWaveLoaded);

    // Play again: a new output is opened and the sound is heard from the start.
    const std::size_t nPlayedBefore = m_system.PlayedBytes().size();
    const std::size_t nMessages = m_ui.MessageTexts().size();
    m_pAudio->OnPlay();
    ASSERT_TRUE(g_bPlaying);
    EXPECT_EQ(m_ui.MessageTexts().size(), nMessages);
    m_system.Advance(100);
    const std::vector<std::uint8_t> aPlayed = m_system.PlayedBytes();
    ASSERT_EQ(aPlayed.size(), nPlayedBefore + 1600u);
    EXPECT_EQ(static_cast<std::int16_t>(aPlayed[nPlayedBefore] | (aPlayed[nPlayedBefore + 1] << 8)), CounterAt(0));
    m_pAudio->OnStop();
}

TEST_F(DeviceLossTest, TheSoundCardDialogListsDevicesPluggedInSinceTheStart)
{
    Load(kRate, 16, std::vector<int>(800, 100));
    m_system.SetCaptureDevices({{"Simulierter Eingang", "Simulation/Eingang"}, {"USB-Mikrofon", "Simulation/USB"}});
    const int nRescans = m_system.Rescans();
    m_dialogs.cardAnswers.push_back({});   // cancelled
    m_pAudio->OnSoundCard();
    ASSERT_FALSE(m_dialogs.cardLists.empty());
    EXPECT_TRUE(m_dialogs.cardLists.back().first.contains(QStringLiteral("USB-Mikrofon")));
    // The device layer was asked to look again, which needs the loaded sound's
    // buffer out of the way for a moment; the sound still plays afterwards.
    EXPECT_EQ(m_system.Rescans(), nRescans + 1);
    m_pAudio->OnPlay();
    EXPECT_TRUE(g_bPlaying);
    m_pAudio->OnStop();
}

} // namespace
