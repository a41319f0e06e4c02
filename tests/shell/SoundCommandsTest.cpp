// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The sound commands of the running program on the simulated sound device:
// listening over a recording that was never saved, closing the program while
// listening, the commands that wait while an MP3 file is imported, and the
// recording kept whatever its load does, at closing and across runs.
#include "AddressSpaceLimit.h"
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
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <chrono>
#include <cmath>
#include <functional>
#include <optional>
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

// Stop loads the recording; when the user presses Esc as that load begins, or
// the memory left is too small for it, the recording is not loaded but stays
// marked unsaved, named in the title, can be saved, and the next listen asks.
TEST_F(SoundCommandsTest, ARecordingWhoseLoadIsCancelledOrRefusedForMemoryStaysUnsaved)
{
    struct Case {
        const char* szWhat;
        bool bEsc;
        const char* szMessage;   // in the one message shown; nullptr: none
    };
    const Case cases[] = {
        {"Esc", true, nullptr},
        {"Speicher", false, "Arbeitsspeicher"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szWhat);
        CTonaroApp& app = StartWithSound();
        app.Execute(Res::kCmdListen);
        ASSERT_TRUE(g_bListening);
        ASSERT_TRUE(Capture(6000));
        m_ui.ClearCalls();
        std::optional<AddressSpaceLimit> memory;
        std::vector<std::unique_ptr<char[]>> taken;
        if (c.bEsc) {
            // Pressed with Stop: it waits in the queue until the load handles events.
            QCoreApplication::postEvent(app.m_pMainFrame, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        } else {
            // As the load begins (the capture has ended), no more address space
            // is given, and the free blocks as large as the recording are taken.
            m_ui.SetOnWaitCursor([&](bool bOn) {
                if (bOn && !app.m_pSoundManager->Capture().IsRunning() && !memory) {
                    const auto nBlock = std::size_t(QFileInfo(RecordingPath()).size() - 200);
                    taken.reserve(100000);
                    memory.emplace(0);
                    try {
                        while (taken.size() < taken.capacity())
                            taken.emplace_back(new char[nBlock]);
                    } catch (const std::bad_alloc&) {
                    }
                }
            });
        }
        app.Execute(Res::kCmdStop);
        const bool bLimited = memory && memory->IsSet();
        memory.reset();
        taken.clear();
        m_ui.SetOnWaitCursor({});
        EXPECT_TRUE(c.bEsc || bLimited);
        EXPECT_FALSE(g_bListening);
        EXPECT_FALSE(g_bWaveLoaded);
        // Sound the simulated input lost meanwhile may be reported besides.
        QStringList texts = m_ui.MessageTexts();
        texts.removeIf([](const QString& t) { return t.startsWith("Beim Abhören ist Ton verloren gegangen"); });
        if (c.szMessage) {
            ASSERT_EQ(texts.size(), 1) << texts.join(" | ").toStdString();
            EXPECT_TRUE(texts[0].contains(QString::fromUtf8(c.szMessage))) << texts[0].toStdString();
        } else {
            EXPECT_TRUE(texts.isEmpty()) << texts.join(" | ").toStdString();
        }
        const QByteArray bytes = ReadAll(RecordingPath());
        ASSERT_GT(bytes.size(), 40000);
        EXPECT_TRUE(RecordingMark::IsUnsaved());
        EXPECT_EQ(app.m_pDoc->GetTitle(), UnsavedTitleOf(RecordingPath()));
        EXPECT_TRUE(app.State(Res::kCmdSaveRecording).bEnabled);
        // Where the user looks for it: the school bar and the "Datei" menu.
        std::vector<QAction*> saves;
        for (QAction* a : app.m_pMainFrame->SchoolBar()->actions())
            if (a->text() == QStringLiteral("Aufnahme speichern"))
                saves.push_back(a);
        for (QAction* top : app.m_pMainFrame->menuBar()->actions())
            if (top->menu() && top->text().remove('&') == QStringLiteral("Datei"))
                for (QAction* a : top->menu()->actions())
                    if (a->text().remove('&').startsWith(QStringLiteral("Aufnahme speichern")))
                        saves.push_back(a);
        ASSERT_EQ(saves.size(), 2u);
        EXPECT_TRUE(PumpUntil([&] { return saves[0]->isEnabled() && saves[1]->isEnabled(); }));

        // The next listen asks first; staying keeps the recording as it is.
        m_ui.ClearCalls();
        m_ui.QueueMessageAnswer(IDCANCEL);
        app.Execute(Res::kCmdListen);
        EXPECT_FALSE(g_bListening);
        ASSERT_EQ(m_ui.CallsOf(UiCallKind::MessageBox).size(), 1u);
        EXPECT_TRUE(m_ui.MessageTexts()[0].startsWith("Die letzte Aufnahme wurde noch nicht gespeichert."));
        EXPECT_EQ(ReadAll(RecordingPath()), bytes);
        m_ui.QueueMessageAnswer(IDNO);   // let it go at closing
        m_app.reset();
        RecordingMark::Clear();
    }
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

// A run killed while it listened leaves the header of its last update: sizes
// of 0, or of a second ago with half a frame behind them, or still the 32-bit
// sizes of a file that has since passed 4 GiB.  At the next start the sizes
// are written from the file's length, so all of it is offered and saved.
TEST_F(SoundCommandsTest, ARecordingOfAKilledRunGetsItsSizesFromItsLengthAtTheNextStart)
{
    const WaveFormat format = WaveFormat::Pcm(1, 8000, 16);
    QByteArray samples(3 * 16000, '\0');   // three seconds
    for (int i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<char>(i * 7 % 251);
    const std::uint64_t nHole = (std::uint64_t{1} << 32) + 4000;
    struct Case {
        const char* szWhat;
        std::uint64_t nHole;        // silence between the samples' halves (sparse)
        std::uint32_t nStaleData;   // data size left in the header
        bool bCutFrame;             // half a frame at the end
    };
    const Case cases[] = {
        {"Größen 0", 0, 0, false},
        {"veraltet, halber Frame", 0, 16000, true},
        {"über 4 GiB, noch RIFF", nHole, 16000, false},
    };
    auto put32 = [](QByteArray& b, int at, std::uint32_t v) {
        for (int k = 0; k < 4; ++k)
            b[at + k] = static_cast<char>((v >> (8 * k)) & 0xFF);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szWhat);
        QDir().mkpath(ProgramPaths::ProgramFolder());
        const QString path = RecordingPath();
        {
            CRiffWaveFile writer;
            ASSERT_EQ(writer.Open(QFile::encodeName(path).toStdString(), &format, CRiffWaveFile::kModeWriteLarge), S_OK);
            const auto* p = reinterpret_cast<const std::uint8_t*>(samples.constData());
            const auto nHalf = static_cast<std::uint32_t>(samples.size() / 2);
            ASSERT_EQ(writer.Write(nHalf, p, nullptr), S_OK);
            if (c.nHole > 0) {
                ASSERT_EQ(writer.SkipData(c.nHole), S_OK);
            }
            ASSERT_EQ(writer.Write(nHalf, p + nHalf, nullptr), S_OK);
            ASSERT_EQ(writer.Close(), S_OK);
        }
        const std::uint64_t nData = std::uint64_t(samples.size()) + c.nHole;
        // The header as the killed writer left it: "RIFF" with the room kept for
        // "ds64" still a "JUNK" chunk, stale sizes, the "fact" value of a file
        // being written.
        int nDataAt = 0;
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            QByteArray head = f.read(200);
            nDataAt = head.indexOf("data") + 8;
            const int nFactAt = head.indexOf("fact") + 8;
            ASSERT_GT(nDataAt, 8);
            ASSERT_GT(nFactAt, 8);
            head.replace(0, 4, "RIFF");
            head.replace(12, 4, "JUNK");
            put32(head, 4, c.nStaleData == 0 ? 0 : std::uint32_t(nDataAt - 8) + c.nStaleData);
            put32(head, nDataAt - 4, c.nStaleData);
            put32(head, nFactAt, 0xFFFFFFFFu);
            ASSERT_TRUE(f.seek(0));
            ASSERT_EQ(f.write(head.left(nDataAt)), nDataAt);
            if (c.bCutFrame) {
                ASSERT_TRUE(f.seek(f.size()));
                ASSERT_EQ(f.write("\x55", 1), 1);
            }
        }
        RecordingMark::Set();

        // The offer names the whole length: three seconds, plus the silence.
        const double dSeconds = double(nData) / format.avgBytesPerSec;
        m_ui.ClearCalls();
        m_ui.QueueMessageAnswer(c.nHole > 0 ? IDNO : IDYES);
        m_ui.QueueFile(QPathOf("Gerettet.wav"));
        StartWithSound(true);
        const auto boxes = m_ui.CallsOf(UiCallKind::MessageBox);
        ASSERT_FALSE(boxes.empty());
        EXPECT_TRUE(boxes[0].m_strText.contains(RecordingMark::UnsavedTitle(dSeconds))) << boxes[0].m_strText.toStdString();

        CRiffWaveFile repaired;
        ASSERT_EQ(repaired.Open(QFile::encodeName(path).toStdString(), nullptr, CRiffWaveFile::kModeRead), S_OK);
        EXPECT_EQ(repaired.GetDeclaredDataSize(), nData);
        EXPECT_EQ(repaired.GetDataSize(), nData);
        EXPECT_EQ(*repaired.GetFormat(), format);
        EXPECT_EQ(repaired.IsLargeLayout(), true);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray head = f.read(4);
        EXPECT_EQ(head, c.nHole > 0 ? QByteArray("RF64") : QByteArray("RIFF"));
        EXPECT_EQ(std::uint64_t(f.size()), std::uint64_t(nDataAt) + nData);   // the half frame is gone
        if (c.nHole == 0) {
            // Saved whole: the copy's data are the samples written.
            CRiffWaveFile copy;
            ASSERT_EQ(copy.Open(QFile::encodeName(QPathOf("Gerettet.wav")).toStdString(), nullptr,
                                CRiffWaveFile::kModeRead), S_OK);
            ASSERT_EQ(copy.GetDataSize(), nData);
            QByteArray data(samples.size(), '\0');
            std::uint32_t nRead = 0;
            ASSERT_EQ(copy.Read(reinterpret_cast<std::uint8_t*>(data.data()), std::uint32_t(data.size()), &nRead), S_OK);
            EXPECT_EQ(data, samples);
            EXPECT_FALSE(RecordingMark::IsUnsaved());
        }
        m_app.reset();
        RecordingMark::Clear();
        QFile::remove(QPathOf("Gerettet.wav"));
    }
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
