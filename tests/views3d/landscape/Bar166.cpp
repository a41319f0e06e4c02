// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window's real dialog bar, built apart from the tests since the form's
// namespace and the user-interface services share a name.
#include "ui_DialogBar166.h"

void BuildBar166(QWidget* pBar)
{
    Ui::DialogBar166 form;
    form.setupUi(pBar);
}
