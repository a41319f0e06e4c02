// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Mutual information for delays 0 .. 100 over selections of 10^4 .. 10^6
// samples (Lorenz x and noise, 16 and 100 boxes), next to one plain pass of
// reading the same data, and the whole redraw of the time-series window's
// mutual information page (computation, points, drawing at 1280 x 560).
#include "ChaoticSeries.h"
#include "MutualInformation.h"
#include "QtCanvas.h"
#include "TonaroDoc.h"
#include "ZeitreihePlot.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>

#include <random>

namespace {

constexpr int kMaxTau = 100;

std::vector<double> Series(std::size_t n, bool bNoise)
{
    if (!bNoise)
        return LorenzX(n);
    std::mt19937 gen(3u);
    std::normal_distribution<double> noise(0.0, 1000.0);
    std::vector<double> x(n);
    for (double& v : x)
        v = noise(gen);
    return x;
}

// The yardstick: one pass that reads every sample once.
void BM_ReadPass(benchmark::State& state)
{
    const std::vector<double> x = Series(static_cast<std::size_t>(state.range(0)), false);
    for (auto _ : state) {
        double sum = 0.0;
        for (double v : x)
            sum += v;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// range(0): samples, range(1): boxes, range(2): 1 for noise, 0 for Lorenz x.
void BM_MutualInformation(benchmark::State& state)
{
    const std::vector<double> x = Series(static_cast<std::size_t>(state.range(0)), state.range(2) != 0);
    const int nBoxes = static_cast<int>(state.range(1));
    int nMinimum = 0;
    for (auto _ : state) {
        const MutualInformationResult r = MutualInformation::Compute(x, nBoxes, kMaxTau);
        nMinimum = r.m_nFirstMinimum;
        benchmark::DoNotOptimize(r.m_aInfo.data());
    }
    // Sample pairs counted: one pass per delay.
    state.SetItemsProcessed(state.iterations() * state.range(0) * (kMaxTau + 1));
    state.counters["first_minimum"] = nMinimum;
}

// What the window does when a new selection arrives on the mutual information page.
void BM_MutualPageRedraw(benchmark::State& state)
{
    CTonaroDoc doc;
    doc.OnNewDocument();
    doc.m_nSampleRate = 44100;
    doc.m_nBitsPerSample = 16;
    doc.m_dFullScale = 32767.0;
    doc.m_aSignal = Series(static_cast<std::size_t>(state.range(0)), false);
    CZeitreihePlot plot;
    plot.Settings().m_nMode = 2;
    plot.Settings().m_nBoxes = static_cast<int>(state.range(1));
    plot.Settings().m_nMaxTau = kMaxTau;
    QImage image(1280, 560, QImage::Format_RGB32);
    for (auto _ : state) {
        plot.ComputeMutual(doc);
        plot.Build(doc, image.height());
        QtCanvas dc(image);
        plot.Draw(dc, doc, 0);
        dc.Flush();
        benchmark::DoNotOptimize(image.constBits());
    }
}

} // namespace

BENCHMARK(BM_ReadPass)->Arg(10000)->Arg(100000)->Arg(1000000);
BENCHMARK(BM_MutualInformation)
    ->Args({10000, 16, 0})
    ->Args({100000, 16, 0})
    ->Args({100000, 100, 0})
    ->Args({100000, 16, 1})
    ->Args({100000, 100, 1})
    ->Args({1000000, 16, 0})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MutualPageRedraw)->Args({100000, 16})->Args({100000, 100})->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
