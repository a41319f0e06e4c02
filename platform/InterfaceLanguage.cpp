// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "InterfaceLanguage.h"

namespace InterfaceLanguage {

namespace {
bool g_bEnglish = false;
} // namespace

void SetEnglish(bool bEnglish)
{
    g_bEnglish = bEnglish;
}

bool IsEnglish()
{
    return g_bEnglish;
}

} // namespace InterfaceLanguage
