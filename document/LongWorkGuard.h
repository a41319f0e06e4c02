// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The one input guard of all long work that runs on the user-interface thread
// and handles pending events between its steps (loads, conversions, the
// sonogram, the 3D landscape, the wavelet transform, the nonlinear analyses).  While one lives,
// the windows are painted, moved and resized, timers run, and Esc (as a key or
// as the program's cancel shortcut) asks the work to stop and sets g_bAbort;
// everything that could change the document under the work is held back:
// clicks, keys, wheel turns, shortcuts and context menus outside the cancel
// button, modal message boxes and popup menus.  A file dropped meanwhile is
// dropped again when the work has ended, and a window asked to close closes
// then (a close of the working window, or of the main window, also cancels).
// Guards nest; what was held back is handed on when the outermost one ends.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

class QDropEvent;

class CLongWorkGuard : public QObject {
public:
    // pOwner: the window whose work this is (null for the document's own work);
    // pCancel: a button that stays usable to cancel (may be null).
    explicit CLongWorkGuard(QWidget* pOwner = nullptr, QWidget* pCancel = nullptr);
    ~CLongWorkGuard() override;
    CLongWorkGuard(const CLongWorkGuard&) = delete;
    CLongWorkGuard& operator=(const CLongWorkGuard&) = delete;

    // Esc or the cancel button was used, or a close of the working window came.
    bool CancelRequested() const { return m_bCancel; }

    // Some long work runs now: opening a file, a profile change and the other
    // commands that change the sound must wait for its end.
    static bool Running();
    // While long work runs: tells the user that no file can be opened now, and true.
    static bool RefuseOpen();

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    bool Passes(QObject* pWatched) const;
    bool HoldClose(QObject* pWatched, QEvent* pEvent);
    void HoldDrop(QObject* pWatched, QDropEvent* pEvent);
    void Cancel();

    QPointer<QWidget> m_pOwner;
    QPointer<QWidget> m_pCancel;
    bool m_bCancel = false;
};
