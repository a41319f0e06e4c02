// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReferencePlot.h"

#include "Canvas.h"
#include "FFTLevels.h"
#include "FFTMapping.h"
#include "ReferenceCurves.h"
#include "TonaroDoc.h"

#include <algorithm>
#include <cmath>

#include <QCoreApplication>

namespace ReferencePlot {

namespace {

constexpr ColourRef kGridColour = MakeColour(130, 130, 130);
const QString kTahoma = QStringLiteral("Tahoma");

// Columns of (frequency, level) pairs from index 1 on, skipping what lies at or below fmin or
// above fmax; several entries on one column keep the highest level.
template <class LevelOf>
std::vector<ColumnLevel> ColumnsOf(size_t n, const std::vector<double>& adHz, LevelOf levelOf,
                                   const CFFTMapping& map)
{
    std::vector<ColumnLevel> columns;
    for (size_t i = 0; i < n; ++i) {
        const double dHz = adHz[i];
        // The negated comparison also drops NaN frequencies. Entries at or below the lower
        // frequency are skipped, and so are those whose ratio exceeds 1.0 at the upper end.
        if (!(dHz > map.LowerFrequency()) || map.Ratio(dHz) > 1.0)
            continue;
        const double dDb = levelOf(i);
        // A NaN level, such as LevelAt returns outside a curve, gives no column at all. A gap in
        // the curve is therefore bridged by the line rather than drawn as some level.
        if (std::isnan(dDb))
            continue;
        const int x = map.X(dHz);
        // Only the last column pushed is compared, so entries merge into one column only when they
        // fall on it one after another.
        if (!columns.empty() && columns.back().x == x)
            columns.back().dDb = std::max(columns.back().dDb, dDb);
        else
            columns.push_back({x, dDb});
    }
    return columns;
}

} // namespace

int DifferenceHeight(int nHeight)
{
    // The panel takes 30 % of pictures at least 240 high: a height of 400 gives 120, and 239 gives
    // 0, which means no panel.
    return nHeight >= 240 ? nHeight * 30 / 100 : 0;
}

std::vector<ColumnLevel> Columns(const std::vector<double>& adHz, const std::vector<double>& adDb,
                                 const CFFTMapping& map)
{
    // Only as many entries as both vectors hold are read, so vectors of different lengths never
    // index past the shorter one.
    return ColumnsOf(std::min(adHz.size(), adDb.size()), adHz, [&adDb](size_t i) { return adDb[i]; }, map);
}

std::vector<ColumnLevel> DifferenceColumns(const CTonaroDoc& doc, const CReferenceCurve& curve, const CFFTMapping& map)
{
    const std::vector<double>& S = doc.m_aSpectrum;
    // With the first and the last entry dropped, a spectrum of two entries or fewer has nothing
    // left to compare.
    if (S.size() <= 2)
        return {};
    // The first and the last entry are not drawn, as in the spectrum itself.
    std::vector<double> adHz(S.size() - 1);
    // adHz is one shorter than S, so the last spectrum entry is never visited. Index 0 gets -1 Hz
    // instead of its entry frequency.
    for (size_t i = 1; i < adHz.size(); ++i)
        adHz[i] = FFTLevels::EntryHz(doc, static_cast<long long>(i));
    adHz[0] = -1.0;
    const double dFullScale = FFTLevels::FullScale(doc);
    // Both lists are sampled at the same spectrum frequencies, so their columns can line up.
    // LevelAt interpolates the reference curve there, and its NaN outside the curve removes those
    // columns from the reference list only.
    std::vector<ColumnLevel> current = ColumnsOf(adHz.size(), adHz,
                                                 [&](size_t i) { return FFTLevels::LevelDb(S[i], dFullScale); }, map);
    std::vector<ColumnLevel> reference =
        ColumnsOf(adHz.size(), adHz, [&](size_t i) { return curve.LevelAt(adHz[i]); }, map);
    std::vector<ColumnLevel> difference;
    // j only moves forward, so one pass pairs the two lists as long as both rise in x. A
    // difference is produced only on an exact column match: current columns 10, 11, 12 against
    // reference 11, 12 give differences at 11 and 12.
    size_t j = 0;
    for (const ColumnLevel& c : current) {
        while (j < reference.size() && reference[j].x < c.x)
            ++j;
        if (j < reference.size() && reference[j].x == c.x)
            difference.push_back({c.x, c.dDb - reference[j].dDb});
    }
    return difference;
}

void DrawCurves(Canvas& dc, const CFFTMapping& map, const CReferenceCurves& curves, double dFullScale)
{
    for (int i = 0; i < curves.Count(); ++i) {
        const CReferenceCurve& curve = curves.At(i);
        if (!curve.m_bVisible)
            continue;
        const std::vector<ColumnLevel> columns = Columns(curve.m_adHz, curve.m_adDb, map);
        // A single point makes no line, so curves that reach fewer than two columns are skipped.
        if (columns.size() < 2)
            continue;
        std::vector<CanvasPoint> points;
        points.reserve(columns.size());
        for (const ColumnLevel& c : columns)
            points.push_back({c.x, map.Y(dFullScale * std::pow(10.0, c.dDb / 20.0))});
        dc.SelectPen(Pen::Solid(2, curve.m_clr));
        dc.Polyline(points);
    }
}

void DrawLegend(Canvas& dc, const CReferenceCurves& curves, ColourRef clrText)
{
    dc.SelectFont(MakeFontDesc(kTahoma, 13));
    dc.SetTextColour(clrText);
    dc.SetBkMode(BkMode::Transparent);
    // Legend rows start at y 34 and sit 16 pixels apart. The swatch runs at y+7 from x 28 to 46,
    // and the name starts at x 52. Hidden curves take no row.
    int y = 34;
    for (int i = 0; i < curves.Count(); ++i) {
        const CReferenceCurve& curve = curves.At(i);
        if (!curve.m_bVisible)
            continue;
        dc.SelectPen(Pen::Solid(3, curve.m_clr));
        dc.MoveTo(28, y + 7);
        dc.LineTo(46, y + 7);
        dc.TextOut(52, y, curve.m_strName);
        y += 16;
    }
}

void DrawDifference(Canvas& dc, const CFFTMapping& map, const CTonaroDoc& doc, const CReferenceCurve& curve,
                    int nTop, int nBottom, ColourRef clrBack, ColourRef clrText)
{
    const int W = map.Width();
    dc.FillRect({0, nTop, W, nBottom}, Brush::Solid(clrBack));
    // 22 pixels above are kept for the caption and 6 below. A panel with less than 20 pixels
    // between them gets only its background.
    const int yTop = nTop + 22, yBottom = nBottom - 6;
    if (yBottom - yTop < 20)
        return;
    const std::vector<ColumnLevel> columns = DifferenceColumns(doc, curve, map);
    double dWorst = 0.0;
    for (const ColumnLevel& c : columns)
        dWorst = std::max(dWorst, std::fabs(c.dDb));
    // The range doubles from 6 dB until it holds the largest absolute difference, stopping at 96.
    // A worst difference of 30 dB goes 6, 12, 24, 48, giving 48. Anything beyond 96 dB is clamped
    // by yOf.
    double dRange = 6.0;
    while (dRange < 96.0 && dWorst > dRange)
        dRange *= 2.0;
    const int yZero = (yTop + yBottom) / 2;
    // ±dRange maps to yTop and yBottom around the middle line. With yTop 100, yBottom 180 and a 12
    // dB range there are 80/24 ≈ 3.33 pixels per dB, so +6 dB lies at 140 − 20 = 120.
    const double dPixelsPerDb = (yBottom - yTop) / (2.0 * dRange);
    auto yOf = [&](double dDb) {
        return static_cast<int>(std::lround(yZero - std::clamp(dDb, -dRange, dRange) * dPixelsPerDb));
    };

    dc.SelectFont(MakeFontDesc(kTahoma, 13));
    dc.SetTextColour(clrText);
    dc.SetBkMode(BkMode::Transparent);
    dc.TextOut(24, nTop + 4, QCoreApplication::translate("ReferencePlot", "Differenz zu %1 (dB)").arg(curve.m_strName));
    // Scale: the zero line solid, half and full range dotted, labelled on the left.
    for (const double dDb : {dRange, dRange / 2.0, -dRange / 2.0, -dRange}) {
        dc.SelectPen(Pen::Styled(PenStyle::Dot, 1, kGridColour));
        dc.MoveTo(20, yOf(dDb));
        dc.LineTo(W, yOf(dDb));
    }
    dc.SelectPen(Pen::Solid(1, clrText));
    dc.MoveTo(20, yZero);
    dc.LineTo(W, yZero);
    dc.MoveTo(20, yTop);
    dc.LineTo(20, yBottom + 1);
    for (const double dDb : {dRange, 0.0, -dRange}) {
        // Positive labels get an explicit plus sign, while QString::number writes zero and
        // negatives as they are: "+12", "0", "-12".
        const QString label = dDb > 0 ? QStringLiteral("+%1").arg(dDb) : QString::number(dDb);
        dc.TextOut(0, yOf(dDb) - 7, label);
    }
    // The caption and the scale are drawn even when there are too few columns for a line.
    if (columns.size() < 2)
        return;
    std::vector<CanvasPoint> points;
    points.reserve(columns.size());
    for (const ColumnLevel& c : columns)
        points.push_back({c.x, yOf(c.dDb)});
    dc.SelectPen(Pen::Solid(2, curve.m_clr));   // in the colour of the curve it is measured against
    dc.Polyline(points);
}

} // namespace ReferencePlot
