// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the analysis window keeps of its runs and draws again from them: the
// three results with their completion flags, the measuring line and slope on
// the maximal-exponent plot, and the radius range of the plateau fit on the
// correlation-dimension plot.  Also the numbers for the data copy.
#pragma once

#include "AnalyseSettings.h"
#include "CanvasTypes.h"
#include "NonlinearTypes.h"

#include <QString>

#include <array>
#include <vector>

class Canvas;

class CAnalysePlot {
public:
    // A new result replaces the old one of its analysis; bComplete marks a run
    // that ended without cancel or error.
    void SetSpectrum(SpectrumResult result, bool bComplete);
    void SetMaxExponent(MaxExponentResult result, bool bComplete);
    void SetCorrDim(CorrDimResult result, bool bComplete);
    const SpectrumResult& Spectrum() const { return m_spectrum; }
    const MaxExponentResult& MaxExponent() const { return m_maxExponent; }
    const CorrDimResult& CorrDim() const { return m_corrDim; }

    bool Complete(AnalyseKind eKind) const { return m_abComplete[static_cast<std::size_t>(eKind)]; }
    void SetComplete(AnalyseKind eKind, bool bComplete) { m_abComplete[static_cast<std::size_t>(eKind)] = bComplete; }
    // The sound went away: no result counts as complete any more.
    void ClearCompletion() { m_abComplete = {false, false, false}; }

    // Draws the page of eKind from its stored result; nothing without a complete one.
    void Draw(Canvas& canvas, AnalyseKind eKind);

    // Measuring line on the maximal-exponent plot (canvas of the given size).
    // Begin forgets the previous line; End fixes it and computes the slope.
    void BeginSlope(CanvasPoint start);
    void EndSlope(CanvasPoint end, CanvasSize size);
    bool HasSlopeLine() const { return m_bSlopeLine; }
    CanvasPoint SlopeStart() const { return m_ptSlopeStart; }
    CanvasPoint SlopeEnd() const { return m_ptSlopeEnd; }
    // "Steigung: 0.4213"; empty before the first measurement.
    const QString& SlopeText() const { return m_strSlope; }
    double Slope() const { return m_dSlope; }

    // A click at column x of the correlation plot of width w moves or sets a
    // bound of the fit range.  The bounds are kept as radii, so they keep their
    // meaning when the window changes its size.
    void ClickFitBound(int x, int w);
    // The bounds as pixel columns of a plot of width w (0 = not set).
    std::array<int, 2> FitColumns(int w) const;
    std::array<double, 2> FitRadii() const { return m_adFitRadius; }
    // Plateau values of the last drawing with both bounds set (empty otherwise).
    const std::vector<double>& Plateaus() const { return m_aPlateaus; }

    // The curves of eKind as tab-separated rows with decimal commas; empty
    // without a complete result.
    QString DataText(AnalyseKind eKind) const;

    // 10 significant digits, cut to 6 characters: 0.421337 gives 0.4213.
    static QString SixCharText(double value);

private:
    double RadiusScale(int w) const;

    SpectrumResult m_spectrum;
    MaxExponentResult m_maxExponent;
    CorrDimResult m_corrDim;
    std::array<bool, 3> m_abComplete{false, false, false};

    bool m_bSlopeLine = false;
    CanvasPoint m_ptSlopeStart;
    CanvasPoint m_ptSlopeEnd;
    QString m_strSlope;
    double m_dSlope = 0.0;          // per iteration

    std::array<double, 2> m_adFitRadius{0.0, 0.0}; // fraction of the data range; 0 = not set
    std::vector<double> m_aPlateaus;
};
