// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Sets a value shown in the dialog bar of an open window, found by its control
// number, as the imports do after a sound is loaded.  A spin box is found by
// its own number or by the number of its spin part (property "spinId"); the
// window's own handler of that control then runs.
#pragma once

class QWidget;

// Does nothing when the window is closed or has no such control.
void SetDialogBarValue(QWidget* pFrame, int nControlId, int nValue);

// The analysis window's points and steps controls take the size of a new
// selection: the labels 1127 and 1128 show it, the sliders 1111 and 1123 run
// from 0 to it and stand at it, and the edits 1025 and 1124 hold it (their
// handlers store it as points and steps of the analysis shown).
void SetAnalysisSelection(QWidget* pFrame, int nCount);
