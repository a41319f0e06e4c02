// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "CycleScale.h"

#include "GermanNumber.h"

#include <algorithm>
#include <cmath>

namespace CycleScale {

double CyclesPerSample(double dHz, int nRate)
{
    return nRate > 0 ? dHz / nRate : 0.0;
}

double HzOf(double dCycles, int nRate)
{
    return dCycles * nRate;
}

std::vector<double> Ticks(double dLo, double dHi, int nMaxTicks, bool bLogarithmic)
{
    std::vector<double> ticks;
    if (!(dHi > dLo) || !std::isfinite(dLo) || !std::isfinite(dHi))
        return ticks;
    // A tick exactly at an end is kept despite rounding in the division.
    const double slack = 1e-9 * (dHi - dLo);
    if (bLogarithmic) {
        const double lo = std::max(dLo, dHi * 1e-9);
        for (int decade = static_cast<int>(std::floor(std::log10(lo))); decade <= std::ceil(std::log10(dHi)); ++decade)
            for (double m : {1.0, 2.0, 5.0}) {
                const double v = m * std::pow(10.0, decade);
                if (v >= lo - slack && v <= dHi + slack)
                    ticks.push_back(v);
            }
        return ticks;
    }
    const double raw = (dHi - dLo) / std::max(nMaxTicks, 1);
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    double step = 10.0 * power;
    for (double m : {1.0, 2.0, 5.0})
        if (m * power >= raw) {
            step = m * power;
            break;
        }
    for (long long k = static_cast<long long>(std::ceil((dLo - slack) / step)); k * step <= dHi + slack; ++k)
        ticks.push_back(k * step);
    return ticks;
}

namespace {

// Fixed notation with nSignificant digits (no "5e-05" on a scale), trailing zeros dropped.
QString Plain(double dValue, int nSignificant)
{
    if (dValue == 0.0 || !std::isfinite(dValue))
        return QStringLiteral("0");
    const int nDecimals = std::clamp(nSignificant - 1 - static_cast<int>(std::floor(std::log10(std::fabs(dValue)))), 0, 12);
    QString text = GermanNumber::Fixed(dValue, nDecimals);
    if (text.contains(u',')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u','))
            text.chop(1);
    }
    return text;
}

} // namespace

QString Label(double dCycles)
{
    // Tick values are round: three digits hold them and hide 0.30000000000000004.
    return Plain(dCycles, 3);
}

QString Readout(double dCycles)
{
    return Plain(dCycles, 4) + u' ' + kUnit;
}

} // namespace CycleScale
