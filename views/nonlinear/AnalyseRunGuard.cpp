/*
 * While an analysis runs, an application-wide event filter decides for each incoming event whether
 * it reaches its target. The constructor installs the filter and the destructor removes it, then
 * posts the close of each window whose closing was refused meanwhile. eventFilter sorts events by
 * type and, for input, asks Passes, which admits platform windows, the cancel button and its
 * children, the active modal window, popup menus and MDI subwindows. Escape and a refused close
 * set both m_bCancel and the global g_bAbort.
 */
#include "AnalyseRunGuard.h"

#include "ProgramFlags.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QShortcutEvent>
#include <QTimer>
#include <QWindow>

CAnalyseRunGuard::CAnalyseRunGuard(QWidget* pView, QWidget* pCancel) : m_pView(pView), m_pCancel(pCancel)
{
    qApp->installEventFilter(this);
}

CAnalyseRunGuard::~CAnalyseRunGuard()
{
    qApp->removeEventFilter(this);
    // Each posted close runs from the event loop after the filter is removed, so nothing refuses
    // it then; the QPointer checks skip windows deleted in between.
    for (const QPointer<QWidget>& w : m_aClosing)
        if (w)
            QTimer::singleShot(0, w.data(), [w] {
                if (w)
                    w->close();
            });
}

bool CAnalyseRunGuard::Passes(QObject* pWatched) const
{
    auto* widget = qobject_cast<QWidget*>(pWatched);
    if (!widget) {
        // The platform window receives the input before the widget under the pointer
        // or with the focus does; the decision is taken there.
        return qobject_cast<QWindow*>(pWatched) != nullptr;
    }
    if (m_pCancel && (widget == m_pCancel || m_pCancel->isAncestorOf(widget)))
        return true;
    // Message boxes of the run (its errors) and popup menus stay usable.
    QWidget* window = widget->window();
    if (QApplication::activeModalWidget() && window == QApplication::activeModalWidget())
        return true;
    if (qobject_cast<QMenu*>(window))
        return true;
    // Moving, resizing and raising windows by their frames.
    return qobject_cast<QMdiSubWindow*>(widget) != nullptr;
}

bool CAnalyseRunGuard::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    switch (pEvent->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // Escape is swallowed on press and release alike so no widget acts on it; only the press
        // raises the cancel request.
        if (static_cast<QKeyEvent*>(pEvent)->key() == Qt::Key_Escape) {
            if (pEvent->type() == QEvent::KeyPress) {
                m_bCancel = true;
                g_bAbort = true;
            }
            return true;
        }
        // An MDI subwindow passes for the mouse only: keys aimed at it are dropped.
        return !Passes(pWatched) || qobject_cast<QMdiSubWindow*>(pWatched) != nullptr;
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
        // The program's Escape shortcut is the cancel command; every other shortcut waits.
        if (pEvent->type() == QEvent::Shortcut
            && static_cast<QShortcutEvent*>(pEvent)->key() == QKeySequence(Qt::Key_Escape)) {
            m_bCancel = true;
            g_bAbort = true;
            return true;
        }
        // ShortcutOverride is let through while the Shortcut event itself is dropped, so no other
        // shortcut's command runs.
        return pEvent->type() == QEvent::Shortcut;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        return !Passes(pWatched);
    case QEvent::Close: {
        auto* widget = qobject_cast<QWidget*>(pWatched);
        if (widget && m_pView && (widget == m_pView || widget->isAncestorOf(m_pView))) {
            pEvent->ignore();
            m_bCancel = true;
            g_bAbort = true;
            if (!m_aClosing.contains(widget))
                m_aClosing.append(widget);
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}
