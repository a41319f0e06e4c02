// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Dialog bar 177 ("c177", controls named "c" + their numbers) from resources/ui.
#pragma once

class QWidget;

QWidget* MakeDialogBar177(QWidget* pParent);
