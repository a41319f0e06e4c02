// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The maximal Lyapunov exponent: for every reference point the neighbours
// within a size e are followed forward; the mean logarithm of their distance
// after n steps gives the stretch factor S(n), whose slope is the exponent.
#include "MaxLyapunov.h"

#include "Canvas.h"
#include "EngineHelpers.h"
#include "NonlinearPlots.h"
#include "ProgramFlags.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>
#include <thread>

// Vectors are passed by value between the always-inlined helpers only; no vector ever crosses
// a real call, so the ABI note GCC gives for them does not apply.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace {

typedef double V4 __attribute__((vector_size(32)));
typedef long long M4 __attribute__((vector_size(32)));

#define STRETCH_INLINE inline __attribute__((always_inline))

STRETCH_INLINE V4 Load4(const double* p)
{
    V4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

STRETCH_INLINE void Store4(double* p, V4 v)
{
    std::memcpy(p, &v, sizeof v);
}

// Adds the distances of one neighbour b of reference a to the per-step sums of every dimension
// m1 .. depth: D(n) of dimension k is the sum of the squared differences of coordinates
// 0 .. k-1 at step n (coordinate c of step n is sample n + c d), added in that order; it
// counts where it is positive.  Four steps at a time: the comparison gives an all-ones or
// all-zeros mask and the masked-out steps get +0.0 added, which changes no sum of positive
// terms, so every sum is the one the plain loop makes.
STRETCH_INLINE void StretchBody(const double* pa, const double* pb, std::size_t nSteps, std::uint32_t m1,
                                std::uint32_t depth, std::uint32_t d, double* sum, double* count)
{
    std::size_t n = 0;
    const V4 one = {1.0, 1.0, 1.0, 1.0};
    const V4 zero = {0.0, 0.0, 0.0, 0.0};
    for (; n + 4 <= nSteps; n += 4) {
        V4 diff = Load4(pa + n) - Load4(pb + n);
        V4 dist = diff * diff;
        for (std::uint32_t c = 1; c < depth; ++c) {
            const std::size_t off = n + static_cast<std::size_t>(c) * d;
            diff = Load4(pa + off) - Load4(pb + off);
            dist += diff * diff;
            if (c + 1 < m1)
                continue;
            const std::size_t cell = (c - 1) * nSteps + n; // row of dimension c + 1
            const M4 mask = dist > zero;
            Store4(sum + cell, Load4(sum + cell) + reinterpret_cast<V4>(reinterpret_cast<M4>(dist) & mask));
            Store4(count + cell, Load4(count + cell) + reinterpret_cast<V4>(reinterpret_cast<M4>(one) & mask));
        }
    }
    for (; n < nSteps; ++n) {
        double dist = 0.0;
        for (std::uint32_t c = 0; c < depth; ++c) {
            const double diff = pa[n + static_cast<std::size_t>(c) * d] - pb[n + static_cast<std::size_t>(c) * d];
            dist += diff * diff;
            if (c + 1 >= m1 && dist > 0.0) {
                const std::size_t cell = (c - 1) * nSteps + n;
                sum[cell] += dist;
                count[cell] += 1.0;
            }
        }
    }
}

void StretchBaseline(const double* pa, const double* pb, std::size_t nSteps, std::uint32_t m1, std::uint32_t depth,
                     std::uint32_t d, double* sum, double* count)
{
    StretchBody(pa, pb, nSteps, m1, depth, d, sum, count);
}

__attribute__((target("avx2"))) void StretchWide(const double* pa, const double* pb, std::size_t nSteps,
                                                 std::uint32_t m1, std::uint32_t depth, std::uint32_t d, double* sum,
                                                 double* count)
{
    StretchBody(pa, pb, nSteps, m1, depth, d, sum, count);
}

} // namespace

MaxExponentResult MaxLyapunov::RunMaxExponent(Canvas* pCanvas, std::span<double> data)
{
    MaxExponentResult result;
    m_aSeries = data;
    const std::uint64_t nLength = data.size();

    double dMin = 0.0;
    double dRange = 0.0;
    if (!rescale_data(data, dMin, dRange))
        return result;

    double eMin = m_max.dMinSize;
    double eMax = m_max.dMaxSize;
    std::uint64_t nSizes = m_max.nSizes;
    if (!(eMin > 0.0) || !std::isfinite(eMin)) {
        Report("Der kleinste Radius muss größer als 0 sein.\n");
        return result;
    }
    if (!(eMin < eMax)) {
        eMax = eMin;
        nSizes = 1;
    }

    // The dimensions are corrected before the length checks, so that the checks
    // see the dimensions the run uses.
    std::uint32_t m2 = std::max<std::uint32_t>(m_max.nMaxDim, 2);
    const std::uint32_t m1 = std::max<std::uint32_t>(m_max.nMinDim, 2);
    if (m1 > m2)
        m2 = m1;
    const std::uint32_t nIter = m_max.nIterations;
    const std::uint32_t d = m_max.nDelay;
    const std::uint64_t nSpan = nIter + static_cast<std::uint64_t>(m2 - 1) * d;
    if (nSpan >= nLength || nLength > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
        Report("Too few points to handle these parameters!\n");
        return result;
    }
    const auto nPoints = static_cast<std::uint32_t>(nLength - nSpan); // points in the grid
    const std::uint32_t nRefs = std::min<std::uint32_t>(m_max.nReferences, nPoints);
    nSizes = std::min<std::uint64_t>(nSizes, nLength);
    m_max.nMaxDim = m2;
    m_max.nMinDim = m1;
    m_max.nSizes = static_cast<std::uint32_t>(nSizes);
    m_max.dMaxSize = eMax;

    const std::size_t nSteps = static_cast<std::size_t>(nIter) + 1;
    const std::size_t nRows = m2 - 1;
    const std::size_t nCells = engine_detail::CheckedMul(nRows, nSteps);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // References go in blocks; each thread takes one contiguous part of a block, the calling
    // thread the first, and the block's contributions are added in the order of the references.
    const unsigned nThreads = std::max(1u, std::min(m_nThreads, nRefs / 64 + 1));
    const std::size_t nBlock = std::clamp<std::size_t>((std::size_t{1} << 20) / nCells, 64, 2048);
    const std::size_t nBlockCells = engine_detail::CheckedMul(nBlock, nCells);
    std::vector<StretchScratch> aScratch(nThreads);
    std::vector<double> aValue;
    std::vector<std::uint8_t> aHas;
    bool ok = Allocate(m_aMaxSorted, nPoints, std::int32_t{-1}) && Allocate(m_aMaxSortedX, nPoints, 0.0)
              && Allocate(m_aMaxSortedY, nPoints, 0.0) && Allocate(m_aMaxCellOf, nPoints, std::int32_t{0})
              && Allocate(m_aStretch, nCells, 0.0) && Allocate(m_aCount, nCells, std::int32_t{0})
              && Allocate(aValue, nBlockCells, 0.0) && Allocate(aHas, nBlockCells, std::uint8_t{0});
    // Sized for the worst case here, so that the threads never allocate.
    for (StretchScratch& scratch : aScratch)
        ok = ok && Allocate(scratch.nbrs.m_aIndex, nPoints, std::int32_t{0})
             && Allocate(scratch.nbrs.m_aDepth, nPoints, std::uint32_t{0})
             && Allocate(scratch.nbrs.m_aScratch, nPoints, std::int32_t{0}) && Allocate(scratch.aSum, nCells, 0.0)
             && Allocate(scratch.aCount, nCells, 0.0);
    result.m_aRows.resize(nRows);
    const std::size_t nRowSize = engine_detail::CheckedMul(nSizes + 1, nSteps);
    for (std::size_t j = 0; j < nRows && ok; ++j)
        ok = Allocate(result.m_aRows[j], nRowSize, nan);
    if (!ok) {
        result = MaxExponentResult{};
        return result;
    }
    result.m_nSizes = static_cast<std::uint32_t>(nSizes);
    result.m_nIterations = nIter;
    result.m_nMinDim = m1;
    result.m_nMaxDim = m2;

    const double f = nSizes == 1 ? 1.0 : std::pow(eMax / eMin, 1.0 / static_cast<double>(nSizes - 1));
    const double dAllRefs = static_cast<double>(nSizes) * std::max<std::uint32_t>(nRefs, 1);
    m_dProgress = 0.0;
    m_dProgressPerRef = nThreads / dAllRefs;
    for (std::uint32_t l = 0; l < nSizes; ++l) {
        const double e = eMin * std::pow(f, static_cast<double>(l));
        std::fill(m_aStretch.begin(), m_aStretch.end(), 0.0);
        std::fill(m_aCount.begin(), m_aCount.end(), 0);
        BuildPairGrid(data, nPoints, d, e);

        std::atomic<bool> bStop{false};
        for (std::uint32_t nStart = 0; nStart < nRefs && !bStop; nStart += static_cast<std::uint32_t>(nBlock)) {
            const std::uint32_t nEnd = std::min<std::uint32_t>(nRefs, nStart + static_cast<std::uint32_t>(nBlock));
            const std::uint32_t nPart = (nEnd - nStart + nThreads - 1) / nThreads;
            m_dProgressBase = (static_cast<double>(l) * nRefs + nStart) / dAllRefs;
            std::vector<std::thread> helpers;
            for (unsigned t = 1; t < nThreads; ++t) {
                const std::uint32_t a0 = std::min(nEnd, nStart + t * nPart);
                const std::uint32_t a1 = std::min(nEnd, a0 + nPart);
                const std::size_t nAt = static_cast<std::size_t>(a0 - nStart) * nCells;
                auto part = [&, t, a0, a1, nAt] {
                    StretchRange(data, a0, a1, e, aScratch[t], aValue.data() + nAt, aHas.data() + nAt, 0, &bStop);
                };
                try {
                    helpers.emplace_back(part);
                } catch (const std::system_error&) {
                    part(); // no thread to be had: this part on the calling thread
                }
            }
            StretchRange(data, nStart, std::min(nEnd, nStart + nPart), e, aScratch[0], aValue.data(), aHas.data(), nEnd,
                         &bStop);
            for (std::thread& helper : helpers)
                helper.join();
            if (bStop)
                break;
            for (std::size_t i = 0; i < static_cast<std::size_t>(nEnd - nStart) * nCells; i += nCells) {
                for (std::size_t cell = 0; cell < nCells; ++cell) {
                    if (aHas[i + cell]) {
                        ++m_aCount[cell];
                        m_aStretch[cell] += aValue[i + cell];
                    }
                }
            }
        }
        if (bStop)
            break;

        for (std::uint32_t k = m1; k <= m2; ++k) {
            std::vector<double>& row = result.m_aRows[k - 2];
            for (std::size_t n = 0; n < nSteps; ++n) {
                const std::size_t cell = (k - 2) * nSteps + n;
                if (m_aCount[cell] > 0)
                    row[nSteps * l + n] = m_aStretch[cell] / m_aCount[cell];
            }
        }
        result.m_nSizesDone = l + 1;
        if (pCanvas) {
            DrawMaxExponentPlot(*pCanvas, result);
            NotifyPlot();
        }
    }
    return result;
}

void MaxLyapunov::StretchRange(std::span<const double> x, std::uint32_t a0, std::uint32_t a1, double e,
                               StretchScratch& scratch, double* pValue, std::uint8_t* pHas,
                               std::uint32_t nProgressEnd, std::atomic<bool>* pStop)
{
    const std::uint32_t m1 = m_max.nMinDim;
    const std::uint32_t m2 = m_max.nMaxDim;
    const std::uint32_t d = m_max.nDelay;
    const std::size_t nSteps = static_cast<std::size_t>(m_max.nIterations) + 1;
    const std::size_t nCells = static_cast<std::size_t>(m2 - 1) * nSteps;
    // The AVX2 build does the same operations four steps wide instead of two.
    static const bool bWide = __builtin_cpu_supports("avx2");
    // The progress steps of the whole block (one per reference a = 0, 50, 100, ...) are spread
    // over this part in proportion, so there are as many as the references of the block need,
    // each before the reference it falls on when this part is the whole block.
    const std::uint64_t nPart = a1 - a0;
    const std::uint64_t nBlock = nProgressEnd > a0 ? nProgressEnd - a0 : 0;
    std::uint64_t nTick = (static_cast<std::uint64_t>(a0) + 49) / 50 * 50;
    for (std::uint32_t a = a0; a < a1; ++a, pValue += nCells, pHas += nCells) {
        const std::uint64_t j = a - a0;
        for (; nTick < nProgressEnd && (nTick - a0) * nPart / nBlock <= j && !*pStop; nTick += 50) {
            m_dProgress = m_dProgressBase + static_cast<double>(j) * m_dProgressPerRef;
            if (ProgressStep())
                *pStop = true;
        }
        if (*pStop || g_bAbort) {
            *pStop = true;
            return;
        }
        FindPairNeighbours(x, a, m2, d, m_max.nWindow, e, scratch.nbrs);
        std::fill(scratch.aSum.begin(), scratch.aSum.end(), 0.0);
        std::fill(scratch.aCount.begin(), scratch.aCount.end(), 0.0);
        // The neighbours in the order of the list, as the sums must be added in that order.
        const PairNeighbourList& nbrs = scratch.nbrs;
        for (std::size_t idx = 0; idx < nbrs.m_nCount; ++idx) {
            const std::uint32_t depth = nbrs.m_aDepth[idx];
            if (depth < m1)
                continue;
            const double* pb = x.data() + nbrs.m_aIndex[idx];
            if (bWide)
                StretchWide(x.data() + a, pb, nSteps, m1, depth, d, scratch.aSum.data(), scratch.aCount.data());
            else
                StretchBaseline(x.data() + a, pb, nSteps, m1, depth, d, scratch.aSum.data(), scratch.aCount.data());
        }
        for (std::size_t cell = 0; cell < nCells; ++cell) {
            pHas[cell] = scratch.aCount[cell] > 0.0 ? 1 : 0;
            if (pHas[cell])
                pValue[cell] = std::log(scratch.aSum[cell] / scratch.aCount[cell]) / 2.0;
        }
    }
}
