// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as the sonogram window sees it in tests: a profile to read
// and write and a Window menu that remembers the last entry.
#pragma once

#include "ProfileSettings.h"
#include "RecordingViewHost.h"
#include "ViewHost.h"

using SonoHost = RecordingViewHost;
