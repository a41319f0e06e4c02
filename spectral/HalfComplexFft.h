// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The fast path of RealFft for N >= 8: the N real samples are read as N/2 complex values
// (even samples real, odd samples imaginary), transformed by radix-4 Stockham passes over
// separate real and imaginary arrays, and split into the spectrum of the real signal by one
// post-pass.  The inverse runs the same steps backwards.  All twiddles are computed once, here,
// each directly from its angle; a transform allocates nothing.
//
// Two builds of the passes exist: one for every x86-64 processor and one using AVX2 and FMA,
// chosen once per process from what the processor offers.
#pragma once

#include <cstddef>
#include <vector>

class HalfComplexFft {
public:
    enum class Kernel { Baseline, Wide };

    // nLength: a power of two, at least 8.
    explicit HalfComplexFft(int nLength);

    // Same contracts as RealFft::forward and RealFft::inverse (packed layout, unscaled).
    void Forward(double* f, const double* x);
    void Inverse(const double* f, double* x);

    Kernel ActiveKernel() const { return m_kernel; }
    // Switches to the given build of the passes; Wide only where the processor has it.
    void UseKernel(Kernel kernel);
    static bool WideKernelAvailable();

    // a[i] *= dFactor for the n values of a.
    static void Scale(double* a, int n, double dFactor);

    // One radix-4 pass on sub-transforms of length nSpan at stride nStride (nSpan * nStride = N/2);
    // the twiddles w^p, w^2p, w^3p (w = e^(-2 pi i / nSpan)) for p < nSpan/4 start at
    // m_aTwiddles[nOffset] as six arrays: Re w^p, Im w^p, Re w^2p, Im w^2p, Re w^3p, Im w^3p.
    struct Pass {
        int nSpan;
        int nStride;
        size_t nOffset;
    };

private:
    int m_nLength = 0;                  // N
    int m_nHalf = 0;                    // N/2
    bool m_bRadix8Last = false;         // log2(N/2) odd and N/2 > 8: a last radix-8 pass
    Kernel m_kernel = Kernel::Baseline;
    std::vector<Pass> m_aPasses;
    std::vector<double> m_aTwiddles;
    std::vector<double> m_aSplitCos;    // cos(2 pi k / N), k = 0 .. N/4
    std::vector<double> m_aSplitSin;    // sin(2 pi k / N)
    std::vector<double> m_aWork;        // 4 arrays of N/2: two real/imaginary pairs
};
