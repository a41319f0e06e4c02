// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// tonaro-batch writing the spectrum of every second of a 10-minute 44.1 kHz
// file (600 spectra of N = 8192, one TSV table), side by side in one run with
// "sox FILE -n stat -freq" on the same file (sox prints the spectrum of every
// block of the file; install it with apt-get install sox), reported as the
// ratio tonaro-batch / sox of wall and processor time.  Both run as child
// processes, so start-up, reading the file and writing the text count too.
#include "RiffWaveFile.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <numbers>
#include <vector>

#include <sys/resource.h>

namespace {

constexpr int kRate = 44100;
constexpr int kSeconds = 600;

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

// Wall time and the processor time of finished child processes since construction.
class ChildStopwatch {
public:
    ChildStopwatch() : m_wall(std::chrono::steady_clock::now()), m_dCpu(Cpu()) {}
    Times Elapsed() const
    {
        return {std::chrono::duration<double>(std::chrono::steady_clock::now() - m_wall).count(), Cpu() - m_dCpu};
    }

private:
    static double Cpu()
    {
        rusage u{};
        getrusage(RUSAGE_CHILDREN, &u);
        return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
               static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
    }
    std::chrono::steady_clock::time_point m_wall;
    double m_dCpu;
};

QTemporaryDir& Folder()
{
    static QTemporaryDir dir;
    return dir;
}

// Ten minutes of a slow sweep with three overtones, 16-bit mono.
const QString& WaveFile()
{
    static const QString path = [] {
        const QString p = Folder().filePath(QStringLiteral("zehn-minuten.wav"));
        std::vector<std::int16_t> samples(static_cast<std::size_t>(kRate) * kSeconds);
        double phase = 0.0;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            phase += 2.0 * std::numbers::pi * (200.0 + 150.0 * std::sin(2.0 * std::numbers::pi * t / 60.0)) / kRate;
            double s = 0.0;
            for (int h = 1; h <= 4; ++h)
                s += 6000.0 / h * std::sin(h * phase);
            samples[i] = static_cast<std::int16_t>(std::lround(s));
        }
        CRiffWaveFile file;
        const WaveFormat format = WaveFormat::Pcm(1, kRate, 16);
        std::uint32_t written = 0;
        if (file.Open(p.toStdString(), &format, CRiffWaveFile::kModeWrite) != S_OK ||
            file.Write(static_cast<std::uint32_t>(samples.size() * 2),
                       reinterpret_cast<const std::uint8_t*>(samples.data()), &written) != S_OK ||
            file.Close() != S_OK)
            return QString();
        return p;
    }();
    return path;
}

void RunTimed(benchmark::State& state, const std::string& name, const QString& command)
{
    for (auto _ : state) {
        const ChildStopwatch watch;
        if (std::system(command.toLocal8Bit().constData()) != 0) {
            state.SkipWithError((name + " failed").c_str());
            return;
        }
        Keep(name, watch.Elapsed());
    }
}

void BM_BatchSpectra(benchmark::State& state)
{
    if (WaveFile().isEmpty()) {
        state.SkipWithError("the wave file could not be written");
        return;
    }
    // Its own program folder, so the run leaves the user's alone.
    qputenv("TONARO_HOME", QFile::encodeName(Folder().filePath(QStringLiteral("home"))));
    RunTimed(state, "tonaro-batch",
             QStringLiteral("%1 spectrum %2 --every 1s --fft-size 8192 -q -o %3")
                 .arg(QStringLiteral(TONARO_BATCH_EXE), WaveFile(), Folder().filePath(QStringLiteral("spektren.tsv"))));
}

void BM_SoxStatFreq(benchmark::State& state)
{
    const QString sox = QStandardPaths::findExecutable(QStringLiteral("sox"));
    if (sox.isEmpty() || WaveFile().isEmpty()) {
        state.SkipWithError("sox is not installed (apt-get install sox)");
        return;
    }
    // sox writes the spectra to stderr.
    RunTimed(state, "sox",
             QStringLiteral("%1 %2 -n stat -freq 2> %3")
                 .arg(sox, WaveFile(), Folder().filePath(QStringLiteral("sox.txt"))));
}

} // namespace

BENCHMARK(BM_BatchSpectra)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoxStatFreq)->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const auto ours = g_best.find("tonaro-batch");
    const auto sox = g_best.find("sox");
    if (ours != g_best.end() && sox != g_best.end())
        std::printf("[ ratio ] 600 spectra of N = 8192 from 10 minutes: wall %.2f s, sox %.2f s, tonaro-batch / sox = "
                    "%.3f; processor %.2f s, sox %.2f s, tonaro-batch / sox = %.3f\n",
                    ours->second.wall, sox->second.wall, ours->second.wall / sox->second.wall, ours->second.cpu,
                    sox->second.cpu, ours->second.cpu / sox->second.cpu);
    return 0;
}
