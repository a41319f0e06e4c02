// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing from the min/max summary: the summary's extremes against a plain
// scan, the polyline through every sample kept for short stretches, and for
// long ones every pixel column reaching the highest and lowest of its samples.
#include "QtCanvas.h"
#include "RecordingCanvas.h"
#include "TonaroOverView.h"
#include "TonaroView.h"
#include "ViewFixture.h"
#include "WaveSummary.h"

#include <QImage>
#include <QScrollBar>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

namespace {

// Quiet noise with rare one-sample spikes of either sign: a drawing that
// skips samples loses most spikes.
int Spiky(int i)
{
    // Multiplying by a fixed odd constant and folding the high bits down makes h behave like a
    // hash of i. The noise is h % 601 - 300, a value from -300 to 300.
    uint32_t h = static_cast<uint32_t>(i) * 2654435761u;
    h ^= h >> 15;
    const int noise = static_cast<int>(h % 601) - 300;
    // About one index in 997 gives a spike. Bit 20 of h picks its sign, and h % 5000 pulls it in
    // from full scale by up to 4999, so spikes land in 27768..32767 or -32768..-27769.
    if (h % 997 == 0)
        return (h & 0x100000) ? 32767 - static_cast<int>(h % 5000) : -32768 + static_cast<int>(h % 5000);
    return noise;
}

// An 8-bit unsigned form of the same signal. Dividing by 256 and adding 128 maps the 16-bit range
// onto 0..255, and the clamp keeps the ends in a byte. For example, 32767 gives 127 + 128 = 255
// and -32768 gives 0.
std::vector<uint8_t> Bytes8(int nSamples)
{
    std::vector<uint8_t> raw(static_cast<size_t>(nSamples));
    for (int i = 0; i < nSamples; ++i)
        raw[static_cast<size_t>(i)] = static_cast<uint8_t>(std::clamp(Spiky(i) / 256 + 128, 0, 255));
    return raw;
}

// Reads sample i back as a signed value. An 8-bit byte loses its offset of 128. A 16-bit sample is
// two bytes, low byte first, reinterpreted as int16_t. Because i counts samples, the 16-bit byte
// offset is 2 * i.
int Value(const std::vector<uint8_t>& raw, int64_t i, bool b8)
{
    return b8 ? raw[static_cast<size_t>(i)] - 128
              : static_cast<int16_t>(raw[static_cast<size_t>(2 * i)] | (raw[static_cast<size_t>(2 * i + 1)] << 8));
}

// Checks CWaveSummary::MinMax against a brute-force scan of Value over the same clipped range, for
// fixed edge ranges and 200 pseudo-random ones, in both sample widths.
TEST(WaveSummaryTest, ExtremesOfAnyStretchEqualAPlainScan)
{
    for (const bool b8 : {false, true}) {
        SCOPED_TRACE(b8 ? "8 bit" : "16 bit");
        // Not a multiple of 16: the last block of every level is partial.
        const int n = 16 * 16 * 16 * 16 * 3 + 4099;
        const std::vector<uint8_t> raw = b8 ? Bytes8(n) : Pcm16(n, Spiky);
        CWaveSummary summary;
        summary.Build(raw.data(), n, b8);
        // ASSERT ends the test if the level count differs, so the range checks below never run
        // against another structure.
        ASSERT_EQ(summary.Levels(), 5);
        struct Range {
            int64_t from;
            int64_t to;
        };
        // The fixed ranges cover the whole sound and single samples at both ends. Others straddle
        // or align to 16- and 4096-sample boundaries, cover one aligned 65536-sample block, or
        // cover the partial tail after 3 * 65536. Two reach past the ends (n + 100, -7), which
        // MinMax must clip as the scan does.
        std::vector<Range> ranges = {{0, n},     {0, 1},         {n - 1, n},     {15, 17},     {16, 32},
                                     {4095, 4097}, {65536, 131072}, {1, n - 1},   {n - 4099, n}, {n - 5000, n + 100},
                                     {-7, 40}};
        // A linear congruential step with a fixed seed, so the random ranges repeat on every run.
        // a lies in 0..n-1 and to in a+1..n, so each random range is non-empty and inside the
        // sound.
        uint32_t h = 12345;
        for (int k = 0; k < 200; ++k) {
            h = h * 1664525u + 1013904223u;
            const int64_t a = h % n;
            h = h * 1664525u + 1013904223u;
            ranges.push_back({a, a + 1 + static_cast<int64_t>(h % static_cast<uint32_t>(n - a))});
        }
        for (const Range& r : ranges) {
            int lo = INT_MAX;
            int hi = INT_MIN;
            // The scan clips [from, to) to [0, n), the clipping expected of MinMax for the ranges
            // that reach outside.
            for (int64_t i = std::max<int64_t>(0, r.from); i < std::min<int64_t>(n, r.to); ++i) {
                lo = std::min(lo, Value(raw, i, b8));
                hi = std::max(hi, Value(raw, i, b8));
            }
            int nMin = 0;
            int nMax = 0;
            // Every range here contains at least one sample, so MinMax must report success.
            ASSERT_TRUE(summary.MinMax(r.from, r.to, nMin, nMax));
            EXPECT_EQ(nMin, lo) << r.from << " .. " << r.to;
            EXPECT_EQ(nMax, hi) << r.from << " .. " << r.to;
        }
        // Empty and wholly outside ranges must return false. nMin starts at 7 and is passed as
        // both outputs, so the last check proves a failing call leaves its outputs untouched.
        int nMin = 7;
        EXPECT_FALSE(summary.MinMax(10, 10, nMin, nMin));
        EXPECT_FALSE(summary.MinMax(n, n + 5, nMin, nMin));
        EXPECT_EQ(nMin, 7);
    }
}

// Extends the shared view fixture with a pixel check for drawings rendered into a real QImage.
class WaveSummaryViewTest : public ViewTest {
protected:
    // Red pixels of column x lie on every row from yTop to yBottom, and no
    // farther out than the extremes of the column and its two neighbours.
    static void ExpectColumnsCover(const QImage& image, const std::vector<int>& top, const std::vector<int>& bottom,
                                   int xFrom, int xTo)
    {
        // nChecked counts the columns that received at least one sample. A column no sample maps
        // to keeps top at INT_MAX and is skipped.
        int nChecked = 0;
        for (int x = xFrom; x < xTo; ++x) {
            if (top[static_cast<size_t>(x)] == INT_MAX)
                continue;
            ++nChecked;
            // Every row between the column's highest and lowest sample point must be red, so the
            // drawing may leave no gap inside a column.
            for (int y = top[static_cast<size_t>(x)]; y <= bottom[static_cast<size_t>(x)]; ++y)
                ASSERT_EQ(image.pixel(x, y), qRgb(255, 0, 0)) << "column " << x << " row " << y;
            int yLow = INT_MAX;
            int yHigh = INT_MIN;
            // The allowed band spans the column and its neighbours within [xFrom, xTo), since a
            // line into the next column can pass through the neighbour's rows. An empty
            // neighbour's bottom of INT_MIN is ignored, and its top of INT_MAX cannot lower yLow.
            for (int k = std::max(xFrom, x - 1); k <= std::min(xTo - 1, x + 1); ++k) {
                yLow = std::min(yLow, top[static_cast<size_t>(k)]);
                yHigh = std::max(yHigh, bottom[static_cast<size_t>(k)] == INT_MIN ? yHigh : bottom[static_cast<size_t>(k)]);
            }
            // No red pixel of column x may lie outside that band, so the drawing may not
            // overshoot.
            for (int y = 0; y < image.height(); ++y) {
                if (image.pixel(x, y) == qRgb(255, 0, 0)) {
                    ASSERT_TRUE(y >= yLow && y <= yHigh) << "column " << x << " row " << y;
                }
            }
        }
        // More than 90% of the columns must have been checked, so a mapping that leaves columns
        // empty cannot pass with almost nothing tested.
        EXPECT_GT(nChecked, (xTo - xFrom) * 9 / 10);
    }
};

TEST_F(WaveSummaryViewTest, ShortStretchesKeepThePolylineThroughEverySample)
{
    for (const int nBits : {8, 16}) {
        SCOPED_TRACE(nBits);
        const int n = 700;
        std::vector<uint8_t> raw = nBits == 8 ? Bytes8(n) : Pcm16(n, Spiky);
        Load(raw, nBits);
        const bool b8 = nBits == 8;
        // nFull is the size of full scale for the sample width. It is the divisor that turns a
        // sample into a fraction of the half height.
        const int nFull = b8 ? 128 : 32768;
        // Wave view, whole sound framed, vertical zoom 3.
        CTonaroView wave(m_doc.get(), nullptr);
        wave.resize(800, 300);
        wave.SetVerticalZoomPosition(18);
        wave.SetZoomWindow({0, 0, 780, 0}, 780);
        RecordingCanvas dcWave(CanvasSize{800, 300});
        wave.Draw(dcWave);
        std::vector<CanvasPoint> expected;
        for (int i = 0; i < n; ++i) {
            // The expected d is the half plot height 140 times zoom 3 times the sample's fraction
            // of full scale, clamped to ±300. x spreads sample i over 780 pixels after the
            // 10-pixel margin, and y counts down from the middle line at 150. For example, 16384
            // gives d = 420 * 16384 / 32768 = 210 and y = -60.
            const int d = std::clamp(static_cast<int>(int64_t{140 * 3} * Value(raw, i, b8) / nFull), -300, 300);
            expected.push_back({static_cast<int>(int64_t{i} * 780 / n) + 10, 140 - d + 10});
        }
        auto lines = dcWave.OfKind(CanvasRecordKind::Polyline);
        // 700 samples on 780 pixels leave the step at 1, so the single polyline must hold every
        // sample exactly.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].m_aPoints, expected);

        // Overview at zoom 1: a point on the centre line, then every sample.
        CTonaroOverView over(m_doc.get(), nullptr);
        over.resize(800, 200);
        RecordingCanvas dcOver(CanvasSize{800, 200});
        over.Draw(dcOver);
        // The overview's plot starts at y = 20 and is 200 - 21 = 179 high, so half = 89 and the
        // centre line is at y = 109.
        const int centre = (200 - 21) / 2 + 20;
        const int half = (200 - 21) / 2;
        // spp = 700 / 780, about 0.897 samples per pixel. Each x is i / spp truncated, plus the
        // margin.
        const double spp = static_cast<double>(n) / 780;
        expected = {{10, centre}};
        for (int i = 0; i < n; ++i) {
            const int d = std::clamp(static_cast<int>(int64_t{half} * Value(raw, i, b8) / nFull), -200, 200);
            expected.push_back({static_cast<int>(i / spp) + 10, centre - d});
        }
        lines = dcOver.OfKind(CanvasRecordKind::Polyline);
        // Only the first polyline is compared, so the overview may draw more after it.
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0].m_aPoints, expected);
    }
}

TEST_F(WaveSummaryViewTest, LongStretchesReachEveryColumnsExtremes)
{
    for (const int nBits : {8, 16}) {
        SCOPED_TRACE(nBits);
        // Three million samples far outnumber the pixel columns, so a drawing that took one sample
        // per column would miss most spikes.
        const int n = 3000000;
        std::vector<uint8_t> raw = nBits == 8 ? Bytes8(n) : Pcm16(n, Spiky);
        Load(raw, nBits);
        const bool b8 = nBits == 8;
        const int nFull = b8 ? 128 : 32768;

        // Wave view framing the middle half of the sound.
        {
            const int W = 1000;
            const int H = 300;
            const int P = W - 20;
            CTonaroView wave(m_doc.get(), nullptr);
            wave.resize(W, H);
            wave.show();
            // P = 980 plot pixels between the 10-pixel margins. The window from P / 4 to 3P / 4
            // frames the middle half.
            wave.SetZoomWindow({P / 4, 0, 3 * P / 4, 0}, P);
            // The check reads pixels rather than recorded calls, so a real raster is drawn.
            QImage image(W, H, QImage::Format_RGB32);
            image.fill(Qt::black);
            {
                QtCanvas dc(image);
                wave.Draw(dc);
                // The canvas is flushed and destroyed before any pixel of the image is read.
                dc.Flush();
            }
            // The view's own first and last samples are read back, so the expected columns follow
            // the view's own framing arithmetic.
            const auto first = static_cast<int64_t>(wave.FirstSample());
            const auto range = static_cast<int64_t>(wave.LastSample()) - first;
            // Over a million samples on 980 columns gives about a thousand samples per column.
            ASSERT_GT(range, 1000000);
            std::vector<int> top(W, INT_MAX);
            std::vector<int> bottom(W, INT_MIN);
            for (int64_t i = first; i < first + range; ++i) {
                // Mirrors the drawing's mapping. x scales the offset from first over range onto P
                // pixels plus the margin. y centres at (H - 20) / 2 + 10 = 150 with half height
                // 140. Per column, the least y is the top and the greatest is the bottom.
                const int x = static_cast<int>((i - first) * P / range) + 10;
                const int y = (H - 20) / 2 - static_cast<int>(int64_t{(H - 20) / 2} * Value(raw, i, b8) / nFull) + 10;
                top[static_cast<size_t>(x)] = std::min(top[static_cast<size_t>(x)], y);
                bottom[static_cast<size_t>(x)] = std::max(bottom[static_cast<size_t>(x)], y);
            }
            SCOPED_TRACE("wave view");
            // Only the plot columns 10..989 are checked, not the margins.
            ExpectColumnsCover(image, top, bottom, 10, W - 10);
        }

        // Overview at zoom 3, scrolled into the middle.
        {
            const int W = 1000;
            const int H = 200;
            CTonaroOverView over(m_doc.get(), nullptr);
            over.resize(W, H);
            over.show();
            over.SetHorizontalZoomPosition(1);
            const int w = over.viewport()->width();
            const int h = over.viewport()->height();
            // The expected columns assume the viewport is the widget's full 1000-pixel width. h
            // only has to leave a usable plot.
            ASSERT_EQ(w, W);
            ASSERT_GT(h, 150);
            const int sx = 1234;
            over.horizontalScrollBar()->setValue(sx);
            // sx shifts the expected column of every sample, so the view must report the scroll
            // bar's value.
            ASSERT_EQ(over.ScrollX(), sx);
            QImage image(w, h, QImage::Format_RGB32);
            image.fill(Qt::black);
            {
                QtCanvas dc(image);
                over.Draw(dc);
                dc.Flush();
            }
            // At zoom 3 the plot is 3 * w - 20 = 2980 pixels wide, so spp = 3000000 / 2980, about
            // 1006.7 samples per pixel.
            const double spp = static_cast<double>(n) / (3 * w - 20);
            const int centre = (h - 21) / 2 + 20;
            const int half = (h - 21) / 2;
            std::vector<int> top(static_cast<size_t>(w), INT_MAX);
            std::vector<int> bottom(static_cast<size_t>(w), INT_MIN);
            // Every sample is mapped, and only those landing on the 1000 visible columns after the
            // scroll by sx are kept.
            for (int64_t i = 0; i < n; ++i) {
                const int x = static_cast<int>(static_cast<double>(i) / spp) + 10 - sx;
                if (x < 0 || x >= w)
                    continue;
                const int y = centre - static_cast<int>(int64_t{half} * Value(raw, i, b8) / nFull);
                top[static_cast<size_t>(x)] = std::min(top[static_cast<size_t>(x)], y);
                bottom[static_cast<size_t>(x)] = std::max(bottom[static_cast<size_t>(x)], y);
            }
            SCOPED_TRACE("overview");
            // The scrolled plot fills the viewport, so every column from 0 to w is checked.
            ExpectColumnsCover(image, top, bottom, 0, w);
        }
    }
}

} // namespace
