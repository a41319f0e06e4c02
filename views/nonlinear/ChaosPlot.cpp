// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChaosPlot.h"

#include "Canvas.h"
#include "ChaosPlots.h"
#include "FalseNeighbours.h"
#include "RecurrenceAnalysis.h"
#include "SurrogateTest.h"

#include <algorithm>
#include <span>

// The delay is raised to at least 1 and handed to all three tests, while SetEmbedDim below reaches
// only the surrogate and recurrence parameters, so the false-neighbour test keeps its own
// dimension.
void CChaosParams::SetDelay(std::uint32_t nDelay)
{
    nDelay = std::max<std::uint32_t>(nDelay, 1);
    m_fnn.m_nDelay = nDelay;
    m_surrogate.m_nDelay = nDelay;
    m_recurrence.m_nDelay = nDelay;
}

void CChaosParams::SetEmbedDim(std::uint32_t nDim)
{
    // Kept in 2 .. 20, so 1 becomes 2 and 25 becomes 20.
    nDim = std::clamp<std::uint32_t>(nDim, 2, 20);
    m_surrogate.m_nEmbedDim = nDim;
    m_recurrence.m_nEmbedDim = nDim;
}

bool CChaosPlot::Run(int nKind, const std::vector<double>& series, const ChaosProgress& progress)
{
    m_strError.clear();
    if (!IsChaosKind(nKind))
        return false;
    // Uses the first min(series size, m_nPoints) samples, with an m_nPoints below 1 taken as 1: a
    // series of 10000 samples with 16384 points gives 10000. The span views the caller's vector,
    // so it must stay alive through the Compute call.
    const std::size_t n = std::min<std::size_t>(series.size(), static_cast<std::size_t>(std::max(1, m_params.m_nPoints)));
    const std::span<const double> data(series.data(), n);
    bool bComplete = false;
    std::string error;
    switch (nKind) {
    case kChaosFalseNeighbours:
        m_fnn = FalseNeighbours::Compute(data, m_params.m_fnn, progress);
        // A result counts only when it has data and was not cancelled. The error text is copied
        // whether or not the run is complete.
        bComplete = !m_fnn.Empty() && !m_fnn.m_bCancelled;
        error = m_fnn.m_strError;
        break;
    case kChaosSurrogates:
        m_surrogate = SurrogateTest::Compute(data, m_params.m_surrogate, progress);
        m_eStatisticShown = m_params.m_surrogate.m_eStatistic;
        bComplete = !m_surrogate.Empty() && !m_surrogate.m_bCancelled;
        error = m_surrogate.m_strError;
        break;
    case kChaosRecurrence:
        m_recurrence = RecurrenceAnalysis::Compute(data, m_params.m_recurrence, progress);
        // A new result may hold a different number of points, so the old zoom is dropped and the
        // whole plot is shown.
        m_nZoomFirst = 0;
        m_nZoomSpan = 0;
        bComplete = !m_recurrence.Empty() && !m_recurrence.m_bCancelled;
        error = m_recurrence.m_strError;
        break;
    }
    m_strError = QString::fromStdString(error);
    // Kinds 3 .. 5 map to slots 0 .. 2. Only chaos kinds reach this line, because of the check at
    // the top.
    m_abComplete[static_cast<std::size_t>(nKind - 3)] = bComplete;
    return bComplete;
}

void CChaosPlot::ZoomRecurrence(std::uint32_t nFirst, std::uint32_t nSpan)
{
    const std::uint32_t n = m_recurrence.m_nPoints;
    // A zoom that is empty, starts past the end, is narrower than 2 or covers all points falls
    // back to the whole plot. Otherwise the span is cut at the end: with n = 1000, first 900 and
    // span 200, the span becomes 100.
    if (n == 0 || nFirst >= n || nSpan < 2 || nSpan >= n) {
        m_nZoomFirst = 0;
        m_nZoomSpan = 0;
        return;
    }
    m_nZoomFirst = nFirst;
    m_nZoomSpan = std::min(nSpan, n - nFirst);
}

bool CChaosPlot::ZoomRecurrenceColumns(int x1, int x2, int w, int h)
{
    // The square's place as DrawRecurrencePlot lays it out.
    const int side = std::max(10, std::min(h - 50, w - 260));
    const int left = 40;
    const std::uint32_t first = m_nZoomSpan ? m_nZoomFirst : 0;
    const std::uint32_t span = m_nZoomSpan ? m_nZoomSpan : m_recurrence.m_nPoints;
    // Both columns are clamped onto the square. A drag narrower than 3 pixels, or a drag with no
    // result, zooms nothing.
    const int a = std::clamp(std::min(x1, x2) - left, 0, side);
    const int b = std::clamp(std::max(x1, x2) - left, 0, side);
    if (m_recurrence.Empty() || b - a < 3)
        return false;
    // Pixel columns map to points of the current view, so repeated drags zoom further in. With
    // side 540, span 1000, a = 54 and b = 108, from = 100 and to = 200, and the zoom becomes
    // (first + 100, 100).
    const auto from = static_cast<std::uint32_t>(static_cast<double>(a) / side * span);
    const auto to = static_cast<std::uint32_t>(static_cast<double>(b) / side * span);
    ZoomRecurrence(first + from, std::max<std::uint32_t>(to - from, 2));
    return true;
}

void CChaosPlot::Draw(Canvas& canvas, int nKind) const
{
    // Without a complete result of this kind, the picture is only cleared to white.
    if (!Complete(nKind)) {
        canvas.FillRect({0, 0, canvas.Width(), canvas.Height()}, Brush::Solid(kWhite));
        return;
    }
    switch (nKind) {
    case kChaosFalseNeighbours: DrawFalseNeighbourPlot(canvas, m_fnn); break;
    case kChaosSurrogates: DrawSurrogatePlot(canvas, m_surrogate, m_eStatisticShown); break;
    case kChaosRecurrence: DrawRecurrencePlot(canvas, m_recurrence, m_nZoomFirst, m_nZoomSpan); break;
    default: break;
    }
}

QString CChaosPlot::DataText(int nKind) const
{
    if (!Complete(nKind))
        return {};
    switch (nKind) {
    case kChaosFalseNeighbours: return QString::fromStdString(FalseNeighbourDataText(m_fnn));
    case kChaosSurrogates: return QString::fromStdString(SurrogateDataText(m_surrogate, m_eStatisticShown));
    case kChaosRecurrence: return QString::fromStdString(RecurrenceDataText(m_recurrence));
    default: return {};
    }
}
