#include "WaveletTransform.h"

#include "SignalPyramid.h"
#include "WaveletParser.h"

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
    const float factor = 255.0f / (M - m);
    for (float& v : values)
        v = std::trunc((v - m) * factor);
}

} // namespace

// Everything one computation shares between its threads; read-only while the
// rows are computed, except for the rows' own coefficients and the counters.
struct CWaveletTransform::Job {
    CSignalPyramid pyramid;        // the samples with zeros around them, and halved copies
    std::vector<int> rowLevel;     // pyramid level read by computed row k
    std::vector<float> wRe, wIm;   // tables (wIm empty for real wavelets)
    int N = 0, F = 0, T = 0;
    float l = 0, r = 0, rho = 0, rate = 0;
    std::vector<float> positions;  // p_c, samples
    std::vector<float> scales;     // scale of computed row k, seconds
    std::vector<float> cRe, cIm;   // coefficients, computed row k at k x T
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

// The sample read at a position: the sample the position falls on (level 0),
// or on a filtered level the straight line between it and the next one, so
// that taps between samples do not jitter.
template <bool bInterpolate>
inline float ReadAt(const float* S, float pos)
{
    const int k = static_cast<int>(pos);   // toward zero
    if constexpr (!bInterpolate)
        return S[k];
    const float frac = pos - static_cast<float>(k);
    return S[k] + frac * (S[k + 1] - S[k]);
}

// Sums kLanes time points at once; every position read lies inside the stored samples.
template <bool bComplex, bool bInterpolate>
void SumLanes(const float* S, const float* base, float delta, const float* wRe, const float* wIm, int N,
              float* sumRe, float* sumIm)
{
    float sr[kLanes] = {}, si[kLanes] = {};
    for (int i = 0; i < N; ++i) {
        const float step = static_cast<float>(i) * delta;
        const float wr = wRe[i];
        const float wi = bComplex ? wIm[i] : 0.0f;
        for (int L = 0; L < kLanes; ++L) {
            const float s = ReadAt<bInterpolate>(S, base[L] + step);
            sr[L] += s * wr;
            if constexpr (bComplex)
                si[L] += s * wi;
        }
    }
    for (int L = 0; L < kLanes; ++L) {
        sumRe[L] = sr[L];
        sumIm[L] = si[L];
    }
}

// One time point whose positions may leave the stored samples (S[lo] .. S[hi - 1]):
// those read 0 and add nothing.
void SumChecked(const float* S, std::int64_t lo, std::int64_t hi, bool bInterpolate, float base, float delta,
                const float* wRe, const float* wIm, int N, float& sumRe, float& sumIm)
{
    float sr = 0.0f, si = 0.0f;
    const float below = static_cast<float>(lo) - 1.0f, above = static_cast<float>(hi);
    for (int i = 0; i < N; ++i) {
        const float pos = base + static_cast<float>(i) * delta;
        if (!(pos > below && pos < above))
            continue;
        const auto k = static_cast<std::int64_t>(pos);   // toward zero
        if (k < lo || k >= hi)
            continue;
        float s = S[k];
        if (bInterpolate)
            s += (pos - static_cast<float>(k)) * ((k + 1 < hi ? S[k + 1] : 0.0f) - S[k]);
        sr += s * wRe[i];
        if (wIm)
            si += s * wIm[i];
    }
    sumRe = sr;
    sumIm = si;
}

} // namespace

void CWaveletTransform::ComputeRow(Job& job, int nRow)
{
    const float s = job.scales[static_cast<size_t>(nRow)];
    const float x = s * job.rate;
    const float delta0 = (job.r - job.l) * x / static_cast<float>(job.N);
    const float g = std::sqrt(std::fabs(s) * job.rho);
    const float shift = x * job.l;
    // At level L every position is the level-0 position times 2^-L (exact in floats).
    const int nLevel = job.rowLevel[static_cast<size_t>(nRow)];
    const float down = std::ldexp(1.0f, -nLevel);
    const float delta = delta0 * down;
    const CSignalPyramid::Level& level = job.pyramid.At(nLevel);
    const bool bInterpolate = nLevel > 0;
    const float* S = level.m_aData.data() + level.m_nOrigin;
    const std::int64_t first = -level.m_nOrigin, end = level.Size() - level.m_nOrigin;
    const bool bComplex = !job.wIm.empty();
    const float* wIm = bComplex ? job.wIm.data() : nullptr;
    const double loBound = static_cast<double>(first) + 1.0;
    const double hiBound = static_cast<double>(end) - 2.0;
    const float lastStep = static_cast<float>(job.N - 1) * delta;
    float* outRe = job.cRe.data() + static_cast<size_t>(nRow) * job.T;
    float* outIm = bComplex ? job.cIm.data() + static_cast<size_t>(nRow) * job.T : nullptr;

    for (int c0 = 0; c0 < job.T; c0 += kLanes) {
        const int lanes = std::min(kLanes, job.T - c0);
        float base[kLanes];
        double lo = 0, hi = 0;
        for (int L = 0; L < lanes; ++L) {
            base[L] = (job.positions[static_cast<size_t>(c0 + L)] + shift) * down;
            const double a = base[L], b = base[L] + lastStep;
            lo = L == 0 ? std::min(a, b) : std::min({lo, a, b});
            hi = L == 0 ? std::max(a, b) : std::max({hi, a, b});
        }
        float sumRe[kLanes], sumIm[kLanes];
        if (lanes == kLanes && lo >= loBound && hi <= hiBound) {
            const float* wRe = job.wRe.data();
            if (bComplex && bInterpolate)
                SumLanes<true, true>(S, base, delta, wRe, wIm, job.N, sumRe, sumIm);
            else if (bComplex)
                SumLanes<true, false>(S, base, delta, wRe, wIm, job.N, sumRe, sumIm);
            else if (bInterpolate)
                SumLanes<false, true>(S, base, delta, wRe, wIm, job.N, sumRe, sumIm);
            else
                SumLanes<false, false>(S, base, delta, wRe, wIm, job.N, sumRe, sumIm);
        } else {
            for (int L = 0; L < lanes; ++L)
                SumChecked(S, first, end, bInterpolate, base[L], delta, job.wRe.data(), wIm, job.N, sumRe[L], sumIm[L]);
        }
        for (int L = 0; L < lanes; ++L) {
            outRe[c0 + L] = g * sumRe[L];
            if (outIm)
                outIm[c0 + L] = g * sumIm[L];
        }
    }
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

    auto job = std::make_unique<Job>();
    job->N = N, job->F = F, job->T = T;
    job->l = wavelet.Left(), job->r = wavelet.Right(), job->rho = wavelet.Density(N), job->rate = rate;
    const bool bComplex = wavelet.IsComplex();
    try {
        if (static_cast<std::int64_t>(F) * T > kMaxCoefficients)
            throw std::bad_alloc();
        job->cRe.assign(static_cast<size_t>(F) * T, 0.0f);
        if (bComplex)
            job->cIm.assign(static_cast<size_t>(F) * T, 0.0f);

        wavelet.MakeTables(N, job->wRe, job->wIm);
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
    m_nMultiplyAdds = static_cast<std::int64_t>(F) * T * N * (bComplex ? 2 : 1);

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
