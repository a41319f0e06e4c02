// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "TimeScale.h"

#include "Canvas.h"
#include "GermanNumber.h"
#include "ViewColours.h"

#include <algorithm>

namespace {

// The smallest round step of at least dRaw units: 1, 2, 5, 10, 20, 50 ...
// milliseconds, or 1, 2, 5, 10, 15, 20, 30, 60 ... seconds and minutes, so
// that labels fall on values a reader counts in.
int RoundStep(double dRaw, TimeScaleLayout::Unit eUnit)
{
    // Step choices below one minute for seconds and minutes. A raw step of 7 seconds gives 10, and
    // one of 40 goes past 30 and falls through to the decade ladder below.
    static const int kSixties[] = {1, 2, 5, 10, 15, 20, 30};
    if (eUnit != TimeScaleLayout::Unit::Milliseconds)
        for (int step : kSixties)
            if (step >= dRaw)
                return step;
    // Milliseconds climb 1, 2, 5, 10, 20, 50 and so on. Seconds and minutes past 30 continue at
    // 60, 120, 300, 600, 1200 and so on. A long long decade keeps decade * m from overflowing
    // before the bound is reached.
    const int nStart = eUnit == TimeScaleLayout::Unit::Milliseconds ? 1 : 60;
    for (long long decade = nStart; decade < 1000000000LL; decade *= 10)
        for (int m : {1, 2, 5})
            if (decade * m >= dRaw)
                return static_cast<int>(decade * m);
    // Reached only when dRaw exceeds every candidate below the bound.
    return 1000000000;
}

} // namespace

// Uses the largest unit of which more than five fit across the client width. For example, 10
// minutes (600000 ms) over a 6000-pixel plot in an 800-pixel client gives 0.01 px/ms, 10 px/s and
// 600 px/min. 800/600 is not above 5, but 800/10 is, so the unit is seconds at 10 px each.
TimeScaleLayout LayoutTimeScale(double dDurationMs, int nPlotWidth, int nClientWidth)
{
    TimeScaleLayout l;
    const double pms = nPlotWidth / dDurationMs;
    const double ps = 1000.0 * pms;
    const double pmin = 60.0 * ps;
    if (nClientWidth / pmin > 5) {
        l.m_eUnit = TimeScaleLayout::Unit::Minutes;
        l.m_dSpacing = pmin;
        // A minute is split into six minor ticks, one every 10 seconds; seconds and milliseconds
        // keep the default of 10.
        l.m_nSubdivisions = 6;
        l.m_dEnd = dDurationMs / 60000.0;
    } else if (nClientWidth / ps > 5) {
        l.m_eUnit = TimeScaleLayout::Unit::Seconds;
        l.m_dSpacing = ps;
        l.m_dEnd = dDurationMs / 1000.0;
    } else {
        l.m_eUnit = TimeScaleLayout::Unit::Milliseconds;
        l.m_dSpacing = pms;
        l.m_dEnd = dDurationMs;
    }
    // Labels need about 60 pixels of room, so k is 60/spacing rounded up to a round step. In the
    // example, 60/10 = 6 becomes 10 seconds, with a minor step of 1. A zero duration gives an
    // infinite spacing, which fails this test and leaves k at 1.
    if (l.m_dSpacing < 60.0 && l.m_dSpacing > 0.0) {
        const double k = 60.0 / l.m_dSpacing;
        l.m_nLabelStep = k >= 1.0 && k < 2e9 ? RoundStep(k, l.m_eUnit) : 1;
        // Minor ticks fall every tenth of the label step, at least one unit apart. When k is 1,
        // m_nSubdivisions splits each unit instead.
        if (l.m_nLabelStep > 1)
            l.m_nMinorStep = std::max(1, l.m_nLabelStep / 10);
    }
    return l;
}

// One unit per sample, and a count below 1 counts as 1 so the spacing division stays finite. For
// example, 1000 samples over 600 pixels gives 0.6 px per sample, so 60/0.6 = 100 samples per label
// and a minor tick every 10.
TimeScaleLayout LayoutSampleScale(long long nSamples, int nPlotWidth)
{
    TimeScaleLayout l;
    l.m_eUnit = TimeScaleLayout::Unit::Samples;
    l.m_nSubdivisions = 1;   // no ticks between two samples
    l.m_dEnd = static_cast<double>(std::max(1LL, nSamples));
    l.m_dSpacing = nPlotWidth / l.m_dEnd;
    if (l.m_dSpacing < 60.0 && l.m_dSpacing > 0.0) {
        // Counts step like milliseconds: 1, 2, 5, 10, 20, 50 ...
        l.m_nLabelStep = RoundStep(60.0 / l.m_dSpacing, TimeScaleLayout::Unit::Milliseconds);
        l.m_nMinorStep = std::max(1, l.m_nLabelStep / 10);
    }
    return l;
}

QString TimeScaleLabel(TimeScaleLayout::Unit eUnit, int v)
{
    // Whole minutes and zero-padded seconds, so 125 becomes "2:05".
    auto minSec = [](int seconds) {
        return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
    };
    switch (eUnit) {
    case TimeScaleLayout::Unit::Minutes: return QStringLiteral("%1:00").arg(v);
    case TimeScaleLayout::Unit::Seconds: return minSec(v);
    case TimeScaleLayout::Unit::Samples: return QString::number(v);
    case TimeScaleLayout::Unit::Milliseconds: break;
    }
    // Milliseconds show as minutes:seconds plus a fraction with its trailing zeros stripped. 1250
    // gives "0:01" and "250", which becomes "25", so "0:01,25". 1000 gives "0:01" with no
    // fraction, and 5 keeps "005".
    QString text = minSec(v / 1000);
    if (v % 1000 >= 1) {
        QString fraction = QStringLiteral("%1").arg(v % 1000, 3, 10, QLatin1Char('0'));
        while (fraction.endsWith(u'0'))
            fraction.chop(1);
        text += GermanNumber::DecimalSign() + fraction;   // "0:00,5" (in English "0:00.5") is half a second
    }
    return text;
}

// Ticks are drawn in the top strip: label ticks from y 19 up to 14, minor ticks up to 17. The plot
// starts 10 pixels in, each label starts 5 pixels left of its tick, and sx shifts everything by
// the scroll position.
void DrawTimeScale(Canvas& dc, const TimeScaleLayout& l, int sx)
{
    if (l.m_dSpacing <= 0.0)
        return;
    dc.SelectFont(MakeFontDesc(QStringLiteral("Century Gothic"), 14));
    dc.SetTextColour(kBlack);
    dc.SetBkColour(kMenuColour);
    dc.SetBkMode(BkMode::Transparent);
    dc.SelectPen(Pen::Solid(1, kBlack));
    const int W = dc.Width();
    const int k = l.m_nLabelStep;
    // Right end of the scale (end of the plot and its margin) at this scroll
    // position: a label that would run past it is left out rather than cut.
    const double scaleRight = l.m_dEnd * l.m_dSpacing + 20 - sx;
    for (long long v = 0; v < l.m_dEnd; v += k) {
        const int x = static_cast<int>(v * l.m_dSpacing + 10) - sx;
        // Once a tick lies more than 100 pixels past the right edge, no later one can be visible.
        // Ticks more than 100 pixels left of the edge are skipped, but the loop goes on.
        if (x > W + 100)
            break;
        if (x >= -100) {
            dc.MoveTo(x, 19);
            dc.LineTo(x, 14);
            const QString label = TimeScaleLabel(l.m_eUnit, static_cast<int>(v));
            const int left = static_cast<int>(v * l.m_dSpacing + 5) - sx;
            if (left + dc.GetTextExtent(label).cx <= scaleRight)
                dc.TextOut(left, 0, label);
        }
        // Less than one unit remains after this tick, so no minor ticks follow it.
        if (v > l.m_dEnd - 1)
            continue;
        if (k > 1) {
            // j runs 0, m, 2m and so on while j ≤ k − m. With k = 10 and m = 1 that is ten ticks,
            // the first lying under the label tick.
            for (int j = 0; j < k - l.m_nMinorStep + 1; j += l.m_nMinorStep) {
                const int mx = static_cast<int>((v + j) * l.m_dSpacing + 10) - sx;
                dc.MoveTo(mx, 19);
                dc.LineTo(mx, 17);
            }
        } else {
            // j starts at 1 so the label tick is not drawn again. Minutes give five ticks between,
            // one every 10 seconds.
            for (int j = 1; j < l.m_nSubdivisions; ++j) {
                const int mx = static_cast<int>(v * l.m_dSpacing + j * l.m_dSpacing / l.m_nSubdivisions + 10) - sx;
                dc.MoveTo(mx, 19);
                dc.LineTo(mx, 17);
            }
        }
    }
}
