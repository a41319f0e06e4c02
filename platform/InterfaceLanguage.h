// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the interface speaks English, for the layers below the one that
// chooses and installs the language (the help window picks its pages by it).
#pragma once

namespace InterfaceLanguage {

void SetEnglish(bool bEnglish);
bool IsEnglish();

} // namespace InterfaceLanguage
