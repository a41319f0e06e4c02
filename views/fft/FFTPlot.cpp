// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FFTPlot.h"

#include "Canvas.h"
#include "FFTLevels.h"
#include "FFTMapping.h"
#include "ReferencePlot.h"
#include "ReferenceTable.h"
#include "TonaroDoc.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QCoreApplication>

namespace {

constexpr ColourRef kLineColour = MakeColour(255, 0, 0);
using FFTLevels::FftLength;

} // namespace

// Layers in drawing order: background strips, piano band, comparison curves, spectrum, peaks, then
// the axes, legend and difference panel on top.
void CFFTPlot::Draw(Canvas& dc, const CTonaroDoc& doc, const FFTColours& colours)
{
    const int W = dc.Width();
    const int H = SpectrumHeight(dc.Height());
    const CFFTMapping map(m_settings, W, H, doc.m_nBitsPerSample, doc.m_nSampleRate);
    dc.SetBkMode(BkMode::Transparent);
    // The strips around the plot; the bottom strip is filled with the frequency axis.
    dc.FillRect({0, 0, W, 28}, Brush::Solid(colours.m_clrBack));
    dc.FillRect({0, 28, 21, H - 20}, Brush::Solid(colours.m_clrBack));
    dc.FillRect({21, 28, W, 28 + H - 48}, Brush::Solid(colours.m_clrBack));
    // Pictures on a white background, such as the copy colours, get no piano band.
    if (colours.m_clrBack != kWhite)
        DrawPianoBand(dc, map);
    // The comparison curves lie under the spectrum, which is drawn over them.
    ReferencePlot::DrawCurves(dc, map, m_references, FFTLevels::FullScale(doc));

    const std::vector<double>& S = doc.m_aSpectrum;
    const long long n = static_cast<long long>(S.size());
    // Plot and held points belong to one spectrum length, and the peak edits refer to positions in
    // the old list, so they go with it; a one-entry spectrum resets at every drawing.
    if (n == 1 || n != m_nLastLength) {
        m_aPlot.clear();
        m_aHeld.clear();
        if (m_settings.PeaksWanted()) {
            m_peaks.ClearList();
            m_peaks.ClearEdits();
        }
    }
    m_nLastLength = n;
    // The plot uses entries 1 to n - 2 only, so fewer than three entries draw no spectrum.
    if (n > 2) {
        const long long nFft = FftLength(n);
        BuildPlotPoints(S, nFft, map);
        // Peaks come from the spectrum itself, not from the held or delayed plot points.
        if (m_settings.PeaksWanted())
            m_peaks.Build(S, nFft, m_nSkipped, map, m_settings);
        ApplyDelay();
        if (m_aPlot.size() >= 2)
            DrawPoints(dc, map, doc);
        // The held points are what was shown, delay included, and serve the next drawing's maximum
        // hold and delay.
        m_aHeld = m_aPlot;
        if (m_settings.PeaksWanted())
            m_peaks.Draw(dc, map, m_settings, colours.m_clrCurve);
    }
    DrawFrequencyAxis(dc, map, colours, doc.m_bSeries);
    DrawLevelAxis(dc, map, colours);
    ReferencePlot::DrawLegend(dc, m_references, colours.m_clrFore);
    // The panel is drawn only when there is room for it below the spectrum.
    if (const CReferenceCurve* pCurve = m_references.DifferenceCurve(); pCurve && H < dc.Height())
        ReferencePlot::DrawDifference(dc, map, doc, *pCurve, H, dc.Height(), colours.m_clrBack, colours.m_clrFore);
}

int CFFTPlot::SpectrumHeight(int nHeight) const
{
    return m_references.DifferenceCurve() ? nHeight - ReferencePlot::DifferenceHeight(nHeight) : nHeight;
}

QString CFFTPlot::ComparisonDataText(const CTonaroDoc& doc) const
{
    return m_references.IsEmpty() ? DataText(doc) : ReferenceTable::ComparisonText(doc, m_references);
}

void CFFTPlot::HoldReference(const CTonaroDoc& doc)
{
    m_references.Add(CReferenceCurve::FromDocument(doc));
}

void CFFTPlot::SetDifferenceIndex(int nIndex)
{
    m_references.SetDifferenceIndex(nIndex);
    OnSizeChanged();   // the spectrum's height changes with the panel
}

void CFFTPlot::RemoveReference(int nIndex)
{
    // The spectrum's height changes only when the panel disappears.
    const bool bHadDifference = m_references.DifferenceCurve() != nullptr;
    m_references.Remove(nIndex);
    if (bHadDifference && !m_references.DifferenceCurve())
        OnSizeChanged();
}

void CFFTPlot::DrawCopy(Canvas& dc, const CTonaroDoc& doc)
{
    Draw(dc, doc, kFFTCopyColours);
    const int W = dc.Width();
    const int H = dc.Height();
    FontDesc font = MakeFontDesc(QStringLiteral("Tahoma"), 16, 700);
    font.m_nWidth = 8;
    dc.SelectFont(font);
    dc.SetTextColour(kBlack);
    dc.SetBkMode(BkMode::Transparent);
    // Both captions lie beyond the drawn picture: this one below its height, the next one left of
    // x 0 with escapement 900.
    dc.TextOut(W / 2 - 10, H + 5, QCoreApplication::translate("FFTPlot", "Frequenz"));
    font.m_nEscapement = 900;
    dc.SelectFont(font);
    dc.TextOut(-25, static_cast<int>(H / 2.0 + 45), QCoreApplication::translate("FFTPlot", "Amplitude"));
}

// Entry 0 and the last entry are never plotted; each point stands for one pixel column.
void CFFTPlot::BuildPlotPoints(const std::vector<double>& S, long long nFft, const CFFTMapping& map)
{
    m_aPlot.clear();
    m_nSkipped = 0;
    const long long n = static_cast<long long>(S.size());
    const double fmin = map.LowerFrequency();
    const int nRate = map.SampleRate();
    auto hz = [&](long long k) { return CFFTMapping::EntryHz(k, nRate, nFft); };
    const long long kLast = n - 2;
    // Entries at or below fmin come first (the frequency grows with k): counted, not drawn.
    long long k = 1;
    {
        // A binary search finds the first entry above fmin among 1 .. kLast, taking frequencies to
        // grow with k. If entries 1 to 3 lie at or below fmin, lo ends at 4, three entries count
        // as skipped and plotting starts at entry 4.
        long long lo = 1, hi = kLast + 1;
        while (lo < hi) {
            const long long mid = lo + (hi - lo) / 2;
            if (hz(mid) <= fmin)
                lo = mid + 1;
            else
                hi = mid;
        }
        m_nSkipped = static_cast<int>(std::max(lo - 1, 0LL));
        k = lo;
    }
    // Every pixel column takes a run of neighbouring entries; the column's x and
    // its run's end are found by searching, and the level is mapped once per run
    // (y falls as the value grows, so the run's largest value gives its highest
    // point).  A spectrum of a million entries costs a few thousand mappings.
    auto inColumn = [&](long long j, int x) {
        // Membership also ends above fmax, which bounds the gallop there.
        const int f = hz(j);
        return !(map.Ratio(f) > 1.0) && map.X(f) == x;
    };
    // This is only called for a non-empty range. NaN entries count through the mapped NaN level;
    // with no numeric entry, the result is that level alone.
    auto highest = [&](long long from, long long to) {   // smallest y of entries from .. to - 1
        double dMax = -std::numeric_limits<double>::infinity();
        bool bNumber = false, bNaN = false;
        for (long long j = from; j < to; ++j) {
            const double v = S[static_cast<std::size_t>(j)];
            if (std::isnan(v)) {
                bNaN = true;
            } else {
                dMax = std::max(dMax, v);
                bNumber = true;
            }
        }
        const int yNaN = bNaN ? map.Y(std::numeric_limits<double>::quiet_NaN()) : std::numeric_limits<int>::max();
        return bNumber ? std::min(map.Y(dMax), yNaN) : yNaN;
    };
    int nRunningMin = std::numeric_limits<int>::max();   // what the further entries of the last column reached
    while (k <= kLast) {
        const int f = hz(k);
        if (map.Ratio(f) > 1.0)
            break;   // above fmax, and so is every later entry
        const int x = map.X(f);
        // End of the run: gallop, then halve.
        long long good = k, step = 1;
        // The step doubles while entries stay in the column; halving between the last entry in and
        // the first out (or past kLast) then finds the end. For a run 10 .. 15, good goes 10, 11,
        // 13; 17 fails; then 15 is in and 16 out, so the end is 15.
        while (good + step <= kLast && inColumn(good + step, x)) {
            good += step;
            step *= 2;
        }
        long long bad = std::min(good + step, kLast + 1);
        while (bad - good > 1) {
            const long long mid = good + (bad - good) / 2;
            if (inColumn(mid, x))
                good = mid;
            else
                bad = mid;
        }
        // The first entry makes the column's point at once; what the further
        // entries of the previous column reached is carried into it.
        const int y = std::min(map.Y(S[static_cast<std::size_t>(k)]), nRunningMin);
        nRunningMin = good > k ? highest(k + 1, good + 1) : std::numeric_limits<int>::max();
        CanvasPoint pt{x, y};
        const std::size_t pos = m_aPlot.size();
        // Maximum hold compares by position in the list, not by x, and keeps the held point when
        // it is at or above the new one (smaller or equal y).
        if (m_settings.m_bIsSumme && pos < m_aHeld.size() && m_aHeld[pos].y <= y)
            pt = m_aHeld[pos];
        m_aPlot.push_back(pt);
        k = good + 1;
    }
}

void CFFTPlot::ApplyDelay()
{
    if (!m_settings.m_bIsDelay || m_aHeld.empty() || m_aPlot.size() < 2)
        return;
    // The last plot point is never delayed, and only positions present in both lists count.
    const std::size_t last = std::min(m_aPlot.size() - 1, m_aHeld.size());
    // For example, held y 100 and now 150 with step 10 gives 110; now 105 gives 105.
    for (std::size_t i = 0; i < last; ++i)
        if (m_aHeld[i].y < m_aPlot[i].y) {
            // Falls by the step, but never below the value shown now.
            m_aPlot[i] = {m_aHeld[i].x, std::min(m_aHeld[i].y + m_settings.m_nDelay, m_aPlot[i].y)};
        }
}

void CFFTPlot::DrawPoints(Canvas& dc, const CFFTMapping& map, const CTonaroDoc& doc) const
{
    const int bottom = map.Bottom();
    const long long c = static_cast<long long>(m_aPlot.size());
    switch (m_settings.m_nDarstellung) {
    case 0: {
        const std::vector<uint32_t>& palette = doc.m_palette;
        for (long long i = 0; i < c; ++i) {
            const CanvasPoint& p = m_aPlot[static_cast<std::size_t>(i)];
            // Points at x 0, as DeleteCaptures leaves them, are not drawn.
            if (p.x == 0)
                continue;
            // The palette index runs from 0 toward 1536 across the points, linearly or, on a
            // non-linear frequency axis, by square root. With c = 100 and i = 25 it is 384 or 768;
            // an index outside the palette draws white.
            const long long index = m_settings.m_bIsFreqLinear
                                        ? 1536 * i / c
                                        : static_cast<long long>(std::sqrt(double(i)) * 1536 / std::sqrt(double(c)));
            const ColourRef colour =
                index >= 0 && index < static_cast<long long>(palette.size()) ? palette[index] : kWhite;
            dc.SelectPen(Pen::Solid(1, colour));
            dc.MoveTo(p.x, bottom);
            dc.LineTo(p.x, p.y);
        }
        break;
    }
    case 1:
        dc.SelectPen(Pen::Solid(1, kLineColour));
        // The line starts at x 20, where the level axis stands, at the first point's height; Draw
        // calls this only with at least two points.
        dc.MoveTo(20, m_aPlot[0].y);
        for (long long i = 1; i < c; ++i)
            if (m_aPlot[static_cast<std::size_t>(i)].x != 0)
                dc.LineTo(m_aPlot[static_cast<std::size_t>(i)]);
        break;
    default:
        dc.SelectPen(Pen::Solid(1, kLineColour));
        dc.MoveTo(20, m_aPlot[0].y);
        for (std::size_t i = 0; i + 1 < m_aPlot.size(); ++i) {
            const CanvasPoint& next = m_aPlot[i + 1];
            if (next.x == 0)
                continue;
            // Each step goes across to the next column at the current level, then up or down to
            // the next level.
            dc.LineTo(next.x, m_aPlot[i].y);
            dc.LineTo(next.x, next.y);
        }
        break;
    }
}

int CFFTPlot::ToneHz(int x, CanvasSize size, const CTonaroDoc& doc) const
{
    const CFFTMapping map(m_settings, size.cx, size.cy, doc.m_nBitsPerSample, doc.m_nSampleRate);
    const double f = map.FrequencyAt(x);
    // The clamp keeps the conversion to int in range; an infinite or NaN frequency gives 0.
    return std::isfinite(f) ? static_cast<int>(std::clamp(f, -1.0e9, 1.0e9)) : 0;
}

QString CFFTPlot::DataText(const CTonaroDoc& doc)
{
    // Unlike the plot, every entry is listed, the first and last included.
    const std::vector<double>& S = doc.m_aSpectrum;
    const long long n = static_cast<long long>(S.size());
    const double fullScale = FFTLevels::FullScale(doc);
    QString text = QStringLiteral("Frequenz[Hz]\tAmplitude[dB]\r\n");
    // Reserving about 28 characters per line avoids regrowing the string for long spectra.
    text.reserve(static_cast<qsizetype>(n) * 28 + 32);
    for (long long i = 0; i < n; ++i) {
        text += TableNumber(FFTLevels::EntryHz(doc, i));
        text += u'\t';
        text += TableNumber(FFTLevels::LevelDb(S[static_cast<std::size_t>(i)], fullScale));
        text += QStringLiteral("\r\n");
    }
    return text;
}

QString CFFTPlot::TableNumber(double dValue)
{
    return QString::number(dValue, 'g', 10).replace(u'.', u',');
}

QString CFFTPlot::ReadoutNumber(double d)
{
    if (!std::isfinite(d))
        return d < 0 ? QStringLiteral("-∞") : QStringLiteral("∞");
    // The number gets five significant digits, or fixed notation with one decimal where that would
    // be exponential, and is then cut one digit after the point. 1234.56 gives "1234.6", then
    // "1234,6"; 12.3456 gives "12.346", then "12,3"; 123456 gives "123456,0".
    QString s = QString::number(d, 'g', 5);
    if (s.contains(u'e'))
        s = QString::number(d, 'f', 1);
    const qsizetype dot = s.indexOf(u'.');
    if (dot >= 0) {
        s.truncate(dot + 2);
        s[dot] = u',';   // a German read-out
    }
    return s;
}

void CFFTPlot::SetUpperLevel(int nDbr)
{
    CFFTSettings& s = m_settings;
    // Here m_nBottomCutAmp holds the upper limit and m_nTopCutAmp the lower. The lower limit is
    // pushed to 5 below; at -99 it can go no lower, so the upper limit rises instead: nDbr -99
    // gives -94 over -99.
    s.m_nBottomCutAmp = std::clamp(nDbr, -99, 0);
    if (s.m_nBottomCutAmp <= s.m_nTopCutAmp) {
        s.m_nTopCutAmp = std::max(s.m_nBottomCutAmp - 5, -99);
        if (s.m_nTopCutAmp >= s.m_nBottomCutAmp)
            s.m_nBottomCutAmp = s.m_nTopCutAmp + 5;
    }
    // Held points and peak edits are pixel positions that the new scale moves.
    m_aHeld.clear();
    m_peaks.ClearEdits();
}

void CFFTPlot::SetLowerLevel(int nDbr)
{
    CFFTSettings& s = m_settings;
    // This mirrors SetUpperLevel: nDbr 0 gives an upper limit of 0 and a lower one of -5.
    s.m_nTopCutAmp = std::clamp(nDbr, -99, 0);
    if (s.m_nTopCutAmp >= s.m_nBottomCutAmp) {
        s.m_nBottomCutAmp = std::min(s.m_nTopCutAmp + 5, 0);
        if (s.m_nTopCutAmp >= s.m_nBottomCutAmp)
            s.m_nTopCutAmp = s.m_nBottomCutAmp - 5;
    }
    m_aHeld.clear();
    m_peaks.ClearEdits();
}

void CFFTPlot::SetAmpLinear(bool bLinear)
{
    m_settings.m_bIsAmpLinear = bLinear;
    // Going through SetUpperLevel keeps the limits ordered and clears held points and edits.
    SetUpperLevel(bLinear ? -15 : 0);
}

void CFFTPlot::SetLowerFrequency(int nHz)
{
    m_settings.m_nBottomCutHz = std::clamp(nHz, 1, 999);
    m_aHeld.clear();
}

void CFFTPlot::SetUpperFrequency(int nKHz)
{
    m_settings.m_nTopCutkHz = std::clamp(nKHz, 1, 100);
    m_aHeld.clear();
    m_peaks.ClearEdits();
}

void CFFTPlot::SetHoldMaxima(bool bOn)
{
    m_settings.m_bIsSumme = bOn;
    if (!bOn)
        m_aHeld.clear();
}

void CFFTPlot::SetDelay(bool bOn)
{
    m_settings.m_bIsDelay = bOn;
    if (bOn)
        m_settings.m_bIsCrossVisible = false;
}

void CFFTPlot::SetPeakFinding(bool bOn)
{
    m_settings.m_bIsCrossVisible = bOn;
    if (bOn)
        m_settings.m_bIsDelay = false;
}

void CFFTPlot::SetPeakDistance(int nPixels)
{
    m_settings.m_nMinAbstandMaxima = std::clamp(nPixels, 0, 50);
    m_peaks.ClearEdits();
}

void CFFTPlot::SetNeighbourDistance(int nEntries)
{
    m_settings.m_nMinAbstandNachbarMin = std::clamp(nEntries, 1, 50);
    m_peaks.ClearEdits();
}

void CFFTPlot::SetCurve(int nKind, bool bChecked)
{
    m_settings.m_bIsSpline = bChecked;
    // Unchecked gives type 0, which no case of CFFTPeaks::Draw handles.
    m_settings.m_nSplineTyp = bChecked ? nKind : 0;
}

void CFFTPlot::OnSizeChanged()
{
    // Both are in pixels of the old size.
    m_aHeld.clear();
    m_peaks.ClearEdits();
}

void CFFTPlot::DeleteCaptures()
{
    // This leaves one point at x 0, which DrawPoints skips.
    m_aPlot.assign(1, CanvasPoint{0, 0});
    m_aHeld.assign(1, CanvasPoint{0, 0});
    m_peaks.ClearList();
    m_peaks.ClearEdits();
}

bool CFFTPlot::OnRightButtonDown(CanvasPoint p)
{
    // Returning false leaves the click to the caller.
    if (!m_settings.PeaksWanted())
        return false;
    m_peaks.RightClick(p);
    return true;
}
