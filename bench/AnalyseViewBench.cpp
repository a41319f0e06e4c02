// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The nonlinear analyses run in the analysis window against the bare engine on
// the same Hénon series: engine alone (no plot), engine drawing into an
// off-screen picture, and the whole window run ("Berechnen": event draining,
// input filter, live plot, final drawing from the result).  The ratio
// window / bare is the window's overhead.  A whole spectrum run of 100000
// reference points lasts many minutes: analysis 3 plans such a run on 100001
// samples and is cancelled after about 2000 points (bare and off-screen: at
// the 40th progress step; window: after 2.5 s), reporting the time per point
// (us_per_point, cpu_us_per_point); a second benchmark replays the drawings of
// all 100000 points; a third sets the window's run-time estimate against the
// measured time of a whole run.
#include "AnalyseView.h"
#include "ChaoticSeries.h"
#include "MaxLyapunov.h"
#include "NonlinearPlots.h"
#include "ProgramFlags.h"
#include "QtCanvas.h"
#include "ScriptedUiServices.h"
#include "SpectrumPlotter.h"
#include "TonaroDoc.h"
#include "UiServices.h"

#include <QApplication>
#include <QImage>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <limits>
#include <memory>
#include <random>
#include <vector>

namespace {

// kSpectrumLong: the start of a spectrum run of 100000 reference points on
// 100001 samples (the engine's cost per point grows with the series).
enum Kind { kSpectrum = 0, kMaxExponent = 1, kCorrDim = 2, kSpectrumLong = 3 };
enum Way { kBare = 0, kCanvas = 1, kWindow = 2 };

constexpr std::size_t kLength[] = {10000, 20000, 20000, 100001};

void SetValues(CAnalyseSettings& s, int nKind)
{
    s.SetKind(nKind == kSpectrumLong ? kSpectrum : nKind);
    CAnalyseValues& v = s.Current();
    v.m_nPoints = static_cast<int>(kLength[nKind]);
    v.m_nDelay = 1;
    switch (nKind) {
    case kSpectrumLong:
        v.m_nMaxDim = 10;
        v.m_nDim = 2;
        v.m_nCount = 30;
        v.m_nSteps = 100000;
        break;
    case kSpectrum:
        v.m_nMaxDim = 10;
        v.m_nDim = 2;
        v.m_nCount = 30;
        v.m_nSteps = 10000;
        break;
    case kMaxExponent:
        v.m_nMaxDim = 4;
        v.m_nDim = 2;
        v.m_nIterations = 30;
        v.m_nCount = 4;
        v.m_dMinRadius = 0.001;
        v.m_dMaxRadius = 0.01;
        v.m_nSteps = 20000;
        break;
    case kCorrDim:
        v.m_nMaxDim = 10;
        v.m_nCount = 100;
        v.m_dMinRadius = 0.001;
        v.m_dMaxRadius = 1.0;
        v.m_nSteps = 1000;
        break;
    }
}

void BM_AnalysisRun(benchmark::State& state)
{
    const int nKind = static_cast<int>(state.range(0));
    const int nWay = static_cast<int>(state.range(1));
    const std::vector<double> series = HenonX(kLength[nKind]);
    ScriptedUiServices ui;
    SetUiServices(&ui);
    CTonaroDoc doc;
    doc.OnNewDocument();
    doc.m_aSignal = series;
    CAnalyseView view(&doc, nullptr);
    view.resize(800, 600);
    view.show();
    QApplication::processEvents();
    SetValues(view.Settings(), nKind);
    const AnalyseRunPlan plan = view.Settings().Plan(static_cast<int>(series.size()));
    QImage image(800, 600, QImage::Format_RGB32);

    double rows = 0.0;
    double cpuSeconds = 0.0;
    for (auto _ : state) {
        const std::clock_t cpuStart = std::clock();
        if (nWay == kWindow) {
            ui.QueueMessageAnswer(IDNO); // keep the planned iterations
            if (nKind == kSpectrumLong)
                QTimer::singleShot(2500, &view, [&view] { view.OnCancel(); });
            view.OnCompute();
            rows += view.Plot().Spectrum().m_nRowsDone;
            cpuSeconds += static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
            benchmark::DoNotOptimize(view.Plot().Complete(view.Settings().Kind()));
            continue;
        }
        std::vector<double> x = series;
        auto engine = MaxLyapunov::Create([](const std::string&) {});
        int steps = 0;
        if (nKind == kSpectrumLong)
            engine->SetProgressHandler([&steps] { g_bAbort = ++steps > 40; });
        QtCanvas canvas(image);
        Canvas* pCanvas = nWay == kCanvas ? &canvas : nullptr;
        if (nKind == kSpectrum || nKind == kSpectrumLong) {
            engine->SetUp(plan.m_spectrum);
            rows += engine->RunSpectrum(pCanvas, x).m_nRowsDone;
        } else if (nKind == kMaxExponent) {
            engine->SetUp(plan.m_maxExponent);
            benchmark::DoNotOptimize(engine->RunMaxExponent(pCanvas, x).m_nSizesDone);
        } else {
            engine->SetUp(plan.m_corrDim);
            benchmark::DoNotOptimize(engine->RunCorrelationDimension(pCanvas, x).m_nRadii);
        }
        canvas.Flush();
        g_bAbort = false;
        cpuSeconds += static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    }
    if (nKind == kSpectrumLong && rows > 0) {
        state.counters["us_per_point"] = benchmark::Counter(rows, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        state.counters["cpu_us_per_point"] = cpuSeconds * 1e6 / rows;
    }
    if (nWay == kWindow)
        state.counters["longest_event_gap_ms"] = static_cast<double>(view.LongestEventGapMs());
    SetUiServices(nullptr);
}

// The drawings of a whole spectrum run of 100000 reference points (after
// every point from the 11th on) into an 800 x 600 picture, on running
// averages of noisy exponents as such a run produces them.
void BM_SpectrumPlotReplay100k(benchmark::State& state)
{
    const std::uint32_t nRows = 100000;
    SpectrumResult r;
    r.m_nPlanned = nRows + 1;
    r.m_nDimension = 2;
    std::mt19937 gen(3);
    std::normal_distribution<double> noise(0.0, 1.0);
    double s0 = 0.0;
    double s1 = 0.0;
    for (std::uint32_t t = 0; t < nRows; ++t) {
        s0 += 0.42 + noise(gen);
        s1 += -1.62 + noise(gen);
        r.m_aRows.push_back({s0 / (t + 1), s1 / (t + 1)});
    }
    QImage image(800, 600, QImage::Format_RGB32);
    int fullDrawings = 0;
    for (auto _ : state) {
        QtCanvas canvas(image);
        SpectrumPlotter plotter;
        SpectrumResult part = r;
        for (std::uint32_t rows = 11; rows <= nRows; ++rows) {
            part.m_nRowsDone = rows;
            plotter.Draw(canvas, part, rows == nRows);
        }
        fullDrawings = plotter.FullDrawings();
        canvas.Flush();
    }
    state.counters["full_drawings"] = fullDrawings;
}

} // namespace

BENCHMARK(BM_AnalysisRun)
    ->ArgsProduct({{kSpectrum, kMaxExponent, kCorrDim, kSpectrumLong}, {kBare, kCanvas, kWindow}})
    ->ArgNames({"analysis", "way"})
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_SpectrumPlotReplay100k)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The window's estimate of a run's time from its timed first part against the
// time the whole run took: the maximal exponent of 40000 Lorenz samples with
// 300 iterations (analysis 1) and the spectrum of 20000 Hénon samples with
// 20000 iterations (analysis 0).  Counters: estimate_ms, measured_ms and
// estimate_ratio = estimate / measured.
void BM_RunTimeEstimate(benchmark::State& state)
{
    const bool bMaxExp = state.range(0) == 1;
    ScriptedUiServices ui;
    SetUiServices(&ui);
    CTonaroDoc doc;
    doc.OnNewDocument();
    doc.m_aSignal = bMaxExp ? LorenzX(40000) : HenonX(20000);
    CAnalyseView view(&doc, nullptr);
    view.resize(800, 600);
    view.show();
    QApplication::processEvents();
    view.SetLongRunLimitMs(std::numeric_limits<qint64>::max() / 2);   // estimated, never asked
    CAnalyseSettings& s = view.Settings();
    s.SetKind(bMaxExp ? kAnalyseMaxExponent : kAnalyseSpectrum);
    CAnalyseValues& v = s.Current();
    v.m_nPoints = static_cast<int>(doc.m_aSignal.size());
    v.m_nDelay = bMaxExp ? 10 : 1;
    v.m_nMaxDim = bMaxExp ? 4 : 10;
    v.m_nDim = 2;
    v.m_nCount = bMaxExp ? 4 : 30;
    v.m_nIterations = 300;
    v.m_dMinRadius = 0.001;
    v.m_dMaxRadius = 0.01;
    v.m_nSteps = bMaxExp ? 40000 : 20000;
    double estimate = 0.0;
    double measured = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        view.OnCompute();
        measured += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        estimate += view.EstimatedRunMs();
    }
    state.counters["estimate_ms"] = estimate;
    state.counters["measured_ms"] = measured;
    state.counters["estimate_ratio"] = measured > 0.0 ? estimate / measured : 0.0;
    SetUiServices(nullptr);
}
BENCHMARK(BM_RunTimeEstimate)->Arg(1)->Arg(0)->ArgName("analysis")->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
