// The sound commands of the running program on the simulated sound device:
// listening over a recording that was never saved, closing the program while
// listening, and the commands that wait while an MP3 file is imported.
#include "Converter.h"
#include "MainFrame.h"
#include "ProgramFlags.h"
#include "RiffWaveFile.h"
#include "ShellTestSupport.h"
#include "SimulatedSoundDevice.h"
#include "SoundDialogs.h"
#include "TonaroAudio.h"
#include "resource_ids.h"

#include <QApplication>
#include <QFileInfo>

#include <chrono>
#include <cmath>
#include <functional>
#include <numbers>
#include <thread>

namespace {

struct NoSoundDialogs : CSoundDialogs {
    SoundCardAnswer SoundCardDialog(const QStringList&, const QStringList&) override { return {}; }
    int WaveFormatDialog(const QStringList&, int) override { return -1; }
};

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Processes events until done() or the time runs out; the result of done().
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(5))
{
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

class SoundCommandsTest : public ShellTest {
protected:
    void TearDown() override
    {
        ShellTest::TearDown();
        ResetProgramFlags();
    }
    // Starts with the user profile "Test" on the simulated device; the input
    // is set to 8000 Hz, 16 bit, mono and hears a 440 Hz tone.
    CTonaroApp& StartWithSound()
    {
        WriteProfile("TonaroUserProfil-Test.ini");
        m_app = std::make_unique<CTonaroApp>();
        m_app->SetProfileDialogs(&m_dialogs);
        auto system = std::make_unique<SimulatedSoundSystem>();
        m_pSystem = system.get();
        m_pSystem->SetSignalSource([](double t) { return 0.5 * std::sin(2.0 * std::numbers::pi * 440.0 * t); });
        m_app->SetSoundSystem(std::move(system));
        m_app->SetSoundDialogs(&m_soundDialogs);
        EXPECT_TRUE(m_app->InitInstance("Test"));
        *m_app->m_pDoc->m_pCaptureFormat = WaveFormat::Pcm(1, 8000, 16);
        m_ui.ClearCalls();
        return *m_app;
    }
    // Lets the listening program capture nMs of sound.
    bool Capture(int nMs)
    {
        CCaptureThread& capture = m_app->m_pSoundManager->Capture();
        if (!PumpUntil([&] { return capture.IsCapturing(); }))
            return false;
        const auto nBefore = capture.Statistics().nBytesRecorded.load();
        for (int t = 0; t < nMs; t += 64) {
            m_pSystem->Advance(64);
            QCoreApplication::processEvents();
        }
        return PumpUntil([&] { return capture.Statistics().nBytesRecorded.load() > nBefore; });
    }
    QString RecordingPath() const { return ProgramPaths::InProgramFolder("Aufnahme.wav"); }

    SimulatedSoundSystem* m_pSystem = nullptr;
    NoSoundDialogs m_soundDialogs;
};

TEST_F(SoundCommandsTest, ListeningAsksBeforeItReplacesARecordingThatWasNeverSaved)
{
    CTonaroApp& app = StartWithSound();
    app.Execute(Res::kCmdListen);
    ASSERT_TRUE(g_bListening);
    ASSERT_TRUE(Capture(500));
    app.Execute(Res::kCmdListen);
    ASSERT_TRUE(g_bWaveLoaded);
    const QByteArray recording = ReadAll(RecordingPath());
    ASSERT_GT(recording.size(), 1000);
    EXPECT_TRUE(m_ui.MessageTexts().isEmpty()) << m_ui.MessageTexts().join(" | ").toStdString();

    struct Step {
        int nAnswer;            // to the question
        QString saveAs;         // file chosen in the save dialog ("": none)
        bool bListens;
    };
    const Step steps[] = {
        {IDCANCEL, "", false},
        {IDYES, "", false},                  // the save dialog is cancelled: nothing is replaced
        {IDYES, "Gespeichert.wav", true},    // saved first, then listening
        {IDNO, "", true},                    // the user lets it go
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.nAnswer);
        m_ui.ClearCalls();
        m_ui.QueueMessageAnswer(s.nAnswer);
        if (s.nAnswer == IDYES) {
            if (s.saveAs.isEmpty())
                m_ui.QueueFileCancel();
            else
                m_ui.QueueFile(QPathOf(s.saveAs));
        }
        app.Execute(Res::kCmdListen);
        const auto boxes = m_ui.CallsOf(UiCallKind::MessageBox);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].m_eButtons, MsgButtons::YesNoCancel);
        EXPECT_TRUE(boxes[0].m_strText.startsWith("Die letzte Aufnahme wurde noch nicht gespeichert."));
        EXPECT_EQ(bool(g_bListening), s.bListens);
        if (!s.saveAs.isEmpty()) {
            EXPECT_EQ(ReadAll(QPathOf(s.saveAs)), recording);
        }
        if (!s.bListens) {
            EXPECT_EQ(ReadAll(RecordingPath()), recording);
            EXPECT_TRUE(g_bWaveLoaded);
            continue;
        }
        ASSERT_TRUE(Capture(200));
        app.Execute(Res::kCmdListen);
        ASSERT_TRUE(g_bWaveLoaded);
    }

    // A recording kept with "Aufnahme speichern" is no longer asked about.
    m_ui.QueueFile(QPathOf("Behalten.wav"));
    app.Execute(Res::kCmdSaveRecording);
    m_ui.ClearCalls();
    app.Execute(Res::kCmdListen);
    EXPECT_TRUE(g_bListening);
    EXPECT_TRUE(m_ui.CallsOf(UiCallKind::MessageBox).empty());
    app.Execute(Res::kCmdListen);
}

TEST_F(SoundCommandsTest, ClosingWhileListeningEndsItWithoutLoadingAndWithoutMessages)
{
    CTonaroApp& app = StartWithSound();
    app.Execute(Res::kCmdListen);
    ASSERT_TRUE(g_bListening);
    ASSERT_TRUE(PumpUntil([&] { return app.m_pSoundManager->Capture().IsCapturing(); }));

    // Nothing captured yet: loading the recording would complain that it is empty.
    app.m_pMainFrame->close();
    EXPECT_FALSE(g_bListening);
    EXPECT_FALSE(app.m_pSoundManager->Capture().IsRunning());
    EXPECT_FALSE(g_bWaveLoaded);
    m_app.reset();
    EXPECT_TRUE(m_ui.MessageTexts().isEmpty()) << m_ui.MessageTexts().join(" | ").toStdString();
    CRiffWaveFile recording;
    EXPECT_EQ(recording.Open(QFile::encodeName(RecordingPath()).toStdString(), nullptr, CRiffWaveFile::kModeRead),
              S_OK);
}

TEST_F(SoundCommandsTest, CommandsWaitForARunningMp3ImportAndExitCancelsIt)
{
    CTonaroApp& app = StartWithSound();
    // Ten seconds of tone as MP3, made by the program's own encoder.
    const QString wav = QPathOf("ton.wav");
    {
        CRiffWaveFile file;
        const WaveFormat format = WaveFormat::Pcm(1, 44100, 16);
        ASSERT_EQ(file.Open(QFile::encodeName(wav).toStdString(), &format, CRiffWaveFile::kModeWrite), S_OK);
        std::vector<int16_t> samples(10 * 44100);
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<int16_t>(10000 * std::sin(2.0 * std::numbers::pi * 440.0 * double(i) / 44100));
        ASSERT_EQ(file.Write(static_cast<uint32_t>(samples.size() * 2), reinterpret_cast<const uint8_t*>(samples.data()), nullptr), S_OK);
        ASSERT_EQ(file.Close(), S_OK);
    }
    const QString mp3 = QPathOf("ton.mp3");
    ASSERT_EQ(app.m_pDoc->ConvertWaveToMp3(mp3, wav), 1);
    const int nFftPoints = app.m_pDoc->m_nNumFFTPoints;
    const int nStartDialogs = m_dialogs.nStartShown;
    m_ui.ClearCalls();

    const int blocked[] = {Res::kCmdListen, Res::kCmdFftSize, Res::kCmdProfileChoice, Res::kCmdOpenWave,
                           Res::kCmdSoundCard, Res::kCmdWaveFormat, Res::kCmdProfileSave};
    bool bInside = false;
    std::vector<int> enabledMeanwhile;
    m_ui.SetOnProgressText([&](const QString&) {
        if (bInside || !Converter::IsRunning())
            return;
        bInside = true;
        for (int nId : blocked) {
            if (app.State(nId).bEnabled)
                enabledMeanwhile.push_back(nId);
            app.Execute(nId);
        }
        EXPECT_TRUE(app.State(Res::kCmdToggleFFT).bEnabled);
        app.Execute(Res::kCmdExit);
    });
    m_ui.QueueFile(mp3);
    app.Execute(Res::kCmdOpenWave);
    m_ui.SetOnProgressText({});

    EXPECT_TRUE(bInside);
    EXPECT_EQ(enabledMeanwhile, std::vector<int>{});
    EXPECT_FALSE(g_bListening);
    EXPECT_EQ(app.m_pDoc->m_nNumFFTPoints, nFftPoints);
    EXPECT_EQ(m_dialogs.nStartShown, nStartDialogs);
    EXPECT_TRUE(m_ui.CallsOf(UiCallKind::ListChoice).empty());
    EXPECT_EQ(m_ui.CallsOf(UiCallKind::OpenFile).size(), 1u);
    // "Beenden" cancelled the import, and the window closes once it has ended.
    EXPECT_FALSE(Converter::IsRunning());
    EXPECT_FALSE(g_bWaveLoaded);
    EXPECT_TRUE(m_ui.MessageTexts().isEmpty()) << m_ui.MessageTexts().join(" | ").toStdString();
    EXPECT_TRUE(PumpUntil([&] { return !app.m_pMainFrame->isVisible(); }, std::chrono::seconds(2)));
}

} // namespace
