// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Recurrence matrix of n embedded points, one bit per pair, symmetric, the main
// diagonal cleared.
class RecurrenceMatrix {
public:
    explicit RecurrenceMatrix(std::uint32_t n);
    std::uint32_t Size() const { return m_n; }
    bool At(std::uint32_t i, std::uint32_t j) const
    {
        return (m_aBits[static_cast<std::size_t>(i) * m_nWords + (j >> 6)] >> (j & 63)) & 1u;
    }
    void Set(std::uint32_t i, std::uint32_t j)
    {
        m_aBits[static_cast<std::size_t>(i) * m_nWords + (j >> 6)] |= std::uint64_t{1} << (j & 63);
    }
    // Share of recurrent pairs in each of nCols x nRows blocks of the square
    // [nFirst, nFirst + nSpan)^2 (row 0 = the first points), for drawing a zoomed picture.
    std::vector<float> Reduced(std::uint32_t nFirst, std::uint32_t nSpan, std::uint32_t nCols,
                               std::uint32_t nRows) const;

private:
    std::uint32_t m_n;
    std::size_t m_nWords;                // 64-bit words per row
    std::vector<std::uint64_t> m_aBits;
};
