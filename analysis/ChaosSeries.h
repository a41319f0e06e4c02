// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Preparation shared by the chaos tests: a copy of the series rescaled to 0 .. 1,
// and the standard deviation of a series.
#pragma once

#include <span>
#include <vector>

namespace chaos_detail {

// The series rescaled to 0 .. 1; empty when it has no range (all values equal, or not finite).
std::vector<double> RescaledCopy(std::span<const double> x);
// Population standard deviation (0 for fewer than two values).
double StdDev(std::span<const double> x);

} // namespace chaos_detail
