// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the analysis window keeps of the three chaos tests (false nearest
// neighbours, surrogate test, recurrence plot): their parameters, their last
// results with completion flags, the zoom of the recurrence plot, and the
// picture and data copy drawn from them.  tonaro-batch uses the same class.
#pragma once

#include "ChaosTestTypes.h"

#include <QString>

#include <array>

class Canvas;

// The chaos tests, numbered after the window's three classic analyses.
enum ChaosKind : int { kChaosFalseNeighbours = 3, kChaosSurrogates = 4, kChaosRecurrence = 5 };

inline bool IsChaosKind(int nKind)
{
    return nKind >= kChaosFalseNeighbours && nKind <= kChaosRecurrence;
}

struct CChaosParams {
    int m_nPoints = 16384;             // samples used from the start of the selection
    FalseNeighbourParams m_fnn;
    SurrogateTestParams m_surrogate;
    RecurrenceParams m_recurrence;

    // Delay and embedding dimension shared by the three tests (the window's values).
    void SetDelay(std::uint32_t nDelay);
    void SetEmbedDim(std::uint32_t nDim);
};

class CChaosPlot {
public:
    CChaosParams& Params() { return m_params; }
    const CChaosParams& Params() const { return m_params; }

    // Runs test nKind on the first points of series; progress as the engines take it.
    // False when the test gave no complete result (then Error() may say why).
    bool Run(int nKind, const std::vector<double>& series, const ChaosProgress& progress);
    const QString& Error() const { return m_strError; }

    bool Complete(int nKind) const { return IsChaosKind(nKind) && m_abComplete[static_cast<std::size_t>(nKind - 3)]; }
    void ClearCompletion() { m_abComplete = {false, false, false}; }

    const FalseNeighbourResult& FalseNeighbours() const { return m_fnn; }
    const SurrogateTestResult& Surrogates() const { return m_surrogate; }
    const RecurrenceResult& Recurrence() const { return m_recurrence; }
    SurrogateStatistic StatisticShown() const { return m_eStatisticShown; }

    // Recurrence zoom: the square of points [first, first + span); span 0 = all.
    void ZoomRecurrence(std::uint32_t nFirst, std::uint32_t nSpan);
    // Zooms to the part between two pixel columns of a picture of width w (the square's
    // columns); false when they do not lie on the square.
    bool ZoomRecurrenceColumns(int x1, int x2, int w, int h);
    std::uint32_t ZoomFirst() const { return m_nZoomFirst; }
    std::uint32_t ZoomSpan() const { return m_nZoomSpan; }

    // Draws the picture of nKind from its stored result (white without one).
    void Draw(Canvas& canvas, int nKind) const;
    // The data copy of nKind: tab-separated, CR LF, decimal commas; empty without a result.
    QString DataText(int nKind) const;

private:
    CChaosParams m_params;
    FalseNeighbourResult m_fnn;
    SurrogateTestResult m_surrogate;
    SurrogateStatistic m_eStatisticShown = SurrogateStatistic::PredictionError;
    RecurrenceResult m_recurrence;
    std::array<bool, 3> m_abComplete{false, false, false};
    std::uint32_t m_nZoomFirst = 0;
    std::uint32_t m_nZoomSpan = 0;
    QString m_strError;
};
