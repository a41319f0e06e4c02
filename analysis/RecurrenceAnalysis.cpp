// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecurrenceAnalysis.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace RecurrenceAnalysis {

namespace {

// Histogram bins over the squared distances 0 .. maxD2, used to find the radius quantile.
constexpr std::size_t kBins = 1 << 16;

// Delay vectors, coordinates of point i at i x m .. i x m + m - 1.
std::vector<double> Embed(std::span<const double> x, std::uint32_t n, std::uint32_t m, std::uint32_t d)
{
    // Point i takes x[i], x[i + d], .., x[i + (m - 1) d]; for m = 3 and d = 2, point 0 is (x0, x2,
    // x4). Compute keeps n at most x.size() - (m - 1) d, so every index stays inside.
    std::vector<double> v(static_cast<std::size_t>(n) * m);
    for (std::uint32_t i = 0; i < n; ++i)
        for (std::uint32_t k = 0; k < m; ++k)
            v[static_cast<std::size_t>(i) * m + k] = x[i + static_cast<std::size_t>(k) * d];
    return v;
}

// Squared distance: every pass compares against r2, and the square root is taken once, for the
// reported radius.
double Dist2(const double* a, const double* b, std::uint32_t m)
{
    double sum = 0.0;
    for (std::uint32_t k = 0; k < m; ++k)
        sum += (a[k] - b[k]) * (a[k] - b[k]);
    return sum;
}

// Runs each row pair i < j through f(i, j, d2); false when cancelled.  Progress is reported
// as the share of pairs done within [dDone0, dDone0 + dSpan).
template <class F>
bool ForEachPair(const std::vector<double>& v, std::uint32_t n, std::uint32_t m, const ChaosProgress& progress,
                 double dDone0, double dSpan, F&& f)
{
    // Row i holds n - 1 - i pairs, n(n - 1)/2 in all. Progress is polled every 64 rows, and a true
    // return stops the walk.
    const double total = 0.5 * n * (n - 1.0);
    double done = 0.0;
    for (std::uint32_t i = 0; i + 1 < n; ++i) {
        if (progress && i % 64 == 0 && progress(dDone0 + dSpan * done / total))
            return false;
        const double* a = v.data() + static_cast<std::size_t>(i) * m;
        for (std::uint32_t j = i + 1; j < n; ++j)
            f(i, j, Dist2(a, v.data() + static_cast<std::size_t>(j) * m, m));
        done += n - 1.0 - i;
    }
    return true;
}

} // namespace

void Quantify(const RecurrenceMatrix& matrix, std::uint32_t nMinLine, RecurrenceResult& result)
{
    const std::uint32_t n = matrix.Size();
    nMinLine = std::max<std::uint32_t>(nMinLine, 1);
    // Diagonal lines above the main diagonal (the lower half mirrors them).
    double recurrent = 0.0;
    double onLines = 0.0;
    double lines = 0.0;
    for (std::uint32_t k = 1; k < n; ++k) {
        std::uint32_t run = 0;
        // i takes one step past the last cell (i + k == n) with on false, so a run that reaches
        // the edge is still counted; for n = 5 and k = 1, cells i = 0 .. 3 are followed by the
        // flush at i = 4.
        for (std::uint32_t i = 0; i + k <= n; ++i) {
            const bool on = i + k < n && matrix.At(i, i + k);
            if (on) {
                ++run;
                continue;
            }
            recurrent += run;
            if (run >= nMinLine) {
                onLines += run;
                lines += 1.0;
            }
            run = 0;
        }
    }
    // Vertical lines of every column (the cleared diagonal ends a line).
    double onVertical = 0.0;
    for (std::uint32_t j = 0; j < n; ++j) {
        std::uint32_t run = 0;
        // Whole columns are scanned, both halves, so each recurrent pair can count in two columns;
        // the laminarity therefore divides by 2 x recurrent.
        for (std::uint32_t i = 0; i <= n; ++i) {
            if (i < n && matrix.At(i, j)) {
                ++run;
                continue;
            }
            if (run >= nMinLine)
                onVertical += run;
            run = 0;
        }
    }
    // Example: n = 4 gives 6 pairs. Three recurrent cells, two of them on one diagonal line
    // (nMinLine 2), give rate 0.5, determinism 2/3 and mean diagonal 2.
    const double pairs = 0.5 * n * (n - 1.0);
    result.m_dRate = pairs > 0.0 ? recurrent / pairs : 0.0;
    result.m_dDeterminism = recurrent > 0.0 ? onLines / recurrent : 0.0;
    result.m_dMeanDiagonal = lines > 0.0 ? onLines / lines : 0.0;
    result.m_dLaminarity = recurrent > 0.0 ? onVertical / (2.0 * recurrent) : 0.0;
}

// The radius is found in three pairwise passes (maximum, histogram, values of one bin) and the
// matrix is filled in a fourth, with progress spans 0-0.2, 0.2-0.4, 0.4-0.6 and 0.6-0.9.
RecurrenceResult Compute(std::span<const double> series, const RecurrenceParams& params,
                         const ChaosProgress& progress)
{
    RecurrenceResult result;
    const std::uint32_t m = std::clamp<std::uint32_t>(params.m_nEmbedDim, 1, 20);
    const std::uint32_t d = std::max<std::uint32_t>(params.m_nDelay, 1);
    const std::size_t span = static_cast<std::size_t>(m - 1) * d;
    // At least kMinPoints delay vectors must fit; with m = 3 and d = 2 the span is 4.
    if (series.size() < span + kMinPoints) {
        result.m_strError = "Die Zeitreihe ist zu kurz für ein Rekurrenzdiagramm dieser Einbettung.";
        return result;
    }
    if (!std::all_of(series.begin(), series.end(), [](double v) { return std::isfinite(v); })) {
        result.m_strError = "Die Zeitreihe enthält ungültige Werte.";
        return result;
    }
    const auto n = static_cast<std::uint32_t>(
        std::min<std::size_t>(series.size() - span, std::clamp<std::uint32_t>(params.m_nMaxPoints, kMinPoints, kLargestPoints)));
    const std::vector<double> v = Embed(series, n, m, d);
    const double rate = std::clamp(params.m_dRate, 0.0, 1.0);

    // The radius: the distance below which the wanted share of pairs lies.  A histogram of
    // the squared distances finds the bin holding that quantile, a second pass the value.
    double maxD2 = 0.0;
    if (!ForEachPair(v, n, m, progress, 0.0, 0.2, [&](std::uint32_t, std::uint32_t, double d2) { maxD2 = std::max(maxD2, d2); })) {
        result.m_bCancelled = true;
        return result;
    }
    const double pairs = 0.5 * n * (n - 1.0);
    // Example: n = 100 gives 4950 pairs; a rate of 0.05 gives 247.5, which rounds to 248.
    const auto target = static_cast<std::uint64_t>(std::llround(rate * pairs));
    double r2 = 0.0;
    // With target 0, r2 stays 0 and the fill is skipped. With every distance 0 the fill still
    // runs, and it marks every pair because 0 <= 0.
    if (maxD2 > 0.0 && target > 0) {
        std::vector<std::uint64_t> hist(kBins, 0);
        // Maps maxD2 onto the last bin, so each index lies in 0 .. kBins - 1.
        const double scale = (kBins - 1) / maxD2;
        if (!ForEachPair(v, n, m, progress, 0.2, 0.2, [&](std::uint32_t, std::uint32_t, double d2) {
                ++hist[static_cast<std::size_t>(d2 * scale)];
            })) {
            result.m_bCancelled = true;
            return result;
        }
        std::uint64_t below = 0;
        std::size_t bin = 0;
        // below ends as the count of pairs in earlier bins. Example: bins {3, 5, ..} with target 6
        // stop at bin 1 with below 3, so kth = 2, the third smallest there.
        while (bin + 1 < kBins && below + hist[bin] < target)
            below += hist[bin++];
        std::vector<double> inBin;
        inBin.reserve(hist[bin]);
        // Only that bin's distances are kept, so memory grows with one bin's count rather than
        // with all pairs.
        if (!ForEachPair(v, n, m, progress, 0.4, 0.2, [&](std::uint32_t, std::uint32_t, double d2) {
                if (static_cast<std::size_t>(d2 * scale) == bin)
                    inBin.push_back(d2);
            })) {
            result.m_bCancelled = true;
            return result;
        }
        const std::size_t kth = static_cast<std::size_t>(target - below - 1);
        std::nth_element(inBin.begin(), inBin.begin() + static_cast<std::ptrdiff_t>(kth), inBin.end());
        r2 = inBin[kth];
    }
    auto matrix = std::make_shared<RecurrenceMatrix>(n);
    if (target > 0
        && !ForEachPair(v, n, m, progress, 0.6, 0.3, [&](std::uint32_t i, std::uint32_t j, double d2) {
               // Ties at r2 also count, so the achieved rate can exceed the wanted one.
               if (d2 <= r2) {
                   matrix->Set(i, j);
                   matrix->Set(j, i);
               }
           })) {
        result.m_bCancelled = true;
        return result;
    }
    // Points and radius are set only on completion; cancelled or rejected results keep their
    // defaults.
    result.m_nPoints = n;
    result.m_dRadius = std::sqrt(r2);
    Quantify(*matrix, params.m_nMinLine, result);
    result.m_pMatrix = std::move(matrix);
    if (progress)
        progress(1.0);
    return result;
}

} // namespace RecurrenceAnalysis
