// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The image canvas on a HiDPI screen: drawn into an image of twice the pixels
// (device pixel ratio 2), a picture has the same layout as at ratio 1, each
// pixel of the plain picture becoming a 2 x 2 block, and lines keep their
// width in screen units instead of thinning to one device pixel.
#include "QtCanvas.h"

#include <gtest/gtest.h>

namespace {

constexpr ColourRef kRed = MakeColour(255, 0, 0);
constexpr ColourRef kGreen = MakeColour(0, 255, 0);
constexpr ColourRef kBlue = MakeColour(0, 0, 255);
constexpr int kWidth = 90, kHeight = 70;

// Axis-parallel shapes, whose pixels at ratio 2 must be exactly the doubled ones.
void DrawStraightShapes(Canvas& dc)
{
    dc.FillRect({0, 0, kWidth, kHeight}, Brush::Solid(kBlack));
    dc.SelectPen(Pen::Solid(1, kRed));
    dc.MoveTo(3, 5);
    dc.LineTo(80, 5);
    dc.MoveTo(7, 2);
    dc.LineTo(7, 60);
    dc.SelectPen(Pen::Styled(PenStyle::Dot, 1, kGreen));
    dc.MoveTo(10, 12);
    dc.LineTo(70, 12);
    dc.SelectPen(Pen::Solid(1, kWhite));
    dc.SelectBrush(Brush::Solid(kBlue));
    dc.Rectangle(12, 20, 40, 35);
    dc.SelectBrush(Brush::Hatched(HatchStyle::Cross, kGreen));
    dc.Rectangle(45, 20, 70, 45);
    dc.SetPixel(85, 65, kRed);
    dc.InvertRect({20, 40, 30, 50});
    dc.SetRasterMode(RasterMode::XorPen);
    dc.SelectPen(Pen::Solid(1, kGreen));
    dc.MoveTo(0, 30);
    dc.LineTo(89, 30);
    dc.SetRasterMode(RasterMode::Copy);
    dc.SetClipRect({50, 50, 60, 60});
    dc.FillRect({40, 40, 80, 80}, Brush::Solid(kRed));
    dc.ResetClip();
}

QImage Render(void (*draw)(Canvas&), qreal ratio)
{
    QImage image(QSize(kWidth, kHeight) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    QtCanvas dc(image);
    EXPECT_EQ(dc.Width(), kWidth);
    EXPECT_EQ(dc.Height(), kHeight);
    draw(dc);
    dc.Flush();
    return image;
}

int Lit(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) != 0;
    return n;
}

TEST(QtCanvasScale, DoubledRatioDrawsEachPixelAsABlock)
{
    const QImage plain = Render(DrawStraightShapes, 1);
    const QImage sharp = Render(DrawStraightShapes, 2);
    int differing = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            for (int d = 0; d < 4; ++d)
                if (sharp.pixel(2 * x + d % 2, 2 * y + d / 2) != plain.pixel(x, y)) {
                    if (++differing <= 5)
                        ADD_FAILURE() << "logical pixel " << x << "," << y;
                }
    EXPECT_EQ(differing, 0);
}

TEST(QtCanvasScale, SlantedLinesAndCurvesKeepTheirWidth)
{
    // A slanted line, an ellipse and text are drawn finer at ratio 2, but cover
    // about four times the device pixels, as lines of the same width in screen units.
    const auto draw = [](Canvas& dc) {
        dc.SelectPen(Pen::Solid(1, kWhite));
        dc.MoveTo(2, 3);
        dc.LineTo(85, 60);
        dc.SelectBrush(Brush::Null());
        dc.Ellipse(10, 30, 50, 65);
        dc.SelectPen(Pen::Solid(3, kRed));
        dc.MoveTo(60, 5);
        dc.LineTo(30, 40);
    };
    const int plain = Lit(Render(draw, 1));
    const int sharp = Lit(Render(draw, 2));
    EXPECT_GT(sharp, 3.4 * plain);
    EXPECT_LT(sharp, 4.6 * plain);
}

} // namespace
