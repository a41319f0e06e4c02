// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "TonaroUiServices.h"

#include "FftSettingsForm.h"

#include <QApplication>

int CTonaroUiServices::FftSettingsDialog(int nCurrentIndex, int& nWindowFunction, bool& bAverage)
{
    // The form opens over the active window. A negative index from it becomes kDialogCancelled;
    // any other index is returned as the choice.
    const int index = RunFftSettingsForm(QApplication::activeWindow(), nCurrentIndex, nWindowFunction, nullptr, &bAverage);
    return index < 0 ? kDialogCancelled : index;
}
