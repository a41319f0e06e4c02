// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The sound commands of the running program on the simulated sound device:
// listening over a recording that was never saved, closing the program while
// listening, the commands that wait while an MP3 file is imported, and the
// recording kept whatever its load does, at closing and across runs.
#include "Converter.h"
#include "MainFrame.h"
#include "ProgramFlags.h"
#include "RecordingMark.h"
#include "RiffWaveFile.h"
#include "ShellTestSupport.h"
#include "SimulatedSoundDevice.h"
#include "SoundDialogs.h"
#include "TonaroAudio.h"
#include "resource_ids.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>

#include <chrono>
#include <cmath>
#include <functional>
#include <numbers>
#include <thread>

#include <sys/stat.h>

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

class SoundCommandsTest : public ShellTest {
protected:
    void TearDown() override
    {
        ShellTest::TearDown();
        ResetProgramFlags();
    }
    // Starts with the user profile "Test" on the simulated device; the input
    // is set to 8000 Hz, 16 bit, mono and hears a 440 Hz tone.  The calls of
    // the start are forgotten unless bKeepCalls.
    CTonaroApp& StartWithSound(bool bKeepCalls = false)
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
        if (!bKeepCalls)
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

// Recordings a user cannot lose: whatever becomes of the load after Stop, and
// whether the program is closed or the run ends, the recording stays on disk
// and marked until the user saves it or lets it go.
namespace {

// "Aufnahme (nicht gespeichert), m:ss min" for the data of a wave file, worked out from its header.
QString UnsavedTitleOf(const QString& path)
{
    CRiffWaveFile file;
    if (Failed(file.Open(QFile::encodeName(path).toStdString(), nullptr, CRiffWaveFile::kModeRead)))
        return {};
    const long long nSeconds = std::llround(double(file.GetDataSize()) / file.GetFormat()->avgBytesPerSec);
    return QStringLiteral("Aufnahme (nicht gespeichert), %1:%2 min").arg(nSeconds / 60).arg(nSeconds % 60, 2, 10, QChar('0'));
}

} // namespace

TEST_F(SoundCommandsTest, ARecordingWhoseLoadIsRefusedIsStillMarkedNamedAndSaved)
{
    CTonaroApp& app = StartWithSound();
    // A rate the import refuses (no rate reduction for it): the load after Stop fails.
    *app.m_pDoc->m_pCaptureFormat = WaveFormat::Pcm(1, 50000, 16);
    app.Execute(Res::kCmdListen);
    ASSERT_TRUE(Capture(2000));
    const QString recording = RecordingPath();
    app.Execute(Res::kCmdListen);
    ASSERT_FALSE(g_bListening);
    EXPECT_FALSE(g_bWaveLoaded);
    EXPECT_TRUE(m_ui.MessageTexts().join(" ").contains("50000 Hz")) << m_ui.MessageTexts().join(" | ").toStdString();
    ASSERT_GT(QFileInfo(recording).size(), 1000);
    const QByteArray bytes = ReadAll(recording);

    // Title and status bar name the recording and its length; saving it is offered.
    const QString title = UnsavedTitleOf(recording);
    EXPECT_EQ(app.m_pDoc->GetTitle(), title);
    EXPECT_TRUE(app.m_pMainFrame->PaneText(kPaneFile).contains(title));
    EXPECT_TRUE(app.State(Res::kCmdSaveRecording).bEnabled);

    // The next listen asks; cancelling keeps the recording.
    m_ui.ClearCalls();
    m_ui.QueueMessageAnswer(IDCANCEL);
    app.Execute(Res::kCmdListen);
    EXPECT_FALSE(g_bListening);
    EXPECT_EQ(m_ui.CallsOf(UiCallKind::MessageBox).size(), 1u);
    EXPECT_EQ(ReadAll(recording), bytes);

    // "Aufnahme speichern" copies it without loading it.
    m_ui.QueueFile(QPathOf("Gerettet.wav"));
    app.Execute(Res::kCmdSaveRecording);
    EXPECT_EQ(ReadAll(QPathOf("Gerettet.wav")), bytes);
    EXPECT_FALSE(app.State(Res::kCmdSaveRecording).bEnabled);
    EXPECT_EQ(app.m_pDoc->GetTitle(), CTonaroDoc::kNoFileTitle);
    m_ui.ClearCalls();
    app.Execute(Res::kCmdListen);
    EXPECT_TRUE(g_bListening);
    EXPECT_TRUE(m_ui.CallsOf(UiCallKind::MessageBox).empty());
}

TEST_F(SoundCommandsTest, ClosingWithAnUnsavedRecordingAsksToSaveLetGoOrStay)
{
    struct Case {
        int nAnswer;
        const char* szSaveAs;   // nullptr: the save dialog is cancelled
        bool bWhileListening;
        bool bCloses;
        bool bStaysMarked;
    };
    const Case cases[] = {
        {IDCANCEL, nullptr, true, false, true},
        {IDCANCEL, nullptr, false, false, true},
        {IDYES, nullptr, false, false, true},
        {IDYES, "Gerettet.wav", true, true, false},
        {IDNO, nullptr, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nAnswer << (c.bWhileListening ? " listening" : " stopped"));
        CTonaroApp& app = StartWithSound();
        app.Execute(Res::kCmdListen);
        ASSERT_TRUE(Capture(500));
        if (!c.bWhileListening)
            app.Execute(Res::kCmdListen);
        m_ui.ClearCalls();
        m_ui.QueueMessageAnswer(c.nAnswer);
        if (c.nAnswer == IDYES) {
            if (c.szSaveAs)
                m_ui.QueueFile(QPathOf(QString::fromUtf8(c.szSaveAs)));
            else
                m_ui.QueueFileCancel();
        }
        EXPECT_EQ(app.m_pMainFrame->close(), c.bCloses);
        const auto boxes = m_ui.CallsOf(UiCallKind::MessageBox);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].m_eButtons, MsgButtons::YesNoCancel);
        EXPECT_TRUE(boxes[0].m_strText.startsWith("Die Aufnahme wurde noch nicht gespeichert."));
        if (c.nAnswer == IDCANCEL) {
            EXPECT_EQ(bool(g_bListening), c.bWhileListening);   // staying means nothing changed
        }
        EXPECT_EQ(RecordingMark::IsUnsaved(), c.bStaysMarked);
        EXPECT_GT(ReadAll(RecordingPath()).size(), 1000);
        if (c.szSaveAs) {
            EXPECT_EQ(ReadAll(QPathOf(QString::fromUtf8(c.szSaveAs))), ReadAll(RecordingPath()));
        }
        m_app.reset();
        RecordingMark::Clear();
    }
}

TEST_F(SoundCommandsTest, ARecordingLeftByARunThatEndedIsOfferedAtTheNextStartAndKept)
{
    // A run that ends while it listens (killed, logged out): no question, nothing loaded.
    StartWithSound();
    m_app->Execute(Res::kCmdListen);
    ASSERT_TRUE(Capture(600));
    m_app.reset();
    const QByteArray bytes = ReadAll(RecordingPath());
    ASSERT_GT(bytes.size(), 1000);
    ASSERT_TRUE(RecordingMark::IsUnsaved());

    // The next start offers it; "Nein" keeps it for later.
    m_ui.ClearCalls();
    m_ui.QueueMessageAnswer(IDNO);
    CTonaroApp& app = StartWithSound(true);
    auto boxes = m_ui.CallsOf(UiCallKind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].m_eButtons, MsgButtons::YesNo);
    EXPECT_TRUE(boxes[0].m_strText.contains(UnsavedTitleOf(RecordingPath()))) << boxes[0].m_strText.toStdString();
    EXPECT_EQ(app.m_pDoc->GetTitle(), UnsavedTitleOf(RecordingPath()));
    EXPECT_TRUE(app.State(Res::kCmdSaveRecording).bEnabled);

    // The listen that would replace it asks first.
    m_ui.ClearCalls();
    m_ui.QueueMessageAnswer(IDCANCEL);
    app.Execute(Res::kCmdListen);
    EXPECT_FALSE(g_bListening);
    EXPECT_EQ(m_ui.CallsOf(UiCallKind::MessageBox).size(), 1u);
    EXPECT_EQ(ReadAll(RecordingPath()), bytes);

    // One more start: "Ja" saves it at once.
    m_app.reset();
    m_ui.ClearCalls();
    m_ui.QueueMessageAnswer(IDYES);
    m_ui.QueueFile(QPathOf("Morgens.wav"));
    StartWithSound(true);
    EXPECT_EQ(ReadAll(QPathOf("Morgens.wav")), bytes);
    EXPECT_FALSE(RecordingMark::IsUnsaved());
    EXPECT_EQ(m_app->m_pDoc->GetTitle(), CTonaroDoc::kNoFileTitle);
}

// A recording beyond 4 GiB (RF64, as the capture thread writes it; the 4 GiB
// are a sparse hole) is saved by a copy in pieces with progress: Esc cancels
// and leaves nothing behind; the finished copy has the same header and size.
TEST_F(SoundCommandsTest, ARecordingBeyondFourGigabytesIsCopiedWithProgressAndEscCancels)
{
    const WaveFormat format = WaveFormat::Pcm(1, 44100, 16);
    const std::uint64_t nHole = (std::uint64_t{1} << 32) + 4096;
    QByteArray head(6000, '\0'), tail(5000, '\0');
    for (int i = 0; i < head.size(); ++i)
        head[i] = static_cast<char>(1 + i % 250);
    for (int i = 0; i < tail.size(); ++i)
        tail[i] = static_cast<char>(251 - i % 250);
    QDir().mkpath(ProgramPaths::ProgramFolder());
    {
        CRiffWaveFile writer;
        ASSERT_EQ(writer.Open(QFile::encodeName(RecordingPath()).toStdString(), &format, CRiffWaveFile::kModeWriteLarge), S_OK);
        ASSERT_EQ(writer.Write(uint32_t(head.size()), reinterpret_cast<const uint8_t*>(head.constData()), nullptr), S_OK);
        ASSERT_EQ(writer.SkipData(nHole), S_OK);
        ASSERT_EQ(writer.Write(uint32_t(tail.size()), reinterpret_cast<const uint8_t*>(tail.constData()), nullptr), S_OK);
        ASSERT_EQ(writer.Close(), S_OK);
    }
    RecordingMark::Set();
    const std::uint64_t nData = std::uint64_t(head.size()) + nHole + std::uint64_t(tail.size());

    m_ui.QueueMessageAnswer(IDNO);   // not at the start
    CTonaroApp& app = StartWithSound();
    ASSERT_TRUE(app.State(Res::kCmdSaveRecording).bEnabled);

    // Esc while the progress shows: no file, no temporary file, still marked.
    m_ui.SetOnProgressText([&](const QString&) {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(app.m_pMainFrame, &esc);
    });
    m_ui.QueueFile(QPathOf("Lang.wav"));
    app.Execute(Res::kCmdSaveRecording);
    m_ui.SetOnProgressText({});
    EXPECT_FALSE(QFileInfo::exists(QPathOf("Lang.wav")));
    EXPECT_EQ(QDir(Dir()).entryList(QStringList{"*tmp*"}, QDir::Files | QDir::Hidden), QStringList{});
    EXPECT_TRUE(RecordingMark::IsUnsaved());
    EXPECT_TRUE(m_ui.MessageTexts().isEmpty()) << m_ui.MessageTexts().join(" | ").toStdString();

    m_ui.ClearCalls();
    m_ui.QueueFile(QPathOf("Lang.wav"));
    app.Execute(Res::kCmdSaveRecording);
    EXPECT_TRUE(m_ui.MessageTexts().isEmpty()) << m_ui.MessageTexts().join(" | ").toStdString();
    const auto texts = m_ui.CallsOf(UiCallKind::ProgressText);
    ASSERT_FALSE(texts.empty());
    EXPECT_TRUE(texts.back().m_strText.contains("% kopiert")) << texts.back().m_strText.toStdString();
    EXPECT_FALSE(RecordingMark::IsUnsaved());

    CRiffWaveFile source, copy;
    ASSERT_EQ(source.Open(QFile::encodeName(RecordingPath()).toStdString(), nullptr, CRiffWaveFile::kModeRead), S_OK);
    ASSERT_EQ(copy.Open(QFile::encodeName(QPathOf("Lang.wav")).toStdString(), nullptr, CRiffWaveFile::kModeRead), S_OK);
    EXPECT_TRUE(copy.IsLargeLayout());
    EXPECT_EQ(*copy.GetFormat(), format);
    EXPECT_EQ(copy.GetDataSize(), nData);
    EXPECT_EQ(copy.GetDeclaredDataSize(), nData);
    EXPECT_EQ(QFileInfo(QPathOf("Lang.wav")).size(), QFileInfo(RecordingPath()).size());
    // The header and the sound's both ends are the recording's.
    QFile a(RecordingPath()), b(QPathOf("Lang.wav"));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    const qint64 nHeader = qint64(QFileInfo(RecordingPath()).size() - qint64(nData));
    EXPECT_EQ(b.read(nHeader + head.size()), a.read(nHeader + head.size()));
    ASSERT_TRUE(a.seek(a.size() - tail.size()) && b.seek(b.size() - tail.size()));
    EXPECT_EQ(b.readAll(), tail);
    EXPECT_EQ(a.readAll(), tail);
    // The silence became a hole: the copy does not take 4 GiB of disk.
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(QPathOf("Lang.wav")).constData(), &st), 0);
    EXPECT_LT(std::uint64_t(st.st_blocks) * 512, std::uint64_t{256} << 20);
}

// Pupils' voices on a shared machine: the program folder and the recording
// are the owner's alone whatever the umask (also a recording an older run
// left readable); a saved copy follows the umask as any saved file does.
TEST_F(SoundCommandsTest, RecordingsAreTheOwnersAloneAndSavedCopiesFollowTheUmask)
{
    auto mode = [](const QString& path) {
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
    };
    const mode_t nOldMask = ::umask(0);
    const QString folder = ProgramPaths::ProgramFolder();   // made by the fixture
    CTonaroApp& app = StartWithSound();
    EXPECT_EQ(mode(folder), 0700);
    {
        QFile older(RecordingPath());   // left by an older run, readable by all
        ASSERT_TRUE(older.open(QIODevice::WriteOnly));
        older.setPermissions(QFileDevice::Permissions(0x6666));
    }
    app.Execute(Res::kCmdListen);
    ASSERT_TRUE(Capture(300));
    app.Execute(Res::kCmdListen);
    EXPECT_EQ(mode(RecordingPath()), 0600);
    EXPECT_EQ(mode(RecordingMark::MarkPath(RecordingPath())), 0600);
    m_ui.QueueFile(QPathOf("Kopie.wav"));
    app.Execute(Res::kCmdSaveRecording);
    EXPECT_EQ(mode(QPathOf("Kopie.wav")), 0666);
    ::umask(nOldMask);
}
