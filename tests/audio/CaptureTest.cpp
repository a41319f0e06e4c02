// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Listening and recording on the simulated input: the buffer geometry, the
// blocks handed to the document, the recording file with pause and resume,
// and the rules of the listen command.
#include "AudioFixture.h"

#include "ProgramPaths.h"
#include "RecordingMark.h"

#include <cmath>
#include <numbers>

namespace {

class CaptureTest : public AudioTest {
protected:
    // The input hears a sine of dHz at amplitude 0.5.
    void Sine(double dHz)
    {
        // The lambda holds dHz by value, so the source stays valid after Sine returns; 0.5 keeps
        // the tone at half of full scale.
        m_system.SetSignalSource([dHz](double t) { return 0.5 * std::sin(2.0 * std::numbers::pi * dHz * t); });
    }
    // The file OnListen records into; the tests compare m_strRecordFile, and after stopping
    // m_strFileName, with this path.
    QString RecordingPath() const { return ProgramPaths::InProgramFolder("Aufnahme.wav"); }
};

// Each case starts and stops listening once and checks the ring, the notification size and the
// size and value range of every block handed to the document.
TEST_F(CaptureTest, BlocksFollowTheGeometryOfTheFormat)
{
    struct Case {
        int nFFT, nRate, nBits;
        std::uint32_t nNotifyBytes, nBufferBytes;
        std::size_t nBlockSamples;
        // The block keeps raw sample units: signed 16 bit spans -32768 to 32767, unsigned 8 bit
        // spans 0 to 255.
        double dMin, dMax;   // range of the sample values
    };
    // The ring holds at least two seconds: 176400 bytes are 44 periods of
    // 4096, 16000 bytes 63 periods of 256.
    const Case cases[] = {
        {4096, 44100, 16, 4096, 44 * 4096, 2048, -32768.0, 32767.0},
        {256, 8000, 8, 256, 63 * 256, 256, 0.0, 255.0},
    };
    // One notification of nFFT bytes holds nFFT / bytes per sample: 4096 bytes of 16 bit give 2048
    // samples, 256 bytes of 8 bit give 256.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nFFT);
        Sine(440.0);
        ChooseFormat(c.nRate, c.nBits);
        m_pDoc->m_nNumFFTPoints = c.nFFT;
        std::vector<std::size_t> aSizes;
        RecordingMark::Clear();   // the last case's recording may go
        m_pAudio->OnListen();
        ASSERT_TRUE(g_bListening);
        // The hook is set after OnListen, so it counts only the refresh hints that come while
        // RunUntilBlocks processes events.
        m_view.onHint = [&](int nHint) {
            if (nHint == kHintRefresh)
                aSizes.push_back(m_pDoc->m_aSignal.size());
        };
        ASSERT_TRUE(RunUntilBlocks(3, c.nRate == 8000 ? 32 : 47));
        EXPECT_EQ(m_pAudio->Capture().NotifySize(), c.nNotifyBytes);
        EXPECT_EQ(m_pAudio->Capture().BufferSize(), c.nBufferBytes);
        ASSERT_FALSE(aSizes.empty());
        for (std::size_t n : aSizes)
            EXPECT_EQ(n, c.nBlockSamples);
        // lo below hi shows that the last block carried the sine and not a constant.
        const auto [lo, hi] = std::minmax_element(m_pDoc->m_aSignal.begin(), m_pDoc->m_aSignal.end());
        EXPECT_GE(*lo, c.dMin);
        EXPECT_LE(*hi, c.dMax);
        EXPECT_LT(*lo, *hi);
        // The spectrum covers the whole FFT length (the block padded with zeros).
        EXPECT_EQ(m_pDoc->m_aSpectrum.size(), static_cast<std::size_t>(c.nFFT / 2 + 1));
        EXPECT_EQ(m_pDoc->m_strRecordFile, RecordingPath());
        m_view.onHint = nullptr;
        // Events were processed throughout, so no block should have been dropped.
        EXPECT_EQ(m_pAudio->Capture().Statistics().nBlocksSkipped.load(), 0u);
        // The second OnListen turns listening off and loads the recording.
        m_pAudio->OnListen();
        EXPECT_FALSE(g_bListening);
        // Removes the loaded recording so that the next case starts with no sound, as the first
        // did.
        m_pDoc->RemoveWave();
    }
}

// Recording pauses while listening goes on: blocks still reach the document during the pause but
// are not written to the file.
TEST_F(CaptureTest, PauseAndResumeWriteOneFileThatIsLoadedWhenListeningStops)
{
    Sine(1000.0);
    ChooseFormat(8000, 16);
    m_pDoc->m_nNumFFTPoints = 1024;   // 512 samples per block
    m_pAudio->OnListen();
    ASSERT_TRUE(RunUntilBlocks(4, 64));
    // Only the file writing stops here; g_bListening stays set.
    m_pAudio->StopRecording();
    EXPECT_FALSE(g_bRecording);
    ASSERT_TRUE(RunUntilBlocks(4, 64));
    m_pAudio->StartRecording();
    ASSERT_TRUE(RunUntilBlocks(4, 64));
    m_pAudio->OnListen();

    const CaptureStatistics& stats = m_pAudio->Capture().Statistics();
    EXPECT_GT(stats.nSamplesInBlocks.load() * 2, stats.nBytesRecorded.load());   // the pause was left out
    // Two recorded stretches of 4 blocks, each block 512 samples of 2 bytes, give at least 8 ×
    // 1024 bytes.
    EXPECT_GE(stats.nBytesRecorded.load(), 8u * 1024u);
    ASSERT_TRUE(g_bWaveLoaded);
    EXPECT_EQ(m_pDoc->m_strFileName, RecordingPath());
    // The loaded size equals everything written, so both stretches ended up in one file.
    EXPECT_EQ(static_cast<std::uint64_t>(m_pDoc->m_nRawSize), stats.nBytesRecorded.load());
    EXPECT_EQ(m_pDoc->m_nSampleRate, 8000);
    EXPECT_FALSE(g_bRecording);
}

// The file is opened while capture still writes to it.
TEST_F(CaptureTest, TheRecordingOnDiskIsAValidWaveFileWhileListeningGoesOn)
{
    Sine(500.0);
    ChooseFormat(8000, 16);
    m_pDoc->m_nNumFFTPoints = 1024;
    m_pAudio->OnListen();
    ASSERT_TRUE(RunUntilBlocks(40, 64));   // 40 x 512 samples: 2.56 s
    const std::uint64_t nWritten = m_pAudio->Capture().Statistics().nBytesRecorded.load();

    // What a program killed now would leave behind.
    CRiffWaveFile file;
    ASSERT_EQ(file.Open(QFile::encodeName(RecordingPath()).toStdString(), nullptr, CRiffWaveFile::kModeRead), S_OK);
    // The size in the header matches the data already on disk, so the file reads as valid without
    // being closed.
    EXPECT_EQ(file.GetDeclaredDataSize(), file.GetDataSize());
    EXPECT_GE(file.GetDataSize() + 16000u, nWritten);   // at most a second missing
    EXPECT_GT(file.GetDataSize(), 0u);
    file.Close();
    m_pAudio->OnListen();
}

TEST_F(CaptureTest, StopEndsListeningAndRecordingAndLoadsTheRecording)
{
    Sine(1000.0);
    ChooseFormat(8000, 16);
    m_pDoc->m_nNumFFTPoints = 1024;
    m_pAudio->OnListen();
    // Both command states are read right after starting, before any block has come.
    EXPECT_TRUE(m_pDoc->GetCommandState(DocCommand::Stop).bEnabled);
    EXPECT_TRUE(m_pDoc->GetCommandState(DocCommand::Listen).bChecked);
    ASSERT_TRUE(RunUntilBlocks(4, 64));
    m_pAudio->OnStop();
    EXPECT_FALSE(g_bListening);
    EXPECT_FALSE(g_bRecording);
    EXPECT_FALSE(m_pAudio->Capture().IsRunning());
    EXPECT_FALSE(m_pDoc->GetCommandState(DocCommand::Listen).bChecked);
    ASSERT_TRUE(g_bWaveLoaded);
    EXPECT_EQ(m_pDoc->m_strFileName, RecordingPath());
    EXPECT_GT(m_pDoc->m_nRawSize, 0);
}

TEST_F(CaptureTest, ListeningRemovesTheLoadedSoundFirst)
{
    // A loaded sound is playing when listening starts; listening must stop it and send exactly one
    // kHintRemoving.
    Load(8000, 16, std::vector<int>(8000, 100));
    ChooseFormat(8000, 16);
    m_pAudio->OnPlay();
    m_pAudio->OnListen();
    EXPECT_TRUE(g_bListening);
    EXPECT_FALSE(g_bPlaying);
    EXPECT_EQ(m_view.Count(kHintRemoving), 1);
    EXPECT_EQ(m_pDoc->m_nRawSize, 0);
    m_pAudio->OnListen();
}

// The fixture's starting format has 6 channels and is not used for listening, so OnListen shows
// the format dialog; with no answer queued the dialog is cancelled.
TEST_F(CaptureTest, WithoutAFormatTheDialogAsksAndCancellingLeavesEverythingOff)
{
    ASSERT_EQ(m_pDoc->m_pCaptureFormat->channels, 6);
    m_system.SetCaptureFormats(std::vector<SoundFormat>{SoundFormat::Pcm(1, 44100, 16), SoundFormat::Pcm(1, 48000, 16)});
    m_pAudio->OnListen();
    ASSERT_EQ(m_dialogs.formatLines.size(), 1u);
    EXPECT_EQ(m_dialogs.formatLines[0], (QStringList{"44100 Hz, 16-bit Mono", "48000 Hz, 16-bit Mono"}));
    EXPECT_FALSE(g_bListening);
    EXPECT_FALSE(g_bRecording);
    EXPECT_FALSE(m_pAudio->Capture().IsRunning());
    // Cancelling leaves the old format untouched.
    EXPECT_EQ(m_pDoc->m_pCaptureFormat->channels, 6);

    // Answer 0 picks the first listed line, 44100 Hz 16-bit mono.
    m_dialogs.formatAnswers.push_back(0);
    m_pAudio->OnListen();
    EXPECT_TRUE(g_bListening);
    EXPECT_TRUE(g_bRecording);
    EXPECT_EQ(*m_pDoc->m_pCaptureFormat, WaveFormat::Pcm(1, 44100, 16));   // format 9
    EXPECT_EQ(m_pDoc->m_nSampleRate, 44100);
    m_pAudio->OnListen();
}

TEST_F(CaptureTest, TheSchoolProfileListensAt44100Hz16BitWithoutTheDialog)
{
    // With this profile OnListen sets the format itself, and no dialog line is recorded.
    m_bSchool = true;
    m_pAudio->OnListen();
    EXPECT_TRUE(m_dialogs.formatLines.empty());
    EXPECT_TRUE(g_bListening);
    EXPECT_EQ(*m_pDoc->m_pCaptureFormat, WaveFormat::Pcm(1, 44100, 16));
    EXPECT_EQ(m_pDoc->m_nBitsPerSample, 16);
    // Full scale follows from 16 bits: the largest positive sample, 32767.
    EXPECT_EQ(m_pDoc->m_dFullScale, 32767.0);
    EXPECT_EQ(m_pDoc->m_strChannels, "Mono");
    m_pAudio->OnListen();
}

// 8000 Hz 8 bit with 256 FFT points gives blocks of 256 samples; 20 steps of 40 ms are 6400
// samples, 25 blocks, while none is taken.
TEST_F(CaptureTest, AGuiThreadThatDoesNotTakeBlocksOnlyLosesThem)
{
    Sine(300.0);
    ChooseFormat(8000, 8);
    m_pDoc->m_nNumFFTPoints = 256;
    m_pAudio->OnListen();
    // No events are processed: once kMaxBlocksWaiting blocks wait, the
    // thread records the rest without handing them over.
    for (int i = 0; i < 20; ++i) {
        m_system.Advance(40);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The capture thread counts skipped blocks on its own, so the test polls for up to 5 s of real
    // time.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (m_pAudio->Capture().Statistics().nBlocksSkipped.load() == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_GE(m_pAudio->Capture().Statistics().nBlocksSkipped.load(), 1u);
    // Stopping does not wait for the pending hand-over, and the late calls
    // that run afterwards leave the loaded recording alone.
    m_pAudio->OnListen();
    ASSERT_TRUE(g_bWaveLoaded);
    // The signal is copied after stopping; the queued hand-overs that processEvents now runs must
    // leave it as it is.
    const std::vector<double> signal = m_pDoc->m_aSignal;
    QCoreApplication::processEvents();
    EXPECT_EQ(m_pDoc->m_aSignal, signal);
}

TEST_F(CaptureTest, CaptureFailuresAreShownOnTheGuiThread)
{
    ChooseFormat(8000, 16);
    // Creating the capture buffer is made to fail with E_FAIL.
    m_system.SetFailure(SimulatedSoundSystem::Operation::CreateCaptureBuffer, E_FAIL);
    m_pAudio->OnListen();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // The message shows up only once events are processed, so the loop pumps them for up to 2 s.
    while (m_ui.MessageTexts().isEmpty() && std::chrono::steady_clock::now() < until)
        QCoreApplication::processEvents();
    EXPECT_EQ(m_ui.MessageTexts(), QStringList{"Der Soundeingang lässt sich nicht öffnen."});
    m_pAudio->OnListen();
    EXPECT_FALSE(g_bListening);
}

} // namespace
