// The nonlinear analyses run in the analysis window against the bare engine on
// the same Hénon series: engine alone (no plot), engine drawing into an
// off-screen picture, and the whole window run ("Berechnen": event draining,
// input filter, live plot, final drawing from the result).  The ratio
// window / bare is the window's overhead.  A second group replays the drawings
// of a spectrum run of 100000 reference points against the engine's time per
// point on a series of that length, since such a run itself lasts minutes.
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

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>
#include <vector>

namespace {

enum Kind { kSpectrum = 0, kMaxExponent = 1, kCorrDim = 2 };
enum Way { kBare = 0, kCanvas = 1, kWindow = 2 };

constexpr std::size_t kLength[] = {10000, 20000, 20000};

void SetValues(CAnalyseSettings& s, int nKind)
{
    s.SetKind(nKind);
    CAnalyseValues& v = s.Current();
    v.m_nPoints = static_cast<int>(kLength[nKind]);
    v.m_nDelay = 1;
    switch (nKind) {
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

    for (auto _ : state) {
        if (nWay == kWindow) {
            ui.QueueMessageAnswer(IDNO); // keep the planned iterations
            view.OnCompute();
            benchmark::DoNotOptimize(view.Plot().Complete(static_cast<AnalyseKind>(nKind)));
            continue;
        }
        std::vector<double> x = series;
        auto engine = MaxLyapunov::Create([](const std::string&) {});
        QtCanvas canvas(image);
        Canvas* pCanvas = nWay == kCanvas ? &canvas : nullptr;
        if (nKind == kSpectrum) {
            engine->SetUp(plan.m_spectrum);
            benchmark::DoNotOptimize(engine->RunSpectrum(pCanvas, x).m_nRowsDone);
        } else if (nKind == kMaxExponent) {
            engine->SetUp(plan.m_maxExponent);
            benchmark::DoNotOptimize(engine->RunMaxExponent(pCanvas, x).m_nSizesDone);
        } else {
            engine->SetUp(plan.m_corrDim);
            benchmark::DoNotOptimize(engine->RunCorrelationDimension(pCanvas, x).m_nRadii);
        }
        canvas.Flush();
        g_bAbort = false;
    }
    if (nWay == kWindow)
        state.counters["longest_event_gap_ms"] = static_cast<double>(view.LongestEventGapMs());
    SetUiServices(nullptr);
}

// Engine time per reference point of a spectrum run on 100001 samples, measured
// over its first points (the cost per point does not grow along the run).
void BM_SpectrumEnginePerPoint100k(benchmark::State& state)
{
    const std::vector<double> series = HenonX(100001);
    SpectrumParams p;
    p.m_nEmbedDim = 2;
    p.m_nDelay = 1;
    p.m_nIterations = static_cast<std::uint32_t>(state.range(0));
    for (auto _ : state) {
        std::vector<double> x = series;
        auto engine = MaxLyapunov::Create([](const std::string&) {});
        engine->SetUp(p);
        benchmark::DoNotOptimize(engine->RunSpectrum(nullptr, x).m_nRowsDone);
    }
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
    ->ArgsProduct({{kSpectrum, kMaxExponent, kCorrDim}, {kBare, kCanvas, kWindow}})
    ->ArgNames({"analysis", "way"})
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_SpectrumEnginePerPoint100k)->Arg(300)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SpectrumPlotReplay100k)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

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
