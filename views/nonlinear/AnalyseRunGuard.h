// Keeps the program still while an analysis runs on the user-interface thread
// and drains the event queue: an application-wide event filter lets through
// painting, resizing, timers and window moves, the cancel button and the
// Escape key (both only raise the cancel request), and the input of modal
// dialogs and popup menus.  Every other click, key, wheel turn, shortcut or
// drop is dropped, so no menu, tool bar, dialog bar or wave view can start a
// second run, change the selection or load another sound under the running
// one.  A window that is asked to close (the analysis window or the main
// window) cancels the run and closes when it has ended.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

class CAnalyseRunGuard : public QObject {
public:
    // pView: the analysis view (its window and ancestors close only after the run);
    // pCancel: the cancel button (may be null).
    CAnalyseRunGuard(QWidget* pView, QWidget* pCancel);
    // Removes the filter and closes the windows whose closing was held back.
    ~CAnalyseRunGuard() override;

    // Escape or the cancel button was used, or a close was held back.
    bool CancelRequested() const { return m_bCancel; }

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    bool Passes(QObject* pWatched) const;

    QPointer<QWidget> m_pView;
    QPointer<QWidget> m_pCancel;
    bool m_bCancel = false;
    QList<QPointer<QWidget>> m_aClosing;
};
