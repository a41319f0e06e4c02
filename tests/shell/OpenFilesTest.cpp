// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Opening files without the open dialogs: a file named on the command line,
// a file dropped on the main window, and the recent-files list in the file
// menu, which survives the program's end.
#include "AddressSpaceLimit.h"
#include "FileSizeLimit.h"
#include "MainFrame.h"
#include "OpenableFiles.h"
#include "ProgramFlags.h"
#include "RiffWaveFile.h"
#include "ShellTestSupport.h"
#include "SplitterFrame.h"
#include "TonaroDoc.h"
#include "TonaroView.h"
#include "WindowKinds.h"
#include "resource_ids.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QUrl>
#include <cmath>
#include <functional>
#include <optional>

namespace {

class OpenFilesTest : public ShellTest {
protected:
    void TearDown() override
    {
        ShellTest::TearDown();
        ResetProgramFlags();
    }
    // A mono 16-bit wave file of nSamples of a 440 Hz tone at nRate.
    QString WriteWave(const QString& name, int nRate = 22050, int nSamples = 4410)
    {
        const QString path = QPathOf(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        CRiffWaveFile file;
        const WaveFormat format = WaveFormat::Pcm(1, static_cast<std::uint32_t>(nRate), 16);
        EXPECT_EQ(file.Open(QFile::encodeName(path).toStdString(), &format, CRiffWaveFile::kModeWrite), S_OK);
        std::vector<std::uint8_t> data;
        for (int i = 0; i < nSamples; ++i) {
            const auto v = static_cast<std::uint16_t>(static_cast<std::int16_t>(
                8000 * std::sin(2 * M_PI * 440 * i / nRate)));
            data.push_back(static_cast<std::uint8_t>(v & 0xFF));
            data.push_back(static_cast<std::uint8_t>(v >> 8));
        }
        EXPECT_EQ(file.Write(static_cast<std::uint32_t>(data.size()), data.data(), nullptr), S_OK);
        EXPECT_EQ(file.Close(), S_OK);
        return path;
    }
    QString WriteSeries(const QString& name)
    {
        const QString path = QPathOf(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        for (int i = 0; i < 500; ++i)
            f.write(QByteArray::number(std::sin(i * 0.3)) + "\n");
        return path;
    }
    // Drags the files over the wave view and drops them there, as a file
    // manager does; the drop reaches the main window through the view.
    bool Drop(const QStringList& paths)
    {
        QWidget* target = m_app->m_pSplitterFrame->WaveView();
        auto* mime = new QMimeData;
        QList<QUrl> urls;
        for (const QString& p : paths)
            urls << QUrl::fromLocalFile(p);
        mime->setUrls(urls);
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        if (!enter.isAccepted()) {
            delete mime;
            return false;
        }
        QDropEvent drop(QPointF(at), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        const bool accepted = drop.isAccepted();
        delete mime;
        // The drop opens the file once the drag's own events are over.
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 200)
            QCoreApplication::processEvents();
        return accepted;
    }
    QStringList RecentMenuTexts() const
    {
        QStringList texts;
        for (QAction* a : m_app->m_pMainFrame->RecentMenu()->actions())
            texts << a->text();
        return texts;
    }
    QStringList RecentPaths() const
    {
        QStringList paths;
        for (const CRecentFiles::Entry& e : m_app->RecentFiles().Entries())
            paths << e.m_strPath;
        return paths;
    }
};

TEST(OpenableFiles, CommandLineWordsAreToldApart)
{
    using OpenableFiles::Parse;
    const struct {
        QStringList words;
        const char* profile;
        const char* file;
        bool valid;
    } cases[] = {
        {{}, "", "", true},
        {{"Grundschule"}, "Grundschule", "", true},
        {{"Anna"}, "Anna", "", true},
        {{"Lied.WAV"}, "", "Lied.WAV", true},
        {{"aufnahme.mp3"}, "", "aufnahme.mp3", true},
        {{"reihe.txt"}, "", "reihe.txt", true},
        {{"./Anna"}, "", "./Anna", true},   // a path, whatever its extension
        {{"Anna", "/tmp/x.wav"}, "Anna", "/tmp/x.wav", true},
        {{"/tmp/x.wav", "Grundschule"}, "Grundschule", "/tmp/x.wav", true},
        {{"file:///tmp/Ton%20A.wav"}, "", "/tmp/Ton A.wav", true},
        {{"Anna", "Otto"}, "Otto", "", false},
        {{"a.wav", "b.wav"}, "", "b.wav", false},
        {{"--unbekannt"}, "", "", false},
    };
    for (const auto& c : cases) {
        const OpenableFiles::StartWords w = Parse(c.words);
        EXPECT_EQ(w.m_strProfile, c.profile) << c.words.join(' ').toStdString();
        EXPECT_EQ(w.m_strFile, c.file) << c.words.join(' ').toStdString();
        EXPECT_EQ(w.m_bValid, c.valid) << c.words.join(' ').toStdString();
    }
}

TEST_F(OpenFilesTest, DroppedWaveAndMp3FilesAreLoaded)
{
    const QString wav = WriteWave("Lieder/Ton A.wav");
    CTonaroApp& app = Start();
    // An MP3 of the same tone, made by the program's own encoder.
    const QString mp3 = QPathOf("Lieder/Ton B.mp3");
    ASSERT_EQ(app.m_pDoc->ConvertWaveToMp3(mp3, WriteWave("quelle.wav", 44100, 44100)), 1);
    m_ui.ClearCalls();   // whatever the start said about the sound device

    ASSERT_TRUE(Drop({wav}));
    EXPECT_TRUE(g_bWaveLoaded);
    EXPECT_EQ(app.m_pDoc->GetTitle(), "Ton A.wav");
    EXPECT_EQ(app.m_pDoc->NumSamples(), 4410);

    ASSERT_TRUE(Drop({mp3}));
    EXPECT_TRUE(g_bWaveLoaded);
    EXPECT_EQ(app.m_pDoc->GetTitle(), "Ton B.mp3");
    EXPECT_EQ(app.m_pDoc->m_nSampleRate, 44100);
    EXPECT_NEAR(app.m_pDoc->NumSamples(), 44100, 2000);   // the encoder pads a little

    // Of several files the first one the program reads is taken; others are refused.
    const QString series = WriteSeries("reihe.txt");
    ASSERT_TRUE(Drop({QPathOf("bild.png"), series}));
    EXPECT_EQ(app.m_pDoc->GetTitle(), "reihe.txt");
    EXPECT_FALSE(Drop({QPathOf("bild.png")}));

    EXPECT_EQ(RecentPaths(), (QStringList{series, mp3, wav}));
    EXPECT_TRUE(m_ui.MessageTexts().isEmpty()) << m_ui.MessageTexts().join('|').toStdString();
}

TEST_F(OpenFilesTest, UnreadableDropGivesTheOpenDialogsMessage)
{
    CTonaroApp& app = Start();
    const QString bad = QPathOf("kaputt.wav");
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("das ist kein RIFF");
    f.close();
    ASSERT_TRUE(Drop({bad}));
    EXPECT_FALSE(g_bWaveLoaded);
    EXPECT_TRUE(m_ui.MessageTexts().contains(QStringLiteral("Die Datei\n%1\nist keine lesbare Wavedatei.").arg(bad)))
        << m_ui.MessageTexts().join('|').toStdString();
    EXPECT_TRUE(app.RecentFiles().Entries().empty());
}

// A damaged or unsupported file is refused with a message that says why,
// and the sound that was open stays exactly as it was: its data, its
// selection and spectrum, its title, and the windows open on it.
TEST_F(OpenFilesTest, ARefusedFileKeepsTheOpenSoundItsSelectionAndWindows)
{
    CTonaroApp& app = Start();
    const QString good = WriteWave("gut.wav");
    m_ui.QueueFile(good);
    app.Execute(Res::kCmdOpenWave);
    ASSERT_TRUE(g_bWaveLoaded);
    app.ToggleWindow(WindowKind::FFT);
    CTonaroDoc& doc = *app.m_pDoc;
    ASSERT_NE(doc.m_pFFTFrame, nullptr);
    doc.SetMarkers(100, 2148);
    doc.SelectRange(100, 2148);
    const std::vector<double> signal = doc.m_aSignal, spectrum = doc.m_aSpectrum;
    ASSERT_EQ(signal.size(), 2048u);
    QWidget* const fftFrame = doc.m_pFFTFrame;

    // Files that are no sound, or none we can load.
    const QString garbage = QPathOf("kaputt.wav");
    {
        QFile f(garbage);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("das ist kein RIFF");
    }
    const QString cut = WriteWave("abgeschnitten.wav");
    ASSERT_TRUE(QFile::resize(cut, QFileInfo(cut).size() - 1000));
    const QString empty = WriteWave("leer.wav", 22050, 0);
    const QString rate = WriteWave("seltsam.wav", 50000, 1000);
    struct Case { int nCommand; QString path; const char* szWhy; };
    const Case cases[] = {
        {Res::kCmdOpenWave, garbage, "ist keine lesbare Wavedatei"},
        {Res::kCmdOpenWave, cut, "unvollständig"},
        {Res::kCmdOpenWave, empty, "leer"},
        {Res::kCmdOpenWave, rate, "Samplingrate"},
        {Res::kCmdOpenWave, QPathOf("bild.png"), "Endung"},
        {Res::kCmdOpenTimeSeries, QPathOf("fehlt.txt"), "Zeitreihendatei"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        m_ui.ClearCalls();
        m_ui.QueueFile(c.path);
        app.Execute(c.nCommand);
        const QStringList texts = m_ui.MessageTexts();
        ASSERT_EQ(texts.size(), 1) << texts.join('|').toStdString();
        EXPECT_TRUE(texts[0].contains(QString::fromUtf8(c.szWhy))) << texts[0].toStdString();
        EXPECT_TRUE(g_bWaveLoaded);
        EXPECT_EQ(doc.m_strFileName, good);
        EXPECT_EQ(doc.GetTitle(), "gut.wav");
        EXPECT_EQ(doc.NumSamples(), 4410);
        EXPECT_EQ(doc.m_nMarkerLeft, 100u);
        EXPECT_EQ(doc.m_nMarkerRight, 2148u);
        EXPECT_EQ(doc.m_aSignal, signal);
        EXPECT_EQ(doc.m_aSpectrum, spectrum);
        EXPECT_EQ(doc.m_pFFTFrame, fftFrame);
        EXPECT_TRUE(app.State(Res::kCmdRemoveWave).bEnabled);
    }
    EXPECT_EQ(RecentPaths(), QStringList{good});
}

// A file of nFrames frames of a tone (each channel its own pitch) after
// nHoleBytes of silence that the file system keeps sparse.
QString WriteToneFile(const QString& path, int nChannels, int nRate, int nFrames, std::uint64_t nHoleBytes = 0)
{
    CRiffWaveFile file;
    const WaveFormat format = WaveFormat::Pcm(static_cast<std::uint16_t>(nChannels), static_cast<std::uint32_t>(nRate), 16);
    EXPECT_EQ(file.Open(QFile::encodeName(path).toStdString(), &format, CRiffWaveFile::kModeWrite), S_OK);
    if (nHoleBytes > 0) {
        EXPECT_EQ(file.SkipData(nHoleBytes), S_OK);
    }
    std::vector<std::uint8_t> data;
    for (int i = 0; i < nFrames; ++i)
        for (int c = 0; c < nChannels; ++c) {
            const auto v = static_cast<std::uint16_t>(
                static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * (440 + 110 * c) * i / nRate)));
            data.push_back(static_cast<std::uint8_t>(v & 0xFF));
            data.push_back(static_cast<std::uint8_t>(v >> 8));
        }
    EXPECT_EQ(file.Write(static_cast<std::uint32_t>(data.size()), data.data(), nullptr), S_OK);
    EXPECT_EQ(file.Close(), S_OK);
    return path;
}

// A new file whose load is cancelled or fails part-way, once the file itself
// was accepted: the sound loaded before stays loaded
// with its data, selection and spectrum, its title and status bar, its
// windows and its playback, and an MP3's converted copy (which "Aufnahme
// speichern" saves from) is not overwritten.
TEST_F(OpenFilesTest, ALoadCancelledOrFailingPartWayKeepsTheSoundLoadedBefore)
{
    CTonaroApp& app = Start();
    CTonaroDoc& doc = *app.m_pDoc;
    const QString wav = WriteToneFile(QPathOf("vorher.wav"), 1, 22050, 4410);
    const QString mp3 = QPathOf("vorher.mp3");
    ASSERT_EQ(doc.ConvertWaveToMp3(mp3, WriteToneFile(QPathOf("quelle.wav"), 1, 44100, 22050)), 1);
    const QString stereoMp3 = QPathOf("zweikanal.mp3");
    ASSERT_EQ(doc.ConvertWaveToMp3(stereoMp3, WriteToneFile(QPathOf("quelle2.wav"), 2, 44100, 22050)), 1);
    const QString converted = ProgramPaths::InProgramFolder("converted.wav");
    // More than one piece of the reader: Esc is taken after the first.
    const QString longWave = WriteToneFile(QPathOf("lang.wav"), 1, 22050, 1000, 6u << 20);
    // Far more than the memory the test leaves (a sparse gigabyte).
    const QString hugeWave = WriteToneFile(QPathOf("riesig.wav"), 1, 22050, 1000, 1u << 30);
    const QString stereo = WriteToneFile(QPathOf("stereo.wav"), 2, 22050, 4410);
    const QString fast = WriteToneFile(QPathOf("schnell.wav"), 1, 96000, 96000);

    // Esc pressed as the load begins: it waits in the queue until the load handles events.
    auto pressEscWhileReading = [&](const QString& text) {
        if (text.startsWith("Bitte warten Sie, bis das Wavefile eingelesen ist."))
            QCoreApplication::postEvent(app.m_pMainFrame,
                                        new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    };
    struct Case {
        const char* szWhat;
        QString before;        // the sound loaded first
        QString next;          // the file whose load fails
        const char* szMessage; // in the one message shown; nullptr: none shown
    };
    const Case cases[] = {
        {"Esc", wav, longWave, nullptr},
        {"Speicher", wav, hugeWave, "Arbeitsspeicher"},
        {"Kanalwahl", wav, stereo, nullptr},
        {"Ratenreduktion", wav, fast, "temporäre Datei"},
        {"MP3 Kanalwahl", mp3, stereoMp3, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szWhat);
        m_ui.QueueFile(c.before);
        app.Execute(Res::kCmdOpenWave);
        ASSERT_TRUE(g_bWaveLoaded);
        if (!doc.m_pFFTFrame)
            app.ToggleWindow(WindowKind::FFT);
        doc.SetMarkers(300, 2348);
        doc.SelectRange(300, 2348);
        const QString fileName = doc.m_strFileName, title = doc.GetTitle();
        const QString filePane = app.m_pMainFrame->PaneText(kPaneFile), ratePane = app.m_pMainFrame->PaneText(kPaneRate);
        const std::vector<std::uint8_t> data(doc.m_pRawData.data(), doc.m_pRawData.data() + doc.m_pRawData.size());
        const std::vector<double> signal = doc.m_aSignal, spectrum = doc.m_aSpectrum;
        const QByteArray convertedBytes = [&] {
            QFile f(converted);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        ASSERT_EQ(signal.size(), 2048u);
        ASSERT_EQ(title, QFileInfo(c.before).fileName());

        m_ui.ClearCalls();
        m_ui.QueueFile(c.next);
        if (c.next == longWave)
            m_ui.SetOnProgressText(pressEscWhileReading);
        if (c.next == stereo || c.next == stereoMp3)
            m_ui.QueueWaveParameters(false, 1);
        {
            std::optional<AddressSpaceLimit> memory;
            std::optional<FileSizeLimit> disk;
            if (c.next == hugeWave) {
                ASSERT_TRUE(memory.emplace(256u << 20).IsSet());
            }
            if (c.next == fast) {
                ASSERT_TRUE(disk.emplace(64 * 1024).IsSet());
            }
            app.Execute(Res::kCmdOpenWave);
        }
        m_ui.SetOnProgressText({});

        const QStringList texts = m_ui.MessageTexts();
        if (c.szMessage) {
            ASSERT_EQ(texts.size(), 1) << texts.join('|').toStdString();
            EXPECT_TRUE(texts[0].contains(QString::fromUtf8(c.szMessage))) << texts[0].toStdString();
        } else {
            EXPECT_TRUE(texts.isEmpty()) << texts.join('|').toStdString();
        }
        if (c.next == stereo || c.next == stereoMp3) {
            EXPECT_EQ(m_ui.CallsOf(UiCallKind::WaveParameters).size(), 1u);
        }
        EXPECT_TRUE(g_bWaveLoaded);
        EXPECT_EQ(doc.m_strFileName, fileName);
        EXPECT_EQ(doc.GetTitle(), title);
        EXPECT_EQ(app.m_pMainFrame->PaneText(kPaneFile), filePane);
        EXPECT_EQ(app.m_pMainFrame->PaneText(kPaneRate), ratePane);
        ASSERT_EQ(doc.m_pRawData.size(), data.size());
        EXPECT_TRUE(std::equal(data.begin(), data.end(), doc.m_pRawData.data()));
        EXPECT_EQ(doc.m_nMarkerLeft, 300u);
        EXPECT_EQ(doc.m_nMarkerRight, 2348u);
        EXPECT_EQ(doc.m_aSignal, signal);
        EXPECT_EQ(doc.m_aSpectrum, spectrum);
        EXPECT_NE(doc.m_pFFTFrame, nullptr);
        EXPECT_TRUE(app.State(Res::kCmdRemoveWave).bEnabled);
        EXPECT_NE(doc.m_pPlaySound, nullptr);
        QFile after(converted);
        EXPECT_EQ(after.open(QIODevice::ReadOnly) ? after.readAll() : QByteArray(), convertedBytes);
        EXPECT_EQ(QDir(ProgramPaths::ProgramFolder()).entryList(QStringList{"*tmp*"}, QDir::Files | QDir::Hidden),
                  QStringList{});
    }
    EXPECT_EQ(RecentPaths(), (QStringList{mp3, wav}));
}

TEST_F(OpenFilesTest, RecentListKeepsOrderAndSurvivesARestart)
{
    QStringList files;
    for (int i = 0; i < 10; ++i)
        files << WriteWave(QStringLiteral("ton%1 & mehr.wav").arg(i));
    const QString series = WriteSeries("messung.csv");   // a series read through its own command
    {
        CTonaroApp& app = Start();
        m_ui.ClearCalls();
        for (const QString& f : files)
            ASSERT_TRUE(app.OpenFile(f, false));
        ASSERT_TRUE(app.OpenFile(files[5], false));   // again: moves to the front, no second entry
        m_ui.QueueFile(series);
        app.Execute(Res::kCmdOpenTimeSeries);
        ASSERT_TRUE(g_bWaveLoaded);
        EXPECT_EQ(RecentPaths(), (QStringList{series, files[5], files[9], files[8], files[7], files[6], files[4],
                                              files[3]}));
        const QStringList menu = RecentMenuTexts();
        ASSERT_EQ(menu.size(), 8);
        EXPECT_EQ(menu[1], "&2 " + QString(files[5]).replace("&", "&&"));
        app.ExitInstance();
        m_app.reset();
    }
    ResetProgramFlags();
    CTonaroApp& app = Start();
    m_ui.ClearCalls();
    EXPECT_EQ(RecentPaths().size(), 8);
    EXPECT_EQ(RecentPaths().first(), series);
    EXPECT_EQ(RecentPaths()[1], files[5]);
    // The series comes back through the series reader, though its extension is not .txt.
    app.m_pMainFrame->RecentMenu()->actions().first()->trigger();
    EXPECT_TRUE(g_bWaveLoaded);
    EXPECT_EQ(app.m_pDoc->GetTitle(), "messung.csv");
    EXPECT_TRUE(m_ui.MessageTexts().isEmpty()) << m_ui.MessageTexts().join('|').toStdString();
    app.m_pMainFrame->RecentMenu()->actions()[2]->trigger();
    EXPECT_EQ(app.m_pDoc->GetTitle(), "ton9 & mehr.wav");
    EXPECT_EQ(RecentPaths()[0], files[9]);
}

TEST_F(OpenFilesTest, MissingRecentFileIsReportedAndRemoved)
{
    const QString kept = WriteWave("bleibt.wav");
    const QString gone = WriteWave("weg.wav");
    {
        CTonaroApp& app = Start();
        ASSERT_TRUE(app.OpenFile(kept, false));
        ASSERT_TRUE(app.OpenFile(gone, false));
        app.ExitInstance();
        m_app.reset();
    }
    ASSERT_TRUE(QFile::remove(gone));
    ResetProgramFlags();
    CTonaroApp& app = Start();
    m_ui.ClearCalls();
    ASSERT_EQ(RecentPaths(), (QStringList{gone, kept}));
    app.m_pMainFrame->RecentMenu()->actions().first()->trigger();
    EXPECT_FALSE(g_bWaveLoaded);
    ASSERT_EQ(m_ui.MessageTexts().size(), 1);
    EXPECT_EQ(m_ui.MessageTexts().first(),
              QStringLiteral("Die Datei\n%1\nwurde nicht gefunden.\n"
                             "Sie wird aus der Liste der zuletzt geöffneten Dateien entfernt.")
                  .arg(gone));
    EXPECT_EQ(RecentPaths(), QStringList{kept});
    EXPECT_EQ(RecentMenuTexts(), QStringList{"&1 " + kept});
    // The removal is kept for the next run.
    CRecentFiles stored;
    stored.Load();
    ASSERT_EQ(stored.Entries().size(), 1u);
    EXPECT_EQ(stored.Entries().front().m_strPath, kept);
}

TEST_F(OpenFilesTest, FileOnTheCommandLineIsOpenedInPlaceOfTheProfilesSound)
{
    const QString profileSound = WriteWave("profil.wav");
    const QString named = WriteWave("genannt.wav", 11025);
    QFile f(ProgramPaths::InProgramFolder("Profile/TonaroUserProfil-Test.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Dokument]\nIniDokumentNumFFTPoints=4096\nIniDokumentPlayFile=" + profileSound.toUtf8() + "\n");
    f.close();
    m_app = std::make_unique<CTonaroApp>();
    m_app->SetProfileDialogs(&m_dialogs);
    ASSERT_TRUE(m_app->InitInstance("Test", named));
    EXPECT_EQ(m_app->m_pDoc->GetTitle(), "genannt.wav");
    EXPECT_EQ(m_app->m_pDoc->m_nSampleRate, 11025);
    EXPECT_EQ(m_app->m_nProfileKind, kProfileUser);
    EXPECT_EQ(RecentPaths(), QStringList{named});
}

TEST_F(OpenFilesTest, FileWithoutProfileTakesTheLastUsedOneOrAsks)
{
    const QString named = WriteWave("genannt.wav");
    // No last-used profile yet: the start dialogs ask (and are cancelled here).
    {
        CTonaroApp app;
        app.SetProfileDialogs(&m_dialogs);
        EXPECT_FALSE(app.InitInstance(QString(), named));
        EXPECT_EQ(m_dialogs.nStartShown, 1);
    }
    WriteProfile("TonaroZuletztVerwendetProfil.ini");
    m_app = std::make_unique<CTonaroApp>();
    m_app->SetProfileDialogs(&m_dialogs);
    ASSERT_TRUE(m_app->InitInstance(QString(), named));
    EXPECT_EQ(m_dialogs.nStartShown, 1);
    EXPECT_EQ(m_app->m_nProfileKind, kProfileLastUsed);
    EXPECT_EQ(m_app->m_pDoc->GetTitle(), "genannt.wav");
    // A file that is not there is reported; the program runs on without a sound.
    m_app.reset();
    ResetProgramFlags();
    m_app = std::make_unique<CTonaroApp>();
    m_app->SetProfileDialogs(&m_dialogs);
    ASSERT_TRUE(m_app->InitInstance(QString(), QPathOf("fehlt.wav")));
    EXPECT_FALSE(g_bWaveLoaded);
    EXPECT_TRUE(m_ui.MessageTexts().contains(QStringLiteral("Die Datei\n%1\nwurde nicht gefunden.").arg(QPathOf("fehlt.wav"))));
}

} // namespace
