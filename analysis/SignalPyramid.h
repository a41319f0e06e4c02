// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The selection for the wavelet transform at several sample rates: level 0 is
// the samples themselves (with zeros around them), each further level the one
// before low-pass filtered and halved.  A scale whose N-value table would lie
// two or more samples apart reads a level where it lies one to two samples
// apart, and samples its wavelet at every sample of that level.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

class CSignalPyramid {
public:
    struct Level {
        std::vector<float> m_aData;   // m_aData[m_nOrigin + k] is level sample k (position k x 2^level)
        std::int64_t m_nOrigin = 0;   // zeros before level sample 0
        // Level samples m_nOrigin + k for m_nBegin <= k < m_nEnd may be non-zero.
        std::int64_t m_nBegin = 0, m_nEnd = 0;
        float Read(std::int64_t k) const;   // 0 outside the data
        std::int64_t Size() const { return static_cast<std::int64_t>(m_aData.size()); }
    };

    // Taps of the half-band low-pass filter between two levels (odd).
    static constexpr int kFilterTaps = 47;

    // Level 0 from the samples with nPadLo and nPadHi zeros, then nLevels - 1
    // halved levels whose zeros cover the same stretch.  Throws std::bad_alloc.
    void Build(std::span<const double> samples, std::int64_t nPadLo, std::int64_t nPadHi, int nLevels);
    int Count() const { return static_cast<int>(m_aLevels.size()); }
    const Level& At(int nLevel) const { return m_aLevels[static_cast<size_t>(nLevel)]; }

    // The level read for taps delta samples apart on a wavelet of x samples per
    // unit of wavelet time: 0 while the taps are less than 2 samples apart, else
    // the level at which they are 1 .. 2 level samples apart, as long as one
    // period per unit of wavelet time stays well inside the level's band.
    static int LevelFor(float delta, float x);

    // The filter (sums to 1).
    static const std::vector<double>& Filter();

private:
    std::vector<Level> m_aLevels;
};
