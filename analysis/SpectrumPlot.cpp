// Plot of the running Lyapunov exponents and the Kaplan-Yorke text.
#include "NonlinearPlots.h"
#include "SpectrumPlotter.h"

#include "Canvas.h"
#include "EngineHelpers.h"

#include <algorithm>
#include <cmath>

using engine_detail::Pixel;

namespace {

constexpr ColourRef kRed = MakeColour(255, 0, 0);
constexpr ColourRef kBlue = MakeColour(0, 0, 255);
constexpr ColourRef kGreen = MakeColour(0, 255, 0);

QString Cut(const std::string& text, int n)
{
    return QString::fromStdString(text).left(n);
}

// A curve drawn point by point, where the points that fall into the pixel column
// the pen is in are gathered and drawn as one vertical stroke over their range:
// the same pixels as a line through each of them, with a few calls per column.
class ColumnPath {
public:
    explicit ColumnPath(Canvas& canvas) : m_canvas(canvas) {}
    ~ColumnPath() { Flush(); }

    void Line(int x, int y)
    {
        if (m_bOpen && x == m_nX) {
            m_nLow = std::min(m_nLow, y);
            m_nHigh = std::max(m_nHigh, y);
            m_nLast = y;
            return;
        }
        Flush();
        m_canvas.LineTo(x, y);
        m_bOpen = true;
        m_nX = x;
        m_nFirst = m_nLow = m_nHigh = m_nLast = y;
    }
    void Move(int x, int y)
    {
        Flush();
        m_canvas.MoveTo(x, y);
        m_bOpen = false;
    }
    void Flush()
    {
        if (!m_bOpen)
            return;
        // The pen stands at the column's first point; cover low .. high and end at the last.
        int at = m_nFirst;
        for (int y : {m_nLow, m_nHigh, m_nLast}) {
            if (y != at)
                m_canvas.LineTo(m_nX, y);
            at = y;
        }
        m_nFirst = m_nLow = m_nHigh = m_nLast;
    }

private:
    Canvas& m_canvas;
    bool m_bOpen = false;
    int m_nX = 0;
    int m_nFirst = 0;
    int m_nLow = 0;
    int m_nHigh = 0;
    int m_nLast = 0;
};

} // namespace

void SpectrumPlotter::Restart(const SpectrumResult& result, CanvasSize size)
{
    const double lastScale = m_dLastScale;
    *this = SpectrumPlotter{};
    m_dLastScale = lastScale;
    m_size = size;
    m_nPlanned = result.m_nPlanned;
    m_nDimension = result.m_nDimension;
    m_nRangeRows = 20; // the first 20 rows swing widely and are left out of the vertical range
    m_nSummedRows = result.m_nPlanned / 2;
    m_aHalfSums.assign(m_nDimension, 0.0);
    m_aPen.assign(m_nDimension, CanvasPoint{});
}

void SpectrumPlotter::UpdateRange(const SpectrumResult& result)
{
    for (std::uint32_t t = m_nRangeRows; t < result.m_nRowsDone; ++t)
        for (std::size_t j = 0; j < m_nDimension; ++j) {
            const double v = result.m_aRows[t][j];
            m_dMax = std::max(m_dMax, v);
            m_dMin = std::min(m_dMin, v);
        }
    m_nRangeRows = std::max(m_nRangeRows, result.m_nRowsDone);
}

void SpectrumPlotter::UpdateAverages(const SpectrumResult& result)
{
    for (std::uint32_t t = m_nSummedRows; t < result.m_nRowsDone; ++t)
        for (std::size_t j = 0; j < m_nDimension; ++j)
            m_aHalfSums[j] += result.m_aRows[t][j];
    m_nSummedRows = std::max(m_nSummedRows, result.m_nRowsDone);
}

void SpectrumPlotter::Draw(Canvas& canvas, const SpectrumResult& result, bool bFinal)
{
    const int w = canvas.Width();
    const int h = canvas.Height();
    const std::uint32_t rows = result.m_nRowsDone;
    const std::uint32_t planned = result.m_nPlanned;
    const std::size_t nDim = result.m_nDimension;
    if (planned == 0 || rows == 0)
        return;
    if (m_size != canvas.Size() || m_nPlanned != planned || m_nDimension != nDim || rows < m_nDrawnRows)
        Restart(result, canvas.Size());
    UpdateRange(result);
    UpdateAverages(result);

    const double xScale = static_cast<double>(w - 40) / planned;
    // Until a range exists (20 rows or fewer) one unit fills the plot height.
    const double range = m_dMax - m_dMin > 0.0 ? m_dMax - m_dMin : 1.0;
    const double yScale = (h - 70) / range;
    const double top = std::fabs(m_dMax);
    auto yOf = [&](double v) { return Pixel((top - v) * yScale + 40.0); };
    auto xOf = [&](double t) { return Pixel(t * xScale + 40.0); };
    const int y0 = Pixel(top * yScale + 40.0);

    canvas.SelectFont(MakeFontDesc(QStringLiteral("Century Gothic"), 16));
    canvas.SetTextColour(kBlack);
    canvas.SelectPen(Pen::Solid(1, kBlack));
    // With the scale of the previous drawing everything right of the label strip
    // stands as it was: only the strip and the new curve pieces are drawn.
    const bool bSameScale = m_dLastScale == yScale;
    if (bSameScale) {
        canvas.FillRect({0, 0, 38, h}, Brush::Solid(kWhite));
        canvas.MoveTo(5, y0);
        canvas.LineTo(38, y0);
    } else {
        canvas.FillRect({0, 0, w, h}, Brush::Solid(kWhite));
        canvas.DrawText(QStringLiteral("Lyapunov Spektrum"), {0, 0, w, h},
                        DrawTextFormat::Right | DrawTextFormat::SingleLine);
        canvas.TextOut(w - 75, Pixel(top * yScale + 60), QStringLiteral("Iterationen"));
        canvas.MoveTo(5, y0);
        canvas.LineTo(w, y0);

        const std::uint32_t fifth = planned / 5;
        const std::uint32_t s = fifth - fifth % 100;
        const std::uint32_t step = s > 20 ? s : 20;
        const int yTick = Pixel(top * yScale + 44.0);
        for (std::uint32_t i = step; i < planned; i += step) {
            canvas.MoveTo(xOf(i), y0);
            canvas.LineTo(xOf(i), yTick);
            canvas.TextOut(Pixel(i * xScale + 37.0), yTick, QString::number(i));
        }
        canvas.MoveTo(40, 3);
        canvas.LineTo(40, h);
        m_nDrawnRows = 0;
    }

    for (std::size_t j = 0; j < nDim; ++j) {
        canvas.SelectPen(Pen::Solid(1, j == 0 ? kRed : j == 1 ? kBlue : kGreen));
        if (m_nDrawnRows == 0)
            canvas.MoveTo(40, yOf(result.m_aRows[0][j]));
        else
            canvas.MoveTo(m_aPen[j]);
        ColumnPath path(canvas);
        for (std::uint32_t t = m_nDrawnRows; t < rows; ++t) {
            const int y = yOf(result.m_aRows[t][j]);
            if (y >= 40 && y < h)
                path.Line(xOf(t), y);
            else if (y < 40 || y == h)
                path.Move(xOf(t), 40);
            else
                path.Move(xOf(t), h);
        }
        path.Flush();
        m_aPen[j] = canvas.CurrentPosition();
    }
    m_nDrawnRows = rows;

    // Averages over the second half of the planned points; none before that half is reached.
    const std::uint32_t half = planned / 2;
    if (rows > half) {
        for (std::size_t j = 0; j < nDim; ++j) {
            const double avg = m_aHalfSums[j] / (rows - half);
            canvas.TextOut(2, Pixel((top - avg) * yScale - 8.0 + 40.0), Cut(FourDigitText(avg), 6));
            if (bFinal) {
                canvas.SelectPen(Pen::Styled(PenStyle::Dot, 1, kBlack));
                canvas.MoveTo(40, yOf(avg));
                canvas.LineTo(w, yOf(avg));
            }
        }
    }
    canvas.SelectPen(Pen::Solid(1, kBlack));
    m_dLastScale = yScale;
}

void DrawSpectrumPlot(Canvas& canvas, const SpectrumResult& result, bool bFinal, double* pLastScale)
{
    SpectrumPlotter plotter;
    if (pLastScale)
        plotter.SetLastScale(*pLastScale);
    plotter.Draw(canvas, result, bFinal);
    if (pLastScale && result.m_nPlanned != 0 && result.m_nRowsDone != 0)
        *pLastScale = plotter.LastScale();
}

void DrawKaplanYorkeText(Canvas& canvas, const SpectrumResult& result)
{
    canvas.SelectFont(MakeFontDesc(QStringLiteral("Century Gothic"), 16));
    canvas.SetTextColour(kBlack);
    const QString text = QStringLiteral("Kaplan-Yorke-Dimension:") + QString::fromStdString(FourDigitText(result.m_dKaplanYorke))
                         + QStringLiteral("\nAnzahl nächster Nachbarn: ~")
                         + QString::fromStdString(FourDigitText(result.m_dAverageNeighbours));
    canvas.DrawText(text, {0, 0, canvas.Width(), canvas.Height()}, DrawTextFormat::Centre);
}
