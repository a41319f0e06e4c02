// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the tests run before believing an exponent, each against a brute-force
// reference in the same program:
// - false nearest neighbours of 100,000 Lorenz points, m = 1 .. 10: the grid search against a
//   search over all points, both counted per reference point and dimension (the brute force runs
//   on 500 reference points; a full run of it would take hours);
// - 39 IAAFT surrogates of 16,384 points: the FFT iteration against one computed with a direct
//   discrete Fourier transform, per iteration; the whole 39 surrogates are timed too, with the
//   iterations they took as a counter.
#include "ChaoticSeries.h"
#include "FalseNeighbours.h"
#include "IaaftSurrogate.h"
#include "SurrogateTest.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <numeric>
#include <vector>

namespace {

constexpr std::uint32_t kDelay = 10;
constexpr std::uint32_t kMaxDim = 10;

std::vector<double> RescaledLorenz(std::size_t n)
{
    std::vector<double> x = LorenzX(n);
    const auto [lo, hi] = std::minmax_element(x.begin(), x.end());
    const double l = *lo;
    const double r = *hi - *lo;
    for (double& v : x)
        v = (v - l) / r;
    return x;
}

void BM_FalseNeighboursGrid(benchmark::State& state)
{
    const std::vector<double> x = LorenzX(static_cast<std::size_t>(state.range(0)));
    FalseNeighbourParams p;
    p.m_nDelay = kDelay;
    p.m_nMaxDim = kMaxDim;
    p.m_nWindow = kDelay;
    for (auto _ : state) {
        const FalseNeighbourResult r = FalseNeighbours::Compute(x, p);
        benchmark::DoNotOptimize(r.m_aFraction.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * kMaxDim);
}

// The nearest neighbour of 500 reference points in every dimension by a scan of all points.
void BM_FalseNeighboursBrute(benchmark::State& state)
{
    const std::vector<double> x = RescaledLorenz(static_cast<std::size_t>(state.range(0)));
    constexpr std::size_t kRefs = 500;
    for (auto _ : state) {
        for (std::uint32_t m = 1; m <= kMaxDim; ++m) {
            const std::size_t nPoints = x.size() - m * kDelay;
            for (std::size_t r = 0; r < kRefs; ++r) {
                const std::size_t a = r * (nPoints / kRefs);
                double best = std::numeric_limits<double>::infinity();
                for (std::size_t b = 0; b < nPoints; ++b) {
                    if ((a > b ? a - b : b - a) <= kDelay)
                        continue;
                    double d = 0.0;
                    for (std::uint32_t k = 0; k < m && d < best; ++k) {
                        const double diff = x[a + k * kDelay] - x[b + k * kDelay];
                        d += diff * diff;
                    }
                    best = std::min(best, d);
                }
                benchmark::DoNotOptimize(best);
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(kRefs) * kMaxDim);
}

void BM_Surrogates39(benchmark::State& state)
{
    const std::vector<double> x = LorenzX(static_cast<std::size_t>(state.range(0)));
    IaaftSurrogate maker(x);
    double iterations = 0.0;
    for (auto _ : state) {
        for (std::uint32_t k = 0; k < 39; ++k) {
            const std::vector<double> s = maker.Make(SurrogateTest::SurrogateSeed(1, k), 200);
            benchmark::DoNotOptimize(s.data());
            iterations += maker.LastIterations();
        }
    }
    state.counters["iterations_per_run"] = iterations / static_cast<double>(state.iterations());
}

// One IAAFT iteration (spectrum adjustment and rank ordering) with the FFT of the surrogate maker.
void BM_SurrogateIterationFft(benchmark::State& state)
{
    const std::vector<double> x = LorenzX(static_cast<std::size_t>(state.range(0)));
    IaaftSurrogate maker(x);
    for (auto _ : state) {
        const std::vector<double> s = maker.Make(5, 1);
        benchmark::DoNotOptimize(s.data());
    }
    state.SetItemsProcessed(state.iterations());
}

// The same iteration with a direct discrete Fourier transform forwards and backwards.
void BM_SurrogateIterationBrute(benchmark::State& state)
{
    const std::vector<double> x = LorenzX(static_cast<std::size_t>(state.range(0)));
    const std::size_t n = x.size();
    std::vector<double> cosT(n);
    std::vector<double> sinT(n);
    for (std::size_t k = 0; k < n; ++k) {
        cosT[k] = std::cos(2.0 * std::numbers::pi * static_cast<double>(k) / n);
        sinT[k] = std::sin(2.0 * std::numbers::pi * static_cast<double>(k) / n);
    }
    auto dft = [&](const std::vector<double>& re, const std::vector<double>& im, std::vector<double>& outRe,
                   std::vector<double>& outIm, double sign) {
        for (std::size_t k = 0; k < n; ++k) {
            double sr = 0.0;
            double si = 0.0;
            for (std::size_t t = 0; t < n; ++t) {
                const std::size_t idx = (k * t) % n;
                sr += re[t] * cosT[idx] - sign * im[t] * sinT[idx];
                si += im[t] * cosT[idx] + sign * re[t] * sinT[idx];
            }
            outRe[k] = sr;
            outIm[k] = si;
        }
    };
    std::vector<double> sorted(x);
    std::sort(sorted.begin(), sorted.end());
    std::vector<double> zero(n, 0.0), re(n), im(n), amp(n), yr(n), yi(n);
    dft(x, zero, re, im, -1.0);
    for (std::size_t k = 0; k < n; ++k)
        amp[k] = std::hypot(re[k], im[k]);
    std::vector<double> r(x.rbegin(), x.rend());
    std::vector<std::size_t> order(n);
    for (auto _ : state) {
        dft(r, zero, re, im, -1.0);
        for (std::size_t k = 0; k < n; ++k) {
            const double mag = std::hypot(re[k], im[k]);
            if (mag > 0.0) {
                re[k] *= amp[k] / mag;
                im[k] *= amp[k] / mag;
            }
        }
        dft(re, im, yr, yi, 1.0);
        std::iota(order.begin(), order.end(), 0u);
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return yr[a] < yr[b]; });
        for (std::size_t k = 0; k < n; ++k)
            r[order[k]] = sorted[k];
        benchmark::DoNotOptimize(r.data());
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(BM_FalseNeighboursGrid)->Arg(100000)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_FalseNeighboursBrute)->Arg(100000)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_Surrogates39)->Arg(16384)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SurrogateIterationFft)->Arg(16384)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SurrogateIterationBrute)->Arg(16384)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_MAIN();
