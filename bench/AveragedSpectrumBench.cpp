// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// "Mittelung über die Auswahl" over a 10-minute 44.1 kHz selection (26.46 million 16-bit samples,
// Hann, N = 1024 and 4096), read from the raw samples as the document reads them, side by side
// with Welch's estimate in numpy on the same samples (bench/welch_numpy.py, python3-numpy from
// scripts/install-deps --for-tests); the script also reports the largest relative difference of
// the two spectra.  Compare the "seconds" counters: ours / numpy.
#include "AveragedSpectrum.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#ifndef TONARO_SOURCE_DIR
#define TONARO_SOURCE_DIR "."
#endif

namespace {

constexpr long long kSamples = 10LL * 60 * 44100;

// A chord with overtones and a little noise, written once as raw 16-bit little-endian samples.
const std::vector<uint8_t>& Samples()
{
    static const std::vector<uint8_t> raw = [] {
        std::vector<uint8_t> bytes(static_cast<size_t>(2 * kSamples));
        uint32_t seed = 12345u;
        const double pi = std::acos(-1.0);
        for (long long i = 0; i < kSamples; ++i) {
            seed = seed * 1664525u + 1013904223u;
            double v = (static_cast<double>(seed >> 16) / 65536.0 - 0.5) * 400.0;
            for (const double f : {220.0, 277.18, 329.63})
                v += 5000.0 * std::sin(2 * pi * f * static_cast<double>(i) / 44100.0);
            const auto s = static_cast<uint16_t>(static_cast<int16_t>(std::lround(v)));
            bytes[static_cast<size_t>(2 * i)] = static_cast<uint8_t>(s & 0xFF);
            bytes[static_cast<size_t>(2 * i + 1)] = static_cast<uint8_t>(s >> 8);
        }
        return bytes;
    }();
    return raw;
}

QTemporaryDir& Folder()
{
    static QTemporaryDir dir;
    return dir;
}

std::vector<double> Averaged(int n)
{
    const uint8_t* pRaw = Samples().data();
    const AveragedSpectrum::SampleReader read = [pRaw](long long nStart, int nCount, double* pDest) {
        const uint8_t* p = pRaw + 2 * nStart;
        for (int i = 0; i < nCount; ++i)
            pDest[i] = static_cast<int16_t>(static_cast<uint16_t>(p[2 * i] | (p[2 * i + 1] << 8)));
    };
    std::vector<double> spectrum;
    AveragedSpectrum::Compute(read, kSamples, n, WindowFunction::Hann, spectrum);
    return spectrum;
}

void BM_AveragedSelection(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Samples();
    double dSeconds = 0.0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(Averaged(n));
        dSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    }
    state.counters["seconds"] = dSeconds / static_cast<double>(state.iterations());
}

void BM_NumpyWelch(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const QString raw = Folder().filePath(QStringLiteral("samples.raw"));
    const QString ours = Folder().filePath(QStringLiteral("ours.txt"));
    {
        QFile f(raw);
        f.open(QIODevice::WriteOnly);
        f.write(reinterpret_cast<const char*>(Samples().data()), static_cast<qint64>(Samples().size()));
        QFile o(ours);
        o.open(QIODevice::WriteOnly);
        for (const double v : Averaged(n))
            o.write(QByteArray::number(v, 'g', 17) + '\n');
    }
    double dSeconds = 0.0, dDifference = -1.0;
    for (auto _ : state) {
        const std::string command = "/usr/bin/python3 " TONARO_SOURCE_DIR "/bench/welch_numpy.py " + raw.toStdString() + " " +
                                    std::to_string(n) + " " + ours.toStdString();
        FILE* pipe = popen(command.c_str(), "r");
        double dRun = 0.0;
        if (!pipe || std::fscanf(pipe, "%lf %lf", &dRun, &dDifference) != 2) {
            if (pipe)
                pclose(pipe);
            state.SkipWithError("python3 with numpy is needed (scripts/install-deps --for-tests)");
            return;
        }
        pclose(pipe);
        dSeconds += dRun;
    }
    state.counters["seconds"] = dSeconds / static_cast<double>(state.iterations());
    state.counters["max_rel_difference"] = dDifference;
}

} // namespace

BENCHMARK(BM_AveragedSelection)->Arg(1024)->Arg(4096)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NumpyWelch)->Arg(1024)->Arg(4096)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
