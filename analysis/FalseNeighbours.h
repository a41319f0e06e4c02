// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// False nearest neighbours (Kennel, Brown and Abarbanel 1992): for each embedding
// dimension m the share of points whose nearest neighbour in m dimensions moves far
// away when the (m + 1)-th delay coordinate is added, or lies farther than the
// attractor's size.  Neighbours are found exactly, in the engine's pair grid.
// Plain function on the caller's thread; no widgets.
#pragma once

#include "ChaosTestTypes.h"

#include <span>

namespace FalseNeighbours {

// Fewer samples than this give no result.
inline constexpr std::size_t kMinSamples = 50;
inline constexpr std::uint32_t kLargestDim = 20;

FalseNeighbourResult Compute(std::span<const double> series, const FalseNeighbourParams& params,
                             const ChaosProgress& progress = {});

// Nearest neighbour of each point 0 .. nPoints-1 in m delay coordinates (delay d), other than
// points within nWindow samples: its index (-1: none) and squared Euclidean distance.  x must
// hold nPoints + (m - 1) d values (m >= 2 also needs nPoints + d).  Returns false when cancelled.
bool NearestNeighbours(std::span<const double> x, std::uint32_t nPoints, std::uint32_t m, std::uint32_t d,
                       std::uint32_t nWindow, std::vector<std::int32_t>& index, std::vector<double>& dist2,
                       const ChaosProgress& progress = {}, double dDone0 = 0.0, double dDoneSpan = 1.0);

} // namespace FalseNeighbours
