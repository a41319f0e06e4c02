// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecurrenceMatrix.h"

#include <algorithm>
#include <bit>

// Each row takes whole 64-bit words, so n = 100 gives 2 words per row and 200 zeroed words in all;
// the bits past n in a row's last word stay 0, and At and Set do no range check.
RecurrenceMatrix::RecurrenceMatrix(std::uint32_t n)
    : m_n(n)
    , m_nWords((static_cast<std::size_t>(n) + 63) / 64)
    , m_aBits(static_cast<std::size_t>(n) * m_nWords, 0)
{
}

std::vector<float> RecurrenceMatrix::Reduced(std::uint32_t nFirst, std::uint32_t nSpan, std::uint32_t nCols,
                                             std::uint32_t nRows) const
{
    std::vector<float> out(static_cast<std::size_t>(nCols) * nRows, 0.0f);
    // An empty square or an empty grid leaves every block at 0.
    if (nFirst >= m_n || nCols == 0 || nRows == 0)
        return out;
    // nSpan is cut at the matrix end; nFirst < m_n above keeps m_n - nFirst from wrapping.
    nSpan = std::min(nSpan, m_n - nFirst);
    if (nSpan == 0)
        return out;
    // Points per block row and column, then the set bits of each row walked word by word.
    std::vector<std::uint32_t> perRow(nRows, 0);
    std::vector<std::uint32_t> perCol(nCols, 0);
    std::vector<std::uint32_t> colOf(nSpan);
    // Block of point k is k x nRows / nSpan, in 64-bit products; nSpan = 10, nRows = 4 gives rows
    // 0,0,0,1,1,2,2,2,3,3, so perRow is 3,2,3,2 and blocks may hold different counts.
    for (std::uint32_t k = 0; k < nSpan; ++k) {
        ++perRow[static_cast<std::size_t>(k) * nRows / nSpan];
        colOf[k] = static_cast<std::uint32_t>(static_cast<std::size_t>(k) * nCols / nSpan);
        ++perCol[colOf[k]];
    }
    std::vector<std::uint32_t> hits(out.size(), 0);
    const std::uint32_t nEnd = nFirst + nSpan;
    for (std::uint32_t i = 0; i < nSpan; ++i) {
        const std::size_t row = static_cast<std::size_t>(i) * nRows / nSpan;
        const std::uint64_t* bits = m_aBits.data() + static_cast<std::size_t>(nFirst + i) * m_nWords;
        // Only the words that overlap [nFirst, nEnd) are read, starting at the one that holds
        // nFirst.
        for (std::size_t w = nFirst / 64; w * 64 < nEnd; ++w) {
            std::uint64_t word = bits[w];
            const std::uint32_t base = static_cast<std::uint32_t>(w * 64);
            // The bits of points before nFirst are cleared, and below the bits at or past nEnd;
            // nFirst = 70, nEnd = 130 keeps bits 6..63 of word 1 and bits 0..1 of word 2.
            if (base < nFirst)
                word &= ~std::uint64_t{0} << (nFirst - base);
            if (nEnd - base < 64)
                word &= (std::uint64_t{1} << (nEnd - base)) - 1;
            // Each pass takes the lowest set bit as column j, then clears it with word & (word -
            // 1).
            while (word) {
                const std::uint32_t j = base + static_cast<std::uint32_t>(std::countr_zero(word));
                ++hits[row * nCols + colOf[j - nFirst]];
                word &= word - 1;
            }
        }
    }
    for (std::size_t r = 0; r < nRows; ++r)
        for (std::size_t c = 0; c < nCols; ++c) {
            const std::size_t cell = r * nCols + c;
            // The pairs a block covers; when nSpan is smaller than the grid, some blocks hold no
            // point and stay 0.
            const double all = static_cast<double>(perRow[r]) * perCol[c];
            out[cell] = all > 0.0 ? static_cast<float>(hits[cell] / all) : 0.0f;
        }
    return out;
}
