// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Window functions ("Fensterfunktion") applied to a block before its FFT, so that a tone between
// two bins does not smear over the whole spectrum.  Spectra divide by the window's coherent gain
// (the mean of its coefficients), so a sine's peak reads the same level under every window.
#pragma once

#include <string_view>
#include <vector>

// The stored numbers are those of the profile key IniDokumentFensterfunktion; 0 (a profile without
// the key) is the rectangle, the block as it is.
enum class WindowFunction : int {
    Rechteck = 0,
    Hann = 1,
    Hamming = 2,
    BlackmanHarris = 3,
};

inline constexpr int kWindowFunctionCount = 4;

namespace WindowFunctions {

// The window of a stored number; numbers outside 0 .. 3 give the rectangle.
WindowFunction FromIndex(int nIndex);
// The name shown to the user: "Rechteck", "Hann", "Hamming", "Blackman-Harris".
const char* Name(WindowFunction eWindow);
// The window of a name (case ignored; "blackman-harris" and "blackmanharris" both count);
// false for an unknown name.
bool FromName(std::string_view name, WindowFunction& eWindow);

// The n periodic coefficients w_j, j = 0 .. n-1 (the first n of a window n+1 long, so that the
// DFT of a block sees a window that repeats with the block): sums of cosines of 2 pi j / n.
std::vector<double> Coefficients(WindowFunction eWindow, int n);
// The n coefficients divided by their mean, as spectra apply them (a sine's level is then the
// same under every window); empty for the rectangle, which leaves the block as it is.
std::vector<double> UnitGainCoefficients(WindowFunction eWindow, int n);
// Mean of the periodic coefficients (exact for n >= 4; spectra divide by the mean of the
// coefficients they use): 1 Rechteck, 0.5 Hann, 0.54 Hamming, 0.35875 Blackman-Harris.
double CoherentGain(WindowFunction eWindow);

} // namespace WindowFunctions
