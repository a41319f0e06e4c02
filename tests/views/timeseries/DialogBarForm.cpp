// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The time-series window's dialog bar built from its form, kept apart from the
// tests because the form's namespace "Ui" clashes with the function Ui().
#include "DialogBarForm.h"

#include "ui_DialogBar177.h"

QWidget* MakeDialogBar177(QWidget* pParent)
{
    auto* bar = new QWidget(pParent);
    Ui::DialogBar177 form;
    form.setupUi(bar);
    return bar;
}
