// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "WaveletPlot.h"

#include "Canvas.h"
#include "CycleScale.h"
#include "GermanNumber.h"
#include "MotherWavelet.h"
#include "WaveletData.h"
#include "WaveletTransform.h"
#include "WindowHint.h"

#include <algorithm>
#include <cmath>

#include <QCoreApplication>

namespace {

// The four margins frame the grid in GridRect; the frequency labels sit right-aligned inside the
// left one, ending kTick + 3 pixels before the grid, and the time labels sit in the bottom one.
constexpr int kLeftMargin = 64;    // frequency labels
constexpr int kBottomMargin = 26;  // time labels
constexpr int kTopMargin = 8;
constexpr int kRightMargin = 14;
constexpr int kTick = 4;
constexpr ColourRef kAxisColour = MakeColour(0, 0, 0);
constexpr ColourRef kBackground = MakeColour(255, 255, 255);

// Uses 'g' with nDigits significant digits and then swaps every point for a comma, so 0.125 with 6
// digits becomes "0,125".
QString DecimalComma(double v, int nDigits)
{
    return QString::number(v, 'g', nDigits).replace(QLatin1Char('.'), QLatin1Char(','));
}

// From 1000 Hz up the value is divided by 1000, so 1500 Hz is passed on as 1.5 with " kHz".
QString FrequencyLabel(double fHz)
{
    if (fHz >= 1000.0)
        return GermanNumber::Short(fHz / 1000.0, 3) + QStringLiteral(" kHz");
    return GermanNumber::Short(fHz, 3) + QStringLiteral(" Hz");
}

// Step of 1, 2 or 5 times a power of ten that gives at most nMax steps over range.
double NiceStep(double range, int nMax)
{
    // Example: range 1.3 with nMax 10 gives raw 0.13 and power 0.1; 1 × 0.1 is too small, so 2 ×
    // 0.1 = 0.2 is returned. A raw of 0.7 passes all three mantissas and gives 10 × 0.1 = 1.0.
    const double raw = range / std::max(nMax, 1);
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0})
        if (m * power >= raw)
            return m * power;
    return 10.0 * power;
}

void DrawFrequencyAxis(Canvas& dc, const CanvasRect& grid, const WaveletShown& shown)
{
    const int F = shown.m_nFreqn;
    // Pixel height of one result row; yOf counts rows up from the grid's bottom, as GridImage puts
    // row 0 there.
    const double h = static_cast<double>(grid.Height()) / F;
    auto yOf = [&](double row) { return grid.bottom - static_cast<int>(std::lround(row * h)); };
    // Labels are drawn top-aligned, so they are shifted up by half a line height to sit centred on
    // their tick.
    const int half = dc.GetTextMetrics().m_nHeight / 2;
    dc.SetTextAlign(TextAlign::Right | TextAlign::Top);
    // A series counts cycles per sample: ticks at round values of those, the unit at the top.
    const double perHz = shown.m_nSeriesRate > 0 ? 1.0 / shown.m_nSeriesRate : 1.0;
    auto label = [&](double fHz, int y) {
        dc.MoveTo(grid.left - kTick, y);
        dc.LineTo(grid.left, y);
        dc.TextOut(grid.left - kTick - 3, y - half,
                   shown.m_nSeriesRate > 0 ? CycleScale::Label(fHz * perHz) : FrequencyLabel(fHz));
    };
    // The least vertical distance between two labels. Without a series topFree stays far above the
    // grid and blocks nothing.
    const int nGap = dc.GetTextMetrics().m_nHeight + 2;
    int topFree = -100000;   // labels start below this row
    if (shown.m_nSeriesRate > 0) {
        dc.TextOut(grid.left - kTick - 3, grid.top, CycleScale::kShortUnit);
        // The unit text takes the top of the axis, so ticks must lie below it.
        topFree = grid.top + nGap + half;
    }
    // With equal scales log(B/A) in RowOf is zero and the rows cannot be placed, so a single label
    // goes in the middle.
    if (shown.m_fScaleLow == shown.m_fScaleHigh) {   // every row the same frequency
        label(shown.RowFrequency(0), (grid.top + grid.bottom) / 2);
        return;
    }
    // Ticks at 1, 2, 5 (or every digit over a narrow range) times powers of ten,
    // at least a label's height apart.
    const double f0 = std::min(shown.RowFrequency(0), shown.RowFrequency(F - 1)) * perHz;
    const double f1 = std::max(shown.RowFrequency(0), shown.RowFrequency(F - 1)) * perHz;
    // A range under a factor of 8 gets a candidate at every digit. For example 200 to 1000 Hz
    // (ratio 5) would get at most two ticks from 1, 2 and 5 alone.
    const bool bNarrow = f1 / f0 < 8.0;
    const std::vector<double> mantissas = bNarrow ? std::vector<double>{1, 1.5, 2, 3, 4, 5, 6, 7, 8, 9}
                                                  : std::vector<double>{1, 2, 5};
    int lastY = -100000;
    // Decades run from floor(log10 f0) to ceil(log10 f1). For 20 Hz to 5000 Hz that is decades 1
    // to 4, with candidates 10, 20, 50 up to 50000; those outside the grid are then skipped.
    for (int decade = static_cast<int>(std::floor(std::log10(f0))); decade <= static_cast<int>(std::ceil(std::log10(f1)));
         ++decade) {
        for (double m : mantissas) {
            // The candidate is in display units, so it is turned back into Hz before RowOf.
            const double f = m * std::pow(10.0, decade) / perHz;
            const double row = shown.RowOf(f);
            // The negated test also skips a NaN row.
            if (!(row >= 0.0 && row <= F))
                continue;
            const int y = yOf(row);
            // Candidates come in rising frequency, so only the label placed last needs checking
            // for overlap.
            if (std::abs(y - lastY) < nGap || y < topFree)
                continue;
            label(f, y);
            lastY = y;
        }
    }
}

void DrawTimeAxis(Canvas& dc, const CanvasRect& grid, const WaveletShown& shown)
{
    const double duration = shown.m_fDuration;
    // The negated test also returns on a NaN duration.
    if (!(duration > 0.0))
        return;
    const bool bSamples = shown.m_nSeriesRate > 0;   // a series counts its samples
    const bool bMs = !bSamples && duration < 2.0;
    const double unit = bSamples ? shown.m_nSeriesRate : bMs ? 1000.0 : 1.0;
    // One tick per about 90 pixels, and at least one sample apart for a series. Example: 0.5 s
    // over 450 pixels is in ms, so NiceStep(500, 5) gives 100 and ticks fall at 0, 100, …, 500 ms.
    const double step = std::max(bSamples ? 1.0 : 0.0, NiceStep(duration * unit, std::max(1, grid.Width() / 90)));
    dc.SetTextAlign(TextAlign::Centre | TextAlign::Top);
    for (int k = 0;; ++k) {
        const double t = k * step;
        // The small tolerance keeps a last tick lying exactly at the end from being dropped
        // through rounding of k × step.
        if (t > duration * unit * (1.0 + 1e-9))
            break;
        const int x = grid.left + static_cast<int>(std::lround(t / (duration * unit) * grid.Width()));
        dc.MoveTo(x, grid.bottom);
        dc.LineTo(x, grid.bottom + kTick);
        const QString text = bSamples ? QString::number(std::llround(t))
                                      : GermanNumber::Short(t, 6) + (bMs ? QStringLiteral(" ms") : QStringLiteral(" s"));
        // The last label ends at the picture's edge rather than past it.
        const int half = dc.GetTextExtent(text).cx / 2;
        // A label that would pass the right edge is right-aligned at the edge; centring is
        // restored for the next one.
        if (x + half > dc.Width() - 2) {
            dc.SetTextAlign(TextAlign::Right | TextAlign::Top);
            dc.TextOut(dc.Width() - 2, grid.bottom + kTick + 2, text);
            dc.SetTextAlign(TextAlign::Centre | TextAlign::Top);
        } else {
            dc.TextOut(x, grid.bottom + kTick + 2, text);
        }
    }
}

} // namespace

WaveletShown WaveletShown::Of(const CWaveletData& data)
{
    WaveletShown shown;
    shown.m_fScaleLow = data.m_fScaleLow;
    shown.m_fScaleHigh = data.m_fScaleHigh;
    shown.m_nFreqn = data.m_nFreqn;
    size_t kind = 0;
    // Takes the first entry of kNames that the wavelet's name begins with. An unknown name ends at
    // kNames.size() and counts as not complex.
    while (kind < CMotherWavelet::kNames.size() && !std::string_view(data.m_strWavelet).starts_with(CMotherWavelet::kNames[kind]))
        ++kind;
    shown.m_bComplex = kind < CMotherWavelet::kNames.size() &&
                       CMotherWavelet(static_cast<WaveletKind>(kind)).IsComplex();
    // m_nSeriesRate is not set here and stays 0.
    shown.m_fDuration = data.m_fEndTime - data.m_fStartTime;
    return shown;
}

double WaveletShown::RowFrequency(int k) const
{
    // Scales grow geometrically from A to B over j = 1 .. F, and the frequency is the scale's
    // reciprocal. Example with A = 0.001, B = 0.1, F = 4: row 0 not complex has j = 4, scale 0.1
    // and 10 Hz; row 0 complex has j = 1, scale ≈ 0.00316 and ≈ 316 Hz.
    const int j = m_bComplex ? k + 1 : m_nFreqn - k;
    const double A = m_fScaleLow, B = m_fScaleHigh;
    return 1.0 / (A * std::pow(B / A, static_cast<double>(j) / m_nFreqn));
}

double WaveletShown::RowOf(double fHz) const
{
    const double A = m_fScaleLow, B = m_fScaleHigh;
    // Inverts RowFrequency for a fractional j. The ±0.5 puts row k's centre at k + 0.5 under
    // either row order.
    const double j = m_nFreqn * std::log(1.0 / (A * fHz)) / std::log(B / A);
    return m_bComplex ? j - 0.5 : m_nFreqn - j + 0.5;
}

const std::vector<ColourRef>& CWaveletPlot::Palette()
{
    // Built on the first call only. Seven ramps of 256 entries fill the kPaletteSize entries
    // reserved.
    static const std::vector<ColourRef> palette = [] {
        std::vector<ColourRef> p;
        p.reserve(kPaletteSize);
        for (int i = 0; i < 256; ++i) p.push_back(MakeColour(i, 0, 0));
        for (int i = 0; i < 256; ++i) p.push_back(MakeColour(255, i, 0));
        for (int i = 0; i < 256; ++i) p.push_back(MakeColour(255 - i, 255, 0));
        for (int i = 0; i < 256; ++i) p.push_back(MakeColour(0, 255, i));
        for (int i = 0; i < 256; ++i) p.push_back(MakeColour(0, 255 - i, 255));
        for (int i = 0; i < 256; ++i) p.push_back(MakeColour(i, 0, 255));
        for (int i = 0; i < 256; ++i) p.push_back(MakeColour(255, i, 255));
        return p;
    }();
    return palette;
}

int CWaveletPlot::PaletteIndex(float fValue)
{
    // Zero, negative values and NaN all map to the first, black entry.
    if (!(fValue > 0.0f))
        return 0;
    // Example: 100 gives index 702, while 255 gives 1792.0, which is past the end and is clamped
    // to 1791.
    const float scaled = fValue * 7.027451f;
    return scaled >= kPaletteSize - 1 ? kPaletteSize - 1 : static_cast<int>(scaled);
}

CanvasRect CWaveletPlot::GridRect(CanvasSize size)
{
    // A picture under 192 × 78 pixels gives the whole area to the grid; Draw then sees grid.left
    // == 0 and draws no axes.
    if (size.cx < 3 * kLeftMargin || size.cy < 3 * kBottomMargin)
        return {0, 0, size.cx, size.cy};   // too small for axes
    return {kLeftMargin, kTopMargin, size.cx - kRightMargin, size.cy - kBottomMargin};
}

QImage CWaveletPlot::GridImage(const std::vector<float>& result, CanvasSize gridSize)
{
    if (result.size() < 6 || gridSize.cx <= 0 || gridSize.cy <= 0)
        return {};
    // A result holds R and C in its first two floats, then R × C values row by row.
    const int R = static_cast<int>(result[0]), C = static_cast<int>(result[1]);
    if (R < 1 || C < 1 || result.size() < 2 + static_cast<size_t>(R) * C)
        return {};
    QImage image(gridSize.cx, gridSize.cy, QImage::Format_RGB32);
    image.fill(Qt::black);
    const std::vector<ColourRef>& palette = Palette();
    const float W = static_cast<float>(gridSize.cx), H = static_cast<float>(gridSize.cy);
    const float h = H / static_cast<float>(R), u = W / static_cast<float>(C);
    // Cell by cell as the rows are drawn: row 0 at the bottom, each cell from
    // trunc(c u) to trunc((c + 1) u) and from trunc(H - (r + 1) h) to trunc(H - r h);
    // a cell narrower than a pixel still takes one, the later cell winning.
    for (int r = 0; r < R; ++r) {
        const int y0 = std::clamp(static_cast<int>(H - static_cast<float>(r + 1) * h), 0, gridSize.cy - 1);
        // Each cell is at least one pixel tall. Example with H = 100 and R = 3: row 0 covers y 66
        // to 100, row 1 covers 33 to 66 and row 2 covers 0 to 33.
        const int y1 = std::clamp(std::max(static_cast<int>(H - static_cast<float>(r) * h), y0 + 1), 0, gridSize.cy);
        for (int c = 0; c < C; ++c) {
            const int x0 = std::clamp(static_cast<int>(static_cast<float>(c) * u), 0, gridSize.cx - 1);
            const int x1 = std::clamp(std::max(static_cast<int>(static_cast<float>(c + 1) * u), x0 + 1), 0, gridSize.cx);
            const QRgb colour = ToArgb(palette[static_cast<size_t>(PaletteIndex(result[2 + static_cast<size_t>(r) * C + c]))]);
            for (int y = y0; y < y1; ++y) {
                auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
                std::fill(line + x0, line + x1, colour);
            }
        }
    }
    return image;
}

void CWaveletPlot::Draw(Canvas& dc, const std::vector<float>& result, const WaveletShown& shown)
{
    const CanvasSize size = dc.Size();
    dc.FillRect({0, 0, size.cx, size.cy}, Brush::Solid(kBackground));
    const CanvasRect grid = GridRect(size);
    // The image is built at the grid's own size, so StretchBlt copies it one to one.
    const QImage image = GridImage(result, {grid.Width(), grid.Height()});
    if (image.isNull()) {
        DrawWindowHint(dc, QCoreApplication::translate("WaveletPlot", "Ziehen Sie im Hauptfenster über einen Teil des Klangs: seine "
                                          "Wavelettransformation erscheint hier."),
                       kAxisColour);
        return;
    }
    dc.StretchBlt(grid, image);
    // Axes need the margins and positive scales, since RowOf takes logarithms of them.
    if (grid.left == 0 || shown.m_nFreqn < 1 || !(shown.m_fScaleLow > 0.0f) || !(shown.m_fScaleHigh > 0.0f))
        return;

    // Save and Restore keep the pen, brush, font and text settings set here from reaching the
    // caller's canvas.
    dc.Save();
    dc.SelectPen(Pen::Solid(1, kAxisColour));
    dc.SelectBrush(Brush::Null());
    dc.SelectFont(MakeFontDesc(QStringLiteral("Arial"), 14));
    dc.SetTextColour(kAxisColour);
    dc.SetBkMode(BkMode::Transparent);
    // The frame lies one pixel outside the grid so it covers no cell.
    dc.Rectangle(grid.left - 1, grid.top - 1, grid.right + 1, grid.bottom + 1);
    DrawFrequencyAxis(dc, grid, shown);
    DrawTimeAxis(dc, grid, shown);
    dc.Restore();
}

QString CWaveletPlot::DataText(const std::vector<float>& result, const WaveletShown& shown)
{
    if (result.size() < 6)
        return {};
    const int R = static_cast<int>(result[0]), C = static_cast<int>(result[1]);
    // Rows are labelled with shown's frequencies, so a row count differing from m_nFreqn gives no
    // text.
    if (R < 1 || C < 1 || result.size() < 2 + static_cast<size_t>(R) * C || shown.m_nFreqn != R)
        return {};
    const bool bSeries = shown.m_nSeriesRate > 0;
    QString text = bSeries ? QStringLiteral("Frequenz[1/Wert]\\Zeit[Wert]") : QStringLiteral("Frequenz[Hz]\\Zeit[ms]");
    const double timeUnit = bSeries ? shown.m_nSeriesRate : 1000.0;
    for (int c = 0; c < C; ++c)
        text += QLatin1Char('\t') + DecimalComma(timeUnit * c * shown.m_fDuration / C, 6);
    text += QStringLiteral("\r\n");
    for (int n = 0; n < R; ++n) {
        const int r = shown.m_bComplex ? R - 1 - n : n;   // highest frequency first
        // For a series the frequency in Hz is divided by the rate, giving cycles per sample.
        text += DecimalComma(bSeries ? shown.RowFrequency(r) / shown.m_nSeriesRate : shown.RowFrequency(r), 6);
        const float* row = result.data() + 2 + static_cast<size_t>(r) * C;
        for (int c = 0; c < C; ++c)
            text += QLatin1Char('\t') + DecimalComma(row[c], 6);
        text += QStringLiteral("\r\n");
    }
    return text;
}
