// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FftSettingsForm.h"

#include "ui_FftSettingsDialog.h"

int RunFftSettingsForm(QWidget* pParent, int nCurrentIndex, int& nWindowFunction, void (*pPrepare)(QDialog*),
                       bool* pAverage)
{
    QDialog dialog(pParent);
    Ui::FftSettingsDialog form;
    form.setupUi(&dialog);
    // An index outside the list's entries falls back to item 2. For example, -1 or 99 opens the
    // dialog at item 2 rather than leaving the box with no selection.
    form.c1027->setCurrentIndex(nCurrentIndex >= 0 && nCurrentIndex < form.c1027->count() ? nCurrentIndex : 2);
    form.c1028->setCurrentIndex(nWindowFunction >= 0 && nWindowFunction < form.c1028->count() ? nWindowFunction : 0);
    // Without pAverage, the averaging box starts unchecked and its state is never read back.
    form.c1029->setChecked(pAverage && *pAverage);
    if (pPrepare)
        pPrepare(&dialog);
    // Cancelling returns -1 before nWindowFunction or *pAverage are written, so the caller's
    // values stay as they were.
    if (dialog.exec() != QDialog::Accepted)
        return -1;
    nWindowFunction = form.c1028->currentIndex();
    if (pAverage)
        *pAverage = form.c1029->isChecked();
    return form.c1027->currentIndex();
}
