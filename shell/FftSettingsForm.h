// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Dialog "FFT Einstellungen" built from its form.  Kept apart from the
// user-interface services because the form's namespace and the services'
// accessor share the name Ui.
#pragma once

class QDialog;
class QWidget;

// Opened at nCurrentIndex (outside 0 .. 11: at "1024") and at window function
// nWindowFunction (outside 0 .. 3: at "Rechteck"); the chosen index with the
// chosen window in nWindowFunction, or -1 when cancelled (nWindowFunction as it
// was).  pPrepare, when given, sees the dialog before it runs.  pAverage, when
// given, sets the box "Mittelung über die Auswahl" and takes its state on OK.
int RunFftSettingsForm(QWidget* pParent, int nCurrentIndex, int& nWindowFunction,
                       void (*pPrepare)(QDialog*) = nullptr, bool* pAverage = nullptr);
