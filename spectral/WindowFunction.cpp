// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowFunction.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <string>

namespace {

// w_j = a0 - a1 cos(x) + a2 cos(2x) - a3 cos(3x), x = 2 pi j / n.  Blackman-Harris is the
// four-term window with the lowest sidelobes (-92 dB).
struct CosineTerms {
    WindowFunction eWindow;
    const char* szName;
    std::array<double, 4> a;
};

constexpr CosineTerms kWindows[kWindowFunctionCount] = {
    {WindowFunction::Rechteck, "Rechteck", {1.0, 0.0, 0.0, 0.0}},
    {WindowFunction::Hann, "Hann", {0.5, 0.5, 0.0, 0.0}},
    {WindowFunction::Hamming, "Hamming", {0.54, 0.46, 0.0, 0.0}},
    {WindowFunction::BlackmanHarris, "Blackman-Harris", {0.35875, 0.48829, 0.14128, 0.01168}},
};

const CosineTerms& TermsOf(WindowFunction eWindow)
{
    for (const CosineTerms& t : kWindows)
        if (t.eWindow == eWindow)
            return t;
    return kWindows[0];
}

// Lower case without hyphens and blanks: "Blackman-Harris" and "blackmanharris" match.
std::string Folded(std::string_view text)
{
    std::string folded;
    for (const char c : text)
        if (c != '-' && c != ' ' && c != '_')
            folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

} // namespace

namespace WindowFunctions {

WindowFunction FromIndex(int nIndex)
{
    return nIndex >= 0 && nIndex < kWindowFunctionCount ? static_cast<WindowFunction>(nIndex)
                                                         : WindowFunction::Rechteck;
}

const char* Name(WindowFunction eWindow)
{
    return TermsOf(eWindow).szName;
}

bool FromName(std::string_view name, WindowFunction& eWindow)
{
    const std::string folded = Folded(name);
    for (const CosineTerms& t : kWindows) {
        if (folded == Folded(t.szName)) {
            eWindow = t.eWindow;
            return true;
        }
    }
    return false;
}

std::vector<double> Coefficients(WindowFunction eWindow, int n)
{
    const std::array<double, 4>& a = TermsOf(eWindow).a;
    std::vector<double> w(static_cast<std::size_t>(std::max(n, 0)), a[0]);
    if (eWindow == WindowFunction::Rechteck || n < 2)
        return w;
    const double dStep = 2.0 * std::numbers::pi / n;
    for (int j = 0; j < n; ++j) {
        const double x = dStep * j;
        w[static_cast<std::size_t>(j)] = a[0] - a[1] * std::cos(x) + a[2] * std::cos(2.0 * x) - a[3] * std::cos(3.0 * x);
    }
    return w;
}

std::vector<double> UnitGainCoefficients(WindowFunction eWindow, int n)
{
    if (eWindow == WindowFunction::Rechteck)
        return {};
    std::vector<double> w = Coefficients(eWindow, n);
    double dSum = 0.0;
    for (const double v : w)
        dSum += v;
    const double dScale = dSum > 0.0 ? n / dSum : 1.0;
    for (double& v : w)
        v *= dScale;
    return w;
}

double CoherentGain(WindowFunction eWindow)
{
    // The cosine terms of a periodic window sum to zero over the block: the mean is a0.
    return TermsOf(eWindow).a[0];
}

} // namespace WindowFunctions
