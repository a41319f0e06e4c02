// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The about box: program name, version and purpose.
#pragma once

class QWidget;

void ShowAboutDialog(QWidget* pParent);
