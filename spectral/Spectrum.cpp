// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Magnitude spectra on top of the packed real FFT.
#include "Spectrum.h"

#include "RealFft.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace {

// The engine and scratch arrays of the last spectrum size this thread asked for, kept so
// that a stream of spectra of one size builds its tables once.  One per thread, so spectra
// may be computed on several threads at once.
struct SpectrumWorkspace {
    std::unique_ptr<RealFft> pFft;
    std::vector<double> aPadded;
    std::vector<double> aPacked;
    // Coefficients of the last window asked for, over the samples present and scaled so that
    // they sum to the FFT length; empty for the rectangle over a whole block.
    WindowFunction eWindow = WindowFunction::Rechteck;
    int nWindowLength = -1;
    int nWindowFft = -1;
    std::vector<double> aWindow;

    // The scaled coefficients of eNew over the first nPresent of n values (the rest are the
    // zeros that pad a short block): the window spans the samples, not the padding, and the
    // division by n after the transform then divides by the coefficients' own sum, so a sine
    // reads its level whatever the window and however few samples there are.
    const std::vector<double>& WindowFor(WindowFunction eNew, int nPresent, int n)
    {
        if (eNew == WindowFunction::Rechteck && nPresent == n)
            return aEmptyWindow;
        if (eNew != eWindow || nWindowLength != nPresent || nWindowFft != n) {
            // Coefficients with a mean of 1 sum to nPresent; n / nPresent makes them sum to n.
            // (The rectangle over a short block is ones over the samples present.)
            std::vector<double> aNew = eNew == WindowFunction::Rechteck
                                           ? std::vector<double>(static_cast<size_t>(nPresent), 1.0)
                                           : WindowFunctions::UnitGainCoefficients(eNew, nPresent);
            const double dScale = nPresent > 0 ? static_cast<double>(n) / nPresent : 1.0;
            for (double& w : aNew)
                w *= dScale;
            aWindow.swap(aNew);
            eWindow = eNew;
            nWindowLength = nPresent;
            nWindowFft = n;
        }
        return aWindow;
    }
    const std::vector<double> aEmptyWindow;

    // The engine for n with both arrays n long; throws std::bad_alloc like the allocations do.
    RealFft& For(int n)
    {
        if (!pFft || pFft->Length() != n) {
            // The old size goes first; the new one is complete before it is kept.
            pFft.reset();
            aPadded = {};
            aPacked = {};
            auto pNew = std::make_unique<RealFft>(n);
            std::vector<double> aNewPadded(static_cast<size_t>(n));
            std::vector<double> aNewPacked(static_cast<size_t>(n));
            aPadded.swap(aNewPadded);
            aPacked.swap(aNewPacked);
            pFft = std::move(pNew);
        }
        return *pFft;
    }
};

SpectrumWorkspace& ThreadWorkspace()
{
    thread_local SpectrumWorkspace workspace;
    return workspace;
}

// n/2+1 magnitudes of a packed transform: bins 0 and n/2 are real, bin k in between has its
// real part at k and its (negated) imaginary part at n/2 + k.  magnitudes must hold n/2+1 values.
void PackedMagnitudes(const double* pPacked, int n, std::vector<double>& magnitudes)
{
    const int nHalf = n / 2;
    magnitudes[0] = std::fabs(pPacked[0]);
    for (int k = 1; k < nHalf; ++k) {
        const double dRe = pPacked[k];
        const double dIm = pPacked[nHalf + k];
        magnitudes[static_cast<size_t>(k)] = std::sqrt(dRe * dRe + dIm * dIm);
    }
    if (nHalf > 0)
        magnitudes[static_cast<size_t>(nHalf)] = std::fabs(pPacked[nHalf]);
}

// Forward transform of x divided by n, the spectrum the magnitudes start from.
void ScaledTransform(RealFft& fft, const double* x, double* pPacked)
{
    fft.forward(pPacked, x);
    fft.rescale(pPacked);
}

// Magnitude spectrum of an n-point block into spectrum, with the thread's engine for n: the
// nAvailable values at pSignal, zero-padded to n, under the window.
bool MagnitudesOf(SpectrumWorkspace& workspace, const double* pSignal, size_t nAvailable, int n,
                  WindowFunction eWindow, std::vector<double>& spectrum)
{
    const double* pBlock = pSignal;
    try {
        RealFft& fft = workspace.For(n);
        const size_t nCopy = std::min(nAvailable, static_cast<size_t>(n));
        const std::vector<double>& aWindow = workspace.WindowFor(eWindow, static_cast<int>(nCopy), n);
        // Resized first: when that fails the caller's spectrum is as it was.
        spectrum.resize(static_cast<size_t>(n / 2) + 1);
        if (!aWindow.empty() || nCopy < static_cast<size_t>(n)) {
            // (An empty block has no coefficients: the transform of zeros.)
            double* pPadded = workspace.aPadded.data();
            for (size_t j = 0; j < nCopy; ++j)
                pPadded[j] = pSignal[j] * aWindow[j];
            std::fill(pPadded + nCopy, pPadded + n, 0.0);
            pBlock = pPadded;
        }
        ScaledTransform(fft, pBlock, workspace.aPacked.data());
    } catch (const std::bad_alloc&) {
        return false;
    }
    PackedMagnitudes(workspace.aPacked.data(), n, spectrum);
    return true;
}

} // namespace

int LargestPowerOfTwoAtMost(long long count)
{
    int nPower = 1;
    while (nPower < (1 << 30) && static_cast<long long>(nPower) * 2 <= count)
        nPower *= 2;
    return nPower;
}

bool ComputeMagnitudeSpectrum(const std::vector<double>& block, int n, std::vector<double>& spectrum,
                              WindowFunction eWindow)
{
    if (!RealFft::IsPowerOfTwo(n))
        return false;
    return MagnitudesOf(ThreadWorkspace(), block.data(), block.size(), n, eWindow, spectrum);
}

bool ComputeBlockSpectrum(const std::vector<double>& source, int start, int n, std::vector<double>& output,
                          WindowFunction eWindow)
{
    if (!RealFft::IsPowerOfTwo(n) || start < 0)
        return false;
    if (static_cast<long long>(start) + n > static_cast<long long>(source.size()))
        return false;
    return MagnitudesOf(ThreadWorkspace(), source.data() + start, static_cast<size_t>(n), n, eWindow, output);
}
