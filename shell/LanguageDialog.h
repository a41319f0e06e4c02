// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog "Sprache": German, English or the system's language for the
// interface, kept for the next start.
#pragma once

class QWidget;

void ShowLanguageDialog(QWidget* pParent);
