// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The packed real FFT: lengths 1, 2 and 4 written out, every longer one handed to the
// half-length complex engine.
#include "RealFft.h"

#include "HalfComplexFft.h"

#include <algorithm>
#include <cmath>

RealFft::RealFft(int nLength)
    : m_nLength(nLength)
{
    m_bValid = IsPowerOfTwo(nLength);
    if (!m_bValid)
        return;

    // The added 0.5 absorbs the rounding error of the quotient of the logarithms.
    m_nBitCount = static_cast<int>(std::floor(std::log(static_cast<double>(nLength)) / std::log(2.0) + 0.5));
    BuildBitReversalTable();
    if (m_nBitCount >= 4)
        BuildCosineTable();
    if (m_nBitCount > 2)
        m_pHalf = std::make_unique<HalfComplexFft>(nLength);
}

RealFft::~RealFft() = default;

bool RealFft::IsPowerOfTwo(long long n)
{
    return n > 0 && (n & (n - 1)) == 0;
}

void RealFft::BuildBitReversalTable()
{
    const int nEntries = 1 << m_nBitCount;
    m_aBitReversal.assign(static_cast<size_t>(nEntries), 0);
    if (m_nBitCount == 0)
        return;
    // Counter incremented in reversed bit order: toggle the highest bit, and while the toggled
    // bit became 0 (a carry), toggle the next lower one.
    const int nHighBit = 1 << (m_nBitCount - 1);
    int nCounter = 0;
    for (int i = 1; i < nEntries; ++i) {
        int nBit = nHighBit;
        nCounter ^= nBit;
        while ((nCounter & nBit) == 0) {
            nBit >>= 1;
            nCounter ^= nBit;
        }
        m_aBitReversal[static_cast<size_t>(i)] = nCounter;
    }
}

void RealFft::BuildCosineTable()
{
    // Level L (3 .. B-1) owns 2^(L-1) entries from index 2^(L-1) - 4 on: cos(i pi / 2^L).
    // The matching sines are read from the same segment, mirrored.
    m_nCosineSize = (size_t{1} << (m_nBitCount - 1)) - 4;
    m_pCosine = std::make_unique<double[]>(m_nCosineSize);
    const double dPi = 4.0 * std::atan(1.0);
    for (int nLevel = 3; nLevel < m_nBitCount; ++nLevel) {
        const int nHalf = 1 << (nLevel - 1);
        double* pSegment = m_pCosine.get() + (nHalf - 4);
        const double dStep = dPi / static_cast<double>(1 << nLevel);
        for (int i = 0; i < nHalf; ++i)
            pSegment[i] = std::cos(static_cast<double>(i) * dStep);
    }
}

void RealFft::forward(double* f, const double* x)
{
    if (!m_bValid) {
        std::fill(f, f + std::max(m_nLength, 0), 0.0);
        return;
    }
    switch (m_nLength) {
    case 1:
        f[0] = x[0];
        return;
    case 2:
        f[0] = x[0] + x[1];
        f[1] = x[0] - x[1];
        return;
    case 4: {
        f[1] = x[0] - x[2];
        f[3] = x[1] - x[3];
        const double a = x[0] + x[2];
        const double b = x[1] + x[3];
        f[0] = a + b;
        f[2] = a - b;
        return;
    }
    default:
        m_pHalf->Forward(f, x);
    }
}

void RealFft::inverse(const double* f, double* x)
{
    if (!m_bValid) {
        std::fill(x, x + std::max(m_nLength, 0), 0.0);
        return;
    }
    switch (m_nLength) {
    case 1:
        x[0] = f[0];
        return;
    case 2:
        x[0] = f[0] + f[1];
        x[1] = f[0] - f[1];
        return;
    case 4: {
        const double a = f[0] + f[2];
        const double b = f[0] - f[2];
        x[0] = a + 2.0 * f[1];
        x[2] = a - 2.0 * f[1];
        x[1] = b + 2.0 * f[3];
        x[3] = b - 2.0 * f[3];
        return;
    }
    default:
        m_pHalf->Inverse(f, x);
    }
}

void RealFft::rescale(double* a) const
{
    if (m_nLength <= 0)
        return;
    HalfComplexFft::Scale(a, m_nLength, 1.0 / static_cast<double>(m_nLength));
}
