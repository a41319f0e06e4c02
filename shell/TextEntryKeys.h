// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Keys typed into an edit field, a spin box or an editable combo box.
// Return, Enter and Space belong to that field: without this, the window
// commands bound to those keys (the 3D windows' Enter and Space) would take
// them, and a value typed into a dialog bar would not be taken until the
// focus left the field.  The window's own commands Ctrl+E, Ctrl+C and Ctrl+Z
// go the other way: the field would swallow them (Qt binds them to its text),
// so they reach the window unless the field holds selected text, which
// keeps copy and undo of that text.
#pragma once

#include <QObject>

class CTextEntryKeys : public QObject {
public:
    explicit CTextEntryKeys(QObject* pParent) : QObject(pParent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
