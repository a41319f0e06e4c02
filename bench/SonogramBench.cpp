// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Building the sonogram of a 10-minute 44.1 kHz selection at N = 1024 and
// N = 8192 into a 1280 x 513 picture of 1-pixel columns, side by side in one
// run with "sox FILE -n spectrogram -x 1280 -y 513 -o out.png" on the same
// sound (sox is needed for that comparison: apt-get install sox), reported as
// the ratio ours / sox.  And the cost of one live column at N = 1024 and
// N = 8192 (the column alone, and with the repaint of a 1200 x 700 window) as a
// fraction of the period of a captured 16-bit block, N / 2 samples at 44.1 kHz.
#include "ProgramFlags.h"
#include "RiffWaveFile.h"
#include "SonoView.h"
#include "Sonogram.h"
#include "Spectrum.h"
#include "TonaroDoc.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <numbers>
#include <random>

#include <sys/resource.h>

namespace {

constexpr int kRate = 44100;
constexpr int kSeconds = 600;

// Fastest run of each selection benchmark and mean time of a live column, seconds.
// The machine may be shared, so the processor time is kept beside the wall time.
struct Times {
    double wall = 0.0;
    double cpu = 0.0;
};
std::map<std::string, Times> g_best;

void Keep(const std::string& name, Times t)
{
    auto [it, fresh] = g_best.emplace(name, t);
    if (!fresh) {
        it->second.wall = std::min(it->second.wall, t.wall);
        it->second.cpu = std::min(it->second.cpu, t.cpu);
    }
}

// Wall and processor time (this process' or its finished children's) since construction.
class Stopwatch {
public:
    explicit Stopwatch(int who = RUSAGE_SELF) : m_nWho(who), m_wall(std::chrono::steady_clock::now()), m_dCpu(Cpu()) {}
    Times Elapsed() const
    {
        return {std::chrono::duration<double>(std::chrono::steady_clock::now() - m_wall).count(), Cpu() - m_dCpu};
    }

private:
    double Cpu() const
    {
        rusage u{};
        getrusage(m_nWho, &u);
        return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
               static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
    }
    int m_nWho;
    std::chrono::steady_clock::time_point m_wall;
    double m_dCpu;
};

// Ten minutes of a slow sweep with three overtones over a little noise, 16-bit values.
const std::vector<double>& Signal()
{
    static const std::vector<double> signal = [] {
        std::vector<double> v(static_cast<std::size_t>(kRate) * kSeconds);
        std::mt19937 gen(3u);
        std::normal_distribution<double> noise(0.0, 200.0);
        double phase = 0.0;
        for (std::size_t i = 0; i < v.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double f = 200.0 + 150.0 * std::sin(2.0 * std::numbers::pi * t / 60.0);
            phase += 2.0 * std::numbers::pi * f / kRate;
            double s = noise(gen);
            for (int h = 1; h <= 4; ++h)
                s += 6000.0 / h * std::sin(h * phase);
            v[i] = std::round(std::clamp(s, -32768.0, 32767.0));
        }
        return v;
    }();
    return signal;
}

QTemporaryDir& Folder()
{
    static QTemporaryDir dir;
    return dir;
}

// The same sound as a 16-bit WAV file for sox.
const QString& WaveFile()
{
    static const QString path = [] {
        const QString p = Folder().filePath(QStringLiteral("zehn-minuten.wav"));
        const std::vector<double>& v = Signal();
        std::vector<std::int16_t> samples(v.size());
        std::transform(v.begin(), v.end(), samples.begin(), [](double d) { return static_cast<std::int16_t>(d); });
        CRiffWaveFile file;
        const WaveFormat format = WaveFormat::Pcm(1, kRate, 16);
        std::uint32_t written = 0;
        if (file.Open(p.toStdString(), &format, CRiffWaveFile::kModeWrite) != S_OK ||
            file.Write(static_cast<std::uint32_t>(samples.size() * 2),
                       reinterpret_cast<const std::uint8_t*>(samples.data()), &written) != S_OK)
            return QString();
        return p;
    }();
    return path;
}

void BM_SonogramSelection(benchmark::State& state)
{
    const int nFft = static_cast<int>(state.range(0));
    const std::vector<double>& signal = Signal();
    CSonogram sono;
    sono.Settings().m_nLiniendicke = 1;
    sono.Create(1280, 513);
    for (auto _ : state) {
        const Stopwatch watch;
        sono.Compute(signal, nFft, kRate, 16, nullptr);
        Keep("ours " + std::to_string(nFft), watch.Elapsed());
    }
    state.counters["columns"] = static_cast<double>(sono.Columns().size());
}

void BM_SoxSpectrogram(benchmark::State& state)
{
    const QString sox = QStandardPaths::findExecutable(QStringLiteral("sox"));
    if (sox.isEmpty() || WaveFile().isEmpty()) {
        state.SkipWithError("sox is not installed (apt-get install sox)");
        return;
    }
    const QString command = QStringLiteral("%1 %2 -n spectrogram -x 1280 -y 513 -o %3")
                                .arg(sox, WaveFile(), Folder().filePath(QStringLiteral("sox.png")));
    for (auto _ : state) {
        const Stopwatch watch(RUSAGE_CHILDREN);
        if (std::system(command.toLocal8Bit().constData()) != 0) {
            state.SkipWithError("sox failed");
            return;
        }
        Keep("sox", watch.Elapsed());
    }
}

Times PerIteration(Times t, const benchmark::State& state)
{
    const auto n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    return {t.wall / n, t.cpu / n};
}

// A spectrum of the signal's first block, as the document hands it to a live column.
std::vector<double> LiveSpectrum(int nFft)
{
    std::vector<double> S;
    ComputeBlockSpectrum(Signal(), 0, nFft, S);
    return S;
}

void BM_LiveColumn(benchmark::State& state)
{
    const int nFft = static_cast<int>(state.range(0));
    const std::vector<double> S = LiveSpectrum(nFft);
    CSonogram sono;
    sono.Create(1920, 1080);
    sono.ApplyClearFlag();
    const Stopwatch watch;
    for (auto _ : state)
        sono.DrawColumn(S, kRate, 16);
    Keep("live column " + std::to_string(nFft), PerIteration(watch.Elapsed(), state));
}

void BM_LiveColumnWithRepaint(benchmark::State& state)
{
    CTonaroDoc doc;
    doc.OnNewDocument();
    doc.m_nSampleRate = kRate;
    const int nFft = static_cast<int>(state.range(0));
    doc.m_nNumFFTPoints = nFft;
    doc.m_aSpectrum = LiveSpectrum(nFft);
    CSonoView view(&doc, nullptr);
    view.resize(1200, 700);
    g_bListening = true;
    const Stopwatch watch;
    for (auto _ : state) {
        view.OnUpdate(kHintRefresh);
        benchmark::DoNotOptimize(view.Picture().constBits());
    }
    Keep("live column and repaint " + std::to_string(nFft), PerIteration(watch.Elapsed(), state));
    g_bListening = false;
}

} // namespace

BENCHMARK(BM_SonogramSelection)->Arg(1024)->Arg(8192)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoxSpectrogram)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiveColumn)->Arg(1024)->Arg(8192)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LiveColumnWithRepaint)->Arg(1024)->Arg(8192)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const auto sox = g_best.find("sox");
    for (const char* ours : {"ours 1024", "ours 8192"}) {
        const auto it = g_best.find(ours);
        if (it != g_best.end() && sox != g_best.end())
            std::printf("[ ratio ] sonogram %s: wall %.3f s, sox %.3f s, ours / sox = %.3f; processor %.3f s, sox "
                        "%.3f s, ours / sox = %.3f (goal <= 0.5)\n",
                        ours, it->second.wall, sox->second.wall, it->second.wall / sox->second.wall, it->second.cpu,
                        sox->second.cpu, it->second.cpu / sox->second.cpu);
    }
    for (const int nFft : {1024, 8192}) {
        // A 16-bit block holds as many bytes as the FFT has points: N / 2 samples.
        const double period = nFft / 2.0 / kRate;
        for (const char* live : {"live column", "live column and repaint"}) {
            const auto it = g_best.find(std::string(live) + " " + std::to_string(nFft));
            if (it != g_best.end())
                std::printf("[ live  ] %s at N = %d: wall %.1f us = %.2f %%, processor %.1f us = %.2f %% of the "
                            "%.1f ms block period (goal < 5 %%)\n",
                            live, nFft, it->second.wall * 1e6, 100.0 * it->second.wall / period,
                            it->second.cpu * 1e6, 100.0 * it->second.cpu / period, period * 1e3);
        }
    }
    return 0;
}
