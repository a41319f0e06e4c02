// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Listening on the machine's real devices through PortAudio (the test
// command's PulseAudio null sink): the recording starts with the listen
// command, so a recording stopped or killed t seconds later holds at least
// t - 0.6 s of sound; and the sound card dialog then shows the latencies that
// PortAudio reports and that the program measured.  Without devices the tests
// fail, unless TONARO_NO_SOUND_DEVICE=1 says the machine has none.
#include "AudioFixture.h"
#include "RealSoundDevices.h"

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
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kListenSeconds = 3.0;
constexpr double kAllowedLossSeconds = 0.6;
constexpr int kRate = 44100;
// The program opens its input when it sets up its devices, and a user's first
// click comes later.  A null sink that idles in two-second blocks gives a newly
// opened input its first sound only after such a block, so the tests listen
// that long after the set-up, as a user would.
constexpr auto kSettle = std::chrono::milliseconds(2500);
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
        PumpFor(kSettle);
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
    double ListenFor(double dSeconds)
    {
        const auto start = Clock::now();
        m_pAudio->OnListen();
        EXPECT_TRUE(g_bListening);
        while (Seconds(Clock::now() - start) < dSeconds)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const double dListened = Seconds(Clock::now() - start);
        m_pAudio->OnListen();
        EXPECT_FALSE(g_bListening);
        return dListened;
    }

    ScriptedUiServices m_ui;
    PortAudioSoundSystem m_system;
    CQtSoundDialogs m_dialogs;
    std::unique_ptr<CTonaroDoc> m_pDoc;
    std::unique_ptr<CTonaroAudio> m_pAudio;
};

TEST_F(RealListening, AStoppedRecordingHoldsTheTimeListened)
{
    const double dListened = ListenFor(kListenSeconds);
    ASSERT_TRUE(g_bWaveLoaded) << m_ui.MessageTexts().join("; ").toStdString();
    const double dHeld = static_cast<double>(m_pDoc->NumSamples()) / kRate;
    std::printf("[ recorded ] listened %.3f s, the recording holds %.3f s\n", dListened, dHeld);
    EXPECT_GE(dHeld, dListened - kAllowedLossSeconds);
    // Nothing is made up: at most the sound already on its way at the command.
    EXPECT_LE(dHeld, dListened + 0.2);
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
    const auto start = Clock::now();
    while (Seconds(Clock::now() - start) < kListenSeconds && child.state() == QProcess::Running)
        child.waitForFinished(5);
    ASSERT_EQ(child.state(), QProcess::Running) << "the listening program ended before it was killed";
    child.kill();
    const double dListened = Seconds(Clock::now() - start);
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
    std::printf("[ recorded ] listened %.3f s until the kill, the recording holds %.3f s\n", dListened, dHeld);
    EXPECT_TRUE(bRightFormat);
    EXPECT_GE(dHeld, dListened - kAllowedLossSeconds);
}

// The dialog's figures are those of the run: both streams were opened and
// started, so PortAudio reported and the program measured each of them.
TEST_F(RealListening, TheSoundCardDialogShowsTheLatenciesOfTheRun)
{
    ListenFor(0.5);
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
    const QRegularExpression figure(QStringLiteral("^\\d+,\\d ms$"));
    for (const char* name : {"cLatencyInReported", "cLatencyInMeasured", "cLatencyOutReported", "cLatencyOutMeasured"}) {
        ASSERT_EQ(shown.count(name), 1u) << name;
        EXPECT_TRUE(figure.match(shown[name]).hasMatch()) << name << ": " << shown[name].toStdString();
    }
}

} // namespace
