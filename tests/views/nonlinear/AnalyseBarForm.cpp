// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The analysis window's dialog bar built from its form, kept apart from the
// tests because the form's namespace Ui collides with the function Ui().
#include "ui_DialogBar174.h"

#include <QWidget>

QWidget* BuildAnalyseBar(QWidget* pParent)
{
    auto* bar = new QWidget(pParent);
    Ui::DialogBar174 form;
    form.setupUi(bar);
    return bar;
}
