// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A dialog made narrower than its title cuts the title in the frame the
// desktop draws around it ("Soundk… llungen"); each dialog asks for at least
// the width of its title beside the frame's buttons.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>

#include <algorithm>

inline void KeepTitleWhole(QDialog& dialog)
{
    const int title = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(dialog.windowTitle());
    dialog.setMinimumWidth(std::max(dialog.minimumSizeHint().width(), title + 160));
}
