// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The discriminating statistics of the surrogate test, each on a series rescaled to
// 0 .. 1 (so a radius is a fraction of the range).  Prediction error and correlation
// sum search their neighbours in the engine's pair grid.
#pragma once

#include "ChaosTestTypes.h"

#include <span>

class MaxLyapunov;

namespace SurrogateStatistics {

// <(x(t+d) - x(t))^3> / <(x(t+d) - x(t))^2>^(3/2); 0 when no increment is non-zero.
double TimeReversal(std::span<const double> x, std::uint32_t d);

// Locally constant prediction of x one step past each m-dimensional delay vector: the mean
// of what followed its neighbours within radius e (points within nWindow samples left out;
// without neighbours, the series' mean).  Root mean square error over the standard deviation.
double PredictionError(MaxLyapunov& grid, std::span<const double> x, std::uint32_t m, std::uint32_t d, double e,
                       std::uint32_t nWindow);

// Share of pairs of m-dimensional delay vectors more than nWindow samples apart whose
// Euclidean distance is at most e.
double CorrelationSum(MaxLyapunov& grid, std::span<const double> x, std::uint32_t m, std::uint32_t d, double e,
                      std::uint32_t nWindow);

// The statistic chosen in params.
double Evaluate(MaxLyapunov& grid, std::span<const double> x, const SurrogateTestParams& params);

// The statistic turned so that larger means "less like linear noise".
double Score(SurrogateStatistic eStatistic, double dValue);

} // namespace SurrogateStatistics
