// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "WaveletTransform.h"

#include "SignalPyramid.h"
#include "WaveletParser.h"
#include "WaveletShape.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <new>
#include <thread>

namespace {

constexpr int kLanes = 8;                               // time points summed side by side
constexpr std::int64_t kMaxPad = std::int64_t{1} << 22; // zeros kept on each side of the signal copy
constexpr auto kProgressInterval = std::chrono::milliseconds(50);

// Scales values to whole numbers 0 .. 255 between their minimum and maximum
// (0.01 wider on each side when all are equal).
void MinMaxScale(std::span<float> values)
{
    if (values.empty())
        return;
    auto [pMin, pMax] = std::minmax_element(values.begin(), values.end());
    float m = *pMin, M = *pMax;
    if (m == M) {
        m -= 0.01f;
        M += 0.01f;
    }
    // In double, so that the largest value comes out as 255 itself.
    const double range = static_cast<double>(M - m);
    for (float& v : values)
        v = static_cast<float>(std::trunc(static_cast<double>(v - m) * 255.0 / range));
}

} // namespace

// Everything one computation shares between its threads; read-only while the
// rows are computed, except for the rows' own coefficients and the counters.
struct CWaveletTransform::Job {
    CSignalPyramid pyramid;        // the samples with zeros around them, and halved copies
    std::vector<int> rowLevel;     // pyramid level read by computed row k
    const CWaveletShape* shape = nullptr;   // the wavelet at any point of wavelet time
    bool bComplex = false;
    int N = 0, F = 0, T = 0;
    float l = 0, r = 0, rho = 0, rate = 0;
    std::vector<float> positions;  // p_c, samples
    std::vector<float> scales;     // scale of computed row k, seconds
    std::vector<float> cRe, cIm;   // coefficients, computed row k at k x T
    std::atomic<std::int64_t> multiplyAdds{0};
    std::atomic<int> nextRow{0};
    std::atomic<int> rowsDone{0};
    std::atomic<bool> stop{false};
};

float CWaveletTransform::ScaleOfRow(const CWaveletData& data, int nRow)
{
    const int j = data.m_nFreqn - nRow;
    const float A = data.m_fScaleLow, B = data.m_fScaleHigh;
    return A * std::pow(B / A, static_cast<float>(j) / static_cast<float>(data.m_nFreqn));
}

namespace {

// Most phases of one row's tables: a time point falls on the level's grid to
// within 1 / kMaxPhases of a level sample.
constexpr int kMaxPhases = 16;
// Taps of one table beyond which a very wide support is read every few samples.
constexpr std::int64_t kMaxTapsPerTable = 4096;

// Sum of a[i] b[i], i < n, in kLanes interleaved partial sums (the same order on every run).
inline float Dot(const float* a, const float* b, std::int64_t n)
{
    float acc[kLanes] = {};
    std::int64_t i = 0;
    for (; i + kLanes <= n; i += kLanes)
        for (int L = 0; L < kLanes; ++L)
            acc[L] += a[i + L] * b[i + L];
    for (int L = 0; i < n; ++i, ++L)
        acc[L] += a[i] * b[i];
    float sum = 0.0f;
    for (float v : acc)
        sum += v;
    return sum;
}

} // namespace

// One row: the wavelet of scale s spans x = s x rate samples per unit of
// wavelet time.  It is sampled at the spacing of the pyramid level the row
// reads (one level sample = 2^L input samples), so every sample of the level
// counts and nothing between the taps is skipped; the level itself is filtered
// so that frequencies the taps cannot tell apart are gone.  A time point falls
// between level samples: the tables are made for kMaxPhases sub-sample offsets
// (fewer on finer levels) and each time point takes the nearest.  The sum is
// scaled to the density of the N-value table: g x rho / x_L.
void CWaveletTransform::ComputeRow(Job& job, int nRow)
{
    const float s = job.scales[static_cast<size_t>(nRow)];
    const double x = static_cast<double>(s) * job.rate;
    const int nLevel = job.rowLevel[static_cast<size_t>(nRow)];
    const double down = std::ldexp(1.0, -nLevel);
    const double xL = x * down;
    const float g = std::sqrt(std::fabs(s) * job.rho);
    const float gain = static_cast<float>(g * job.rho / xL);
    const CSignalPyramid::Level& level = job.pyramid.At(nLevel);
    const float* S = level.m_aData.data() + level.m_nOrigin;
    const std::int64_t first = -level.m_nOrigin, end = level.Size() - level.m_nOrigin;
    float* outRe = job.cRe.data() + static_cast<size_t>(nRow) * job.T;
    float* outIm = job.bComplex ? job.cIm.data() + static_cast<size_t>(nRow) * job.T : nullptr;

    if (!(std::fabs(xL * job.l) < 1e15 && std::fabs(xL * job.r) < 1e15)) {
        std::fill(outRe, outRe + job.T, 0.0f);
        if (outIm)
            std::fill(outIm, outIm + job.T, 0.0f);
        return;
    }
    // Taps k = kFirst .. kLast around the time point cover the support.
    const auto kFirst = static_cast<std::int64_t>(std::floor(xL * job.l)) - 1;
    const auto kLast = static_cast<std::int64_t>(std::ceil(xL * job.r)) + 1;
    // A support of very many samples (a Cauchy order near 0) is read every
    // stride-th sample, with at most kMaxTapsPerTable taps.
    const std::int64_t span = kLast - kFirst + 1;
    const std::int64_t nMaxTaps = std::max<std::int64_t>(kMaxTapsPerTable, 4 * static_cast<std::int64_t>(job.N));
    const std::int64_t stride = span > nMaxTaps ? (span + nMaxTaps - 1) / nMaxTaps : 1;
    const std::int64_t count = (span + stride - 1) / stride;
    const int nPhases = static_cast<int>(std::min<std::int64_t>(std::int64_t{1} << std::min(nLevel, 30), kMaxPhases));
    std::vector<float> tRe, tIm;
    try {
        tRe.resize(static_cast<size_t>(nPhases * count));
        tIm.resize(job.bComplex ? tRe.size() : 0);
    } catch (const std::bad_alloc&) {
        std::fill(outRe, outRe + job.T, 0.0f);
        if (outIm)
            std::fill(outIm, outIm + job.T, 0.0f);
        return;
    }
    for (int j = 0; j < nPhases; ++j) {
        const double phase = static_cast<double>(j) / nPhases;
        for (std::int64_t i = 0; i < count; ++i) {
            const std::complex<float> v = job.shape->At((static_cast<double>(kFirst + i * stride) - phase) / xL);
            tRe[static_cast<size_t>(j * count + i)] = v.real();
            if (job.bComplex)
                tIm[static_cast<size_t>(j * count + i)] = v.imag();
        }
    }
    const float gainAll = gain * static_cast<float>(stride);

    std::int64_t adds = 0;
    for (int c = 0; c < job.T; ++c) {
        // The time point on the level's grid: sample m plus phase j / nPhases.
        const double at = static_cast<double>(job.positions[static_cast<size_t>(c)]) * down;
        auto m = static_cast<std::int64_t>(std::floor(at));
        auto j = static_cast<std::int64_t>(std::lround((at - static_cast<double>(m)) * nPhases));
        if (j == nPhases)
            ++m, j = 0;
        // Samples outside the stored level read 0 and add nothing.
        float re = 0.0f, im = 0.0f;
        const std::int64_t base = m + kFirst;
        const float* tr = tRe.data() + static_cast<size_t>(j * count);
        const float* ti = outIm ? tIm.data() + static_cast<size_t>(j * count) : nullptr;
        if (stride == 1) {
            const std::int64_t lo = std::max(base, first), hi = std::min(base + count, end);
            if (lo < hi) {
                re = Dot(S + lo, tr + (lo - base), hi - lo);
                if (ti)
                    im = Dot(S + lo, ti + (lo - base), hi - lo);
            }
        } else {
            for (std::int64_t i = 0; i < count; ++i) {
                const std::int64_t k = base + i * stride;
                if (k < first || k >= end)
                    continue;
                re += S[k] * tr[i];
                if (ti)
                    im += S[k] * ti[i];
            }
        }
        adds += count;
        outRe[c] = gainAll * re;
        if (outIm)
            outIm[c] = gainAll * im;
    }
    job.multiplyAdds.fetch_add(adds * (outIm ? 2 : 1));
}

void CWaveletTransform::ComputeRows(Job& job)
{
    auto work = [&job] {
        for (;;) {
            if (job.stop.load(std::memory_order_relaxed))
                return;
            const int k = job.nextRow.fetch_add(1);
            if (k >= job.F)
                return;
            ComputeRow(job, k);
            job.rowsDone.fetch_add(1);
        }
    };
    int nThreads = m_nThreads > 0 ? m_nThreads : static_cast<int>(std::thread::hardware_concurrency());
    nThreads = std::clamp(std::min(nThreads, job.F), 1, 64);
    std::vector<std::thread> helpers;
    for (int t = 1; t < nThreads; ++t) {
        try {
            helpers.emplace_back(work);
        } catch (const std::exception&) {
            break;   // fewer threads; the rows are the same
        }
    }
    // The first report comes after the first row, then one every interval, and
    // at least one in every computation, also while the helpers finish the last
    // rows (this thread may get none of them on a busy machine).
    auto last = std::chrono::steady_clock::now() - kProgressInterval;
    bool bReported = false;
    auto report = [&](bool bDue) {
        const auto now = std::chrono::steady_clock::now();
        if (!m_fnProgress || (!bDue && now - last < kProgressInterval))
            return;
        last = now;
        bReported = true;
        if (!m_fnProgress(static_cast<double>(job.rowsDone.load()) / job.F))
            job.stop = true;
    };
    for (;;) {
        if (job.stop.load())
            break;
        const int k = job.nextRow.fetch_add(1);
        if (k >= job.F)
            break;
        ComputeRow(job, k);
        job.rowsDone.fetch_add(1);
        report(false);
    }
    while (!job.stop.load() && job.rowsDone.load() < job.F) {
        report(false);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (!bReported && !job.stop.load())
        report(true);
    for (std::thread& t : helpers)
        t.join();
}

CWaveletTransform::Status CWaveletTransform::Compute(std::span<const double> samples, CWaveletData& data,
                                                     std::vector<float>& result)
{
    result.clear();
    m_strMessage.clear();
    m_nMultiplyAdds = 0;

    const WaveletParseResult parsed = ParseWaveletText(data.m_strWavelet);
    if (!parsed.m_bNameFound)
        return Status::NoWavelet;
    if (!parsed.m_wavelet) {
        m_strMessage = parsed.m_strMessage;
        return Status::BadArguments;
    }
    const CMotherWavelet& wavelet = *parsed.m_wavelet;

    const float A = data.m_fScaleLow, B = data.m_fScaleHigh, rate = data.m_fSampleRate;
    const bool bFinite = std::isfinite(A) && std::isfinite(B) && std::isfinite(rate) &&
                         std::isfinite(data.m_fStartTime) && std::isfinite(data.m_fEndTime);
    if (!bFinite || data.m_nFreqn < 1 || data.m_nZeitn < 1 || !(A > 0.0f) || !(B > 0.0f) || !(rate > 0.0f) ||
        data.m_nWaveletSamples < 1 || data.m_nWaveletSamples > 65536) {
        m_strMessage = "Für die Wavelettransformation sind mindestens eine Frequenz und ein Messpunkt "
                       "und Frequenzen über 0 Hz nötig.\n";
        return Status::BadSettings;
    }
    const int F = data.m_nFreqn, T = data.m_nZeitn, N = data.m_nWaveletSamples;
    data.m_nFirstSample = static_cast<std::int32_t>(std::floor(data.m_fStartTime * rate));
    data.m_nLastSample = static_cast<std::int32_t>(std::ceil(data.m_fEndTime * rate));

    const CWaveletShape shape(wavelet, N);
    auto job = std::make_unique<Job>();
    job->shape = &shape;
    job->N = N, job->F = F, job->T = T;
    job->l = wavelet.Left(), job->r = wavelet.Right(), job->rho = wavelet.Density(N), job->rate = rate;
    const bool bComplex = wavelet.IsComplex();
    try {
        if (static_cast<std::int64_t>(F) * T > kMaxCoefficients)
            throw std::bad_alloc();
        job->cRe.assign(static_cast<size_t>(F) * T, 0.0f);
        if (bComplex)
            job->cIm.assign(static_cast<size_t>(F) * T, 0.0f);

        job->bComplex = bComplex;
        job->scales.resize(static_cast<size_t>(F));
        float xMax = 0.0f;
        for (int k = 0; k < F; ++k) {
            job->scales[static_cast<size_t>(k)] = ScaleOfRow(data, k);
            xMax = std::max(xMax, std::fabs(job->scales[static_cast<size_t>(k)]) * rate);
        }
        // Time points: p_c accumulated from the start by adding the step.
        job->positions.resize(static_cast<size_t>(T));
        const float step = (data.m_fEndTime - data.m_fStartTime) * rate / static_cast<float>(T);
        float p = data.m_fStartTime * rate;
        for (int c = 0; c < T; ++c, p += step)
            job->positions[static_cast<size_t>(c)] = p;
        const auto [pLo, pHi] = std::minmax_element(job->positions.begin(), job->positions.end());

        // Zeros around the samples, so that most time points read without a bounds check.
        const double lowest = static_cast<double>(*pLo) + static_cast<double>(xMax) * job->l;
        const double highest = static_cast<double>(*pHi) + static_cast<double>(xMax) * job->r;
        const auto n = static_cast<double>(samples.size());
        const auto padLo = static_cast<std::int64_t>(std::min(std::max(0.0, -lowest) + 2.0, static_cast<double>(kMaxPad)));
        const auto padHi = static_cast<std::int64_t>(std::min(std::max(0.0, highest - n) + 2.0, static_cast<double>(kMaxPad)));
        job->rowLevel.resize(static_cast<size_t>(F));
        int nLevels = 1;
        for (int k = 0; k < F; ++k) {
            const float x = job->scales[static_cast<size_t>(k)] * rate;
            const int L = CSignalPyramid::LevelFor((job->r - job->l) * x / static_cast<float>(N), x);
            job->rowLevel[static_cast<size_t>(k)] = L;
            nLevels = std::max(nLevels, L + 1);
        }
        job->pyramid.Build(samples, padLo, padHi, nLevels);
    } catch (const std::bad_alloc&) {
        char buffer[128];
        std::snprintf(buffer, sizeof buffer, "Für %ld x %ld Wavelet-Koeffizienten reicht der Speicher nicht.\n",
                      static_cast<long>(T), static_cast<long>(F));
        m_strMessage = buffer;
        return Status::OutOfMemory;
    }

    ComputeRows(*job);
    if (job->stop.load())
        return Status::Cancelled;
    m_nMultiplyAdds = job->multiplyAdds.load();

    // Magnitude and scaling.
    const size_t count = static_cast<size_t>(F) * T;
    try {
        result.assign(2 + count, 0.0f);
    } catch (const std::bad_alloc&) {
        result.clear();
        m_strMessage = "Could not allocate space for " + std::to_string(T) + " x " + std::to_string(F) +
                       " wavelet coefficients.\n";
        return Status::OutOfMemory;
    }
    result[0] = static_cast<float>(F);
    result[1] = static_cast<float>(T);
    const std::span<float> values(result.data() + 2, count);
    if (!bComplex) {
        for (size_t i = 0; i < count; ++i)
            values[i] = std::fabs(job->cRe[i]);
        MinMaxScale(values);
        return Status::Ok;
    }
    float M = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        job->cRe[i] = std::sqrt(job->cRe[i] * job->cRe[i] + job->cIm[i] * job->cIm[i]);
        M = std::max(M, job->cRe[i]);
    }
    if (M == 0.0f)
        M = 1.0f;
    // Rows in reverse: result row k is computed row F - 1 - k (row 0 = lowest frequency).
    for (int k = 0; k < F; ++k) {
        const float* from = job->cRe.data() + static_cast<size_t>(F - 1 - k) * T;
        float* to = values.data() + static_cast<size_t>(k) * T;
        for (int c = 0; c < T; ++c)
            to[c] = 255.0f * from[c] / M;
    }
    if (wavelet.Kind() == WaveletKind::BSpline)
        MinMaxScale(values);
    return Status::Ok;
}
