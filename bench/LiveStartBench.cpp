// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// How soon the program is live, through the real devices (PortAudio): from the
// listen command to the first captured block in the document (FFT size 4096,
// 44.1 kHz, 16 bit), and from the play command to the first sound of the
// played tone at the output's monitor.  Run it with the default output routed
// into the default input, as the test command does (a PulseAudio null sink and
// its monitor).  Each figure is the median of 10 runs:
//   ListenToFirstBlock/fresh  - a new sound set-up before each run, as at program start,
//                               listened with 3 s later (a user's first click; a null
//                               sink idling in 2 s blocks feeds a newly opened input
//                               only after such a block, whatever the program does)
//   ListenToFirstBlock/again  - listening again with the same set-up
//   PlayToFirstSound          - a loaded 1 kHz tone, stopped and rewound between runs;
//                               heard through "parec" (PulseAudio's utilities)
// The counters split a run: "command_ms" is spent inside the command itself,
// "setup_ms" (fresh only) is the sound set-up made before the timed run.
#include "DocView.h"
#include "PortAudioSoundDevice.h"
#include "ProgramFlags.h"
#include "RecordingMark.h"
#include "RiffWaveFile.h"
#include "ScriptedUiServices.h"
#include "SoundDialogs.h"
#include "TonaroAudio.h"
#include "TonaroDoc.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <numbers>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRate = 44100;     // Hz
constexpr int kFFTPoints = 4096;
constexpr int kLoud = 3000;      // a sample beyond this is the tone, not the sink's silence
constexpr int kRuns = 10;        // repetitions of each measure

double MsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Lets queued calls run until done() or the limit passes; false on the limit.
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    const auto until = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() > until)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

struct NoDialogs : CSoundDialogs {
    SoundCardAnswer SoundCardDialog(const QStringList&, const QStringList&) override { return {}; }
    int WaveFormatDialog(const QStringList&, int) override { return -1; }
};

// Notes when the first live block reaches the document.
struct FirstBlockView : CDocView {
    CTonaroDoc* pDoc = nullptr;
    Clock::time_point reached;
    bool bArmed = false;     // set once the listen command returned
    bool bReached = false;
    void OnUpdate(int nHint) override
    {
        if (bArmed && !bReached && nHint == kHintRefresh && g_bListening && pDoc && !pDoc->m_aSignal.empty()) {
            reached = Clock::now();
            bReached = true;
        }
    }
};

// One sound set-up of the program: document, sound commands and devices.
struct Rig {
    ScriptedUiServices ui;
    NoDialogs dialogs;
    FirstBlockView view;
    std::unique_ptr<PortAudioSoundSystem> pSystem;
    std::unique_ptr<CTonaroDoc> pDoc;
    std::unique_ptr<CTonaroAudio> pAudio;
    double dSetupMs = 0.0;

    bool Make()
    {
        ResetProgramFlags();
        SetUiServices(&ui);
        const auto start = Clock::now();
        pSystem = std::make_unique<PortAudioSoundSystem>();
        pDoc = std::make_unique<CTonaroDoc>();
        pDoc->OnNewDocument();
        view.pDoc = pDoc.get();
        pDoc->AddView(&view);
        pAudio = std::make_unique<CTonaroAudio>(*pDoc, *pSystem, dialogs);
        pDoc->SetPlaySoundMaker(pAudio.get());
        pDoc->SetAudioControl(pAudio.get());
        const bool bOk = pSystem->IsAvailable() && pAudio->InitDirectSoundInterfaces(true) == 0;
        dSetupMs = MsBetween(start, Clock::now());
        *pDoc->m_pCaptureFormat = WaveFormat::Pcm(1, kRate, 16);
        pDoc->m_nNumFFTPoints = kFFTPoints;
        return bOk;
    }
    ~Rig()
    {
        if (pAudio)
            pAudio->EndListening();
        if (pDoc) {
            pDoc->SetAudioControl(nullptr);
            pDoc->RemoveView(&view);
        }
        pDoc.reset();
        pAudio.reset();
        pSystem.reset();
        SetUiServices(nullptr);
        ResetProgramFlags();
    }

    // One listening run: listen command to the first block; false when none came.
    bool TimeListen(double& dFirstBlockMs, double& dCommandMs)
    {
        RecordingMark::Clear();   // no question about the last recording
        view.bArmed = false;
        view.bReached = false;
        const auto start = Clock::now();
        pAudio->OnListen();
        dCommandMs = MsBetween(start, Clock::now());
        view.bArmed = true;
        const bool bCame = g_bListening && PumpUntil([&] { return view.bReached; }, std::chrono::seconds(10));
        dFirstBlockMs = MsBetween(start, view.reached);
        if (g_bListening)
            pAudio->OnListen();   // stop; the recording becomes the sound
        return bCame;
    }
};

// Fresh: a new set-up before the run.  Again: the set-up of the earlier
// repetitions, listened with once unmeasured before the first of them.
void ListenToFirstBlock(benchmark::State& state, bool bFresh)
{
    static std::unique_ptr<Rig> pKept;
    std::unique_ptr<Rig> pOwn;
    double dCommandMs = 0.0;
    for (auto _ : state) {
        Rig* pRig = bFresh ? pOwn.get() : pKept.get();
        if (!pRig) {
            auto pMade = std::make_unique<Rig>();
            double dWarmMs = 0.0;
            if (!pMade->Make() || (!bFresh && !pMade->TimeListen(dWarmMs, dCommandMs))) {
                state.SkipWithError("no sound devices (run under the test command's PulseAudio null sink)");
                return;
            }
            pRig = pMade.get();
            (bFresh ? pOwn : pKept) = std::move(pMade);
            if (bFresh)
                PumpUntil([] { return false; }, std::chrono::seconds(3));
        }
        double dMs = 0.0;
        if (!pRig->TimeListen(dMs, dCommandMs)) {
            state.SkipWithError("no block reached the document within 10 s");
            return;
        }
        state.SetIterationTime(dMs / 1000.0);
        if (bFresh)
            state.counters["setup_ms"] = pRig->dSetupMs;
    }
    state.counters["command_ms"] = dCommandMs;
    static int nAgainRuns = 0;
    if (!bFresh && ++nAgainRuns == kRuns)
        pKept.reset();
}

void BM_ListenToFirstBlockFresh(benchmark::State& state)
{
    ListenToFirstBlock(state, true);
}

void BM_ListenToFirstBlockAgain(benchmark::State& state)
{
    ListenToFirstBlock(state, false);
}

// The default input heard by a program of its own ("parec", asking PulseAudio
// for 5 ms fragments), so that neither its start nor its latency request is
// the program's: the time of the first loud sample after Arm.
class MonitorEar {
public:
    bool Open()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        m_nPid = fork();
        if (m_nPid == 0) {
            dup2(fds[1], STDOUT_FILENO);
            close(fds[0]);
            close(fds[1]);
            execlp("parec", "parec", "--raw", "--format=s16le", "--rate=44100", "--channels=1", "--latency-msec=5",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        if (m_nPid < 0) {
            close(fds[0]);
            return false;
        }
        m_nFd = fds[0];
        m_reader = std::thread([this] { Read(); });
        // Heard at all: the first samples arrive.
        return PumpUntil([this] { return m_nBytes.load() > 0; }, std::chrono::seconds(5));
    }
    ~MonitorEar()
    {
        if (m_nPid > 0) {
            kill(m_nPid, SIGTERM);
            waitpid(m_nPid, nullptr, 0);
        }
        if (m_reader.joinable())
            m_reader.join();
        if (m_nFd >= 0)
            close(m_nFd);
    }
    // Waits until nothing loud came for 300 ms, then listens for the next loud sample.
    bool ArmAfterQuiet()
    {
        m_bArmed = false;
        if (!PumpUntil([this] { return MsBetween(LastLoud(), Clock::now()) > 300.0; }, std::chrono::seconds(5)))
            return false;
        m_bHeard = false;
        m_bArmed = true;
        return true;
    }
    bool Heard() const { return m_bHeard.load(); }
    Clock::time_point HeardAt() const { return Clock::time_point(Clock::duration(m_nHeardAt.load())); }

private:
    Clock::time_point LastLoud() const { return Clock::time_point(Clock::duration(m_nLastLoud.load())); }
    void Read()
    {
        std::int16_t samples[256];
        for (;;) {
            const ssize_t n = read(m_nFd, samples, sizeof samples);
            if (n <= 0)
                return;
            m_nBytes += static_cast<std::uint64_t>(n);
            for (ssize_t i = 0; i < n / 2; ++i) {
                if (std::abs(static_cast<int>(samples[i])) <= kLoud)
                    continue;
                const auto now = Clock::now().time_since_epoch().count();
                m_nLastLoud = now;
                if (m_bArmed && !m_bHeard) {
                    m_nHeardAt = now;
                    m_bHeard = true;
                }
                break;
            }
        }
    }

    pid_t m_nPid = -1;
    int m_nFd = -1;
    std::thread m_reader;
    std::atomic<std::uint64_t> m_nBytes{0};
    std::atomic<bool> m_bArmed{false};
    std::atomic<bool> m_bHeard{false};
    std::atomic<Clock::rep> m_nHeardAt{0};
    std::atomic<Clock::rep> m_nLastLoud{0};
};

bool WriteTone(const QString& strPath)
{
    const WaveFormat format = WaveFormat::Pcm(1, kRate, 16);
    CRiffWaveFile file;
    if (Failed(file.Open(QFile::encodeName(strPath).toStdString(), &format, CRiffWaveFile::kModeWrite)))
        return false;
    std::vector<std::int16_t> aTone(2 * kRate);   // two seconds of 1 kHz at half scale
    for (std::size_t i = 0; i < aTone.size(); ++i)
        aTone[i] = static_cast<std::int16_t>(std::lround(16000.0 * std::sin(2.0 * std::numbers::pi * 1000.0 * i / kRate)));
    std::uint32_t nWritten = 0;
    file.Write(static_cast<std::uint32_t>(aTone.size() * 2), reinterpret_cast<const std::uint8_t*>(aTone.data()),
               &nWritten);
    return Succeeded(file.Close()) && nWritten == aTone.size() * 2;
}

void BM_PlayToFirstSound(benchmark::State& state)
{
    Rig rig;
    MonitorEar ear;
    const QString strTone = QDir::tempPath() + "/tonaro-bench-ton1000.wav";
    if (!rig.Make() || !ear.Open() || !WriteTone(strTone) || rig.pDoc->ReadWave(strTone) != CTonaroDoc::kReadOk) {
        state.SkipWithError("no sound devices or no tone (run under the test command's PulseAudio null sink)");
        return;
    }
    double dCommandMs = 0.0;
    for (auto _ : state) {
        if (!ear.ArmAfterQuiet()) {
            state.SkipWithError("the monitor does not fall quiet");
            return;
        }
        const auto start = Clock::now();
        rig.pAudio->OnPlay();
        dCommandMs = MsBetween(start, Clock::now());
        if (!g_bPlaying || !PumpUntil([&] { return ear.Heard(); }, std::chrono::seconds(5))) {
            state.SkipWithError("the tone was not heard at the monitor within 5 s");
            return;
        }
        state.SetIterationTime(MsBetween(start, ear.HeardAt()) / 1000.0);
        rig.pAudio->OnStop();
        rig.pAudio->OnRewind();
    }
    state.counters["command_ms"] = dCommandMs;
}

} // namespace

BENCHMARK(BM_ListenToFirstBlockFresh)->Name("ListenToFirstBlock/fresh")->Iterations(1)->Repetitions(kRuns)
    ->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListenToFirstBlockAgain)->Name("ListenToFirstBlock/again")->Iterations(1)->Repetitions(kRuns)
    ->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayToFirstSound)->Name("PlayToFirstSound")->Iterations(1)->Repetitions(kRuns)->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The recordings go to a folder of their own, not the user's program folder.
    QTemporaryDir home;
    qputenv("TONARO_HOME", QFile::encodeName(home.path()));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
