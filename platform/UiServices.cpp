// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "UiServices.h"

#include "ScriptedUiServices.h"

#include <atomic>

namespace {
std::atomic<UiServices*> g_pUiServices{nullptr};
}

void UiServices::BeginWaitCursor()
{
    // The post-increment tests the old depth, so only the outermost Begin shows the cursor; nested
    // Begins only count.
    if (m_nWaitDepth++ == 0)
        ShowWaitCursor(true);
}

void UiServices::EndWaitCursor()
{
    if (m_nWaitDepth == 0)
        return;
    if (--m_nWaitDepth == 0)
        ShowWaitCursor(false);
}

UiServices& Ui()
{
    UiServices* installed = g_pUiServices.load();
    if (installed)
        return *installed;
    // Built on first use and kept for the program's life; SetUiServices(nullptr) makes Ui() return
    // here again.
    static ScriptedUiServices fallback;
    return fallback;
}

void SetUiServices(UiServices* services)
{
    g_pUiServices.store(services);
}
