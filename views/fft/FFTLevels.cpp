// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FFTLevels.h"

#include "TonaroDoc.h"

#include <cmath>

namespace FFTLevels {

long long FftLength(long long n)
{
    // n entries are N/2+1 of an N-point FFT, so N = 2(n−1): 513 gives 1024. Counts of 0 or 1 give
    // 1 so divisions by N stay finite.
    return n > 1 ? 2 * (n - 1) : 1;
}

double FullScale(const CTonaroDoc& doc)
{
    const double dFullScale = std::trunc(doc.m_dFullScale);
    // A full scale that truncates to 0 or below falls back on the bit depth.
    if (dFullScale > 0.0)
        return dFullScale;
    return doc.m_nBitsPerSample == 8 ? 255.0 : 32767.0;
}

double LevelDb(double s, double dFullScale)
{
    // Full scale gives 0 dB and half of it about −6.02 dB. Zero, negative and NaN inputs, and
    // infinite results, become kSilentDb.
    const double dLevel = s > 0.0 ? 20.0 * std::log10(s / dFullScale) : kSilentDb;
    return std::isfinite(dLevel) ? dLevel : kSilentDb;
}

double EntryHz(const CTonaroDoc& doc, long long i)
{
    const long long nFft = FftLength(static_cast<long long>(doc.m_aSpectrum.size()));
    // With 513 entries at 44100 Hz, N is 1024 and entry 1 lies at about 43.07 Hz.
    return static_cast<double>(i) * doc.m_nSampleRate / static_cast<double>(nFft);
}

} // namespace FFTLevels
