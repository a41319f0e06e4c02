// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The wavelet transform of a one-second selection (44.1 kHz noise) at 999 x 999
// cells with each of the eight wavelets, 50 Hz .. 5 kHz, on one thread and on
// every core.  Counters: "MAdd/s" multiply-adds (F x T x N, twice for complex
// wavelets) per second of real time, "MAdd/cpu_s" per second of processor time
// of all threads (what a busy, shared machine still tells).  The result is the
// same on any thread count (tested).
#include "WaveletTransform.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <random>
#include <vector>

namespace {

const char* const kWavelets[] = {"haar", "mexicanhat", "sinus", "poisson",
                                 "cauchy,2", "spinning,2,2", "morlet,2", "bspline,10,10"};

std::vector<double> Noise(size_t n)
{
    std::mt19937 gen(99u);
    std::uniform_real_distribution<double> dist(-32768.0, 32767.0);
    std::vector<double> x(n);
    for (double& v : x)
        v = dist(gen);
    return x;
}

void BM_Wavelet999(benchmark::State& state)
{
    static const std::vector<double> x = Noise(44100);
    const char* wavelet = kWavelets[state.range(0)];
    CWaveletData d;
    d.m_strWavelet = wavelet;
    d.m_fScaleLow = 1.0f / 50.0f;
    d.m_fScaleHigh = 1.0f / 5000.0f;
    d.m_nFreqn = 999;
    d.m_nZeitn = 999;
    d.m_fEndTime = 1.0f;
    d.m_fSampleRate = 44100.0f;
    CWaveletTransform t;
    t.SetThreadCount(static_cast<int>(state.range(1)));
    std::vector<float> result;
    std::int64_t adds = 0;
    const std::clock_t cpu0 = std::clock();
    for (auto _ : state) {
        t.Compute(x, d, result);
        adds += t.MultiplyAdds();
        benchmark::DoNotOptimize(result.data());
    }
    const double cpuSeconds = static_cast<double>(std::clock() - cpu0) / CLOCKS_PER_SEC;
    state.SetLabel(wavelet);
    state.counters["MAdd/s"] = benchmark::Counter(static_cast<double>(adds), benchmark::Counter::kIsRate);
    state.counters["MAdd/cpu_s"] = cpuSeconds > 0 ? static_cast<double>(adds) / cpuSeconds : 0.0;
}

} // namespace

// Threads: 1, and 0 = one per core.
BENCHMARK(BM_Wavelet999)->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7}, {1, 0}})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
