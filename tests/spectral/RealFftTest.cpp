// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the packed real FFT: tables, known signals, agreement with a direct DFT, round trips.
#include "RealFft.h"
#include "RandomBlock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;
// Written past the end of every output array; a transform must leave it alone.
constexpr double kSentinel = -12345.678;
// Number of sentinel slots after the n entries of an output array; ExpectGuardIntact checks each
// of them.
constexpr int kGuard = 8;

// Packed transform by the defining sums, in long double.
std::vector<double> DirectPackedDft(const std::vector<double>& x)
{
    // Layout: f[k] for k = 0 .. n/2 holds the sum of x_j cos(2 pi j k / n), and f[n/2 + k] for 0 <
    // k < n/2 holds the sum of x_j sin(2 pi j k / n), minus the imaginary part of the DFT. For n =
    // 8 that is five cosine and three sine sums, eight in all.
    const int n = static_cast<int>(x.size());
    // The tables hold cos and sin of 2 pi m / n for m = 0 .. n-1. The loop reads them at j k
    // reduced mod n, so no angle grows past a full turn; for n = 8, j = 3 and k = 3 it reads m =
    // 1.
    std::vector<long double> aCos(x.size());
    std::vector<long double> aSin(x.size());
    for (int m = 0; m < n; ++m) {
        const long double dAngle = 2.0L * std::numbers::pi_v<long double> * m / n;
        aCos[static_cast<size_t>(m)] = std::cos(dAngle);
        aSin[static_cast<size_t>(m)] = std::sin(dAngle);
    }
    std::vector<double> f(x.size(), 0.0);
    // k stops at n/2. The sine sums at k = 0 and k = n/2 vanish, since sin(pi j) = 0, so those
    // bins keep only their cosine sum. For n = 1 only k = 0 runs and f[0] = x[0].
    for (int k = 0; k <= n / 2; ++k) {
        long double dRe = 0.0L;
        long double dSin = 0.0L;
        for (int j = 0; j < n; ++j) {
            // The product j k is formed in long long, so it cannot overflow int before the
            // reduction.
            const size_t m = static_cast<size_t>((static_cast<long long>(j) * k) % n);
            dRe += x[static_cast<size_t>(j)] * aCos[m];
            dSin += x[static_cast<size_t>(j)] * aSin[m];
        }
        f[static_cast<size_t>(k)] = static_cast<double>(dRe);
        if (k > 0 && k < n / 2)
            f[static_cast<size_t>(n / 2 + k)] = static_cast<double>(dSin);
    }
    return f;
}

double MaxAbs(const std::vector<double>& a)
{
    double d = 0.0;
    for (double v : a)
        d = std::max(d, std::fabs(v));
    return d;
}

// All n + kGuard entries start as the sentinel, so any write past entry n - 1 shows.
std::vector<double> WithGuard(int n)
{
    return std::vector<double>(static_cast<size_t>(n + kGuard), kSentinel);
}

void ExpectGuardIntact(const std::vector<double>& a, int n)
{
    for (int i = n; i < n + kGuard; ++i)
        ASSERT_EQ(a[static_cast<size_t>(i)], kSentinel) << "written past the end at " << i;
}

} // namespace

// Each index maps to itself with its four bits reversed: 1 = 0001 gives 1000 = 8, and 3 = 0011
// gives 1100 = 12.
TEST(RealFftTest, BitReversalTableOfFourBits)
{
    RealFft fft(16);
    EXPECT_EQ(fft.BitCount(), 4);
    EXPECT_EQ(fft.BitReversalTable(),
              (std::vector<int>{0, 8, 4, 12, 2, 10, 6, 14, 1, 9, 5, 13, 3, 11, 7, 15}));
}

TEST(RealFftTest, BitReversalTableReversesEveryIndex)
{
    // The expected value is rebuilt bit by bit. nBits = 0 means length 1, whose table is just {0}.
    for (int nBits = 0; nBits <= 12; ++nBits) {
        RealFft fft(1 << nBits);
        ASSERT_EQ(fft.BitCount(), nBits);
        const std::vector<int>& table = fft.BitReversalTable();
        ASSERT_EQ(table.size(), size_t{1} << nBits);
        for (int i = 0; i < (1 << nBits); ++i) {
            int nReversed = 0;
            for (int b = 0; b < nBits; ++b)
                nReversed |= ((i >> b) & 1) << (nBits - 1 - b);
            ASSERT_EQ(table[static_cast<size_t>(i)], nReversed) << "B = " << nBits << ", i = " << i;
        }
    }
}

TEST(RealFftTest, CosineTableSegments)
{
    // Lengths up to 8 have no cosine table. Level L holds cos(i pi / 2^L) for i < 2^(L-1), the
    // levels stored one after another. N = 16 has level 3 alone, four values. N = 1024 has levels
    // 3 .. 9, 4 + 8 + ... + 256 = 508 values, with level 4 starting at 4 and level 5 at 12.
    for (int n : {1, 2, 4, 8}) {
        RealFft fft(n);
        EXPECT_EQ(fft.CosineTable(), nullptr) << "N = " << n;
        EXPECT_EQ(fft.CosineTableSize(), 0u) << "N = " << n;
    }

    RealFft fft16(16);
    ASSERT_EQ(fft16.CosineTableSize(), 4u);
    const double* pCos = fft16.CosineTable();
    EXPECT_DOUBLE_EQ(pCos[0], 1.0);
    EXPECT_DOUBLE_EQ(pCos[1], std::cos(kPi / 8));
    EXPECT_DOUBLE_EQ(pCos[2], std::sqrt(2.0) / 2);
    EXPECT_DOUBLE_EQ(pCos[3], std::cos(3 * kPi / 8));

    // N = 1024: levels 3 .. 9, level L at 2^(L-1) - 4 holding cos(i pi / 2^L).
    RealFft fft1024(1024);
    ASSERT_EQ(fft1024.CosineTableSize(), 508u);
    for (int nLevel = 3; nLevel <= 9; ++nLevel) {
        const int nHalf = 1 << (nLevel - 1);
        for (int i = 0; i < nHalf; ++i)
            ASSERT_NEAR(fft1024.CosineTable()[nHalf - 4 + i], std::cos(i * kPi / (1 << nLevel)), 1e-15)
                << "level " << nLevel << ", i = " << i;
    }
}

TEST(RealFftTest, KnownSignalsAtLength1024)
{
    // The 0.5 offset sums to 0.5 * 1024 = 512 in bin 0, and the cosine of five cycles gives 1024 /
    // 2 = 512 in bin 5. The sine lands only in the sine half, at n/2 + 5, as +n/2.
    const int n = 1024;
    std::vector<double> aCos(n);
    std::vector<double> aSin(n);
    for (int j = 0; j < n; ++j) {
        aCos[static_cast<size_t>(j)] = std::cos(2 * kPi * 5 * j / n) + 0.5;
        aSin[static_cast<size_t>(j)] = std::sin(2 * kPi * 5 * j / n);
    }
    RealFft fft(n);
    std::vector<double> f(n);

    fft.forward(f.data(), aCos.data());
    for (int k = 0; k < n; ++k) {
        const double dExpected = (k == 0 || k == 5) ? 512.0 : 0.0;
        ASSERT_NEAR(f[static_cast<size_t>(k)], dExpected, 1e-9) << "cosine, entry " << k;
    }

    fft.forward(f.data(), aSin.data());
    for (int k = 0; k < n; ++k) {
        const double dExpected = (k == n / 2 + 5) ? n / 2.0 : 0.0;
        ASSERT_NEAR(f[static_cast<size_t>(k)], dExpected, 1e-9) << "sine, entry " << k;
    }
}

TEST(RealFftTest, ForwardMatchesDirectDftForEveryLengthUpTo4096)
{
    // Lengths run from 1 to 4096 against the long-double sums. The tolerance is relative to the
    // largest expected entry, and the guard shows forward writes exactly n values.
    for (int nBits = 0; nBits <= 12; ++nBits) {
        const int n = 1 << nBits;
        const std::vector<double> x = RandomBlock(n, 100u + static_cast<unsigned>(nBits), 1.0);
        const std::vector<double> aExpected = DirectPackedDft(x);
        RealFft fft(n);
        std::vector<double> f = WithGuard(n);
        fft.forward(f.data(), x.data());
        ExpectGuardIntact(f, n);
        const double dTolerance = 1e-9 * MaxAbs(aExpected);
        for (int k = 0; k < n; ++k)
            ASSERT_NEAR(f[static_cast<size_t>(k)], aExpected[static_cast<size_t>(k)], dTolerance)
                << "N = " << n << ", entry " << k;
    }
}

TEST(RealFftTest, InverseThenRescaleRestoresTheSignal)
{
    // Lengths run up to 2^19. The guard is checked after inverse and again after rescale, so
    // neither may touch more than n entries. rescale turns the n-fold signal from inverse back
    // into x.
    for (int nBits = 0; nBits <= 19; ++nBits) {
        const int n = 1 << nBits;
        const std::vector<double> x = RandomBlock(n, 200u + static_cast<unsigned>(nBits), 1.0);
        RealFft fft(n);
        std::vector<double> f(static_cast<size_t>(n));
        std::vector<double> aBack = WithGuard(n);
        fft.forward(f.data(), x.data());
        fft.inverse(f.data(), aBack.data());
        ExpectGuardIntact(aBack, n);
        fft.rescale(aBack.data());
        ExpectGuardIntact(aBack, n);
        for (int j = 0; j < n; ++j)
            ASSERT_NEAR(aBack[static_cast<size_t>(j)], x[static_cast<size_t>(j)], 1e-12)
                << "N = " << n << ", sample " << j;
    }
}

TEST(RealFftTest, InverseOfTheFirstBinsFollowsTheSynthesisFormula)
{
    // Only bin 0, the Nyquist bin and the cosine and sine parts of bin 3 set.
    for (int n : {8, 16, 64, 512}) {
        std::vector<double> f(static_cast<size_t>(n), 0.0);
        f[0] = 1.5;
        f[static_cast<size_t>(n / 2)] = -0.25;
        f[3] = 0.75;
        f[static_cast<size_t>(n / 2 + 3)] = 2.0;
        RealFft fft(n);
        std::vector<double> x(static_cast<size_t>(n));
        fft.inverse(f.data(), x.data());
        for (int j = 0; j < n; ++j) {
            const double dAngle = 2 * kPi * 3 * j / n;
            // inverse reads forward's packed layout and applies no 1/n. Bin 0 enters once, and the
            // Nyquist bin enters with sign (-1)^j, so -0.25 on even j. Each interior bin enters
            // twice, its cosine and sine entries both with plus signs.
            const double dExpected = 1.5 + (j % 2 == 0 ? -0.25 : 0.25)
                                     + 2 * (0.75 * std::cos(dAngle) + 2.0 * std::sin(dAngle));
            ASSERT_NEAR(x[static_cast<size_t>(j)], dExpected, 1e-12) << "N = " << n << ", sample " << j;
        }
    }
}

TEST(RealFftTest, TransformsLeaveTheirInputAlone)
{
    // The lengths include short ones without a cosine table and longer ones. The exact comparisons
    // show forward leaves x unchanged and inverse leaves the spectrum unchanged.
    for (int n : {1, 2, 4, 8, 16, 32, 1024, 2048}) {
        const std::vector<double> x = RandomBlock(n, 300u + static_cast<unsigned>(n), 1.0);
        std::vector<double> aInput = x;
        RealFft fft(n);
        std::vector<double> f(static_cast<size_t>(n));
        fft.forward(f.data(), aInput.data());
        EXPECT_EQ(aInput, x) << "forward, N = " << n;

        const std::vector<double> aSpectrum = f;
        std::vector<double> aBack(static_cast<size_t>(n));
        fft.inverse(f.data(), aBack.data());
        EXPECT_EQ(f, aSpectrum) << "inverse, N = " << n;
    }
}

TEST(RealFftTest, RescaleDividesByLength)
{
    RealFft fft(8);
    // Each of the 8 entries is divided by the length, e.g. 800 / 8 = 100; every result is exact in
    // double.
    std::vector<double> a{8, -16, 4, 0, 1, 2, 3, 800};
    fft.rescale(a.data());
    EXPECT_EQ(a, (std::vector<double>{1, -2, 0.5, 0, 0.125, 0.25, 0.375, 100}));
}

TEST(RealFftTest, PowerOfTwoTest)
{
    struct Case {
        long long n;
        bool bExpected;
    };
    // IsPowerOfTwo takes long long, so 2^40 counts. Zero, negatives and one past a power, such as
    // 524289, do not.
    const Case aCases[] = {{1, true},          {2, true},     {4, true},       {524288, true},
                           {1LL << 40, true}, {0, false},    {-2, false},     {3, false},
                           {6, false},        {1000, false}, {524289, false}, {-1024, false}};
    for (const Case& c : aCases)
        EXPECT_EQ(RealFft::IsPowerOfTwo(c.n), c.bExpected) << c.n;
}

TEST(RealFftTest, EngineForABadLengthWritesZerosOnly)
{
    // 12 is not a power of two. The engine reports IsValid false yet keeps Length 12, and forward
    // writes n zeros and nothing beyond.
    RealFft fft(12);
    EXPECT_FALSE(fft.IsValid());
    EXPECT_EQ(fft.Length(), 12);
    const std::vector<double> x(12, 3.0);
    std::vector<double> f = WithGuard(12);
    fft.forward(f.data(), x.data());
    ExpectGuardIntact(f, 12);
    EXPECT_TRUE(std::all_of(f.begin(), f.begin() + 12, [](double v) { return v == 0.0; }));

    // With a negative length, forward and inverse still run, and the guard past entry 12 of f
    // stays intact.
    RealFft fftNegative(-4);
    EXPECT_FALSE(fftNegative.IsValid());
    fftNegative.forward(f.data(), x.data());
    fftNegative.inverse(x.data(), f.data());
    ExpectGuardIntact(f, 12);
}
