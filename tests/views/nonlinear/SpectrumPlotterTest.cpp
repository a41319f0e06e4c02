// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The spectrum plot drawn piece by piece as a run adds rows ends as the same
// picture as one drawing of the whole result, and its curves cover exactly the
// pixels of a line through every row.
#include "NonlinearPlots.h"
#include "QtCanvas.h"
#include "SpectrumPlotter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

// Running averages of noisy exponents, as a run produces them.
SpectrumResult RunningAverages(std::uint32_t nPlanned, std::uint32_t nRows, std::vector<double> means, unsigned seed)
{
    SpectrumResult r;
    r.m_nPlanned = nPlanned;
    r.m_nDimension = static_cast<std::uint32_t>(means.size());
    std::mt19937 gen(seed);
    std::normal_distribution<double> noise(0.0, 1.5);
    std::vector<double> sums(means.size(), 0.0);
    for (std::uint32_t t = 0; t < nRows; ++t) {
        std::vector<double> row(means.size());
        for (std::size_t j = 0; j < means.size(); ++j) {
            sums[j] += means[j] + noise(gen);
            row[j] = sums[j] / (t + 1);
        }
        r.m_aRows.push_back(row);
    }
    r.m_nRowsDone = nRows;
    return r;
}

QImage White(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Pixels from column x0 on that differ between a and b.
int Differences(const QImage& a, const QImage& b, int x0)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = x0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return n;
}

} // namespace

TEST(SpectrumPlotterTest, DrawingRowByRowEndsAsOneDrawingOfTheWhole)
{
    // 3000 rows on 760 columns: several rows per column, and scale changes on the way.
    const SpectrumResult all = RunningAverages(3000, 2999, {0.42, -1.62, -2.5}, 7);
    QImage growing = White(800, 500);
    {
        QtCanvas dc(growing);
        SpectrumPlotter plotter;
        SpectrumResult part = all;
        for (std::uint32_t rows = 11; rows <= all.m_nRowsDone; ++rows) {
            part.m_nRowsDone = rows;
            plotter.Draw(dc, part, rows == all.m_nRowsDone);
        }
        // The scale changed on the way, but the picture was redrawn as a whole only a few times.
        EXPECT_GT(plotter.FullDrawings(), 2);
        EXPECT_LT(plotter.FullDrawings(), 100);
    }
    QImage whole = White(800, 500);
    {
        QtCanvas dc(whole);
        DrawSpectrumPlot(dc, all, true, nullptr);
    }
    // Left of x = 50 the average labels of earlier drawings may show through.
    EXPECT_EQ(Differences(growing, whole, 50), 0);
}

TEST(SpectrumPlotterTest, CurveCoversThePixelsOfALineThroughEveryRow)
{
    // One exponent, fewer rows than half the plan: no labels, only the red curve.
    const int w = 300;
    const int h = 240;
    const SpectrumResult r = RunningAverages(4000, 1900, {0.3}, 11);
    QImage plot = White(w, h);
    {
        QtCanvas dc(plot);
        DrawSpectrumPlot(dc, r, false, nullptr);
    }
    // The reference: a line to every row, with the plot's scales.
    double vMax = 0.0;
    double vMin = 0.0;
    for (std::uint32_t t = 20; t < r.m_nRowsDone; ++t) {
        vMax = std::max(vMax, r.m_aRows[t][0]);
        vMin = std::min(vMin, r.m_aRows[t][0]);
    }
    const double yScale = (h - 70) / (vMax - vMin);
    const double xScale = static_cast<double>(w - 40) / r.m_nPlanned;
    auto yOf = [&](double v) { return static_cast<int>((std::fabs(vMax) - v) * yScale + 40.0); };
    auto drawNaive = [&](QImage& image) {
        QtCanvas dc(image);
        dc.SelectPen(Pen::Solid(1, MakeColour(255, 0, 0)));
        dc.MoveTo(40, yOf(r.m_aRows[0][0]));
        for (std::uint32_t t = 0; t < r.m_nRowsDone; ++t) {
            const int x = static_cast<int>(t * xScale + 40.0);
            const int y = yOf(r.m_aRows[t][0]);
            if (y >= 40 && y < h)
                dc.LineTo(x, y);
            else
                dc.MoveTo(x, y < 40 || y == h ? 40 : h);
        }
    };
    // Nothing of the reference is missing from the plot ...
    QImage both = plot.copy();
    drawNaive(both);
    EXPECT_EQ(Differences(plot, both, 0), 0);
    // ... and the plot's curve has no pixel the reference lacks.
    QImage naive = White(w, h);
    drawNaive(naive);
    int extra = 0;
    int red = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 41; x < w; ++x)
            if (plot.pixel(x, y) == qRgb(255, 0, 0)) {
                ++red;
                extra += naive.pixel(x, y) != qRgb(255, 0, 0) ? 1 : 0;
            }
    EXPECT_GT(red, 200);
    EXPECT_EQ(extra, 0);
}
