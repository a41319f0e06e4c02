// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The box-assisted neighbour searches of the maximal exponent (pair grid) and
// of the spectrum (vector grid), and the nearest-neighbour radius.  Cell
// coordinates wrap around the grid; the distance tests keep the results exact.
#include "MaxLyapunov.h"

#include "EngineHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

using engine_detail::Cell;

// Vectors are passed by value between the always-inlined helpers only; no vector ever crosses
// a real call, so the ABI note GCC gives for them does not apply.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace {

typedef double V4 __attribute__((vector_size(32)));
typedef long long M4 __attribute__((vector_size(32)));

// Positions nBegin .. nEnd-1 of the sorted pair grid whose two coordinates (sx, sy) lie within
// e of (xa, ya), in their order, into pOut; returns how many.  The squared distance is the one
// the full test computes first, with the same rounding, so the test gives the same answer.
inline __attribute__((always_inline)) std::size_t NearBody(const double* sx, const double* sy, std::int32_t nBegin,
                                                           std::int32_t nEnd, double xa, double ya, double e2,
                                                           std::int32_t* pOut)
{
    std::size_t nFound = 0;
    std::int32_t pos = nBegin;
    const V4 vxa = {xa, xa, xa, xa};
    const V4 vya = {ya, ya, ya, ya};
    const V4 ve2 = {e2, e2, e2, e2};
    for (; pos + 4 <= nEnd; pos += 4) {
        V4 vx;
        V4 vy;
        std::memcpy(&vx, sx + pos, sizeof vx);
        std::memcpy(&vy, sy + pos, sizeof vy);
        const V4 dx = vxa - vx;
        const V4 dy = vya - vy;
        const M4 near = (dx * dx + dy * dy) <= ve2;
        for (int j = 0; j < 4; ++j)
            if (near[j])
                pOut[nFound++] = pos + j;
    }
    for (; pos < nEnd; ++pos) {
        const double dx = xa - sx[pos];
        const double dy = ya - sy[pos];
        if (dx * dx + dy * dy <= e2)
            pOut[nFound++] = pos;
    }
    return nFound;
}

std::size_t NearBaseline(const double* sx, const double* sy, std::int32_t nBegin, std::int32_t nEnd, double xa,
                         double ya, double e2, std::int32_t* pOut)
{
    return NearBody(sx, sy, nBegin, nEnd, xa, ya, e2, pOut);
}

__attribute__((target("avx2"))) std::size_t NearWide(const double* sx, const double* sy, std::int32_t nBegin,
                                                     std::int32_t nEnd, double xa, double ya, double e2,
                                                     std::int32_t* pOut)
{
    return NearBody(sx, sy, nBegin, nEnd, xa, ya, e2, pOut);
}

} // namespace

void MaxLyapunov::BuildPairGrid(std::span<const double> x, std::uint32_t nPoints, std::uint32_t nDelay, double e)
{
    constexpr std::uint32_t side = kMaxGridMask + 1;
    constexpr std::size_t nCells = static_cast<std::size_t>(side) * side;
    if (m_aMaxSorted.size() < nPoints) {
        m_aMaxSorted.resize(nPoints);
        m_aMaxSortedX.resize(nPoints);
        m_aMaxSortedY.resize(nPoints);
        m_aMaxCellOf.resize(nPoints);
    }
    m_nMaxGridPoints = nPoints;
    // Counting sort by cell: count, turn the counts into cell ends, then fill each cell from its
    // end with the points in rising order, so that each cell lists its points by falling index
    // and its start is left in m_aMaxGrid.
    m_aMaxGrid.fill(0);
    for (std::uint32_t i = 0; i < nPoints; ++i) {
        const std::int32_t cell = Cell(x[i] / e, kMaxGridMask) * static_cast<std::int32_t>(side)
                                  + Cell(x[i + nDelay] / e, kMaxGridMask);
        m_aMaxCellOf[i] = cell;
        ++m_aMaxGrid[static_cast<std::size_t>(cell)];
    }
    std::int32_t nEnd = 0;
    for (std::size_t c = 0; c < nCells; ++c) {
        nEnd += m_aMaxGrid[c];
        m_aMaxGrid[c] = nEnd;
    }
    for (std::uint32_t i = 0; i < nPoints; ++i) {
        const std::size_t pos = static_cast<std::size_t>(--m_aMaxGrid[static_cast<std::size_t>(m_aMaxCellOf[i])]);
        m_aMaxSorted[pos] = static_cast<std::int32_t>(i);
        m_aMaxSortedX[pos] = x[i];
        m_aMaxSortedY[pos] = x[i + nDelay];
    }
}

void MaxLyapunov::FindPairNeighbours(std::span<const double> x, std::uint32_t a, std::uint32_t nMaxDim,
                                     std::uint32_t nDelay, std::uint32_t nWindow, double e,
                                     PairNeighbourList& out) const
{
    constexpr std::int32_t side = kMaxGridMask + 1;
    constexpr std::int32_t nCells = side * side;
    const double e2 = e * e;
    const double xa = x[a];
    const double ya = x[a + nDelay];
    const std::int32_t ci = Cell(xa / e, kMaxGridMask);
    const std::int32_t cj = Cell(ya / e, kMaxGridMask);
    const double* sx = m_aMaxSortedX.data();
    const double* sy = m_aMaxSortedY.data();
    static const bool bWide = __builtin_cpu_supports("avx2");
    out.m_nCount = 0;
    if (nMaxDim < 2)
        return; // every neighbour needs two coordinates
    const std::int64_t lo = static_cast<std::int64_t>(a) - nWindow;
    const std::int64_t hi = static_cast<std::int64_t>(a) + nWindow;
    for (std::int32_t di = -1; di <= 1; ++di) {
        for (std::int32_t dj = -1; dj <= 1; ++dj) {
            const std::int32_t cell = ((ci + di) & static_cast<std::int32_t>(kMaxGridMask)) * side
                                      + ((cj + dj) & static_cast<std::int32_t>(kMaxGridMask));
            const std::int32_t nBegin = m_aMaxGrid[static_cast<std::size_t>(cell)];
            const std::int32_t nEnd = cell + 1 < nCells ? m_aMaxGrid[static_cast<std::size_t>(cell) + 1]
                                                        : static_cast<std::int32_t>(m_nMaxGridPoints);
            if (out.m_aScratch.size() < static_cast<std::size_t>(nEnd - nBegin))
                out.m_aScratch.resize(static_cast<std::size_t>(nEnd - nBegin));
            std::int32_t* pNear = out.m_aScratch.data();
            const std::size_t nNear = bWide ? NearWide(sx, sy, nBegin, nEnd, xa, ya, e2, pNear)
                                            : NearBaseline(sx, sy, nBegin, nEnd, xa, ya, e2, pNear);
            for (std::size_t iNear = 0; iNear < nNear; ++iNear) {
                const std::int32_t b = m_aMaxSorted[static_cast<std::size_t>(pNear[iNear])];
                if (b >= lo && b <= hi)
                    continue;
                // The first two coordinates are within e (two distances of 0 .. e2 summed the
                // same way), so the depth is at least 2.
                const double first = xa - x[static_cast<std::size_t>(b)];
                const double second = ya - x[static_cast<std::size_t>(b) + nDelay];
                double dist = first * first + second * second;
                std::uint32_t depth = 2;
                for (std::uint32_t k = 2; k < nMaxDim; ++k) {
                    const double diff = x[a + k * nDelay] - x[static_cast<std::size_t>(b) + k * nDelay];
                    dist += diff * diff;
                    if (dist > e2)
                        break;
                    depth = k + 1;
                }
                if (out.m_nCount == out.m_aIndex.size()) {
                    out.m_aIndex.push_back(b);
                    out.m_aDepth.push_back(depth);
                } else {
                    out.m_aIndex[out.m_nCount] = b;
                    out.m_aDepth[out.m_nCount] = depth;
                }
                ++out.m_nCount;
            }
        }
    }
}

void MaxLyapunov::BuildVectorGrid(std::span<const double> x, std::uint32_t nFirst, std::uint32_t nEnd, double e)
{
    constexpr std::int32_t side = kSpecGridMask + 1;
    for (std::int32_t cell : m_aSpecUsedCells)
        m_aSpecGrid[static_cast<std::size_t>(cell)] = -1;
    m_aSpecUsedCells.clear();
    if (m_aSpecChain.size() < nEnd)
        m_aSpecChain.resize(nEnd);
    // One series: the first and the last series are the same, so only diagonal cells are used.
    for (std::uint32_t i = nFirst; i < nEnd; ++i) {
        const std::int32_t c = Cell(x[i] / e, kSpecGridMask);
        const std::int32_t cell = c * side + c;
        std::int32_t& head = m_aSpecGrid[static_cast<std::size_t>(cell)];
        if (head == -1)
            m_aSpecUsedCells.push_back(cell);
        m_aSpecChain[i] = head;
        head = static_cast<std::int32_t>(i);
    }
}

void MaxLyapunov::FindVectorNeighbours(std::span<const double> x, std::uint32_t a, std::uint32_t nEmbedDim,
                                       std::uint32_t nDelay, double e, std::vector<std::int32_t>& found) const
{
    constexpr std::int32_t side = kSpecGridMask + 1;
    constexpr auto mask = static_cast<std::int32_t>(kSpecGridMask);
    const std::int32_t c = Cell(x[a] / e, kSpecGridMask);
    found.clear();
    for (std::int32_t di = -1; di <= 1; ++di) {
        for (std::int32_t dj = -1; dj <= 1; ++dj) {
            const std::int32_t cell = ((c + di) & mask) * side + ((c + dj) & mask);
            for (std::int32_t b = m_aSpecGrid[static_cast<std::size_t>(cell)]; b != -1;
                 b = m_aSpecChain[static_cast<std::size_t>(b)]) {
                bool close = true;
                for (std::uint32_t k = 0; k < nEmbedDim && close; ++k) {
                    const std::size_t lag = static_cast<std::size_t>(k) * nDelay;
                    close = std::fabs(x[a - lag] - x[static_cast<std::size_t>(b) - lag]) <= e;
                }
                if (close)
                    found.push_back(b);
            }
        }
    }
}

double MaxLyapunov::NearestNeighbourRadius(std::span<const double> x, std::uint32_t a, std::uint32_t nEmbedDim,
                                           std::uint32_t nDelay, std::vector<std::int32_t>& found,
                                           std::uint32_t q) const
{
    const std::size_t n = found.size();
    std::vector<double> dist(n);
    for (std::size_t i = 0; i < n; ++i) {
        const auto b = static_cast<std::size_t>(found[i]);
        if (b == a) {
            dist[i] = 2.0;
            continue;
        }
        double dmax = 0.0;
        for (std::uint32_t k = 0; k < nEmbedDim; ++k) {
            const std::size_t lag = static_cast<std::size_t>(k) * nDelay;
            dmax = std::max(dmax, std::fabs(x[a - lag] - x[b - lag]));
        }
        dist[i] = dmax;
    }
    // Exchange sort: position i receives the smallest distance of the rest.  Only the
    // first q positions are needed, and they come out as a full sort would leave them.
    const std::size_t last = std::min<std::size_t>(q, n);
    for (std::size_t i = 0; i < last; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            if (dist[j] < dist[i]) {
                std::swap(dist[i], dist[j]);
                std::swap(found[i], found[j]);
            }
        }
    }
    return last == 0 ? 0.0 : dist[last - 1];
}
