// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Frequencies and levels of the document's spectrum as "Daten kopieren" gives them: entry i at
// i x rate / N hertz, its level in dB against the sound's full scale.
#pragma once

class CTonaroDoc;

namespace FFTLevels {

// Level written for a spectrum entry of 0 (whose logarithm has no value), so a table stays a
// column of numbers.
inline constexpr double kSilentDb = -400.0;

// FFT length of a spectrum of n entries (n/2+1 of an N-point FFT).
long long FftLength(long long n);
// The sound's full scale truncated to an integer (255 for 8-bit, 32767 for 16-bit sound).
double FullScale(const CTonaroDoc& doc);
// 20 log10(s / full scale); kSilentDb for 0 and for what has no finite level.
double LevelDb(double s, double dFullScale);
// Frequency of entry i of the document's spectrum, Hz.
double EntryHz(const CTonaroDoc& doc, long long i);

} // namespace FFTLevels
