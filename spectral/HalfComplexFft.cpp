// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Radix-4 Stockham passes over split real/imaginary arrays, written once on vectors of four
// doubles (GCC vector extensions) and built twice: for plain x86-64, where each vector becomes
// two SSE2 registers, and for AVX2 with FMA.  Stockham passes need no bit reversal: each reads
// one buffer and writes the other in an order that leaves the result in natural order.
#include "HalfComplexFft.h"

#include <cmath>
#include <cstring>
#include <numbers>

// Vectors are passed by value between the always-inlined helpers only; no vector ever crosses
// a real call, so the ABI note GCC gives for them does not apply.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace {

#define FFT_INLINE inline __attribute__((always_inline))

typedef double V4 __attribute__((vector_size(32)));
typedef long long M4 __attribute__((vector_size(32)));

FFT_INLINE V4 Load(const double* p)
{
    V4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

FFT_INLINE void Store(double* p, V4 v)
{
    std::memcpy(p, &v, sizeof v);
}

FFT_INLINE V4 Splat(double d)
{
    return V4{d, d, d, d};
}

FFT_INLINE V4 Reverse(V4 v)
{
    return __builtin_shuffle(v, M4{3, 2, 1, 0});
}

// Everything one transform needs, gathered from the engine.
struct Plan {
    int nHalf;
    bool bRadix8Last;
    const HalfComplexFft::Pass* pPasses;
    int nPasses;
    const double* pTwiddles;
    const double* pCos;
    const double* pSin;
    double* pWork;
};

// The radix-4 butterfly on a, b, c, d with the twiddles of the outputs 1 .. 3 (output 0 has
// none); T is double or V4.  o receives Re, Im of the four outputs.
template <class T>
FFT_INLINE void Butterfly(const T* in, const T* w, T* o)
{
    const T apcR = in[0] + in[4];
    const T apcI = in[1] + in[5];
    const T amcR = in[0] - in[4];
    const T amcI = in[1] - in[5];
    const T bpdR = in[2] + in[6];
    const T bpdI = in[3] + in[7];
    const T bmdR = in[2] - in[6];
    const T bmdI = in[3] - in[7];
    // Output 1 is (a - c) - i (b - d), output 3 is (a - c) + i (b - d).
    const T t1R = amcR + bmdI;
    const T t1I = amcI - bmdR;
    const T t2R = apcR - bpdR;
    const T t2I = apcI - bpdI;
    const T t3R = amcR - bmdI;
    const T t3I = amcI + bmdR;
    o[0] = apcR + bpdR;
    o[1] = apcI + bpdI;
    o[2] = w[0] * t1R - w[1] * t1I;
    o[3] = w[0] * t1I + w[1] * t1R;
    o[4] = w[2] * t2R - w[3] * t2I;
    o[5] = w[2] * t2I + w[3] * t2R;
    o[6] = w[4] * t3R - w[5] * t3I;
    o[7] = w[4] * t3I + w[5] * t3R;
}

// The same without twiddles (position p = 0 of every pass).
template <class T>
FFT_INLINE void PlainButterfly(const T* in, T* o)
{
    const T apcR = in[0] + in[4];
    const T apcI = in[1] + in[5];
    const T amcR = in[0] - in[4];
    const T amcI = in[1] - in[5];
    const T bpdR = in[2] + in[6];
    const T bpdI = in[3] + in[7];
    const T bmdR = in[2] - in[6];
    const T bmdI = in[3] - in[7];
    o[0] = apcR + bpdR;
    o[1] = apcI + bpdI;
    o[2] = amcR + bmdI;
    o[3] = amcI - bmdR;
    o[4] = apcR - bpdR;
    o[5] = apcI - bpdI;
    o[6] = amcR - bmdI;
    o[7] = amcI + bmdR;
}

// Writes the four vectors r0 .. r3 (one value per p) as four rows of four (one row per p).
FFT_INLINE void StoreTransposed(double* p, V4 r0, V4 r1, V4 r2, V4 r3)
{
    const V4 t0 = __builtin_shuffle(r0, r1, M4{0, 4, 1, 5});
    const V4 t1 = __builtin_shuffle(r0, r1, M4{2, 6, 3, 7});
    const V4 t2 = __builtin_shuffle(r2, r3, M4{0, 4, 1, 5});
    const V4 t3 = __builtin_shuffle(r2, r3, M4{2, 6, 3, 7});
    Store(p, __builtin_shuffle(t0, t2, M4{0, 1, 4, 5}));
    Store(p + 4, __builtin_shuffle(t0, t2, M4{2, 3, 6, 7}));
    Store(p + 8, __builtin_shuffle(t1, t3, M4{0, 1, 4, 5}));
    Store(p + 12, __builtin_shuffle(t1, t3, M4{2, 3, 6, 7}));
}

// First pass (stride 1) over all N/2 values.  With kInterleaved the input is the real signal
// read as complex values (re = x[2j], im = x[2j+1]); otherwise split arrays inRe, inIm.
template <bool kInterleaved>
FFT_INLINE void FirstPass(const Plan& plan, const double* inRe, const double* inIm, double* yr, double* yi)
{
    const int m = plan.nHalf / 4;
    const double* tw = plan.pTwiddles + plan.pPasses[0].nOffset;
    int p = 0;
    if (m >= 4) {
        for (; p < m; p += 4) {
            V4 in[8];
            for (int k = 0; k < 4; ++k) {
                const int i = p + k * m;
                if constexpr (kInterleaved) {
                    const V4 l0 = Load(inRe + 2 * i);
                    const V4 l1 = Load(inRe + 2 * i + 4);
                    in[2 * k] = __builtin_shuffle(l0, l1, M4{0, 2, 4, 6});
                    in[2 * k + 1] = __builtin_shuffle(l0, l1, M4{1, 3, 5, 7});
                } else {
                    in[2 * k] = Load(inRe + i);
                    in[2 * k + 1] = Load(inIm + i);
                }
            }
            V4 w[6];
            for (int k = 0; k < 6; ++k)
                w[k] = Load(tw + k * m + p);
            V4 o[8];
            Butterfly(in, w, o);
            StoreTransposed(yr + 4 * p, o[0], o[2], o[4], o[6]);
            StoreTransposed(yi + 4 * p, o[1], o[3], o[5], o[7]);
        }
        return;
    }
    for (; p < m; ++p) {
        double in[8];
        for (int k = 0; k < 4; ++k) {
            const int i = p + k * m;
            if constexpr (kInterleaved) {
                in[2 * k] = inRe[2 * i];
                in[2 * k + 1] = inRe[2 * i + 1];
            } else {
                in[2 * k] = inRe[i];
                in[2 * k + 1] = inIm[i];
            }
        }
        double w[6];
        for (int k = 0; k < 6; ++k)
            w[k] = tw[k * m + p];
        double o[8];
        Butterfly(in, w, o);
        for (int k = 0; k < 4; ++k) {
            yr[4 * p + k] = o[2 * k];
            yi[4 * p + k] = o[2 * k + 1];
        }
    }
}

// Butterflies of one position p of a pass at stride s >= 4: its s values are contiguous and
// share their twiddles; w is null at p = 0, where all twiddles are 1.
FFT_INLINE void WidePosition(int s, size_t nQuarter, size_t nIn, const V4* w, const double* xr, const double* xi,
                             double* yr, double* yi)
{
    const size_t nOut = 4 * nIn;
    for (int q = 0; q < s; q += 4) {
        V4 in[8];
        for (int k = 0; k < 4; ++k) {
            const size_t i = nIn + static_cast<size_t>(q) + k * nQuarter;
            in[2 * k] = Load(xr + i);
            in[2 * k + 1] = Load(xi + i);
        }
        V4 o[8];
        if (w)
            Butterfly(in, w, o);
        else
            PlainButterfly(in, o);
        for (int k = 0; k < 4; ++k) {
            const size_t j = nOut + static_cast<size_t>(q) + static_cast<size_t>(k) * static_cast<size_t>(s);
            Store(yr + j, o[2 * k]);
            Store(yi + j, o[2 * k + 1]);
        }
    }
}

// A radix-4 pass at stride s >= 4.
FFT_INLINE void WidePass(const Plan& plan, const HalfComplexFft::Pass& pass, const double* xr, const double* xi,
                         double* yr, double* yi)
{
    const int s = pass.nStride;
    const int m = pass.nSpan / 4;
    const size_t nQuarter = static_cast<size_t>(s) * static_cast<size_t>(m);
    const double* tw = plan.pTwiddles + pass.nOffset;
    WidePosition(s, nQuarter, 0, nullptr, xr, xi, yr, yi);
    for (int p = 1; p < m; ++p) {
        V4 w[6];
        for (int k = 0; k < 6; ++k)
            w[k] = Splat(tw[k * m + p]);
        WidePosition(s, nQuarter, static_cast<size_t>(s) * static_cast<size_t>(p), w, xr, xi, yr, yi);
    }
}

// Last pass when log2(N/2) is odd: eight-point transforms at stride N/16, without twiddles
// between passes.  Split into the sums and the differences of x_k and x_(k+4); the differences
// take the eighth roots of unity and both halves go through a four-point transform, the sums
// giving the even outputs and the differences the odd ones.
FFT_INLINE void Radix8Pass(int nHalf, const double* xr, const double* xi, double* yr, double* yi)
{
    const int s = nHalf / 8;
    const double h = std::numbers::sqrt2 / 2.0;
    for (int q = 0; q < s; q += 4) {
        V4 a[8];
        V4 b[8];
        for (int k = 0; k < 4; ++k) {
            const V4 ur = Load(xr + q + k * s);
            const V4 ui = Load(xi + q + k * s);
            const V4 vr = Load(xr + q + (k + 4) * s);
            const V4 vi = Load(xi + q + (k + 4) * s);
            a[2 * k] = ur + vr;
            a[2 * k + 1] = ui + vi;
            b[2 * k] = ur - vr;
            b[2 * k + 1] = ui - vi;
        }
        // b_1 (1 - i) h, b_2 (-i), b_3 (-1 - i) h.
        const V4 b1r = (b[2] + b[3]) * h;
        const V4 b1i = (b[3] - b[2]) * h;
        const V4 b2r = b[5];
        const V4 b2i = -b[4];
        const V4 b3r = (b[7] - b[6]) * h;
        const V4 b3i = -(b[6] + b[7]) * h;
        b[2] = b1r;
        b[3] = b1i;
        b[4] = b2r;
        b[5] = b2i;
        b[6] = b3r;
        b[7] = b3i;
        V4 oa[8];
        V4 ob[8];
        PlainButterfly(a, oa);
        PlainButterfly(b, ob);
        for (int k = 0; k < 4; ++k) {
            Store(yr + q + (2 * k) * s, oa[2 * k]);
            Store(yi + q + (2 * k) * s, oa[2 * k + 1]);
            Store(yr + q + (2 * k + 1) * s, ob[2 * k]);
            Store(yi + q + (2 * k + 1) * s, ob[2 * k + 1]);
        }
    }
}

// Last pass for N/2 = 8 (the first pass took four of the eight values): radix 2 at stride 4.
FFT_INLINE void Radix2Pass(int nHalf, const double* xr, const double* xi, double* yr, double* yi)
{
    const int s = nHalf / 2;
    for (int q = 0; q < s; q += 4) {
        const V4 ar = Load(xr + q);
        const V4 ai = Load(xi + q);
        const V4 br = Load(xr + q + s);
        const V4 bi = Load(xi + q + s);
        Store(yr + q, ar + br);
        Store(yi + q, ai + bi);
        Store(yr + q + s, ar - br);
        Store(yi + q + s, ai - bi);
    }
}

// Complex transform of N/2 values: the first pass reads the input, the others alternate between
// the two buffer pairs of the work area; rr, ri point at the result afterwards.
template <bool kInterleaved>
FFT_INLINE void ComplexTransform(const Plan& plan, const double* inRe, const double* inIm, const double*& rr,
                                 const double*& ri)
{
    const size_t nHalf = static_cast<size_t>(plan.nHalf);
    double* aRe[2] = {plan.pWork, plan.pWork + 2 * nHalf};
    double* aIm[2] = {plan.pWork + nHalf, plan.pWork + 3 * nHalf};
    FirstPass<kInterleaved>(plan, inRe, inIm, aRe[0], aIm[0]);
    int nCur = 0;
    for (int i = 1; i < plan.nPasses; ++i) {
        WidePass(plan, plan.pPasses[i], aRe[nCur], aIm[nCur], aRe[1 - nCur], aIm[1 - nCur]);
        nCur = 1 - nCur;
    }
    if (plan.nHalf == 8) {
        Radix2Pass(plan.nHalf, aRe[nCur], aIm[nCur], aRe[1 - nCur], aIm[1 - nCur]);
        nCur = 1 - nCur;
    } else if (plan.bRadix8Last) {
        Radix8Pass(plan.nHalf, aRe[nCur], aIm[nCur], aRe[1 - nCur], aIm[1 - nCur]);
        nCur = 1 - nCur;
    }
    rr = aRe[nCur];
    ri = aIm[nCur];
}

// Spectrum of the real signal from Z, the transform of its samples taken as complex pairs:
// with E = (Z_k + conj Z_(M-k)) / 2 and O = (Z_k - conj Z_(M-k)) / 2i (M = N/2),
// X_k = E + e^(-2 pi i k / N) O and X_(M-k) = conj(E - e^(-2 pi i k / N) O).
template <class T>
FFT_INLINE void SplitPair(T ar, T ai, T br, T bi, T c, T s, T& fk, T& fkIm, T& fmk, T& fmkIm)
{
    const T er = (ar + br) * 0.5;
    const T ei = (ai - bi) * 0.5;
    const T orr = (ai + bi) * 0.5;
    const T oi = (br - ar) * 0.5;
    const T tr = c * orr + s * oi;
    const T ti = c * oi - s * orr;
    fk = er + tr;
    fkIm = -(ei + ti);
    fmk = er - tr;
    fmkIm = ei - ti;
}

FFT_INLINE void ForwardBody(const Plan& plan, double* f, const double* x)
{
    const double* zr = nullptr;
    const double* zi = nullptr;
    ComplexTransform<true>(plan, x, nullptr, zr, zi);

    const int nM = plan.nHalf;
    const int h = nM / 2;
    f[0] = zr[0] + zi[0];
    f[nM] = zr[0] - zi[0];
    f[h] = zr[h];
    f[nM + h] = zi[h];
    int k = 1;
    for (; k + 3 < h; k += 4) {
        const int j = nM - k - 3;
        V4 fk;
        V4 fkIm;
        V4 fmk;
        V4 fmkIm;
        SplitPair(Load(zr + k), Load(zi + k), Reverse(Load(zr + j)), Reverse(Load(zi + j)), Load(plan.pCos + k),
                  Load(plan.pSin + k), fk, fkIm, fmk, fmkIm);
        Store(f + k, fk);
        Store(f + nM + k, fkIm);
        Store(f + j, Reverse(fmk));
        Store(f + nM + j, Reverse(fmkIm));
    }
    for (; k < h; ++k) {
        const int j = nM - k;
        SplitPair(zr[k], zi[k], zr[j], zi[j], plan.pCos[k], plan.pSin[k], f[k], f[nM + k], f[j], f[nM + j]);
    }
}

// Inverse of SplitPair, times 2: from X_k and X_(M-k) the values 2 Z_k and 2 Z_(M-k), with
// A = X_k + conj X_(M-k), B = X_k - conj X_(M-k) and 2 Z_k = A + i e^(2 pi i k / N) B.
// Real and imaginary parts come out exchanged, ready for the forward passes (see InverseBody).
template <class T>
FFT_INLINE void MergePair(T fk, T fkIm, T fmk, T fmkIm, T c, T s, T& zkIm, T& zkRe, T& zmkIm, T& zmkRe)
{
    const T ar = fk + fmk;
    const T ai = fmkIm - fkIm;
    const T br = fk - fmk;
    const T bi = -(fkIm + fmkIm);
    const T u = c * bi + s * br;
    const T v = c * br - s * bi;
    zkRe = ar - u;
    zkIm = ai + v;
    zmkRe = ar + u;
    zmkIm = v - ai;
}

// The inverse transform of Z is the forward one of Z with real and imaginary parts exchanged,
// exchanged back; so the merge writes them exchanged and the samples are read back exchanged.
FFT_INLINE void InverseBody(const Plan& plan, const double* f, double* x)
{
    const int nM = plan.nHalf;
    const int h = nM / 2;
    double* pr = plan.pWork + 2 * static_cast<size_t>(nM);
    double* pi = plan.pWork + 3 * static_cast<size_t>(nM);
    pr[0] = f[0] - f[nM];
    pi[0] = f[0] + f[nM];
    pr[h] = 2.0 * f[nM + h];
    pi[h] = 2.0 * f[h];
    int k = 1;
    for (; k + 3 < h; k += 4) {
        const int j = nM - k - 3;
        V4 zkIm;
        V4 zkRe;
        V4 zmkIm;
        V4 zmkRe;
        MergePair(Load(f + k), Load(f + nM + k), Reverse(Load(f + j)), Reverse(Load(f + nM + j)), Load(plan.pCos + k),
                  Load(plan.pSin + k), zkIm, zkRe, zmkIm, zmkRe);
        Store(pr + k, zkIm);
        Store(pi + k, zkRe);
        Store(pr + j, Reverse(zmkIm));
        Store(pi + j, Reverse(zmkRe));
    }
    for (; k < h; ++k) {
        const int j = nM - k;
        MergePair(f[k], f[nM + k], f[j], f[nM + j], plan.pCos[k], plan.pSin[k], pr[k], pi[k], pr[j], pi[j]);
    }

    const double* rr = nullptr;
    const double* ri = nullptr;
    ComplexTransform<false>(plan, pr, pi, rr, ri);
    int i = 0;
    for (; i + 4 <= nM; i += 4) {
        const V4 re = Load(ri + i);
        const V4 im = Load(rr + i);
        Store(x + 2 * i, __builtin_shuffle(re, im, M4{0, 4, 1, 5}));
        Store(x + 2 * i + 4, __builtin_shuffle(re, im, M4{2, 6, 3, 7}));
    }
    for (; i < nM; ++i) {
        x[2 * i] = ri[i];
        x[2 * i + 1] = rr[i];
    }
}

FFT_INLINE void ScaleBody(double* a, int n, double dFactor)
{
    int i = 0;
    for (; i + 4 <= n; i += 4)
        Store(a + i, Load(a + i) * dFactor);
    for (; i < n; ++i)
        a[i] *= dFactor;
}

void ScaleBaseline(double* a, int n, double dFactor)
{
    ScaleBody(a, n, dFactor);
}

__attribute__((target("avx2,fma"))) void ScaleWide(double* a, int n, double dFactor)
{
    ScaleBody(a, n, dFactor);
}

void ForwardBaseline(const Plan& plan, double* f, const double* x)
{
    ForwardBody(plan, f, x);
}

void InverseBaseline(const Plan& plan, const double* f, double* x)
{
    InverseBody(plan, f, x);
}

__attribute__((target("avx2,fma"))) void ForwardWide(const Plan& plan, double* f, const double* x)
{
    ForwardBody(plan, f, x);
}

__attribute__((target("avx2,fma"))) void InverseWide(const Plan& plan, const double* f, double* x)
{
    InverseBody(plan, f, x);
}

} // namespace

bool HalfComplexFft::WideKernelAvailable()
{
    static const bool bAvailable = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    return bAvailable;
}

HalfComplexFft::HalfComplexFft(int nLength)
    : m_nLength(nLength)
    , m_nHalf(nLength / 2)
{
    const double dTwoPi = 2.0 * std::numbers::pi;
    size_t nOffset = 0;
    int nSpan = m_nHalf;
    int nStride = 1;
    // For odd log2(N/2) the last two levels (8 values) form one radix-8 pass.  The first pass
    // is always radix 4, so N/2 = 8 is one radix-4 pass and a radix-2 pass.
    for (; nSpan >= 4 && (nSpan != 8 || m_aPasses.empty()); nSpan /= 4, nStride *= 4) {
        m_aPasses.push_back(Pass{nSpan, nStride, nOffset});
        nOffset += 6 * static_cast<size_t>(nSpan / 4);
    }
    m_bRadix8Last = nSpan == 8;

    m_aTwiddles.resize(nOffset);
    for (const Pass& pass : m_aPasses) {
        const int m = pass.nSpan / 4;
        double* tw = m_aTwiddles.data() + pass.nOffset;
        for (int p = 0; p < m; ++p) {
            for (int k = 1; k <= 3; ++k) {
                const double dAngle = dTwoPi * static_cast<double>(k * p) / static_cast<double>(pass.nSpan);
                tw[(2 * k - 2) * m + p] = std::cos(dAngle);
                tw[(2 * k - 1) * m + p] = -std::sin(dAngle);
            }
        }
    }

    const int nQuarter = m_nLength / 4;
    m_aSplitCos.resize(static_cast<size_t>(nQuarter) + 1);
    m_aSplitSin.resize(static_cast<size_t>(nQuarter) + 1);
    for (int k = 0; k <= nQuarter; ++k) {
        const double dAngle = dTwoPi * static_cast<double>(k) / static_cast<double>(m_nLength);
        m_aSplitCos[static_cast<size_t>(k)] = std::cos(dAngle);
        m_aSplitSin[static_cast<size_t>(k)] = std::sin(dAngle);
    }
    m_aWork.resize(2 * static_cast<size_t>(m_nLength));
    m_kernel = WideKernelAvailable() ? Kernel::Wide : Kernel::Baseline;
}

void HalfComplexFft::Scale(double* a, int n, double dFactor)
{
    if (WideKernelAvailable())
        ScaleWide(a, n, dFactor);
    else
        ScaleBaseline(a, n, dFactor);
}

void HalfComplexFft::UseKernel(Kernel kernel)
{
    m_kernel = (kernel == Kernel::Wide && !WideKernelAvailable()) ? Kernel::Baseline : kernel;
}

void HalfComplexFft::Forward(double* f, const double* x)
{
    const Plan plan{m_nHalf,           m_bRadix8Last,     m_aPasses.data(), static_cast<int>(m_aPasses.size()),
                    m_aTwiddles.data(), m_aSplitCos.data(), m_aSplitSin.data(), m_aWork.data()};
    if (m_kernel == Kernel::Wide)
        ForwardWide(plan, f, x);
    else
        ForwardBaseline(plan, f, x);
}

void HalfComplexFft::Inverse(const double* f, double* x)
{
    const Plan plan{m_nHalf,           m_bRadix8Last,     m_aPasses.data(), static_cast<int>(m_aPasses.size()),
                    m_aTwiddles.data(), m_aSplitCos.data(), m_aSplitSin.data(), m_aWork.data()};
    if (m_kernel == Kernel::Wide)
        InverseWide(plan, f, x);
    else
        InverseBaseline(plan, f, x);
}
