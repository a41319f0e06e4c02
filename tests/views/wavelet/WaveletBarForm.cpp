// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The real dialog bar 182 from its form, kept apart from the test sources:
// the form's namespace Ui would clash with the Ui() services there.
#include "ui_DialogBar182.h"

QWidget* BuildWaveletBar(QWidget* pParent)
{
    auto* bar = new QWidget(pParent);
    Ui::DialogBar182 form;
    form.setupUi(bar);
    bar->setObjectName(QStringLiteral("c182"));
    return bar;
}
