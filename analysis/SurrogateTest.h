// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The surrogate data test (Theiler et al. 1992): the chosen statistic of the series
// against that of IAAFT surrogates; a one-sided rank test at 95 %.  The series' first
// 2^k values are used (the largest power of two it holds).
// Plain function on the caller's thread; no widgets.
#pragma once

#include "ChaosTestTypes.h"

#include <span>
#include <string>

namespace SurrogateTest {

inline constexpr std::size_t kMinSamples = 64;
inline constexpr std::uint32_t kMaxSurrogates = 999;

SurrogateTestResult Compute(std::span<const double> series, const SurrogateTestParams& params,
                            const ChaosProgress& progress = {});

// Rank of the data's score among itself and the surrogates' (1 = largest; a tie counts
// against the data), and whether rank / (n + 1) is at most 0.05.
std::uint32_t Rank(double dDataScore, std::span<const double> surrogateScores);

// The verdict in words, e.g. "Nichtlinearität nachgewiesen (Rang 1 von 40, p < 0,05)".
std::string Verdict(const SurrogateTestResult& result);

// The seed of surrogate k of a test with seed nSeed.
std::uint64_t SurrogateSeed(std::uint64_t nSeed, std::uint32_t k);

} // namespace SurrogateTest
