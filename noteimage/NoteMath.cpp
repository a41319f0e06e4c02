// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "NoteMath.h"

#include <array>
#include <cmath>

namespace NoteMath {

int NoteFromFrequency(double f)
{
    if (!(f > 0.0) || !std::isfinite(f))
        return -1;
    // The nearest semitone, an exact half going to the lower one; below A0 too
    // (25 Hz gives -2), so the number in the data copy stays meaningful there.
    const double x = 12.0 * std::log2(f / kA0Hz);
    return static_cast<int>(std::ceil(x - 0.5));
}

int DiatonicSteps(int n)
{
    if (n <= 0)
        return 0;
    // Natural notes among the remainders 1 .. r of an octave counted from A:
    // B(2), C(3), D(5), E(7), F(8), G(10), A(0 = 12).
    static constexpr std::array<int, 12> kNaturalsUpTo{0, 0, 1, 2, 2, 3, 3, 4, 5, 5, 6, 6};
    return (n / 12) * 7 + kNaturalsUpTo[static_cast<std::size_t>(n % 12)];
}

bool IsSharp(int n)
{
    switch (n % 12) {
    case 1: case 4: case 6: case 9: case 11: return true;
    default: return false;
    }
}

QString IntervalLabel(int k)
{
    static const std::array<const char*, 6> kNames{": Grundton", ": Oktave", ": Quinte", ": Quarte", ": gr.Terz", ": kl.Terz"};
    QString label = QString::number(k);
    if (k >= 0 && k < static_cast<int>(kNames.size()))
        label += QString::fromUtf8(kNames[static_cast<std::size_t>(k)]);
    return label;
}

} // namespace NoteMath
