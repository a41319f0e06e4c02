// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ViewHost.h"

namespace {
CViewHost* g_pViewHost = nullptr;   // installed by the main window; null in tests of a single view
}

CViewHost* ViewHost()
{
    return g_pViewHost;
}

void SetViewHost(CViewHost* pHost)
{
    g_pViewHost = pHost;
}
