// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the magnitude spectra and the block spectra.
#include "Spectrum.h"
#include "RandomBlock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

// Sizes are compared first; then each entry is checked against an absolute tolerance, and the
// first mismatch ends the helper.
void ExpectNear(const std::vector<double>& aActual, const std::vector<double>& aExpected, double dTolerance,
                const char* pWhat)
{
    ASSERT_EQ(aActual.size(), aExpected.size()) << pWhat;
    for (size_t i = 0; i < aActual.size(); ++i)
        ASSERT_NEAR(aActual[i], aExpected[i], dTolerance) << pWhat << ", entry " << i;
}

} // namespace

TEST(SpectrumTest, LargestPowerOfTwoAtMost)
{
    // Counts below 1 give 1, and 2^31 and 2^50 both give 1 << 30. Otherwise the result is the
    // power at or below the count, e.g. 1000 gives 512.
    const std::pair<long long, int> aCases[] = {
        {-5, 1}, {0, 1}, {1, 1}, {2, 2}, {3, 2}, {1000, 512}, {1023, 512}, {1024, 1024},
        {1025, 1024}, {32768, 32768}, {524289, 524288}, {1LL << 31, 1 << 30}, {1LL << 50, 1 << 30}};
    for (const auto& [count, nExpected] : aCases)
        EXPECT_EQ(LargestPowerOfTwoAtMost(count), nExpected) << count;
}

TEST(SpectrumTest, SmallAndDegenerateBlocks)
{
    struct Case {
        const char* pName;
        std::vector<double> block;
        int n;
        std::vector<double> expected;
    };
    // The output starts as {42.0} and must come back as n/2 + 1 magnitudes, each divided by the
    // sample count. For [3, 1], X = 4 and 2, giving 2 and 1. With n = 1 only the first value
    // counts, and an empty block gives 0.
    const Case aCases[] = {
        {"empty block", {}, 1, {0.0}},
        {"one negative sample", {-7.0}, 1, {7.0}},
        {"two samples", {3.0, 1.0}, 2, {2.0, 1.0}},
        {"longer block, first value only", {5.0, 9.0, 9.0}, 1, {5.0}},
        // Zero padding of [1, 1] to four points: X = 2, 1 - i, 0, 1 + i, divided by the two
        // samples there are, so the constant reads 1 as it does unpadded.
        {"zero-padded to 4", {1.0, 1.0}, 4, {1.0, std::sqrt(2.0) / 2, 0.0}},
    };
    for (const Case& c : aCases) {
        std::vector<double> spectrum{42.0};
        ASSERT_TRUE(ComputeMagnitudeSpectrum(c.block, c.n, spectrum)) << c.pName;
        ExpectNear(spectrum, c.expected, 1e-15, c.pName);
    }
}

TEST(SpectrumTest, KnownSignals)
{
    const int n = 1024;
    std::vector<double> aConstant(n, 128.0);
    std::vector<double> aSine(n);
    for (int j = 0; j < n; ++j)
        aSine[static_cast<size_t>(j)] = 32767.0 * std::sin(2 * kPi * 37 * j / n);

    std::vector<double> spectrum;
    // Magnitudes are divided by n, so a constant reads its own value 128 in bin 0, and 1024/2 + 1
    // = 513 bins come back.
    ASSERT_TRUE(ComputeMagnitudeSpectrum(aConstant, n, spectrum));
    ASSERT_EQ(spectrum.size(), size_t{n / 2 + 1});
    for (size_t k = 0; k < spectrum.size(); ++k)
        ASSERT_NEAR(spectrum[k], k == 0 ? 128.0 : 0.0, 1e-12) << "constant, bin " << k;

    // A real sine splits between bins 37 and -37, and only the positive half is kept. So bin 37
    // reads half the amplitude, 32767 / 2 = 16383.5.
    ASSERT_TRUE(ComputeMagnitudeSpectrum(aSine, n, spectrum));
    for (size_t k = 0; k < spectrum.size(); ++k)
        ASSERT_NEAR(spectrum[k], k == 37 ? 16383.5 : 0.0, 1e-9) << "sine, bin " << k;
}

TEST(SpectrumTest, OnlyTheFirstNValuesEnter)
{
    // 1000 samples: the largest power of two is 512; values from 512 on must not count.
    std::vector<double> aBlock = RandomBlock(1000, 7, 100.0);
    const int n = LargestPowerOfTwoAtMost(static_cast<long long>(aBlock.size()));
    ASSERT_EQ(n, 512);
    // Everything from index 512 on becomes 1e6. Exact equality with the spectrum of the first 512
    // values shows none of it enters; 512/2 + 1 = 257 bins result.
    std::vector<double> aHead(aBlock.begin(), aBlock.begin() + n);
    for (size_t i = 512; i < aBlock.size(); ++i)
        aBlock[i] = 1e6;

    std::vector<double> spectrum;
    std::vector<double> aHeadSpectrum;
    ASSERT_TRUE(ComputeMagnitudeSpectrum(aBlock, n, spectrum));
    ASSERT_TRUE(ComputeMagnitudeSpectrum(aHead, n, aHeadSpectrum));
    EXPECT_EQ(spectrum.size(), 257u);
    EXPECT_EQ(spectrum, aHeadSpectrum);
}

TEST(SpectrumTest, BadSizeLeavesTheSpectrumAlone)
{
    const std::vector<double> aBlock(64, 1.0);
    // 0 and -4 are not positive, and 3 and 1000 are not powers of two. Each call returns false and
    // leaves the vector as it was.
    for (int n : {0, -4, 3, 1000}) {
        std::vector<double> spectrum{1.0, 2.0};
        EXPECT_FALSE(ComputeMagnitudeSpectrum(aBlock, n, spectrum)) << n;
        EXPECT_EQ(spectrum, (std::vector<double>{1.0, 2.0})) << n;
    }
}

TEST(SpectrumTest, BlockSpectrumBounds)
{
    const std::vector<double> aSource = RandomBlock(40, 11, 100.0);
    struct Case {
        int nSize;  // values of aSource used as the source
        int nStart;
        int n;
        bool bExpected;
    };
    // A stretch needs a start of at least 0, a power-of-two n and start + n no larger than the
    // size. 8 + 32 = 40 fits exactly and 9 + 32 does not, while 39 + 1 takes the last value. A
    // start of the largest int must be refused, since start + n lies past the int range.
    const Case aCases[] = {
        {32, 0, 32, true},   {31, 0, 32, false}, {40, 8, 32, true},    {40, 9, 32, false},
        {40, -1, 32, false}, {40, 0, 24, false}, {40, 0, 0, false},    {40, 39, 1, true},
        {40, 40, 1, false},  {0, 0, 1, false},   {40, 2147483647, 1, false},
    };
    for (const Case& c : aCases) {
        const std::vector<double> source(aSource.begin(), aSource.begin() + c.nSize);
        std::vector<double> output{-1.0};
        const bool bResult = ComputeBlockSpectrum(source, c.nStart, c.n, output);
        ASSERT_EQ(bResult, c.bExpected) << "size " << c.nSize << ", start " << c.nStart << ", n " << c.n;
        // A refused call leaves the output at {-1.0}.
        if (!bResult) {
            EXPECT_EQ(output, std::vector<double>{-1.0});
            continue;
        }
        // Same as the magnitude spectrum of the stretch on its own.
        const std::vector<double> aStretch(source.begin() + c.nStart, source.begin() + c.nStart + c.n);
        std::vector<double> aExpected;
        ASSERT_TRUE(ComputeMagnitudeSpectrum(aStretch, c.n, aExpected));
        EXPECT_EQ(output, aExpected);
    }
}
