// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Multi-level minimum/maximum summary of a mono sound as the wave views read
// it (8-bit unsigned or 16-bit signed little-endian samples).  Level 0 holds
// the extremes of blocks of 16 samples, each further level those of 16 blocks
// of the level below, so the extremes of any stretch come from at most a few
// hundred values, whatever its length.  Drawing long stretches per pixel
// column then costs the same for a second as for an hour of sound.
#pragma once

#include <cstdint>
#include <vector>

class CWaveSummary {
public:
    static constexpr int kFactor = 16;   // samples per level-0 block, blocks per higher block

    // Summarises nSamples samples of raw (8-bit when b8, else 16-bit).  The
    // data is read, not kept: raw must stay valid for MinMax until the next
    // Build or Clear.  Without memory for the levels, MinMax reads the samples.
    void Build(const uint8_t* raw, int64_t nSamples, bool b8);
    void Clear();
    // True when built for exactly this data.
    bool IsFor(const uint8_t* raw, int64_t nSamples, bool b8) const
    {
        return m_pRaw == raw && m_nSamples == nSamples && m_b8 == b8 && raw != nullptr;
    }

    // Sample value: 8-bit samples less 128, 16-bit samples as they are.
    int Sample(int64_t i) const
    {
        return m_b8 ? static_cast<int>(m_pRaw[i]) - 128
                    : static_cast<int16_t>(static_cast<uint16_t>(m_pRaw[2 * i] | (m_pRaw[2 * i + 1] << 8)));
    }
    // Smallest and largest sample value of samples [from, to); false (and the
    // outputs untouched) when the stretch is empty or outside the sound.
    bool MinMax(int64_t from, int64_t to, int& nMin, int& nMax) const;

    int64_t NumSamples() const { return m_nSamples; }
    int Levels() const { return static_cast<int>(m_aLevels.size()); }

private:
    struct Level {
        std::vector<int16_t> m_aMin;
        std::vector<int16_t> m_aMax;
    };
    void Take(int nLevel, int64_t i, int& nMin, int& nMax) const;

    const uint8_t* m_pRaw = nullptr;
    int64_t m_nSamples = 0;
    bool m_b8 = false;
    std::vector<Level> m_aLevels;
};
