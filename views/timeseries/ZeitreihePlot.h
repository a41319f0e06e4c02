// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The time-series window's pages without the widget: the point arrays of the
// selected samples, of the stacked autocorrelation strips and of the mutual
// information, built for a client height, and their drawing into any Canvas
// (screen image, saved picture, clipboard copy) from a horizontal scroll
// position.  Also the data copy text of each page.
#pragma once

#include "CanvasTypes.h"
#include "MutualInformation.h"
#include "ZeitreiheSettings.h"

#include <QString>

#include <vector>

class Canvas;
class CTonaroDoc;

// Colours of one kind of picture.
struct ZeitreiheColours {
    ColourRef m_clrBack;    // background
    ColourRef m_clrCurve;   // pen of all curves
    ColourRef m_clrText;    // entropy and first-minimum texts
    ColourRef m_clrAxis;    // middle lines
};
inline constexpr ZeitreiheColours kZeitreiheScreenColours{kBlack, MakeColour(0, 255, 0), kWhite, kWhite};
// The clipboard copy: white background, black lines and texts (on white the
// screen's white texts would vanish).
inline constexpr ZeitreiheColours kZeitreiheCopyColours{kWhite, MakeColour(0, 255, 0), kBlack, kBlack};

class CZeitreihePlot {
public:
    // Curves wider than this many pixels ask to be simplified.
    static constexpr double kWidthLimit = 20000.0;
    // ... to this width in all.
    static constexpr double kSimplifiedWidth = 5000.0;
    // Horizontal pixels per delay of the mutual information.
    static constexpr int kMutualStep = 4;

    CZeitreiheSettings& Settings() { return m_settings; }
    const CZeitreiheSettings& Settings() const { return m_settings; }
    int Mode() const { return m_settings.m_nMode; }
    double Zoom() const { return m_dZoom; }
    void SetZoom(double dZoom) { m_dZoom = dZoom; }

    // Number of curve points the width test of the current page counts
    // (samples on page 0, lags of the first autocorrelation on page 1, else 0).
    int LoadPoints(const CTonaroDoc& doc) const;
    // True when m points at the current zoom are wider than kWidthLimit pixels.
    bool TooWide(int m) const { return m > 0 && kWidthLimit / m_dZoom < m; }

    // The mutual information of the selection for the current boxes and delay
    // (nothing below MutualInformation::kMinSamples samples).  A delay cut to
    // the selection stays in the settings.
    void ComputeMutual(const CTonaroDoc& doc, const MutualInformation::MessageHandler& onMessage = {});
    const MutualInformationResult& Mutual() const { return m_mutual; }

    // Builds the current page's points for client height H.
    void Build(const CTonaroDoc& doc, int H);
    void BuildSeries(const CTonaroDoc& doc, int H);
    void BuildAutocorr(const CTonaroDoc& doc, int H);
    void BuildMutual(int H);
    // Width of the current page in pixels (the scroll extent).
    int PageWidth(const CTonaroDoc& doc) const;
    // Empties the three point arrays and the mutual information.
    void Clear();

    // Draws the current page into the canvas with its left edge at page x = nScrollX.
    void Draw(Canvas& dc, const CTonaroDoc& doc, int nScrollX,
              const ZeitreiheColours& colours = kZeitreiheScreenColours) const;

    // The current page's numbers as tab-separated lines with decimal commas.
    QString DataText(const CTonaroDoc& doc);
    // Entropy text of the page (four decimals, see MutualInformation::EntropyText).
    static QString EntropyText(double dEntropy);
    // "1.Minimum" text of the page: the delay, or "nicht gefunden".
    static QString MinimumText(int nDelay);

    const std::vector<CanvasPoint>& SeriesPoints() const { return m_ptSeries; }
    const std::vector<CanvasPoint>& AutoCorrPoints() const { return m_ptAutoCorr; }
    const std::vector<CanvasPoint>& MutualPoints() const { return m_ptMutual; }
    // Strips of the last autocorrelation drawing (0 when L < 11).
    int StripCount() const { return m_nStrips; }

private:
    void DrawSeries(Canvas& dc, int nScrollX, const ZeitreiheColours& colours) const;
    void DrawAutocorr(Canvas& dc, int nScrollX, const ZeitreiheColours& colours) const;
    void DrawMutual(Canvas& dc, int nScrollX, const ZeitreiheColours& colours) const;

    CZeitreiheSettings m_settings;
    double m_dZoom = 1.0;                     // horizontal pixels per sample (page 0) or lag (page 1)
    std::vector<CanvasPoint> m_ptSeries;      // page 0
    std::vector<CanvasPoint> m_ptAutoCorr;    // page 1: the strips one after another
    std::vector<CanvasPoint> m_ptMutual;      // page 2
    MutualInformationResult m_mutual;
    int m_nHeight = 0;                        // client height of the last build
    int m_nStrips = 0;                        // autocorrelation strips of the last build
    int m_nStripLags = 0;                     // L of the last build
    double m_dStripPoints = 0.0;              // (L - 1) / d: points per strip of the last build
};
