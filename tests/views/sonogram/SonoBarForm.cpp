// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Dialog bar 169 built from its form, as the shell builds it.  Kept apart
// from the tests, since the form's namespace "Ui" meets the services' Ui().
#include "ui_DialogBar169.h"

#include <QWidget>

QWidget* BuildSonoBar(QWidget* pParent)
{
    auto* bar = new QWidget(pParent);
    Ui::DialogBar169 form;
    form.setupUi(bar);
    return bar;
}
