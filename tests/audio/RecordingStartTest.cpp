// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Listening on the machine's real devices through PortAudio (the test
// command's PulseAudio null sink).  The input is opened by the listen command
// and let go a while after listening, and the recording keeps everything the
// input delivers from its first block: a recording stopped or killed holds as
// much as the sound server's own recorder, started at the same command, was
// given (within 0.3 s).  An idle null sink gives a newly opened input its
// first sound only after up to two seconds, so the time listened is no
// measure of what the source delivered.  The sound card dialog then shows the
// latencies that PortAudio reports and that the program measured.  Without
// devices the tests fail, unless TONARO_NO_SOUND_DEVICE=1 says the machine has none.
#include "AudioFixture.h"
#include "RealSoundDevices.h"
#include "ReferenceRecorder.h"

#include "PortAudioSoundDevice.h"
#include "ProgramPaths.h"
#include "QtSoundDialogs.h"
#include "RecordingMark.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kListenSeconds = 3.0;
// What the recording may hold less than the reference recorder was given: the
// two start and stop a few milliseconds apart.
constexpr double kAllowedLossSeconds = 0.3;
// The reference starts like the program's input, with a short buffer.
constexpr int kReferenceLatencyMs = 20;
constexpr int kRate = 44100;
// Set in the environment of the program that listens until it is killed.
constexpr const char* kChildVariable = "TONARO_LISTEN_UNTIL_KILLED";

void PumpFor(Clock::duration duration)
{
    const auto until = Clock::now() + duration;
    while (Clock::now() < until)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

double Seconds(Clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

class RealListening : public TempDirTest {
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
        *m_pDoc->m_pCaptureFormat = WaveFormat::Pcm(1, kRate, 16);
        m_pDoc->m_nNumFFTPoints = 4096;
        m_pAudio = std::make_unique<CTonaroAudio>(*m_pDoc, m_system, m_dialogs);
        m_pDoc->SetPlaySoundMaker(m_pAudio.get());
        m_pDoc->SetAudioControl(m_pAudio.get());
        ASSERT_EQ(m_pAudio->InitDirectSoundInterfaces(), 0) << m_ui.MessageTexts().join("; ").toStdString();
    }
    void TearDown() override
    {
        if (m_pAudio)
            m_pAudio->EndListening();
        if (m_pDoc)
            m_pDoc->SetAudioControl(nullptr);
        m_pDoc.reset();
        m_pAudio.reset();
        SetUiServices(nullptr);
        ResetProgramFlags();
        TempDirTest::TearDown();
    }

    // Listens for about dSeconds and stops; the time from command to command.
    // m_dSourceSeconds: what a recorder of the sound server started with the
    // command was given meanwhile.
    double ListenFor(double dSeconds)
    {
        ReferenceRecorder reference(QPathOf(QStringLiteral("referenz.raw")), kReferenceLatencyMs);
        EXPECT_TRUE(reference.Started()) << "parec (pulseaudio-utils) is needed";
        RecordingMark::Clear();   // the recording of a listen before may go
        const auto start = Clock::now();
        m_pAudio->OnListen();
        EXPECT_TRUE(g_bListening);
        while (Seconds(Clock::now() - start) < dSeconds)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const double dListened = Seconds(Clock::now() - start);
        m_pAudio->OnListen();
        m_dSourceSeconds = reference.StopAndMeasure();
        EXPECT_FALSE(g_bListening);
        return dListened;
    }
    // Recording streams of the sound server (pactl), -1 when it cannot be asked.
    static int InputStreams()
    {
        QProcess pactl;
        pactl.start(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("short"),
                                              QStringLiteral("source-outputs")});
        if (!pactl.waitForFinished(5000) || pactl.exitCode() != 0)
            return -1;
        return static_cast<int>(pactl.readAllStandardOutput().count('\n'));
    }

    ScriptedUiServices m_ui;
    PortAudioSoundSystem m_system;
    CQtSoundDialogs m_dialogs;
    std::unique_ptr<CTonaroDoc> m_pDoc;
    std::unique_ptr<CTonaroAudio> m_pAudio;
    double m_dSourceSeconds = 0.0;
};

TEST_F(RealListening, AStoppedRecordingHoldsTheTimeListened)
{
    const double dListened = ListenFor(kListenSeconds);
    ASSERT_TRUE(g_bWaveLoaded) << m_ui.MessageTexts().join("; ").toStdString();
    const double dHeld = static_cast<double>(m_pDoc->NumSamples()) / kRate;
    const SoundLatency latency = m_pAudio->Interfaces().m_pDirectSoundCapture->Latency();
    std::printf("[ recorded ] listened %.3f s, the source delivered %.3f s to its own recorder, the recording "
                "holds %.3f s; first block %.1f ms after its sound\n",
                dListened, m_dSourceSeconds, dHeld, latency.m_dMeasuredMs);
    EXPECT_GE(dHeld, m_dSourceSeconds - kAllowedLossSeconds) << "the program lost sound the source delivered";
    // Nothing is made up: at most the sound already on its way at the command.
    EXPECT_LE(dHeld, dListened + 0.2);
}

TEST_F(RealListening, TheInputIsOpenOnlyWhileListeningAndShortlyAfter)
{
    constexpr int kGraceMs = 1500;
    m_pAudio->SetInputGraceMs(kGraceMs);
    const int nBefore = InputStreams();
    ASSERT_GE(nBefore, 0) << "pactl (pulseaudio-utils) is needed";
    EXPECT_EQ(nBefore, 0) << "the input is open before the first listen command";
    // Long enough for an idle null sink to start delivering.
    ListenFor(2.5);
    EXPECT_EQ(InputStreams(), 1) << "a listen command right after finds the input still open";
    // Within the grace period listening goes on the open input.
    ListenFor(0.5);
    const double dKeptMs = m_pAudio->Interfaces().m_pDirectSoundCapture->Latency().m_dMeasuredMs;
    EXPECT_EQ(InputStreams(), 1);
    PumpFor(std::chrono::milliseconds(kGraceMs + 500));
    EXPECT_EQ(InputStreams(), 0) << "the input stays open after the grace period";
    // Listening after that opens it again and records all the source delivers
    // (an idle null sink starts delivering within two seconds).
    ListenFor(2.5);
    ASSERT_TRUE(g_bWaveLoaded);
    EXPECT_GE(static_cast<double>(m_pDoc->NumSamples()) / kRate, m_dSourceSeconds - kAllowedLossSeconds);
    EXPECT_EQ(InputStreams(), 1);
    std::printf("[ input    ] first block after its sound: %.1f ms on the input kept open, %.1f ms on an input "
                "opened anew\n", dKeptMs, m_pAudio->Interfaces().m_pDirectSoundCapture->Latency().m_dMeasuredMs);
}

// The program of the test below: listens until it is killed.
class ListeningProgram : public RealListening {
protected:
    void SetUp() override
    {
        if (!std::getenv(kChildVariable))
            GTEST_SKIP() << "run by the test of a killed recording";
        RealListening::SetUp();
    }
};

TEST_F(ListeningProgram, ListensUntilKilled)
{
    // The program folder is this test's own, left behind by the kill.
    std::printf("listening %s\n", QFile::encodeName(m_pAudio->RecordingPath()).constData());
    std::fflush(stdout);
    m_pAudio->OnListen();
    ASSERT_TRUE(g_bListening);
    PumpFor(std::chrono::seconds(60));
}

TEST(KilledListening, TheRecordingHoldsTheTimeListenedUntilTheKill)
{
    if (NoSoundDeviceAllowed())
        GTEST_SKIP() << "no sound device, and TONARO_NO_SOUND_DEVICE=1 allows that";
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kChildVariable, "1");
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=ListeningProgram.ListensUntilKilled"});
    ASSERT_TRUE(child.waitForStarted(10000));
    // Its output up to the line said just before the listen command.
    QByteArray output;
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    const QRegularExpression said(QStringLiteral("listening (\\S+)\n"));
    QRegularExpressionMatch match;
    while (!(match = said.match(QString::fromLocal8Bit(output))).hasMatch() && Clock::now() < deadline &&
           child.state() == QProcess::Running) {
        child.waitForReadyRead(50);
        output += child.readAllStandardOutput();
    }
    ASSERT_TRUE(match.hasMatch()) << output.toStdString();
    QTemporaryDir referenceFolder;
    ReferenceRecorder reference(referenceFolder.filePath(QStringLiteral("referenz.raw")), kReferenceLatencyMs);
    ASSERT_TRUE(reference.Started()) << "parec (pulseaudio-utils) is needed";
    const auto start = Clock::now();
    while (Seconds(Clock::now() - start) < kListenSeconds && child.state() == QProcess::Running)
        child.waitForFinished(5);
    ASSERT_EQ(child.state(), QProcess::Running) << "the listening program ended before it was killed";
    child.kill();
    const double dListened = Seconds(Clock::now() - start);
    const double dSource = reference.StopAndMeasure();
    child.waitForFinished(10000);

    const QString strRecording = match.captured(1);
    CRiffWaveFile file;
    const HResult hrOpen = file.Open(QFile::encodeName(strRecording).toStdString(), nullptr, CRiffWaveFile::kModeRead);
    const double dHeld = Succeeded(hrOpen) && file.GetFormat()
        ? static_cast<double>(file.GetDataSize()) / file.GetFormat()->avgBytesPerSec
        : -1.0;
    const bool bRightFormat = Succeeded(hrOpen) && file.GetFormat() && *file.GetFormat() == WaveFormat::Pcm(1, kRate, 16);
    file.Close();
    // The next run finds the recording marked unsaved; it and its folder are the owner's alone.
    const bool bMarked = RecordingMark::IsUnsaved(strRecording);
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    const QFile::Permissions recordingMode = QFileInfo(strRecording).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    const QFile::Permissions folderMode = QFileInfo(QFileInfo(strRecording).path()).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    QDir(QFileInfo(strRecording).path()).removeRecursively();
    EXPECT_TRUE(bMarked);
    EXPECT_EQ(recordingMode, ownerOnly);
    EXPECT_EQ(folderMode, ownerOnly | QFile::ExeOwner);
    ASSERT_EQ(hrOpen, S_OK) << "no valid recording after the kill";
    std::printf("[ recorded ] listened %.3f s until the kill, the source delivered %.3f s to its own recorder, "
                "the recording holds %.3f s\n", dListened, dSource, dHeld);
    EXPECT_TRUE(bRightFormat);
    // A killed run keeps its sound up to the last header update (a quarter second).
    EXPECT_GE(dHeld, dSource - kAllowedLossSeconds - 0.25) << "the program lost sound the source delivered";
}

// The dialog's figures are those of the run: both streams were opened and
// started, so PortAudio reported and the program measured each of them.
TEST_F(RealListening, TheSoundCardDialogShowsTheLatenciesOfTheRun)
{
    ListenFor(2.5);   // an idle null sink gives a new input its first sound within two seconds
    ASSERT_TRUE(g_bWaveLoaded);   // the recording, played for a moment
    m_pAudio->OnPlay();
    PumpFor(std::chrono::milliseconds(800));   // the output's delay settles within half a second
    m_pAudio->OnStop();

    std::map<QString, QString> shown;
    QTimer::singleShot(200, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            if (label->objectName().startsWith("cLatency"))
                shown[label->objectName()] = label->text();
        dialog->close();
    });
    EXPECT_FALSE(m_pAudio->OnSoundCard());   // closed: nothing changes
    std::printf("[ latency  ] input %s reported, %s measured; output %s reported, %s measured\n",
                qPrintable(shown["cLatencyInReported"]), qPrintable(shown["cLatencyInMeasured"]),
                qPrintable(shown["cLatencyOutReported"]), qPrintable(shown["cLatencyOutMeasured"]));
    const QRegularExpression figure(QStringLiteral("^\\d{1,3}(\\.\\d{3})*,\\d ms$"));
    for (const char* name : {"cLatencyInReported", "cLatencyInMeasured", "cLatencyOutReported", "cLatencyOutMeasured"}) {
        ASSERT_EQ(shown.count(name), 1u) << name;
        EXPECT_TRUE(figure.match(shown[name]).hasMatch()) << name << ": " << shown[name].toStdString();
    }
}

} // namespace
