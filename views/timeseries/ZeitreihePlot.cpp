// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ZeitreihePlot.h"

#include "Canvas.h"
#include "GermanNumber.h"
#include "TonaroDoc.h"
#include "WindowHint.h"

#include <algorithm>
#include <cmath>

#include <QCoreApplication>

namespace {

// Truncation of a page coordinate to a pixel, clamped so that no conversion overflows.
int Pixel(double v)
{
    // A NaN coordinate becomes pixel 0. The clamp to ±1e9 keeps the cast inside the int range,
    // which ends near 2.1e9. The cast truncates toward zero, so 2.9 becomes 2 and -2.9 becomes -2.
    if (std::isnan(v))
        return 0;
    return static_cast<int>(std::clamp(v, -1.0e9, 1.0e9));
}

// Largest sample magnitude; a document without a format counts as 16 bit (8 bit: 255).
double FullScale(const CTonaroDoc& doc)
{
    // The document's own full scale is used when it is positive. Otherwise the sample width
    // chooses it: 255 for 8 bits, and 32767 for anything else.
    if (doc.m_dFullScale > 0.0)
        return doc.m_dFullScale;
    return doc.m_nBitsPerSample == 8 ? 255.0 : 32767.0;
}

// Points 0 .. nLast as a staircase: from each point along to the next one's x,
// then up or down to its y.  Only the part that reaches the visible columns
// nScrollX .. nScrollX + nWidth is drawn (x grows along the points).
void DrawSteps(Canvas& dc, const std::vector<CanvasPoint>& p, std::size_t nFirst, std::size_t nLast,
               int nScrollX, int nWidth)
{
    // At least two points are needed, nFirst and nLast, and nLast must lie inside p.
    if (nLast <= nFirst || nLast >= p.size())
        return;
    const auto begin = p.begin() + static_cast<std::ptrdiff_t>(nFirst);
    const auto end = p.begin() + static_cast<std::ptrdiff_t>(nLast) + 1;
    // This binary search needs x to rise along the points. It finds the first point with x >=
    // nScrollX.
    auto it = std::lower_bound(begin, end, nScrollX, [](const CanvasPoint& a, int x) { return a.x < x; });
    std::size_t k = static_cast<std::size_t>(it - p.begin());
    // Going back one point lets the step that crosses the left edge start off-canvas. With points
    // at x 0, 4, 8, 12 and nScrollX 6, the search finds x 8, and k moves back to x 4, so the line
    // begins at canvas x -2.
    if (k > nFirst)
        --k;
    if (k >= nLast)
        return;
    std::vector<CanvasPoint> line;
    line.push_back({p[k].x - nScrollX, p[k].y});
    for (++k; k <= nLast; ++k) {
        // The line runs flat at the previous point's y up to this point's x. The next vertex then
        // rises or falls to this point's y.
        line.push_back({p[k].x - nScrollX, p[k - 1].y});
        line.push_back({p[k].x - nScrollX, p[k].y});
        // The loop stops after the first point past the right edge, so the last step still reaches
        // beyond the canvas.
        if (p[k].x > nScrollX + nWidth)
            break;
    }
    dc.Polyline(line);
}

QString Number(double v)
{
    // The number keeps ten significant digits, and its decimal point becomes a comma.
    return QString::number(v, 'g', 10).replace(u'.', u',');
}

} // namespace

int CZeitreihePlot::LoadPoints(const CTonaroDoc& doc) const
{
    switch (Mode()) {
    case 0: return static_cast<int>(doc.m_aSignal.size());
    // On this page the lag count of the first autocorrelation is what gets counted. The default
    // case returns 0, so TooWide is false on the mutual-information page.
    case 1: return static_cast<int>(doc.m_aAutocorr[0].size());
    default: return 0;
    }
}

void CZeitreihePlot::ComputeMutual(const CTonaroDoc& doc, const MutualInformation::MessageHandler& onMessage)
{
    // The result is reset before the length test, so a selection that is too short leaves an empty
    // result.
    m_mutual = {};
    if (doc.m_aSignal.size() < MutualInformation::kMinSamples)
        return;
    m_mutual = MutualInformation::Compute(doc.m_aSignal, m_settings.m_nBoxes, m_settings.m_nMaxTau, onMessage);
    // Any delay that Compute cut down is written back to the settings, so the next computation
    // starts from it.
    if (!m_mutual.Empty())
        m_settings.m_nMaxTau = m_mutual.m_nMaxTau;
}

// Only the array of the current page is rebuilt. The arrays of the other pages keep their last
// contents.
void CZeitreihePlot::Build(const CTonaroDoc& doc, int H)
{
    m_nHeight = H;
    switch (Mode()) {
    case 0: BuildSeries(doc, H); break;
    case 1: BuildAutocorr(doc, H); break;
    default: BuildMutual(H); break;
    }
}

void CZeitreihePlot::BuildSeries(const CTonaroDoc& doc, int H)
{
    m_nHeight = H;
    const std::vector<double>& x = doc.m_aSignal;
    const std::size_t n = x.size();
    // For one sample or none, a single zero point is stored. DrawSeries needs at least 4 points,
    // so it draws nothing.
    if (n <= 1) {
        m_ptSeries.assign(1, CanvasPoint{});
        return;
    }
    if (m_dZoom == 0.0)
        m_dZoom = 1.0;
    const auto d = static_cast<std::size_t>(ZeitreiheZoom::Step(m_dZoom));
    const double fs = FullScale(doc);
    // With v, (fs - x) * v maps +fs to the top edge. A signed signal at -fs lands on H, and 0 on
    // H/2. For example, H 400 with fs 32767 puts 0 at y 200. An unsigned signal maps 0 to H.
    const double v = H / fs / (doc.m_bSigned ? 2.0 : 1.0);
    // There are (n - 1) / d + 1 slots, but the loop fills only samples below n - 1. With d = 1 and
    // n = 10, slots 0..8 are filled and slot 9 stays at (0, 0).
    m_ptSeries.assign((n - 1) / d + 1, CanvasPoint{});
    for (std::size_t i = 0; i < n - 1; i += d)
        m_ptSeries[i / d] = {Pixel(static_cast<double>(i) * m_dZoom), Pixel((fs - x[i]) * v)};
}

void CZeitreihePlot::BuildAutocorr(const CTonaroDoc& doc, int H)
{
    m_nHeight = H;
    m_nStrips = 0;
    m_ptAutoCorr.clear();
    const auto& A = doc.m_aAutocorr;
    const std::size_t L = A[0].size();
    m_nStripLags = static_cast<int>(L);
    // With fewer than 11 lags there are no strips, and m_nStrips stays 0, so DrawAutocorr draws
    // nothing.
    if (L < 11)
        return;
    // Strips only for the levels the document has computed at this length.
    int c = std::clamp(m_settings.m_nAcfCount, 1, CTonaroDoc::kAutocorrLevels - 1);
    // The count stops at the first level shorter than the first one. The loop condition k < c then
    // ends the loop.
    for (int k = 0; k < c; ++k)
        if (A[static_cast<std::size_t>(k)].size() < L)
            c = k;
    m_nStrips = c;
    if (m_dZoom == 0.0)
        m_dZoom = 1.0;
    const int h = H / c;
    const auto d = static_cast<std::size_t>(ZeitreiheZoom::Step(m_dZoom));
    // The mean is removed before correlating, so every curve swings about its
    // middle line, whatever the sample format.
    const double s = 2.0;
    // per may be fractional. Strip k starts at trunc(k * per), so the strips follow one another
    // without gaps. For example, L 101 with d 1 gives per 100: strip 0 fills 0..99, strip 1 fills
    // 100..199, and the array holds 100c + 1 slots.
    const double per = static_cast<double>(L - 1) / static_cast<double>(d);   // points per strip
    m_dStripPoints = per;
    m_ptAutoCorr.assign(static_cast<std::size_t>(per * c) + 1, CanvasPoint{});
    for (int k = 0; k < c; ++k) {
        const std::vector<double>& a = A[static_cast<std::size_t>(k)];
        double ak = 0.0;
        for (std::size_t i = 0; i < L; ++i)
            ak = std::max(ak, std::fabs(a[i]));
        // A strip of zeros keeps its zeros on the zero line.
        if (!(ak > 0.0) || !std::isfinite(ak))
            ak = 1.0;
        // With s = 2, vk maps +ak to the strip's top, -ak to its bottom, and 0 to its middle, k*h
        // + h/2. DrawAutocorr draws the axis there.
        const double vk = h / ak / s;
        const double ok = k * per;
        for (std::size_t i = 0; i < L - 1; i += d) {
            const auto j = static_cast<std::size_t>(static_cast<double>(i / d) + ok);
            // Slots past the end are dropped. Where strips share a slot at their boundary, the
            // later strip overwrites it.
            if (j < m_ptAutoCorr.size())
                m_ptAutoCorr[j] = {Pixel(static_cast<double>(i) * m_dZoom), Pixel((ak - a[i]) * vk) + k * h};
        }
    }
}

void CZeitreihePlot::BuildMutual(int H)
{
    m_nHeight = H;
    m_ptMutual.clear();
    const MutualInformationResult& r = m_mutual;
    // No points are built when the result is empty or has at most one delay.
    if (r.Empty() || r.m_nMaxTau <= 1)
        return;
    // The largest I(t) of t >= 1 at the top edge, 0 at the bottom.  Without
    // any shared information the entropy, and failing that 1, sets the scale.
    double top = r.m_dMaxInfo;
    if (!(top > 0.0))
        top = r.Entropy() > 0.0 ? r.Entropy() : 1.0;
    m_ptMutual.reserve(r.m_aInfo.size());
    // Each delay t sits kMutualStep pixels to the right of the one before. Its y is (top - I) * H
    // / top, so I = top lands at 0 and I = 0 lands at H. Values above top get a negative y.
    for (std::size_t t = 0; t < r.m_aInfo.size(); ++t)
        m_ptMutual.push_back({kMutualStep * static_cast<int>(t), Pixel((top - r.m_aInfo[t]) * H / top)});
}

int CZeitreihePlot::PageWidth(const CTonaroDoc& doc) const
{
    switch (Mode()) {
    // The page is as wide as the sample count times the zoom, the same scale BuildSeries uses for
    // x.
    case 0: return Pixel(static_cast<double>(doc.m_aSignal.size()) * m_dZoom);
    case 1: return Pixel(static_cast<double>(doc.m_aAutocorr[0].size()) * m_dZoom);
    default: return m_mutual.Empty() ? 0 : m_mutual.m_nMaxTau * kMutualStep;
    }
}

void CZeitreihePlot::Clear()
{
    m_ptSeries.clear();
    m_ptAutoCorr.clear();
    m_ptMutual.clear();
    m_mutual = {};
    m_nStrips = 0;
}

void CZeitreihePlot::Draw(Canvas& dc, const CTonaroDoc& doc, int nScrollX, const ZeitreiheColours& colours) const
{
    // The whole canvas is filled with the background first, on every page.
    dc.FillRect({0, 0, dc.Width(), dc.Height()}, Brush::Solid(colours.m_clrBack));
    // With fewer than two samples only the hint is shown, whatever the page.
    if (doc.m_aSignal.size() < 2) {
        DrawWindowHint(dc, QCoreApplication::translate("ZeitreihePlot", "Ziehen Sie im Hauptfenster über einen Teil des Klangs: die Auswahl "
                                          "erscheint hier."),
                       colours.m_clrText);
        return;
    }
    dc.SetTextColour(colours.m_clrText);
    dc.SetBkMode(BkMode::Transparent);
    const int width = PageWidth(doc);
    switch (Mode()) {
    case 0:
        DrawSeries(dc, nScrollX, colours);
        dc.SelectPen(Pen::Solid(1, colours.m_clrAxis));
        dc.MoveTo(-nScrollX, m_nHeight / 2);
        dc.LineTo(width - nScrollX, m_nHeight / 2);
        break;
    case 1:
        DrawAutocorr(dc, nScrollX, colours);
        break;
    default:
        DrawMutual(dc, nScrollX, colours);
        // The mutual-information page draws its middle line only when there is a result.
        if (!m_mutual.Empty()) {
            dc.SelectPen(Pen::Solid(1, colours.m_clrAxis));
            dc.MoveTo(-nScrollX, m_nHeight / 2);
            dc.LineTo(width - nScrollX, m_nHeight / 2);
        }
        break;
    }
}

void CZeitreihePlot::DrawSeries(Canvas& dc, int nScrollX, const ZeitreiheColours& colours) const
{
    // The last two points are left out (the last one is never filled).
    if (m_ptSeries.size() < 4)
        return;
    dc.SelectPen(Pen::Solid(1, colours.m_clrCurve));
    // Passing size - 3 as nLast leaves out the last two points.
    DrawSteps(dc, m_ptSeries, 0, m_ptSeries.size() - 3, nScrollX, dc.Width());
}

void CZeitreihePlot::DrawAutocorr(Canvas& dc, int nScrollX, const ZeitreiheColours& colours) const
{
    const int c = m_nStrips;
    if (c < 1 || m_ptAutoCorr.size() <= 1)
        return;
    const int h = m_nHeight / c;
    const double per = m_dStripPoints;
    const double size = static_cast<double>(m_ptAutoCorr.size());
    // This width matches PageWidth on this page, so the axis lines span the whole scroll extent.
    const int width = Pixel(m_nStripLags * m_dZoom);
    for (int k = 0; k < c; ++k) {
        // Strip k holds points trunc(k x per) up to the last one before strip k + 1.
        const auto j0 = static_cast<std::size_t>(k * per);
        // bound is the last slot before the next strip's share. For example, per 100 and c 2 give
        // a size of 201. Strip 0 then draws 0..99 and strip 1 draws 100..199, and slot 200 is
        // never drawn.
        const double bound = size - (c - k - 1) * per - 2.0;
        // A strip with fewer than two points draws only its axis.
        if (bound >= static_cast<double>(j0 + 1)) {
            dc.SelectPen(Pen::Solid(1, colours.m_clrCurve));
            DrawSteps(dc, m_ptAutoCorr, j0, static_cast<std::size_t>(bound), nScrollX, dc.Width());
        }
        dc.SelectPen(Pen::Solid(1, colours.m_clrAxis));
        dc.MoveTo(-nScrollX, k * h + h / 2);
        dc.LineTo(width - nScrollX, k * h + h / 2);
    }
}

void CZeitreihePlot::DrawMutual(Canvas& dc, int nScrollX, const ZeitreiheColours& colours) const
{
    if (m_mutual.Empty())
        return;
    if (m_ptMutual.size() > 1) {
        dc.SelectPen(Pen::Solid(1, colours.m_clrCurve));
        DrawSteps(dc, m_ptMutual, 0, m_ptMutual.size() - 1, nScrollX, dc.Width());
    }
    dc.SelectFont(MakeFontDesc(QStringLiteral("Arial"), 16, 400));
    const CanvasRect client{0, 0, dc.Width(), dc.Height()};
    using namespace DrawTextFormat;
    // The entropy text sits centred at the top of the canvas, and the first minimum at its top
    // right.
    dc.DrawText(QCoreApplication::translate("ZeitreihePlot", "Shannon Entropie: ") + GermanNumber::CommaFor(EntropyText(m_mutual.Entropy())), client,
                Centre | Top | SingleLine);
    dc.DrawText(QCoreApplication::translate("ZeitreihePlot", "1.Minimum: ") + MinimumText(m_mutual.m_nFirstMinimum), client,
                Right | Top | SingleLine);
}

QString CZeitreihePlot::EntropyText(double dEntropy)
{
    return QString::fromStdString(MutualInformation::EntropyText(dEntropy));
}

QString CZeitreihePlot::MinimumText(int nDelay)
{
    // A negative delay means no first minimum was found.
    return nDelay >= 0 ? QString::number(nDelay) : QCoreApplication::translate("ZeitreihePlot", "nicht gefunden");
}

QString CZeitreihePlot::DataText(const CTonaroDoc& doc)
{
    QString text;
    if (Mode() == 2) {
        text = QStringLiteral("Anzahl der Boxen je Partition:\t%1\r\n").arg(m_settings.m_nBoxes);
        text += QStringLiteral("Verzögerung Tau\tTransinformation\r\n");
        // The mutual information is computed again here, so a cut delay also reaches the settings.
        ComputeMutual(doc);
        if (m_mutual.Empty())
            return text;
        for (std::size_t t = 0; t < m_mutual.m_aInfo.size(); ++t)
            text += QString::number(t) + u'\t' + Number(m_mutual.m_aInfo[t]) + QStringLiteral("\r\n");
        text += QStringLiteral("Shannon Entropie:\t") + EntropyText(m_mutual.Entropy()).replace(u'.', u',') +
                QStringLiteral("\r\n");
        return text;
    }
    // A text series counts its values; a sound its milliseconds.
    text = doc.m_bSeries ? QStringLiteral("Wert Nr.\tAmplitude[%]\r\n") : QStringLiteral("Zeit[ms]\tAmplitude[%]\r\n");
    // Without a sample rate, only the header line is returned, even for a text series.
    if (doc.m_nSampleRate <= 0)
        return text;
    // Samples in percent of the full scale; the autocorrelation is normalised
    // already (lag 0 = 1) and is copied in percent of that.
    const double F = Mode() == 0 ? std::trunc(FullScale(doc)) : 1.0;
    const std::vector<double>& x = doc.m_aSignal;
    const std::vector<double>& values = Mode() == 0 ? x : doc.m_aAutocorr[0];
    // The autocorrelation lines are limited to the signal's length.
    const std::size_t count = std::min(x.size(), values.size());
    text.reserve(static_cast<qsizetype>(count) * 24 + 32);
    for (std::size_t i = 0; i < count; ++i) {
        // For example, sample 441 at 44100 Hz becomes 10 ms.
        text += Number(doc.m_bSeries ? static_cast<double>(i) : static_cast<double>(i) / doc.m_nSampleRate * 1000.0);
        text += u'\t';
        text += Number(values[i] / F * 100.0);
        text += QStringLiteral("\r\n");
    }
    return text;
}
