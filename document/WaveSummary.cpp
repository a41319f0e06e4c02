// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "WaveSummary.h"

#include <algorithm>
#include <new>

// Returns to the unbuilt state: with m_pRaw null, MinMax returns false and IsFor is false for any
// data.
void CWaveSummary::Clear()
{
    m_pRaw = nullptr;
    m_nSamples = 0;
    m_b8 = false;
    m_aLevels.clear();
}

void CWaveSummary::Build(const uint8_t* raw, int64_t nSamples, bool b8)
{
    // Clearing first means a null raw or nSamples <= 0 leaves an empty summary instead of levels
    // from earlier data.
    Clear();
    if (!raw || nSamples <= 0)
        return;
    m_pRaw = raw;
    m_nSamples = nSamples;
    m_b8 = b8;
    try {
        // Level 0 from the samples; a last partial block covers what is left.
        int64_t nBlocks = (nSamples + kFactor - 1) / kFactor;
        Level first;
        first.m_aMin.resize(static_cast<size_t>(nBlocks));
        first.m_aMax.resize(static_cast<size_t>(nBlocks));
        for (int64_t b = 0; b < nBlocks; ++b) {
            const int64_t end = std::min(nSamples, (b + 1) * kFactor);
            // Sample depends on m_pRaw and m_b8, so these must be set before this loop.
            int lo = Sample(b * kFactor);
            int hi = lo;
            if (b8) {
                for (int64_t i = b * kFactor + 1; i < end; ++i) {
                    const int s = raw[i];
                    // Unsigned 8-bit samples are centred on 128: byte 0 gives -128 and byte 255
                    // gives 127.
                    lo = std::min(lo, s - 128);
                    hi = std::max(hi, s - 128);
                }
            } else {
                for (int64_t i = b * kFactor + 1; i < end; ++i) {
                    // The low byte comes first and the result is read as signed, so bytes 0xFF
                    // 0xFF give -1.
                    const int s = static_cast<int16_t>(static_cast<uint16_t>(raw[2 * i] | (raw[2 * i + 1] << 8)));
                    lo = std::min(lo, s);
                    hi = std::max(hi, s);
                }
            }
            first.m_aMin[static_cast<size_t>(b)] = static_cast<int16_t>(lo);
            first.m_aMax[static_cast<size_t>(b)] = static_cast<int16_t>(hi);
        }
        m_aLevels.push_back(std::move(first));
        // Each pass adds a level with one entry per 16 entries of the level below and stops at a
        // single block. With 300 samples, level 0 has 19 blocks and level 1 has 2; with 40
        // samples, level 0 has 3 and level 1 has 1.
        while (nBlocks > 1) {
            // This reference is taken again on every pass because the push_back at the end may
            // move the levels.
            const Level& below = m_aLevels.back();
            const int64_t nUpper = (nBlocks + kFactor - 1) / kFactor;
            Level upper;
            upper.m_aMin.resize(static_cast<size_t>(nUpper));
            upper.m_aMax.resize(static_cast<size_t>(nUpper));
            for (int64_t b = 0; b < nUpper; ++b) {
                const auto from = static_cast<size_t>(b * kFactor);
                // The last upper block may cover fewer than 16 blocks below; the clamp keeps the
                // range inside that level.
                const auto to = static_cast<size_t>(std::min(nBlocks, (b + 1) * kFactor));
                upper.m_aMin[static_cast<size_t>(b)] = *std::min_element(below.m_aMin.begin() + from, below.m_aMin.begin() + to);
                upper.m_aMax[static_cast<size_t>(b)] = *std::max_element(below.m_aMax.begin() + from, below.m_aMax.begin() + to);
            }
            m_aLevels.push_back(std::move(upper));
            nBlocks = nUpper;
        }
    } catch (const std::bad_alloc&) {
        // Partial levels are dropped but m_pRaw stays set, so MinMax still works by taking samples
        // one at a time.
        m_aLevels.clear(); // MinMax reads the samples instead
    }
}

// An nLevel of -1 reads raw sample i; any other value reads entry i of that level.
void CWaveSummary::Take(int nLevel, int64_t i, int& nMin, int& nMax) const
{
    if (nLevel < 0) {
        const int s = Sample(i);
        nMin = std::min(nMin, s);
        nMax = std::max(nMax, s);
    } else {
        const Level& level = m_aLevels[static_cast<size_t>(nLevel)];
        nMin = std::min<int>(nMin, level.m_aMin[static_cast<size_t>(i)]);
        nMax = std::max<int>(nMax, level.m_aMax[static_cast<size_t>(i)]);
    }
}

bool CWaveSummary::MinMax(int64_t from, int64_t to, int& nMin, int& nMax) const
{
    from = std::max<int64_t>(from, 0);
    to = std::min(to, m_nSamples);
    if (!m_pRaw || from >= to)
        return false;
    // Seeding from a real sample makes the later min and max comparisons valid.
    int lo = Sample(from);
    int hi = lo;
    // Walk up the levels: the ragged ends of the stretch are taken at the
    // current level, the whole blocks in between one level higher.  Only whole
    // blocks are ever read, so the partial block at the sound's end is never
    // taken for more samples than it covers.
    int nLevel = -1;
    int64_t lo_i = from;
    int64_t hi_i = to;
    while (lo_i < hi_i) {
        if (nLevel + 1 >= Levels()) {
            for (int64_t i = lo_i; i < hi_i; ++i)
                Take(nLevel, i, lo, hi);
            break;
        }
        // With 300 samples, from=5 and to=70: samples 5..15 and 64..69 are taken singly, leaving
        // blocks 1..3 at level 0, which are then taken one by one.
        while (lo_i < hi_i && lo_i % kFactor != 0)
            Take(nLevel, lo_i++, lo, hi);
        while (lo_i < hi_i && hi_i % kFactor != 0)
            Take(nLevel, --hi_i, lo, hi);
        // After trimming, both bounds are multiples of 16, so the division is exact.
        lo_i /= kFactor;
        hi_i /= kFactor;
        ++nLevel;
    }
    nMin = lo;
    nMax = hi;
    return true;
}
