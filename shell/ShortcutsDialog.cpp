// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ShortcutsDialog.h"

#include "ui_ShortcutsDialog.h"

void ShowShortcutsDialog(QWidget* pParent)
{
    QDialog dialog(pParent);
    Ui::ShortcutsDialog form;
    form.setupUi(&dialog);
    dialog.exec();
}
