// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the note image at every repaint: the peak search over spectra of
// a harmonic tone from 4096 to 524288 FFT points, and the drawing of the
// overtone chord and of a long note row into the off-screen image.
#include "NoteDetector.h"
#include "NotenbildPlot.h"
#include "NotenbildSettings.h"
#include "QtCanvas.h"
#include "Spectrum.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// Magnitude spectrum of nPoints samples of a 220 Hz sawtooth at 44.1 kHz.
std::vector<double> SawtoothSpectrum(int nPoints)
{
    std::vector<double> block(static_cast<std::size_t>(nPoints));
    for (int i = 0; i < nPoints; ++i) {
        double v = 0.0;
        for (int k = 1; k * 220.0 < 10000.0; ++k)
            v += std::sin(2 * std::numbers::pi * k * 220.0 * i / 44100.0) / k;
        block[static_cast<std::size_t>(i)] = 9000.0 * v;
    }
    std::vector<double> spectrum;
    ComputeMagnitudeSpectrum(block, nPoints, spectrum);
    return spectrum;
}

void BM_DetectPeaks(benchmark::State& state)
{
    const std::vector<double> spectrum = SawtoothSpectrum(static_cast<int>(state.range(0)));
    CNoteDetector detector;
    for (auto _ : state) {
        detector.DetectPeaks(spectrum, 44100, 16, 5);
        benchmark::DoNotOptimize(detector.Peaks().data());
    }
    state.counters["partials"] = static_cast<double>(detector.Peaks().size());
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(spectrum.size()));
}
BENCHMARK(BM_DetectPeaks)->RangeMultiplier(4)->Range(4096, 524288)->Unit(benchmark::kMicrosecond);

// One repaint of a 1280 x 700 window: chord (mode 1) or a row of nNotes notes (mode 2).
void BM_DrawNoteImage(benchmark::State& state)
{
    const int nNotes = static_cast<int>(state.range(0));
    CNoteDetector detector;
    std::vector<NotePeak> peaks;
    for (int k = 1; k <= 9; ++k)
        peaks.push_back({110.0 * k, -20.0 - 2.0 * k});
    detector.SetPeaks(peaks);
    for (int i = 0; i < nNotes; ++i) {
        detector.SetPeaks({{110.0 * std::exp2((i % 36) / 12.0), -20.0}});
        for (int repeat = 0; repeat < 5; ++repeat)
            detector.RecordNote(false, i);
        detector.SetPeaks({});
        detector.RecordNote(false, i);
    }
    detector.SetPeaks(peaks);
    CNotenbildSettings settings;
    settings.m_nWhatIs = nNotes == 0 ? CNotenbildSettings::kChord : CNotenbildSettings::kRow;
    QImage image(1280, 700, QImage::Format_RGB32);
    CNotenbildPlot plot;
    for (auto _ : state) {
        QtCanvas dc(image);
        plot.Draw(dc, settings, detector, 700, 1280, std::max(1280, 20 * nNotes + 90));
        dc.Flush();
    }
    state.counters["notes"] = static_cast<double>(detector.RecordedCount());
}
BENCHMARK(BM_DrawNoteImage)->Arg(0)->Arg(60)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
