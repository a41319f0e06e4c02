// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The 3D FFT landscape: adding one live row to a full grid (shift, new row,
// normals) and drawing one frame of a full 40000-vertex landscape.  Run under
// Xvfb; with Mesa llvmpipe the frame figures are those of a software renderer.
#include "FFT3DView.h"
#include "Landscape.h"
#include "ProgramFlags.h"
#include "ScriptedUiServices.h"
#include "TonaroDoc.h"
#include "UiServices.h"

#include <QApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <random>

namespace {

// Linear axes, 1 Hz .. 20 kHz, width 10, precision 1: 1858 points a row, 21 rows (39018 vertices) at N = 8192.
CFFT3DSettings FullSettings()
{
    CFFT3DSettings s;
    s.m_bIsFreqLinear = true;
    s.m_bIsAmpLinear = false;
    s.m_nBottomCutHz = 1;
    s.m_nTopCutkHz = 20;
    s.m_nBreite = 10;
    s.m_fEpsilon = 0.01f;
    return s;
}

void WaitReady(CFFT3DView* view)
{
    QElapsedTimer timer;
    timer.start();
    while (!view->IsReady() && timer.elapsed() < 20000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

std::vector<double> NoiseSpectrum(int N, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> d(0, 3000);
    std::vector<double> M(static_cast<size_t>(N / 2 + 1));
    for (double& v : M)
        v = d(rng);
    return M;
}

// One live row into a full grid: rows move back, the new row enters, normals are recomputed.
void BM_AddLiveRow(benchmark::State& state)
{
    ScriptedUiServices ui;
    SetUiServices(&ui);
    const int N = static_cast<int>(state.range(0));
    CFFT3DSettings s = FullSettings();
    s.m_fEpsilon = 0.0f;   // every bin: the largest row N allows within the limits
    CLandscape landscape(s);
    const std::vector<double> a = NoiseSpectrum(N, 1), b = NoiseSpectrum(N, 2);
    for (int i = 0; i < landscape.Rows() + 2 || i < 3; ++i)
        landscape.AddSpectrumRow(i % 2 ? a : b, 44100, 16);
    bool flip = false;
    for (auto _ : state) {
        landscape.AddSpectrumRow(flip ? a : b, 44100, 16);
        flip = !flip;
    }
    state.counters["vertices"] = landscape.m_nNumVertices;
    state.counters["points_per_row"] = landscape.m_nRowPoints;
    // Share of the notification period N / 44100 s one row takes.
    state.counters["period_ms"] = 1000.0 * N / 44100.0;
    SetUiServices(nullptr);
}
BENCHMARK(BM_AddLiveRow)->Arg(1024)->Arg(4096)->Arg(8192)->Unit(benchmark::kMillisecond);

// One frame of a full landscape in a 800 x 600 window, drawn and read back (the read-back is
// part of the figure; the window itself only draws).
void BM_RenderFullLandscape(benchmark::State& state)
{
    ScriptedUiServices ui;
    SetUiServices(&ui);
    ResetProgramFlags();
    CTonaroDoc doc;
    doc.OnNewDocument();
    doc.m_nNumFFTPoints = 8192;
    doc.m_nSampleRate = 44100;
    doc.m_nBitsPerSample = 16;
    auto* view = new CFFT3DView(&doc, nullptr);
    view->Settings() = FullSettings();
    view->resize(800, 600);
    view->show();
    WaitReady(view);
    g_bListening = true;
    for (int r = 0; r < 25; ++r) {
        doc.m_aSpectrum = NoiseSpectrum(8192, static_cast<unsigned>(r));
        doc.UpdateAllViews(50);
        view->grabFramebuffer();
    }
    g_bListening = false;
    // grabFramebuffer draws the frame and reads the window's pixels back.
    for (auto _ : state)
        benchmark::DoNotOptimize(view->grabFramebuffer());
    state.counters["vertices"] = view->Landscape().m_nNumVertices;
    state.counters["faces"] = view->Landscape().m_nNumFaces;
    delete view;
    SetUiServices(nullptr);
}
BENCHMARK(BM_RenderFullLandscape)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A live block end to end: the document's update, the row and the frame that shows it.
void BM_LiveRowAndFrame(benchmark::State& state)
{
    ScriptedUiServices ui;
    SetUiServices(&ui);
    ResetProgramFlags();
    CTonaroDoc doc;
    doc.OnNewDocument();
    doc.m_nNumFFTPoints = 1024;
    doc.m_nSampleRate = 44100;
    doc.m_nBitsPerSample = 16;
    auto* view = new CFFT3DView(&doc, nullptr);
    CFFT3DSettings s = FullSettings();
    s.m_fEpsilon = 0.0f;
    view->Settings() = s;
    view->resize(800, 600);
    view->show();
    WaitReady(view);
    g_bListening = true;
    const std::vector<double> a = NoiseSpectrum(1024, 3);
    for (auto _ : state) {
        doc.m_aSpectrum = a;
        doc.UpdateAllViews(50);
        benchmark::DoNotOptimize(view->grabFramebuffer());
    }
    g_bListening = false;
    state.counters["vertices"] = view->Landscape().m_nNumVertices;
    delete view;
    SetUiServices(nullptr);
}
BENCHMARK(BM_LiveRowAndFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
