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

// Forward transform of x divided by n, the spectrum the magnitudes and autocorrelations start from.
void ScaledTransform(RealFft& fft, const double* x, double* pPacked)
{
    fft.forward(pPacked, x);
    fft.rescale(pPacked);
}

// Magnitude spectrum of the n values at pSignal into spectrum, with the thread's engine for n.
bool MagnitudesOf(SpectrumWorkspace& workspace, const double* pSignal, int n, std::vector<double>& spectrum)
{
    try {
        RealFft& fft = workspace.For(n);
        // Resized first: when that fails the caller's spectrum is as it was.
        spectrum.resize(static_cast<size_t>(n / 2) + 1);
        ScaledTransform(fft, pSignal, workspace.aPacked.data());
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

bool ComputeMagnitudeSpectrum(const std::vector<double>& block, int n, std::vector<double>& spectrum)
{
    if (!RealFft::IsPowerOfTwo(n))
        return false;
    SpectrumWorkspace& workspace = ThreadWorkspace();
    if (block.size() >= static_cast<size_t>(n))
        return MagnitudesOf(workspace, block.data(), n, spectrum);
    try {
        workspace.For(n);
    } catch (const std::bad_alloc&) {
        return false;
    }
    std::copy(block.begin(), block.end(), workspace.aPadded.begin());
    std::fill(workspace.aPadded.begin() + static_cast<std::ptrdiff_t>(block.size()), workspace.aPadded.end(), 0.0);
    return MagnitudesOf(workspace, workspace.aPadded.data(), n, spectrum);
}

bool ComputeBlockSpectrum(const std::vector<double>& source, int start, int n, std::vector<double>& output)
{
    if (!RealFft::IsPowerOfTwo(n) || start < 0)
        return false;
    if (static_cast<long long>(start) + n > static_cast<long long>(source.size()))
        return false;
    return MagnitudesOf(ThreadWorkspace(), source.data() + start, n, output);
}
