// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FalseNeighbours.h"

#include "ChaosSeries.h"
#include "MaxLyapunov.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace FalseNeighbours {

namespace {

// The progress callback is asked only once per this many points, and its true answer cancels the
// search.
constexpr std::uint32_t kProgressEvery = 256;

// Squared Euclidean distance of the m-dimensional delay vectors at a and b.
double Dist2(std::span<const double> x, std::size_t a, std::size_t b, std::uint32_t m, std::uint32_t d)
{
    double sum = 0.0;
    for (std::uint32_t k = 0; k < m; ++k) {
        const double diff = x[a + static_cast<std::size_t>(k) * d] - x[b + static_cast<std::size_t>(k) * d];
        sum += diff * diff;
    }
    return sum;
}

// True when b lies more than nWindow samples before or after a. For example, with a = 10 and
// nWindow = 3, the indices 7 .. 13 are excluded; with nWindow = 0, only a itself is.
bool Outside(std::int64_t a, std::int64_t b, std::uint32_t nWindow)
{
    return b < a - static_cast<std::int64_t>(nWindow) || b > a + static_cast<std::int64_t>(nWindow);
}

// One dimension: the values sorted, and from each point outwards in both directions until
// the value gap alone exceeds the best distance found.
bool NearestInOneDimension(std::span<const double> x, std::uint32_t nPoints, std::uint32_t nWindow,
                           std::vector<std::int32_t>& index, std::vector<double>& dist2,
                           const ChaosProgress& progress, double dDone0, double dDoneSpan)
{
    std::vector<std::int32_t> order(nPoints);
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](std::int32_t a, std::int32_t b) { return x[a] < x[b]; });
    for (std::uint32_t pos = 0; pos < nPoints; ++pos) {
        if (progress && pos % kProgressEvery == 0 && progress(dDone0 + dDoneSpan * pos / nPoints))
            return false;
        const std::int32_t a = order[pos];
        double best = std::numeric_limits<double>::infinity();
        std::int32_t bestIndex = -1;
        // The values are sorted, so the gap only grows as p moves away from pos. Once the gap
        // alone exceeds the best squared distance, no later point can be closer. An equal gap does
        // not stop the scan, but it also never replaces the first point found at that distance.
        for (std::int64_t p = static_cast<std::int64_t>(pos) - 1; p >= 0; --p) {
            const double gap = x[a] - x[order[p]];
            if (gap * gap > best)
                break;
            if (Outside(a, order[p], nWindow) && gap * gap < best) {
                best = gap * gap;
                bestIndex = order[p];
            }
        }
        for (std::uint32_t p = pos + 1; p < nPoints; ++p) {
            const double gap = x[order[p]] - x[a];
            if (gap * gap > best)
                break;
            if (Outside(a, order[p], nWindow) && gap * gap < best) {
                best = gap * gap;
                bestIndex = order[p];
            }
        }
        // If every other point lies inside the temporal window, this stays -1 with an infinite
        // distance.
        index[a] = bestIndex;
        dist2[a] = best;
    }
    return true;
}

} // namespace

bool NearestNeighbours(std::span<const double> x, std::uint32_t nPoints, std::uint32_t m, std::uint32_t d,
                       std::uint32_t nWindow, std::vector<std::int32_t>& index, std::vector<double>& dist2,
                       const ChaosProgress& progress, double dDone0, double dDoneSpan)
{
    // The outputs are reset before any early return, so points a cancelled search never reached
    // read as -1 and infinity.
    index.assign(nPoints, -1);
    dist2.assign(nPoints, std::numeric_limits<double>::infinity());
    if (nPoints == 0)
        return true;
    // The pair grid sorts points by two coordinates, x(i) and x(i + d), so one dimension uses the
    // sorted scan instead.
    if (m < 2)
        return NearestInOneDimension(x, nPoints, nWindow, index, dist2, progress, dDone0, dDoneSpan);

    // The pair grid finds every point within e of a in the first two coordinates and tells
    // how many coordinates stay within e; a neighbour within e in all m coordinates is
    // therefore found exactly, and the nearest of those is the nearest of all.  Points
    // without one are searched again with a larger e.
    auto engine = MaxLyapunov::Create([](const std::string&) {});
    // Create already reported the shortage to the silent handler and set g_bAbort. The caller sees
    // false, the same result as a cancellation.
    if (!engine)
        return false;
    std::vector<std::uint32_t> open(nPoints);
    std::iota(open.begin(), open.end(), 0u);
    PairNeighbourList found;
    // With each coordinate in a range of width 1, two m-dimensional vectors are at most sqrt(m)
    // apart. The 0.1% margin keeps rounding from missing a pair at exactly that distance.
    const double eLast = std::sqrt(static_cast<double>(m)) * 1.001; // every pair of rescaled vectors
    // The start radius shrinks with the number of points. For example, 10000 points give e =
    // 0.005; with m = 4 (eLast about 2.002), growing by sqrt(2) per round reaches the cap after 18
    // rounds.
    double e = std::min(0.5 / std::sqrt(static_cast<double>(nPoints)), eLast);
    std::uint32_t nSteps = 0;
    while (!open.empty()) {
        // The grid depends on e, so it is rebuilt for every radius.
        engine->BuildPairGrid(x, nPoints, d, e);
        std::size_t nKeep = 0;
        for (std::uint32_t a : open) {
            // nSteps counts across all rounds, so the callback keeps its spacing as the open list
            // shrinks.
            if (progress && ++nSteps % kProgressEvery == 0
                && progress(dDone0 + dDoneSpan * (1.0 - static_cast<double>(open.size() - nKeep) / nPoints)))
                return false;
            engine->FindPairNeighbours(x, a, m, d, nWindow, e, found);
            double best = std::numeric_limits<double>::infinity();
            std::int32_t bestIndex = -1;
            for (std::size_t k = 0; k < found.m_nCount; ++k) {
                // A candidate that leaves the radius in some coordinate is skipped, even if it is
                // close in the others.
                if (found.m_aDepth[k] < m)
                    continue;
                const std::int32_t b = found.m_aIndex[k];
                const double dd = Dist2(x, a, static_cast<std::size_t>(b), m, d);
                // On equal distances the smaller index wins, so the choice does not depend on the
                // order in which the grid lists its points.
                if (dd < best || (dd == best && b < bestIndex)) {
                    best = dd;
                    bestIndex = b;
                }
            }
            if (bestIndex >= 0) {
                index[a] = bestIndex;
                dist2[a] = best;
            } else {
                // Compaction is done in place: nKeep never passes the element being read, so no
                // unread entry is overwritten.
                open[nKeep++] = a;
            }
        }
        open.resize(nKeep);
        // This round already searched with the largest radius, so points still open keep -1 and
        // infinity.
        if (e >= eLast)
            break; // the rest has no neighbour outside its temporal window
        e = std::min(e * std::sqrt(2.0), eLast);
    }
    return true;
}

FalseNeighbourResult Compute(std::span<const double> series, const FalseNeighbourParams& params,
                             const ChaosProgress& progress)
{
    FalseNeighbourResult result;
    // A delay of 0 is treated as 1, and the dimension is held to 1 .. kLargestDim.
    const std::uint32_t d = std::max<std::uint32_t>(params.m_nDelay, 1);
    const std::uint32_t nMaxDim = std::clamp<std::uint32_t>(params.m_nMaxDim, 1, kLargestDim);
    // The upper bound keeps every index within the int32 neighbour indices.
    if (series.size() < kMinSamples || series.size() > 0x7FFFFFFFu) {
        result.m_strError = "Die Zeitreihe ist zu kurz für die falschen nächsten Nachbarn (mindestens 50 Werte).";
        return result;
    }
    const std::vector<double> x = chaos_detail::RescaledCopy(series);
    if (x.empty()) {
        result.m_strError = "Alle Werte der Zeitreihe sind gleich: es gibt keine Nachbarn zu vergleichen.";
        return result;
    }
    const std::size_t n = x.size();
    // Dimension m tests n - m·d points, and this check leaves at least kMinSamples / 2 (25) in the
    // last one. For example, n = 100, d = 5 and nMaxDim = 10 pass, with 50 points at m = 10;
    // nMaxDim = 20 fails.
    if (static_cast<std::size_t>(nMaxDim) * d + kMinSamples / 2 > n) {
        result.m_strError = "Die Zeitreihe ist zu kurz für diese Verzögerung und Dimension.";
        return result;
    }
    const double dSize = chaos_detail::StdDev(x);
    std::vector<std::int32_t> index;
    std::vector<double> dist2;
    for (std::uint32_t m = 1; m <= nMaxDim; ++m) {
        // Points whose (m + 1)-th coordinate exists.
        const auto nPoints = static_cast<std::uint32_t>(n - static_cast<std::size_t>(m) * d);
        // Each dimension takes an equal share of the progress. For example, m = 3 of 10 reports
        // 0.2 .. 0.3.
        const double dDone0 = static_cast<double>(m - 1) / nMaxDim;
        if (!NearestNeighbours(x, nPoints, m, d, params.m_nWindow, index, dist2, progress, dDone0, 1.0 / nMaxDim)) {
            // The finished dimensions are kept, so the result arrays may be shorter than nMaxDim.
            result.m_bCancelled = true;
            break;
        }
        std::uint32_t nTested = 0;
        std::uint32_t nFalse = 0;
        const std::size_t lag = static_cast<std::size_t>(m) * d;
        for (std::uint32_t a = 0; a < nPoints; ++a) {
            if (index[a] < 0)
                continue;
            ++nTested;
            // The distance the (m + 1)-th delay coordinate adds between a and its neighbour.
            const double step = std::fabs(x[a + lag] - x[static_cast<std::size_t>(index[a]) + lag]);
            const double r = std::sqrt(dist2[a]);
            // For duplicate vectors (r = 0), any growth at all counts as false. Otherwise, with r
            // = 0.01 and step = 0.2, the ratio 20 counts as false whenever m_dRatio is below 20.
            const bool bRatio = r > 0.0 ? step / r > params.m_dRatio : step > 0.0;
            // The (m + 1)-dimensional distance is measured in standard deviations of the rescaled
            // series.
            const bool bSize = std::sqrt(dist2[a] + step * step) / dSize > params.m_dAttractor;
            nFalse += (bRatio || bSize) ? 1u : 0u;
        }
        result.m_aTested.push_back(nTested);
        result.m_aFraction.push_back(nTested ? static_cast<double>(nFalse) / nTested : 0.0);
        // The first dimension whose share drops below m_dBelow is suggested; the suggestion stays
        // 0 if none does.
        if (result.m_nSuggestedDim == 0 && nTested > 0 && result.m_aFraction.back() < params.m_dBelow)
            result.m_nSuggestedDim = m;
    }
    // A cancelled run gets no final 1.0.
    if (progress && !result.m_bCancelled)
        progress(1.0);
    return result;
}

} // namespace FalseNeighbours
