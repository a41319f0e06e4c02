// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "AnalysePlot.h"

#include "Canvas.h"
#include "GermanNumber.h"
#include "NonlinearPlots.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <QCoreApplication>

namespace {

constexpr ColourRef kBlueLine = MakeColour(0, 0, 255);

} // namespace

void CAnalysePlot::SetSpectrum(SpectrumResult result, bool bComplete)
{
    m_spectrum = std::move(result);
    m_abComplete[kAnalyseSpectrum] = bComplete;
}

void CAnalysePlot::SetMaxExponent(MaxExponentResult result, bool bComplete)
{
    m_maxExponent = std::move(result);
    m_abComplete[kAnalyseMaxExponent] = bComplete;
}

void CAnalysePlot::SetCorrDim(CorrDimResult result, bool bComplete)
{
    m_corrDim = std::move(result);
    m_abComplete[kAnalyseCorrDim] = bComplete;
    // The plateaus belonged to the old correlation result. Clearing them keeps DataText from
    // pairing them with the new rows before the next Draw computes them again.
    m_aPlateaus.clear();
}

QString CAnalysePlot::SixCharText(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("---");
    // "d.ddddddddde+XX": the ten digits and the position of the decimal point.
    char buf[40];
    // %.9e of the absolute value gives a fixed layout: one digit, the point, nine digits, 'e' at
    // index 11 and the signed exponent from index 12. For example, 0.421337 gives
    // "4.213370000e-01".
    std::snprintf(buf, sizeof buf, "%.9e", std::fabs(value));
    // The ten significant digits without the point: "4213370000" in the example.
    QString digits = QString::fromLatin1(buf, 1) + QString::fromLatin1(buf + 2, 9);
    // point is the number of digits before the decimal sign: exponent -01 gives 0, and exponent
    // +01 gives 2.
    const int point = std::atoi(buf + 12) + 1;
    QString text;
    // For point 0, one zero is put in front and the decimal sign goes after it: "0" + sign +
    // "4213370000", cut to "0" + sign + "4213".
    if (point < 1) {
        text = QString(-point + 1, QLatin1Char('0')) + digits;
        text.insert(1, GermanNumber::DecimalSign());
    } else if (point < 10) {
        text = digits;
        text.insert(point, GermanNumber::DecimalSign());
    } else {
        // From ten integer digits on, the digits are padded with zeros and no decimal sign is
        // written. Only the first six characters are returned.
        text = digits + QString(point - 10, QLatin1Char('0'));
    }
    if (value < 0.0)
        text.prepend(QLatin1Char('-'));
    // The minus sign counts among the six characters: -0.421337 gives "-0" + sign + "421".
    return text.left(6);
}

void CAnalysePlot::Draw(Canvas& canvas, AnalyseKind eKind)
{
    // Without a complete result the canvas is left as it is.
    if (!Complete(eKind))
        return;
    const int w = canvas.Width();
    const int h = canvas.Height();
    switch (eKind) {
    case kAnalyseSpectrum:
        DrawSpectrumPlot(canvas, m_spectrum, true, nullptr);
        if (m_spectrum.m_bFinished)
            DrawKaplanYorkeText(canvas, m_spectrum);
        return;
    case kAnalyseMaxExponent:
        DrawMaxExponentPlot(canvas, m_maxExponent);
        if (m_bSlopeLine) {
            // The measuring line is drawn in invert mode, and the previous mode is restored so
            // that later drawing is unaffected.
            const RasterMode oldMode = canvas.SetRasterMode(RasterMode::Invert);
            canvas.SelectPen(Pen::Solid(1, kBlack));
            canvas.MoveTo(m_ptSlopeStart);
            canvas.LineTo(m_ptSlopeEnd);
            canvas.SetRasterMode(oldMode);
        }
        if (!m_strSlope.isEmpty()) {
            canvas.SelectFont(MakeFontDesc(QStringLiteral("Arial"), 16));
            canvas.SetTextColour(kBlack);
            canvas.SetBkMode(BkMode::Transparent);
            canvas.DrawText(m_strSlope, {0, 20, w, h}, DrawTextFormat::Centre | DrawTextFormat::SingleLine);
        }
        return;
    case kAnalyseCorrDim: {
        const std::array<int, 2> x = FitColumns(w);
        // Plateaus are computed again on every drawing from the current fit columns and stored for
        // DataText.
        m_aPlateaus = DrawCorrelationPlot(canvas, m_corrDim, x[0], x[1]);
        canvas.SelectPen(Pen::Solid(1, kBlueLine));
        // Column 0 means the bound is not set. Each marker runs from the top to 30 pixels above
        // the middle.
        for (int column : x)
            if (column != 0) {
                canvas.MoveTo(column, 0);
                canvas.LineTo(column, h / 2 - 30);
            }
        canvas.SelectPen(Pen::Solid(1, kBlack));
        return;
    }
    }
}

void CAnalysePlot::BeginSlope(CanvasPoint start)
{
    // The line stays hidden until EndSlope. The previous slope value and text stay in place.
    m_bSlopeLine = false;
    m_ptSlopeStart = start;
    m_ptSlopeEnd = start;
}

void CAnalysePlot::EndSlope(CanvasPoint end, CanvasSize size)
{
    m_ptSlopeEnd = end;
    m_bSlopeLine = true;
    const MaxExponentScales scales = MaxExponentPlotScales(m_maxExponent, size.cx, size.cy);
    // Pixel columns are turned into iteration numbers from an offset of 40 in steps of m_nXStep,
    // and y into level by m_dScaleY. The minus sign below makes a line rising on screen, where y
    // decreases, give a positive slope. Start (40, 200) to (140, 150) with step 10 and scale 100:
    // n 0→10, s 2→1.5, slope 0.05.
    const double n0 = (m_ptSlopeStart.x - 40.0) / scales.m_nXStep;
    const double n1 = (end.x - 40.0) / scales.m_nXStep;
    // A vertical line has no slope: the previous value stays.
    if (n1 == n0)
        return;
    const double s0 = m_ptSlopeStart.y / scales.m_dScaleY;
    const double s1 = end.y / scales.m_dScaleY;
    m_dSlope = -(s1 - s0) / (n1 - n0);
    m_strSlope = QCoreApplication::translate("AnalysePlot", "Steigung: ") + SixCharText(m_dSlope);
}

double CAnalysePlot::RadiusScale(int w) const
{
    // Zero means no usable scale: ClickFitBound then ignores clicks, and FitColumns reports no
    // bounds.
    if (m_corrDim.Empty() || m_corrDim.m_aRows[0].empty())
        return 0.0;
    const double lnLast = std::fabs(std::log(m_corrDim.m_aRows[0].back().m_dRadius));
    // The |ln| of the first row's last radius spans w − 40 pixels. When it is 0 (radius 1) or not
    // finite, w − 40 pixels per unit is used instead. With w 640 and a last radius of e^-6 this is
    // 100 pixels per unit.
    return lnLast > 0.0 && std::isfinite(lnLast) ? (w - 40) / lnLast : w - 40.0;
}

std::array<int, 2> CAnalysePlot::FitColumns(int w) const
{
    std::array<int, 2> x{0, 0};
    const double scale = RadiusScale(w);
    for (std::size_t i = 0; i < 2; ++i)
        if (m_adFitRadius[i] > 0.0 && scale > 0.0)
            x[i] = static_cast<int>(std::lround(w - std::fabs(std::log(m_adFitRadius[i])) * scale));
    return x;
}

void CAnalysePlot::ClickFitBound(int x, int w)
{
    const double scale = RadiusScale(w);
    if (!(scale > 0.0))
        return;
    const std::array<int, 2> b = FitColumns(w);
    const bool set1 = m_adFitRadius[0] > 0.0;
    const bool set2 = m_adFitRadius[1] > 0.0;
    std::size_t which = 0;
    // A click within 4 pixels of a set bound moves that bound. Otherwise an unset bound is filled,
    // the first before the second. With both set, the nearer one moves, and a tie goes to the
    // second.
    if (set1 && std::abs(b[0] - x) < 5)
        which = 0;
    else if (set2 && std::abs(b[1] - x) < 5)
        which = 1;
    else if (!set1)
        which = 0;
    else if (!set2)
        which = 1;
    else
        which = std::abs(b[0] - x) < std::abs(b[1] - x) ? 0 : 1;
    // Radius of column x: radius 1 at the right edge, |ln radius| growing leftwards.
    m_adFitRadius[which] = std::exp(-(w - x) / scale);
    // The swap keeps the smaller radius first, so bound 0 stays the left column.
    if (m_adFitRadius[0] > 0.0 && m_adFitRadius[1] > 0.0 && m_adFitRadius[0] > m_adFitRadius[1])
        std::swap(m_adFitRadius[0], m_adFitRadius[1]);
}

QString CAnalysePlot::DataText(AnalyseKind eKind) const
{
    if (!Complete(eKind))
        return {};
    // Ten significant digits with a decimal comma. A non-finite value gives an empty cell.
    auto num = [](double v) { return std::isfinite(v) ? QString::number(v, 'g', 10).replace(QLatin1Char('.'), QLatin1Char(',')) : QString(); };
    QString text;
    switch (eKind) {
    case kAnalyseSpectrum: {
        const SpectrumResult& r = m_spectrum;
        text = QCoreApplication::translate("AnalysePlot", "Referenzpunkte");
        for (std::uint32_t j = 0; j < r.m_nDimension; ++j)
            text += QStringLiteral("\tExponent %1").arg(j + 1);
        text += QStringLiteral("\r\n");
        // Only the rows done so far are listed, numbered from 1.
        for (std::uint32_t t = 0; t < r.m_nRowsDone; ++t) {
            text += QString::number(t + 1);
            for (double v : r.m_aRows[t])
                text += QLatin1Char('\t') + num(v);
            text += QStringLiteral("\r\n");
        }
        if (r.m_bFinished)
            text += QStringLiteral("Kaplan-Yorke-Dimension\t") + num(r.m_dKaplanYorke) + QStringLiteral("\r\n");
        return text;
    }
    case kAnalyseMaxExponent: {
        const MaxExponentResult& r = m_maxExponent;
        text = QCoreApplication::translate("AnalysePlot", "Iterationen");
        // One column for each pair of size and dimension, with sizes in the outer loop. Rows run
        // for n from 0 through m_nIterations, which makes m_nIterations + 1 rows.
        for (std::uint32_t l = 0; l < r.m_nSizesDone; ++l)
            for (std::uint32_t k = r.m_nMinDim; k <= r.m_nMaxDim; ++k)
                text += QStringLiteral("\tS(n) Radius %1 Dimension %2").arg(l + 1).arg(k);
        text += QStringLiteral("\r\n");
        for (std::uint32_t n = 0; n <= r.m_nIterations; ++n) {
            text += QString::number(n);
            for (std::uint32_t l = 0; l < r.m_nSizesDone; ++l)
                for (std::uint32_t k = r.m_nMinDim; k <= r.m_nMaxDim; ++k)
                    text += QLatin1Char('\t') + num(r.Value(k, l, n));
            text += QStringLiteral("\r\n");
        }
        if (!m_strSlope.isEmpty())
            text += QStringLiteral("Steigung\t") + num(m_dSlope) + QStringLiteral("\r\n");
        return text;
    }
    case kAnalyseCorrDim: {
        const CorrDimResult& r = m_corrDim;
        text = QCoreApplication::translate("AnalysePlot", "Radius");
        for (std::size_t j = 0; j < r.m_aRows.size(); ++j)
            text += QStringLiteral("\tDimension %1").arg(j + 1);
        text += QStringLiteral("\r\n");
        // The row count follows the first dimension's row. Every other row is read at the same k,
        // so each is expected to hold at least as many entries.
        const std::size_t nEntries = r.m_aRows.empty() ? 0 : r.m_aRows[0].size();
        for (std::size_t k = 0; k < nEntries; ++k) {
            text += num(r.m_aRows[0][k].m_dRadius);
            for (const std::vector<CorrDimEntry>& row : r.m_aRows)
                text += QLatin1Char('\t') + num(row[k].m_dSlope);
            text += QStringLiteral("\r\n");
        }
        // These are the plateaus of the last drawing with both bounds set. A new correlation
        // result clears them.
        if (!m_aPlateaus.empty()) {
            text += QStringLiteral("Einbettungsdimension\tPlateau\r\n");
            for (std::size_t j = 0; j < m_aPlateaus.size(); ++j)
                text += QString::number(j + 1) + QLatin1Char('\t') + num(m_aPlateaus[j]) + QStringLiteral("\r\n");
        }
        return text;
    }
    }
    // Reached only for a kind outside the three cases, and then it returns an empty text.
    return text;
}
