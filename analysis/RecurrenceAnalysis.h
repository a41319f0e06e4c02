// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Recurrence plot (Eckmann, Kamphorst and Ruelle 1987) of the delay vectors of a
// series and its quantification: the radius is chosen so that a given share of the
// pairs recur; determinism, mean diagonal line and laminarity follow from the lines
// of the matrix.  Plain function on the caller's thread; no widgets.
#pragma once

#include "ChaosTestTypes.h"

#include <span>

namespace RecurrenceAnalysis {

inline constexpr std::size_t kMinPoints = 10;
inline constexpr std::uint32_t kLargestPoints = 20000; // 50 MB of matrix bits

RecurrenceResult Compute(std::span<const double> series, const RecurrenceParams& params,
                         const ChaosProgress& progress = {});

// Line measures of a finished matrix (lines of at least nMinLine points; the main diagonal
// is not part of the matrix): determinism, mean diagonal length, laminarity.
void Quantify(const RecurrenceMatrix& matrix, std::uint32_t nMinLine, RecurrenceResult& result);

} // namespace RecurrenceAnalysis
