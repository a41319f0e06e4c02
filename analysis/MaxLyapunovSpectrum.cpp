// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Lyapunov spectrum: at every reference time a local linear model of the
// dynamics is fitted to the nearest neighbours, applied to a set of tangent
// vectors, and Gram-Schmidt gives the stretch factors whose mean logarithms are
// the exponents.  Ends with the Kaplan-Yorke dimension.
#include "MaxLyapunov.h"

#include "Canvas.h"
#include "EngineHelpers.h"
#include "LyapunovRandom.h"
#include "NonlinearPlots.h"
#include "ProgramFlags.h"
#include "SpectrumPlotter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

// Rescales the series, checks its length and sizes every buffer before the loop, so the loop
// itself never allocates. It starts from orthonormal pseudo-random tangent vectors. For each
// reference time a from (m - 1) d up to nPlanned - 1, it fits the local model, maps the tangent
// vectors and orthonormalises them again. Row t of the result holds the running mean of every
// exponent after t + 1 points. An abort returns the rows done so far with m_bFinished still false.
SpectrumResult MaxLyapunov::RunSpectrum(Canvas* pCanvas, std::span<double> series)
{
    SpectrumResult result;
    m_aSeries = series;
    const auto nLength = static_cast<std::int64_t>(series.size());
    const std::uint32_t m = m_spec.nEmbedDim;
    const std::uint32_t d = m_spec.nDelay;
    const std::uint32_t q = m_spec.nNeighbours;
    const std::size_t nDim = static_cast<std::size_t>(m) * m_spec.nComponents;
    // Only the L - m d vectors that have a successor can be neighbours; fewer than
    // q + 1 of them can never give more than q (this bound also covers q > L - (m - 1) d - 1).
    const std::uint64_t nSpan = static_cast<std::uint64_t>(m) * d;
    // Example with L = 100, m = 3 and d = 2: nSpan is 6, so at most 93 neighbours may be asked
    // for.
    if (nLength > std::numeric_limits<std::int32_t>::max() || nSpan >= static_cast<std::uint64_t>(nLength)
        || static_cast<std::int64_t>(q) > nLength - static_cast<std::int64_t>(nSpan) - 1) {
        Report("Your time series is not long enough to find 20 neighbors!\n");
        return result;
    }

    double dMin = 0.0;
    double dRange = 0.0;
    double dMean = 0.0;
    double dStdDev = 0.0;
    if (!rescale_data(series, dMin, dRange) || !variance(series, dMean, dStdDev))
        return result;
    // The radius works in rescaled units; the end multiplies by this range to report the mean
    // radius in the units of the data.
    const double dDataRange = std::max(0.0, dRange);

    // The running radius state is reset on each run, so a second run does not start from the radii
    // of the first.
    m_spec.dRadius = 0.001;
    m_spec.dRadiusSum = 0.0;
    m_spec.dNeighbourSum = 0.0;
    m_spec.nPointsDone = 0;

    // Capping at L - d keeps a successor a + d inside the series. nMaxRows is 0 when nPlanned <=
    // nFirst, and then the loop does not run.
    const auto nPlanned = static_cast<std::uint32_t>(std::min<std::int64_t>(m_spec.nIterations, nLength - d));
    const std::uint32_t nFirst = (m - 1) * d;
    const std::size_t nMaxRows = nPlanned > nFirst ? nPlanned - nFirst : 0;
    const std::size_t nSquare = engine_detail::CheckedMul(nDim, nDim);
    // The side is nDim + 1 because the affine model carries a constant term next to the nDim
    // coefficients.
    const std::size_t nNormal = engine_detail::CheckedMul(nDim + 1, nDim + 1);
    m_aSpecGrid.fill(-1);
    m_aSpecUsedCells.clear();
    bool ok = Allocate(m_aSpecChain, static_cast<std::size_t>(nLength), std::int32_t{-1})
              && Allocate(m_aFound, static_cast<std::size_t>(nLength), std::int32_t{0})
              && Allocate(m_aModel, nDim, 0.0) && Allocate(m_aTangent, nSquare, 0.0)
              && Allocate(m_aStretchFactors, nDim, 0.0) && Allocate(m_aExpSums, nDim, 0.0)
              && Allocate(m_aNormal, nNormal, 0.0) && Allocate(m_aNormalInv, nNormal, 0.0)
              && Allocate(m_aSolveA, nNormal, 0.0) && Allocate(m_aSolveV, nDim + 1, 0.0);
    if (ok)
        ok = Allocate(result.m_aRows, nMaxRows, std::vector<double>{});
    for (std::size_t t = 0; t < nMaxRows && ok; ++t)
        ok = Allocate(result.m_aRows[t], nDim, 0.0);
    if (!ok)
        return SpectrumResult{};
    m_aFound.clear();
    m_aSpecUsedCells.reserve(kSpecGridMask + 1);
    result.m_nPlanned = nPlanned;
    result.m_nDimension = static_cast<std::uint32_t>(nDim);

    // Start vectors: a fixed pseudo-random set, made orthonormal.
    auto rng = std::make_unique<LyapunovRandom>(623426u);
    for (int i = 0; i < 10000; ++i)
        rng->Next();
    for (double& v : m_aTangent)
        v = rng->NextUnit();
    // The stretch factors of the start vectors are not used; each step overwrites them before the
    // logarithms are taken.
    Orthonormalise(m_aTangent, m_aStretchFactors, nDim);

    SpectrumPlotter plotter;
    bool stopped = false;
    m_dProgress = 0.0;
    for (std::uint32_t a = nFirst; a < nPlanned; ++a) {
        // nPointsDone is counted up before FitLocalDynamics runs, which divides its radius sum by
        // it.
        const std::uint32_t done = ++m_spec.nPointsDone;
        m_dProgress = static_cast<double>(done) / static_cast<double>(nMaxRows);
        if (!FitLocalDynamics(series, a, static_cast<std::uint32_t>(nLength)) || g_bAbort) {
            stopped = true;
            break;
        }
        MapTangentVectors();
        if (g_bAbort) {
            stopped = true;
            break;
        }
        Orthonormalise(m_aTangent, m_aStretchFactors, nDim);
        if (g_bAbort) {
            stopped = true;
            break;
        }
        std::vector<double>& row = result.m_aRows[done - 1];
        for (std::size_t j = 0; j < nDim; ++j) {
            // One model step spans d samples, so the logarithm is divided by d. Example: a stretch
            // factor of 2 with d = 1 adds ln 2 ≈ 0.693 to the sum.
            m_aExpSums[j] += std::log(m_aStretchFactors[j]) / d;
            row[j] = m_aExpSums[j] / done;
        }
        result.m_nRowsDone = done;
        // This tests a itself, not done, so progress is reported at reference times that are
        // multiples of 50.
        if (a % 50 == 0 && ProgressStep()) {
            stopped = true;
            break;
        }
        // The last argument is true only for the final planned reference time.
        if (done > 10 && pCanvas) {
            plotter.Draw(*pCanvas, result, a + 1 == nPlanned);
            m_dLastPlotScale = plotter.LastScale();
            NotifyPlot();
        }
    }

    const std::uint32_t done = m_spec.nPointsDone;
    if (stopped || done == 0)
        return result;
    // The sums are passed rather than the means. Each sum has the same count, so its signs and the
    // ratio KaplanYorke forms are the same as for the means.
    m_dKaplanYorke = KaplanYorke(m_aExpSums);
    result.m_dKaplanYorke = m_dKaplanYorke;
    result.m_dAverageRadius = dDataRange * m_spec.dRadiusSum / done;
    result.m_dAverageNeighbours = m_spec.dNeighbourSum / done;
    result.m_bFinished = true;
    if (pCanvas) {
        DrawKaplanYorkeText(*pCanvas, result);
        NotifyPlot();
    }
    return result;
}

// Finds q neighbours of reference a and fits x(b + d) as an affine function of the delay
// coordinates by least squares. Only the linear coefficients go into m_aModel. Returns false when
// no radius up to 1 holds more than q points, or when the normal matrix is singular.
bool MaxLyapunov::FitLocalDynamics(std::span<const double> x, std::uint32_t a, std::uint32_t nLength)
{
    const std::uint32_t m = m_spec.nEmbedDim;
    const std::uint32_t d = m_spec.nDelay;
    const std::uint32_t q = m_spec.nNeighbours;
    const std::size_t nDim = m_aModel.size();
    const std::size_t n = nDim + 1;

    // Grow the radius from the running average until more than q points lie within it.
    // A zero average (all earlier neighbours were duplicates) restarts from the first radius.
    double e = m_spec.dRadius > 0.0 ? m_spec.dRadius : 0.001;
    std::size_t nKept = 0;
    // Example with a growth of 2: the radius tries 0.001, 0.002, 0.004 and so on, and stops once
    // the search finds more than q points. If it passes 1 first, nKept stays 0.
    while (e <= 1.0) {
        BuildVectorGrid(x, (m - 1) * d, nLength - d, e);
        FindVectorNeighbours(x, a, m, d, e, m_aFound);
        if (m_aFound.size() > q) {
            // The radius is narrowed to that of the q nearest, and only those q are used in the
            // fit.
            e = NearestNeighbourRadius(x, a, m, d, m_aFound, q);
            nKept = q;
            break;
        }
        e *= m_spec.dGrowth;
    }
    // The radius is added even when the search fails. The new dRadius is the mean over all points
    // so far and becomes the start radius at the next reference time.
    m_spec.dRadiusSum += e;
    m_spec.dNeighbourSum += static_cast<double>(nKept);
    m_spec.dRadius = m_spec.dRadiusSum / m_spec.nPointsDone;
    if (nKept < q) {
        Report("#Not enough neighbors found.\n");
        return false;
    }

    // Normal equations of the affine model x(b + d) = k0 + sum k_i z_i(b).
    std::fill(m_aNormal.begin(), m_aNormal.end(), 0.0);
    std::vector<double> r(n, 0.0);
    // z[0] stays 1 for the constant term. z[k + 1] is the delay coordinate x[b - k d], counted
    // back from b.
    std::vector<double> z(n, 1.0);
    for (std::size_t idx = 0; idx < q; ++idx) {
        const auto b = static_cast<std::size_t>(m_aFound[idx]);
        for (std::size_t k = 0; k < nDim; ++k)
            z[k + 1] = x[b - k * d];
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = i; j < n; ++j)
                m_aNormal[i * n + j] += z[i] * z[j];
        const double next = x[b + d];
        for (std::size_t i = 0; i < n; ++i)
            r[i] += next * z[i];
    }
    // Dividing both sides by q leaves the solution unchanged and keeps the entries as means.
    const double scale = 1.0 / q;
    for (std::size_t i = 0; i < n; ++i) {
        r[i] *= scale;
        for (std::size_t j = i; j < n; ++j) {
            m_aNormal[i * n + j] *= scale;
            m_aNormal[j * n + i] = m_aNormal[i * n + j];
        }
    }
    if (!InvertMatrix(m_aNormal, m_aNormalInv, n))
        return false;
    // Coefficient k is row k of the inverse times r. Row 0 is the constant, which the tangent map
    // does not need.
    for (std::size_t k = 1; k < n; ++k) {
        double coeff = 0.0;
        for (std::size_t j = 0; j < n; ++j)
            coeff += m_aNormalInv[k * n + j] * r[j];
        m_aModel[k - 1] = coeff;
    }
    return true;
}

// Applies the delay map's linearisation to each tangent vector, each stored as one row. The new
// first coordinate is the model dotted with the vector, and the rest shift down by one. Example
// with nDim = 3: (a, b, c) with model (k1, k2, k3) becomes (k1 a + k2 b + k3 c, a, b).
void MaxLyapunov::MapTangentVectors()
{
    const std::size_t nDim = m_aModel.size();
    for (std::size_t i = 0; i < nDim; ++i) {
        double* delta = &m_aTangent[i * nDim];
        double first = 0.0;
        for (std::size_t k = 0; k < nDim; ++k)
            first += m_aModel[k] * delta[k];
        // The copy runs from the top down, so no entry is overwritten before it is read.
        for (std::size_t j = nDim - 1; j >= 1; --j)
            delta[j] = delta[j - 1];
        delta[0] = first;
    }
}

// Gram-Schmidt in row order. s[i] is the length of vector i after its parts along the earlier unit
// vectors are removed. The projections are taken of the input vector, and the results go to u, so
// the input stays intact until the final copy.
void MaxLyapunov::Orthonormalise(std::span<double> vectors, std::span<double> s, std::size_t nDim)
{
    std::vector<double> u(nDim * nDim, 0.0);
    std::vector<double> diff(nDim);
    for (std::size_t i = 0; i < nDim; ++i) {
        const double* delta = &vectors[i * nDim];
        std::fill(diff.begin(), diff.end(), 0.0);
        for (std::size_t j = 0; j < i; ++j) {
            const double* uj = &u[j * nDim];
            double dot = 0.0;
            for (std::size_t k = 0; k < nDim; ++k)
                dot += delta[k] * uj[k];
            for (std::size_t k = 0; k < nDim; ++k)
                diff[k] -= dot * uj[k];
        }
        double norm = 0.0;
        for (std::size_t k = 0; k < nDim; ++k) {
            const double c = delta[k] + diff[k];
            norm += c * c;
        }
        // The 1e-18 keeps s positive for a zero vector, so the division and the later logarithm
        // stay finite. In that case s is 1e-9.
        s[i] = std::sqrt(norm + 1e-18);
        for (std::size_t k = 0; k < nDim; ++k)
            u[i * nDim + k] = (delta[k] + diff[k]) / s[i];
    }
    std::copy(u.begin(), u.end(), vectors.begin());
}

// Gaussian elimination with partial pivoting, in place. On success v holds the solution and a is
// overwritten. A zero pivot reports and returns false.
bool MaxLyapunov::SolveLinear(std::span<double> a, std::span<double> v, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t pivot = i;
        for (std::size_t row = i + 1; row < n; ++row)
            if (std::fabs(a[row * n + i]) > std::fabs(a[pivot * n + i]))
                pivot = row;
        if (pivot != i) {
            std::swap_ranges(a.begin() + static_cast<std::ptrdiff_t>(i * n),
                             a.begin() + static_cast<std::ptrdiff_t>((i + 1) * n),
                             a.begin() + static_cast<std::ptrdiff_t>(pivot * n));
            std::swap(v[i], v[pivot]);
        }
        if (a[i * n + i] == 0.0) {
            Report("Fehler: Singuläre matrix! Erhöhen Sie versuchsweise die Anzahl der berücksichtigten Nachbarn.\n");
            return false;
        }
        for (std::size_t row = i + 1; row < n; ++row) {
            const double factor = -a[row * n + i] / a[i * n + i];
            a[row * n + i] = 0.0;
            for (std::size_t k = i + 1; k < n; ++k)
                a[row * n + k] += factor * a[i * n + k];
            v[row] += factor * v[i];
        }
    }
    if (n == 0)
        return true;
    if (a[(n - 1) * n + n - 1] == 0.0)
        a[(n - 1) * n + n - 1] = 1e-12;
    v[n - 1] /= a[(n - 1) * n + n - 1];
    // Back substitution; the post-decrement starts i at n - 2, since v[n - 1] is already solved.
    for (std::size_t i = n - 1; i-- > 0;) {
        double sum = 0.0;
        for (std::size_t k = i + 1; k < n; ++k)
            sum += a[i * n + k] * v[k];
        v[i] = (v[i] - sum) / a[i * n + i];
    }
    return true;
}

// Solves once per unit vector to get the inverse column by column. a is copied into scratch each
// time because SolveLinear destroys its matrix.
bool MaxLyapunov::InvertMatrix(std::span<const double> a, std::span<double> inv, std::size_t n)
{
    if (m_aSolveA.size() < n * n)
        m_aSolveA.resize(n * n);
    if (m_aSolveV.size() < n)
        m_aSolveV.resize(n);
    for (std::size_t col = 0; col < n; ++col) {
        std::copy(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(n * n), m_aSolveA.begin());
        std::fill(m_aSolveV.begin(), m_aSolveV.begin() + static_cast<std::ptrdiff_t>(n), 0.0);
        m_aSolveV[col] = 1.0;
        const bool ok = SolveLinear(std::span<double>(m_aSolveA.data(), n * n), std::span<double>(m_aSolveV.data(), n), n);
        for (std::size_t row = 0; row < n; ++row)
            inv[row * n + col] = m_aSolveV[row];
        if (!ok || g_bAbort)
            return false;
    }
    return true;
}

// Adds the sums in index order while the running total stays non-negative. Example (0.5, 0, -1):
// the totals are 0.5, 0.5, and then 0.5 - 1 < 0 at i = 2, giving 2 + 0.5 / 1 = 2.5. If the total
// never turns negative, the count is returned; an empty list gives 0.
double MaxLyapunov::KaplanYorke(std::span<const double> sums)
{
    double total = 0.0;
    for (std::size_t i = 0; i < sums.size(); ++i) {
        if (total + sums[i] < 0.0)
            return static_cast<double>(i) + total / std::fabs(sums[i]);
        total += sums[i];
    }
    return static_cast<double>(sums.size());
}
