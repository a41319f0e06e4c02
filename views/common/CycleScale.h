// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Frequencies of a text series: its values carry no sampling rate of their
// own (they are stored at 44100 Hz only to be played), so frequency axes and
// read-outs count cycles per sample, 0 .. 0,5, instead of hertz.
#pragma once

#include <QString>

#include <vector>

namespace CycleScale {

// Unit written beside a number of cycles per sample.
inline const QString kUnit = QStringLiteral("Perioden/Wert");
// Short form for narrow scales.
inline const QString kShortUnit = QStringLiteral("1/Wert");

// f / rate; 0 without a rate.
double CyclesPerSample(double dHz, int nRate);
// The frequency in hertz of c cycles per sample at the rate.
double HzOf(double dCycles, int nRate);
// Round values (1, 2 or 5 x 10^k cycles per sample) in lo .. hi: on a linear
// axis one step that gives at most nMaxTicks of them, on a logarithmic one
// 1, 2 and 5 of every decade.
std::vector<double> Ticks(double dLoCycles, double dHiCycles, int nMaxTicks, bool bLogarithmic);
// A tick label: the number with a decimal comma ("0,05").
QString Label(double dCycles);
// A read-out: four significant digits and the unit ("0,1234 Perioden/Wert").
QString Readout(double dCycles);

} // namespace CycleScale
