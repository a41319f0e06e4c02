// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// tonaro-batch false-nearest-neighbours, surrogate-test and recurrence: the tests of
// the analysis window run on a stretch of the sound, written as its data copy or picture.
#pragma once

#include "BatchOptions.h"

class CBatchSession;
class CBatchUiServices;

// Runs the chaos test of o on nLength samples from nStart (inside the loaded sound) and
// writes the result; returns the exit code.
int RunChaosBatch(const BatchOptions& o, CBatchSession& session, long long nStart, long long nLength,
                  CBatchUiServices& ui);
