// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Piano band, frequency axis, level axis and read-out of the FFT plot.
#include "FFTPlot.h"

#include "Canvas.h"
#include "CycleScale.h"
#include "FFTMapping.h"
#include "GermanNumber.h"
#include "TonaroDoc.h"

#include <array>
#include <cmath>
#include <limits>

#include <QCoreApplication>

namespace {

constexpr ColourRef kGridColour = MakeColour(130, 130, 130);
const QString kGothic = QStringLiteral("Century Gothic");

// Band numbers n whose band (between x_(n-1) and x_n) is a black key.
constexpr std::array<int, 36> kBlackKeyBands = {2,  5,  7,  10, 12, 14, 17, 19, 22, 24, 26, 29,
                                                 31, 34, 36, 38, 41, 43, 46, 48, 50, 53, 55, 58,
                                                 60, 62, 65, 67, 70, 72, 74, 77, 79, 82, 84, 86};
// Band numbers n after which a white key follows a white key.
constexpr std::array<int, 16> kWhiteWhiteBands = {0, 3, 8, 15, 20, 27, 32, 39, 44, 51, 56, 63, 68, 75, 80, 87};

// A linear search; the tables hold at most 36 entries.
template <std::size_t N>
bool IsIn(const std::array<int, N>& set, int n)
{
    for (int v : set)
        if (v == n)
            return true;
    return false;
}

// Up to 1000 Hz the label is in whole hertz. Below 11000 it is in kilohertz with one truncated
// decimal, so 2560 gives 2, the sign, 5 kHz. Above that it is whole kilohertz, 12500 giving "12
// kHz".
QString FrequencyLabel(int f)
{
    if (f <= 1000)
        return QString::number(f) + QStringLiteral(" Hz");
    if (f < 11000)
        return QString::number(f / 1000) + GermanNumber::DecimalSign() + QString::number((f % 1000) / 100) + QStringLiteral(" kHz");
    return QString::number(f / 1000) + QStringLiteral(" kHz");
}

// The smallest step of 1, 2 or 5 x 10^k hertz that divides a range into at
// most eight parts.
int RoundTickStep(double dRangeHz)
{
    // For 2000 Hz, steps 1 to 200 leave more than eight parts (200 gives ten) and 500 gives four,
    // so 500. Ranges above 4000000 Hz fall back to 1000000.
    for (int decade = 1; decade <= 100000; decade *= 10)
        for (int m : {1, 2, 5})
            if (dRangeHz / (m * decade) <= 8.0)
                return m * decade;
    return 1000000;
}

} // namespace

void CFFTPlot::DrawPianoBand(Canvas& dc, const CFFTMapping& map) const
{
    const int W = map.Width();
    dc.SelectFont(MakeFontDesc(kGothic, 16));
    // The band is white, so its texts are written in black to be readable.
    dc.SetTextColour(kBlack);
    dc.SelectPen(Pen::Solid(8, kWhite));
    dc.SelectBrush(Brush::Solid(kWhite));
    dc.Rectangle(0, 0, W, 25);

    dc.SelectPen(Pen::Solid(1, kBlack));
    dc.SelectBrush(Brush::Solid(kBlack));
    // 2^(1/1200) raised to 100 n is 2^(n/12), so x moves up one equal-tempered semitone per n,
    // starting from 27.5 Hz.
    const double semitone = std::pow(2.0, 1.0 / 1200.0);
    int xPrev = 0;
    for (int n = 0; n <= 88; ++n) {
        const int x = map.X(27.5 * std::pow(semitone, 100.0 * n));
        // w is the width of band n in pixels; band 0 has no left neighbour and gets 8.
        const int w = n == 0 ? 8 : x - xPrev;
        if (n > 0 && IsIn(kBlackKeyBands, n)) {
            // A black key is the band shifted left by half its width, 17 high, with a line from
            // its left edge down to 28.
            dc.Rectangle(xPrev - w / 2, 0, x - w / 2, 17);
            dc.MoveTo(xPrev, 17);
            dc.LineTo(xPrev, 28);
        }
        if (IsIn(kWhiteWhiteBands, n)) {
            // Between two white keys a line goes at the middle of the band, x - w/2.
            dc.MoveTo(x - w / 2, 0);
            dc.LineTo(x - w / 2, 28);
        }
        if (n == 88) {
            dc.MoveTo(x, 0);
            dc.LineTo(x, 28);
            // Written only where it fits: near the right edge it would be cut.
            const QString range = QCoreApplication::translate("FFTPlotAxes", "Tonumfang Klavier");
            if (x + 20 + dc.GetTextExtent(range).cx <= W)
                dc.TextOut(x + 20, 7, range);
        }
        // Band 39 gets the "c" label at its right edge.
        if (n == 39)
            dc.TextOut(x, 15, QStringLiteral("c"));
        xPrev = x;
    }
    dc.MoveTo(0, 28);
    dc.LineTo(W, 28);
}

void CFFTPlot::DrawFrequencyAxis(Canvas& dc, const CFFTMapping& map, const FFTColours& colours, bool bSeries) const
{
    const int W = map.Width();
    const int H = map.Height();
    const int bottom = map.Bottom();
    const Pen axisPen = Pen::Solid(1, colours.m_clrFore);
    const Pen gridPen = Pen::Styled(PenStyle::Dot, 1, kGridColour);
    dc.SelectFont(MakeFontDesc(kGothic, 16));
    dc.SetTextColour(colours.m_clrFore);
    dc.SetBkMode(BkMode::Transparent);
    // The axis strip from bottom down to H is cleared here in the background colour.
    dc.FillRect({0, bottom, W, H}, Brush::Solid(colours.m_clrBack));

    // Right end of the last label written; a label must not touch it, nor run
    // past the right edge (it moves left to fit there).
    int lastLabelEnd = std::numeric_limits<int>::min() / 2;
    auto tickLabelled = [&](double f, int x, const QString& label) {
        // Ticks outside the canvas or below the lower frequency are skipped altogether, grid line
        // included.
        if (x < 0 || x > W || f < map.LowerFrequency())
            return;
        dc.SelectPen(axisPen);
        dc.MoveTo(x, bottom);
        dc.LineTo(x, H - 14);
        if (m_settings.m_bGrid) {
            dc.SelectPen(gridPen);
            dc.MoveTo(x, bottom);
            dc.LineTo(x, 25);
        }
        const int width = dc.GetTextExtent(label).cx;
        // The label starts 15 px left of its tick, moves left to end at the right edge, and is
        // dropped if it would start left of 0 or within 8 px of the previous label's end.
        const int left = std::min(x - 15, W - width);
        if (left >= 0 && left > lastLabelEnd + 8) {
            dc.TextOut(left, H - 16, label);
            lastLabelEnd = left + width;
        }
    };

    auto tick = [&](int f, int x) { tickLabelled(f, x, FrequencyLabel(f)); };

    const int rate = map.SampleRate();
    if (bSeries && rate > 0) {
        // The unit once at the left end, then round numbers of cycles per sample.
        const QString unit = CycleScale::kUnit;
        dc.TextOut(2, H - 16, unit);
        // The unit counts as the first label, so no tick label can overwrite it.
        lastLabelEnd = 2 + dc.GetTextExtent(unit).cx;
        const double lo = CycleScale::CyclesPerSample(map.LowerFrequency(), rate);
        const double hi = CycleScale::CyclesPerSample(map.UpperFrequency(), rate);
        for (double c : CycleScale::Ticks(lo, hi, 8, !m_settings.m_bIsFreqLinear)) {
            const double f = CycleScale::HzOf(c, rate);
            tickLabelled(f, map.X(f), CycleScale::Label(c));
        }
    } else if (m_settings.m_bIsFreqLinear) {
        const double fmin = map.LowerFrequency();
        const double fmax = map.UpperFrequency();
        // The step in kHz is floor(range / 11000 + rate / 88200), at least 1, with rate / 2000
        // steps from 0 Hz. At 44100 Hz and 20 .. 20000 Hz, 1.82 + 0.5 gives step 2 and 22 steps:
        // ticks 0, 2 .. 44 kHz, of which tickLabelled drops those off the canvas or below fmin.
        const int step = std::max(1, static_cast<int>(std::floor((fmax - fmin) / 11000.0 + rate / 88200.0)));
        const int count = static_cast<int>(0.0005 * rate);
        // A range under 3000 Hz per step takes the fine branch: 1000 .. 3000 Hz at 44100 Hz gives
        // step 1 and a range of 2000, so RoundTickStep picks 500.
        if ((fmax - fmin) >= 3000.0 * step) {
            for (int i = 0; i <= count; ++i) {
                const int f = i * step * 1000;
                tick(f, map.X(f));
            }
        } else {
            // A range of a few kilohertz or less would get one or two ticks of
            // whole kilohertz: ticks at a round step of 1, 2 or 5 x 10^k Hz instead.
            const int fine = RoundTickStep(fmax - fmin);
            // Ticks start at the first multiple of the step not below fmin.
            for (int f = static_cast<int>(std::ceil(fmin / fine)) * fine; f <= fmax; f += fine)
                tick(f, map.X(f));
        }
    } else {
        int xPrev = 0;
        for (int i = 0; i <= 18; ++i) {
            // Major ticks sit at 1.71875 · 2^i truncated, giving 1, 3, 6, 13, 27, 55 for i = 0 ..
            // 5.
            const int f = static_cast<int>(1.71875 * std::ldexp(1.0, i));
            const int x = map.X(f);
            if (i > 0) {
                dc.SelectPen(axisPen);
                for (int j = 1; j <= 11; ++j) {
                    // Eleven minor ticks split the pixel span from the previous major tick into
                    // twelve equal parts, counted back from x. The product is taken in long long
                    // so that large spans can't overflow int.
                    const long long xs = x - (static_cast<long long>(j) * (x - static_cast<long long>(xPrev))) / 12;
                    if (xs < 0 || xs > W)
                        continue;
                    dc.MoveTo(static_cast<int>(xs), bottom);
                    dc.LineTo(static_cast<int>(xs), H - 17);
                }
            }
            tick(f, x);
            xPrev = x;
        }
    }
    dc.SelectPen(axisPen);
    dc.MoveTo(0, bottom);
    dc.LineTo(W, bottom);
}

void CFFTPlot::DrawLevelAxis(Canvas& dc, const CFFTMapping& map, const FFTColours& colours) const
{
    const int W = map.Width();
    const int H = map.Height();
    const Pen axisPen = Pen::Solid(1, colours.m_clrFore);
    const Pen gridPen = Pen::Styled(PenStyle::Dot, 1, kGridColour);
    dc.SelectFont(MakeFontDesc(kGothic, 14, 400, 900));
    dc.SetTextColour(colours.m_clrFore);
    dc.SetBkMode(BkMode::Transparent);

    const bool linear = m_settings.m_bIsAmpLinear;
    const int stepDb = linear ? 1 : 5;
    const int lastDb = linear ? -120 : -125;
    // The two limits may come in either order, so they are sorted before the test.
    const double lo = std::min(map.LowerAmplitude(), map.UpperAmplitude());
    const double hi = std::max(map.LowerAmplitude(), map.UpperAmplitude());
    int lastLabel = std::numeric_limits<int>::min() / 2;
    for (int L = -stepDb; L >= lastDb; L -= stepDb) {
        // L = -20 gives a tenth of the reference amplitude.
        const double a = map.Reference() * std::pow(10.0, L / 20.0);
        // Amplitudes outside the shown range are skipped, and in dB mode so is any amplitude not
        // above 1, NaN included.
        if (a < lo || a > hi || (!linear && !(a > 1.0)))
            continue;
        const int y = map.YOfAmplitude(a);
        dc.SelectPen(axisPen);
        dc.MoveTo(16, y);
        dc.LineTo(20, y);
        if (m_settings.m_bGrid) {
            dc.SelectPen(gridPen);
            dc.MoveTo(20, y);
            dc.LineTo(W, y);
        }
        // A label needs 40 px below the previous one, since y grows as L falls, and must stay
        // above H - 35.
        if (y > lastLabel + 40 && y <= H - 35) {
            dc.TextOut(0, y + 15, QString::number(L) + QStringLiteral("dB"));
            lastLabel = y;
        }
    }
    dc.SelectPen(axisPen);
    dc.MoveTo(20, map.Bottom());
    dc.LineTo(20, 25);
}

void CFFTPlot::DrawReadout(Canvas& dc, CanvasPoint p, const CTonaroDoc& doc) const
{
    if (doc.m_nSampleRate <= 0)
        return;
    // This is the same mapping as Draw's, including the spectrum height left by the difference
    // panel, so the read-out matches the picture.
    const CFFTMapping map(m_settings, dc.Width(), SpectrumHeight(dc.Height()), doc.m_nBitsPerSample, doc.m_nSampleRate);
    dc.SelectFont(MakeFontDesc(kGothic, 16));
    dc.SetTextColour(kWhite);
    dc.SetBkMode(BkMode::Transparent);
    dc.SelectPen(Pen::Solid(1, kWhite));
    dc.MoveTo(p.x - 5, p.y - 5);
    dc.LineTo(p.x + 5, p.y + 5);
    dc.MoveTo(p.x - 5, p.y + 5);
    dc.LineTo(p.x + 5, p.y - 5);
    const double a = map.AmplitudeAt(p.y);
    // A non-positive amplitude has no logarithm, so it shows as "-∞" through ReadoutNumber.
    const double level = a > 0.0 ? 20.0 * std::log10(a / map.Reference()) : -std::numeric_limits<double>::infinity();
    if (doc.m_bSeries) {
        // The longer unit of a series is placed by its width rather than at a fixed column.
        const QString text = CycleScale::Readout(CycleScale::CyclesPerSample(map.FrequencyAt(p.x), doc.m_nSampleRate));
        dc.TextOut(map.Width() - 8 - dc.GetTextExtent(text).cx, 30, text);
    } else {
        dc.TextOut(map.Width() - 55, 30, ReadoutNumber(map.FrequencyAt(p.x)) + QStringLiteral(" Hz"));
    }
    dc.TextOut(map.Width() - 60, 45, ReadoutNumber(level) + QStringLiteral(" dB"));
}
