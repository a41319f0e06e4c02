// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "SonoScales.h"

#include "Canvas.h"
#include "CycleScale.h"
#include "GermanNumber.h"
#include "SonoMapping.h"

#include <algorithm>
#include <cmath>

namespace SonoScales {

namespace {

// Font of both strips: size 16 for the keyboard's "c", size 15 for the scale labels.
const QString kGothic = QStringLiteral("Century Gothic");

// Key n - 1 is a black key.
bool FollowsBlackKey(int n)
{
    // With key 0 = A, remainders 1, 4, 6, 9 and 11 of n - 1 are the black keys. For example, n = 2
    // gives k = 1, so key 2 follows a black key. For n = 0 the remainder is -1 in C++, which
    // matches none of them.
    const int k = (n - 1) % 12;
    return n >= 1 && (k == 1 || k == 4 || k == 6 || k == 9 || k == 11);
}

// Key n is a C or an F: a white key follows a white key below it.
bool IsCOrF(int n)
{
    // Remainder 3 is a C and remainder 8 an F when key 0 is an A. For example, key 39 (3 · 12 + 3)
    // is a C.
    return n >= 3 && (n % 12 == 3 || n % 12 == 8);
}

void HLine(Canvas& dc, int x0, int x1, int y)
{
    dc.MoveTo(x0, y);
    dc.LineTo(x1, y);
}

} // namespace

// Each key is 100 cents above the one below, so twelve keys double the frequency: key 48 gives
// 27.5 · 2^4 = 440 Hz.
double KeyHz(int nKey)
{
    // One cent is 2^(1/1200); a semitone is a hundred of them.
    return 27.5 * std::pow(1.00057778951, 100.0 * nKey);
}

QString FrequencyLabel(int f)
{
    // Values up to and including 1000 stay in Hz, so 1000 reads "1000 Hz".
    if (f <= 1000)
        return QString::number(f) + QStringLiteral(" Hz");
    const int k = f / 1000;
    // Below 11 kHz one decimal is kept, truncated rather than rounded: 2599 gives k = 2 and 599 /
    // 100 = 5, so "2,5 kHz" with the locale's decimal sign. From 11000 on only whole kHz are
    // shown.
    if (k <= 10)
        return QString::number(k) + GermanNumber::DecimalSign() + QString::number((f % 1000) / 100) + QStringLiteral(" kHz");
    return QString::number(k) + QStringLiteral(" kHz");
}

// Paints the white strip (the 8-pixel white pen widens the rectangle's border) and the edge line
// at x = 27. It then walks keys 0 .. 88 at the rows the mapping gives their frequencies; a key
// boundary lies half a key spacing from its row.
void DrawKeyboard(Canvas& dc, const CSonoMapping& map, int H)
{
    dc.SelectFont(MakeFontDesc(kGothic, 16));
    dc.SetTextColour(kBlack);
    dc.SetBkMode(BkMode::Transparent);
    dc.SelectPen(Pen::Solid(8, kWhite));
    dc.SelectBrush(Brush::Solid(kWhite));
    dc.Rectangle(0, 0, 25, H);
    dc.SelectPen(Pen::Solid(1, kBlack));
    dc.SelectBrush(Brush::Solid(kBlack));
    dc.MoveTo(27, 0);
    dc.LineTo(27, H);

    int yPrev = 0;
    for (int n = 0; n <= 88; ++n) {
        const int y = map.WindowRow(KeyHz(n), H);
        // d is the row distance to the previous key. Key 0 has no previous row and takes 8.
        const int d = n == 0 ? 8 : y - yPrev;
        const int half = d / 2;
        // The key below n is black. A short line at its row reaches from x 17 to the edge, and a
        // black rectangle from x 0 to 17 spans d rows around that row, shifted by half a spacing.
        if (n > 0 && FollowsBlackKey(n)) {
            HLine(dc, 17, 28, yPrev);
            dc.Rectangle(0, yPrev - half, 17, y - half);
        }
        // C and F have no black key beneath them, so a full-width line at the halfway row parts
        // them from the white key below.
        if (IsCOrF(n))
            HLine(dc, 0, 28, y - half);
        // After the last key, a line at its own row closes the keyboard.
        if (n == 88)
            HLine(dc, 0, 28, y);
        // Key 39 is 27.5 · 2^(39/12) ≈ 261.6 Hz. Its text sits 10 rows above the key's row.
        if (n == 39)
            dc.TextOut(15, y - 10, QStringLiteral("c"));
        yPrev = y;
    }
}

namespace {

// Round numbers of cycles per sample with their ticks, the unit on top.
void DrawCycleLabels(Canvas& dc, const CSonoMapping& map, int nRate)
{
    const int W = dc.Width();
    const int H = dc.Height();
    // The unit takes rows 1 .. 16 of the strip, which is why labels start at top 17 below.
    dc.DrawText(CycleScale::kShortUnit, {W - 45, 1, W, 16}, DrawTextFormat::Centre | DrawTextFormat::SingleLine);
    const double lo = CycleScale::CyclesPerSample(map.LowerFrequency(), nRate);
    const double hi = CycleScale::CyclesPerSample(map.UpperFrequency(), nRate);
    int lastY = -1000;
    // About one tick per 40 rows, with at least one. The last argument tells CycleScale whether
    // the axis is logarithmic.
    for (double c : CycleScale::Ticks(lo, hi, std::max(1, H / 40), !map.FreqLinear())) {
        const int y = map.WindowRow(CycleScale::HzOf(c, nRate), H);
        if (y < 0 || y > H)
            continue;
        HLine(dc, W - 45, W - 38, y);
        // Labels stay clear of the unit and of each other (log decades crowd at the top).
        const int top = std::clamp(y - 7, 0, H - 14);
        // lastY starts at -1000, so the first label that clears the unit is always drawn. After a
        // label at top 100, one at 110 is dropped and one at 115 is kept.
        if (top >= 17 && std::abs(top - lastY) >= 15) {
            dc.DrawText(CycleScale::Label(c), {W - 39, top, W, top + 14}, DrawTextFormat::SingleLine);
            lastY = top;
        }
    }
}

} // namespace

void DrawFrequencyAxis(Canvas& dc, const CSonoMapping& map, int nRate, ColourRef clrBack, ColourRef clrText,
                       const QString& strNotice, bool bSeries)
{
    const int W = dc.Width();
    const int H = dc.Height();
    // Filling the strip first wipes the labels of the last drawing; the picture left of it is not
    // touched.
    dc.FillRect({W - 45, 0, W, H}, Brush::Solid(clrBack));
    // Ticks are drawn with the red pen, labels in clrText.
    dc.SelectPen(Pen::Solid(1, MakeColour(255, 0, 0)));
    dc.SelectFont(MakeFontDesc(kGothic, 15));
    dc.SetTextColour(clrText);
    dc.SetBkMode(BkMode::Transparent);
    // The notice is centred across the whole canvas, over the picture, and is not clipped.
    if (!strNotice.isEmpty())
        dc.DrawText(strNotice, {0, 0, W, H}, DrawTextFormat::Centre | DrawTextFormat::NoClip);
    // A text series gets cycle labels instead of the Hz ticks, and nothing more.
    if (bSeries && nRate > 0) {
        DrawCycleLabels(dc, map, nRate);
        return;
    }

    const bool linear = map.FreqLinear();
    // On a linear axis, i runs up to 0.0005 · nRate, e.g. 22 at 44100 Hz. On a logarithmic axis, i
    // runs from 0 to 18.
    const int count = linear ? static_cast<int>(0.0005 * nRate) : 18;
    long long s = 1;
    // Step in kHz. For limits 20 .. 5000 Hz at 44100 Hz, 4980 / 11000 + 0.5 = 0.95 floors to 0 and
    // max raises it to 1. For 20 .. 20000 Hz the sum is 1.82 + 0.5, which floors to 2.
    if (linear)
        s = std::max(1LL, static_cast<long long>(std::floor((map.UpperFrequency() - map.LowerFrequency()) / 11000.0 +
                                                            nRate / 88200.0)));
    int yPrev = 0;
    for (int i = 0; i <= count; ++i) {
        // Logarithmic ticks double from one to the next, truncated to whole Hz. This gives 1, 3, 6
        // and so on; i = 4 gives 27, i = 8 gives 440, and i = 18 gives 450560, labelled "450 kHz".
        const long long f = linear ? i * s * 1000 : static_cast<long long>(1.71875 * std::ldexp(1.0, i));
        const int y = map.WindowRow(static_cast<double>(std::max<long long>(f, 0)), H);
        // Ticks outside the window are skipped, but yPrev still takes their row, so the minor
        // ticks between them stay placed correctly.
        if (y >= 0 && y <= H)
            HLine(dc, W - 45, W - 38, y);
        // The 14-row label box is centred on the tick and drawn while its top lies inside the
        // window.
        if (y - 7 >= 0 && y - 7 <= H)
            dc.DrawText(FrequencyLabel(static_cast<int>(f)), {W - 39, y - 7, W, y + 7}, DrawTextFormat::WordBreak);
        if (i > 0) {
            for (int j = 1; j <= 11; ++j) {
                // Eleven minor ticks split the rows from the previous major tick to this one into
                // twelve parts by integer division. For example, a span of 120 rows puts them 10
                // rows apart.
                const int row = y - j * (y - yPrev) / 12;
                if (row >= 0 && row <= H)
                    HLine(dc, W - 45, W - 42, row);
            }
        }
        yPrev = y;
    }
}

} // namespace SonoScales
