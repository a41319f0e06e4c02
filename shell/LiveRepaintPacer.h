// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Paces the main window's redraws while a sound plays or the input is
// listened to.  Every live block marks several windows for redrawing, and a
// main window that holds an OpenGL view is composed as a whole through
// OpenGL at each redraw, which on a software renderer costs more than the
// drawing of the windows itself.  Redraws asked for within one period are
// made together at its end, so live drawing runs at a steady picture rate
// whatever the block rate.  Outside live work every redraw goes at once.
#pragma once

#include <QElapsedTimer>
#include <QObject>

class QWidget;

class CLiveRepaintPacer : public QObject {
public:
    // Least time between two redraws of the window while live, ms (30 pictures a second).
    static constexpr int kPeriodMs = 33;

    // Watches pWindow (a top-level window, also the parent of the pacer).
    explicit CLiveRepaintPacer(QWidget* pWindow);
    // Redraws made and put off since the start (for measurements and tests).
    int Redraws() const { return m_nRedraws; }
    int PutOff() const { return m_nPutOff; }

protected:
    bool eventFilter(QObject* pObject, QEvent* pEvent) override;

private:
    QWidget* m_pWindow;
    QElapsedTimer m_sinceRedraw;
    bool m_bWaiting = false;   // a put-off redraw is due at the end of the period
    int m_nRedraws = 0;
    int m_nPutOff = 0;
};
