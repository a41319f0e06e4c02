// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Runs one command line of tonaro-batch: loads the file, makes the window of
// the analysis, selects the stretch, and writes the window's data copy or
// its saved picture.  Returns a BatchExit code.
#pragma once

#include "BatchOptions.h"

class CBatchUiServices;

int RunBatch(const BatchOptions& options, CBatchUiServices& ui);
