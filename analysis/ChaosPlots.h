// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures and data copies of the three chaos tests, drawn through Canvas over its
// whole surface: false neighbours over the embedding dimension, the series'
// statistic among its surrogates', and the recurrence plot with its measures.
#pragma once

#include "ChaosTestTypes.h"

#include <string>

class Canvas;

// Share of false neighbours (0 .. 100 %) over dimension 1 .. M, the 1 % line and the suggestion.
void DrawFalseNeighbourPlot(Canvas& canvas, const FalseNeighbourResult& result);

// The surrogates' values as short grey marks on a value axis, the series' value as a red
// line, and the verdict in words above.
void DrawSurrogatePlot(Canvas& canvas, const SurrogateTestResult& result, SurrogateStatistic eStatistic);

// The recurrence matrix of points nFirst .. nFirst + nSpan - 1 (a reduced picture of it;
// nSpan 0: all points) in a square on the left, the measures on the right.
void DrawRecurrencePlot(Canvas& canvas, const RecurrenceResult& result, std::uint32_t nFirst, std::uint32_t nSpan);

// German name of a statistic ("Zeitumkehr-Asymmetrie" ...).
std::string SurrogateStatisticName(SurrogateStatistic eStatistic);

// Data copies: tab-separated lines ending in CR LF, decimal commas (UTF-8).
std::string FalseNeighbourDataText(const FalseNeighbourResult& result);
std::string SurrogateDataText(const SurrogateTestResult& result, SurrogateStatistic eStatistic);
std::string RecurrenceDataText(const RecurrenceResult& result);
