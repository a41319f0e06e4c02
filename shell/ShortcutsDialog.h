// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The list of keyboard shortcuts (dialog "Liste der Tastenkürzel").
#pragma once

class QWidget;

void ShowShortcutsDialog(QWidget* pParent);
