// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "LongWorkGuard.h"

#include "ProgramFlags.h"
#include "UiServices.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QShortcutEvent>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

// A drop that came while work ran: what it carried, for dropping it again.
struct HeldDrop {
    QPointer<QObject> pTarget;
    QPointF pos;
    Qt::DropActions actions;
    QList<QUrl> urls;
    Qt::MouseButtons buttons;
    Qt::KeyboardModifiers modifiers;
};

std::vector<CLongWorkGuard*> s_guards;   // the living guards, innermost last
QList<HeldDrop> s_drops;                 // handed on when the last guard ends
QList<QPointer<QWidget>> s_closes;

void HandOnHeldInput()
{
    for (const QPointer<QWidget>& w : std::exchange(s_closes, {}))
        if (w)
            QTimer::singleShot(0, w.data(), [w] {
                if (w)
                    w->close();
            });
    for (const HeldDrop& d : std::exchange(s_drops, {}))
        if (d.pTarget)
            QTimer::singleShot(0, d.pTarget.data(), [d] {
                if (!d.pTarget)
                    return;
                // The drop goes to the widget that took the drag's entry, as a real one does.
                QMimeData mime;
                mime.setUrls(d.urls);
                QDragEnterEvent enter(d.pos.toPoint(), d.actions, &mime, d.buttons, d.modifiers);
                QCoreApplication::sendEvent(d.pTarget.data(), &enter);
                if (!enter.isAccepted())
                    return;
                QDropEvent drop(d.pos, d.actions, &mime, d.buttons, d.modifiers);
                QCoreApplication::sendEvent(d.pTarget.data(), &drop);
            });
}

// The buttons and the system-menu icon a maximised sub-window puts into the
// main window's menu bar.  Qt's class for them answers qobject_cast and
// inherits() only to "ControlElement", so its class name is asked too.
bool IsMdiControl(const QWidget* pWidget)
{
    const char* szClass = pWidget->metaObject()->className();
    return pWidget->inherits("ControlElement") || qstrcmp(szClass, "QMdi::ControllerWidget") == 0 ||
           qstrcmp(szClass, "QMdi::ControlLabel") == 0;
}

bool IsEscape(QEvent* pEvent)
{
    switch (pEvent->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
        return static_cast<QKeyEvent*>(pEvent)->key() == Qt::Key_Escape;
    case QEvent::Shortcut:
        return static_cast<QShortcutEvent*>(pEvent)->key() == QKeySequence(Qt::Key_Escape);
    default:
        return false;
    }
}

} // namespace

CLongWorkGuard::CLongWorkGuard(QWidget* pOwner, QWidget* pCancel) : m_pOwner(pOwner), m_pCancel(pCancel)
{
    s_guards.push_back(this);
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

CLongWorkGuard::~CLongWorkGuard()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
    s_guards.erase(std::remove(s_guards.begin(), s_guards.end(), this), s_guards.end());
    if (s_guards.empty())
        HandOnHeldInput();
}

bool CLongWorkGuard::Running()
{
    return !s_guards.empty();
}

bool CLongWorkGuard::RefuseOpen()
{
    if (!Running())
        return false;
    Ui().Message(QCoreApplication::translate("LongWorkGuard", "Während eine Berechnung oder ein Ladevorgang läuft, kann keine Datei geöffnet "
                                "werden.\nBitte warten Sie ihr Ende ab oder brechen Sie sie mit Esc ab."),
                 MsgIcon::Warning);
    return true;
}

void CLongWorkGuard::Cancel()
{
    m_bCancel = true;
    g_bAbort = true;
}

bool CLongWorkGuard::Passes(QObject* pWatched) const
{
    auto* widget = qobject_cast<QWidget*>(pWatched);
    if (!widget) {
        // The platform window receives the input before the widget under the pointer
        // or with the focus does; the decision is taken there.
        return qobject_cast<QWindow*>(pWatched) != nullptr;
    }
    if (m_pCancel && (widget == m_pCancel || m_pCancel->isAncestorOf(widget)))
        return true;
    // Message boxes of the work (its errors) and popup menus stay usable.
    QWidget* window = widget->window();
    if (QApplication::activeModalWidget() && window == QApplication::activeModalWidget())
        return true;
    if (qobject_cast<QMenu*>(window))
        return true;
    // Moving, resizing, raising and closing windows by their frames; a maximised
    // sub-window has its buttons in the main window's menu bar.
    return qobject_cast<QMdiSubWindow*>(widget) != nullptr || IsMdiControl(widget);
}

bool CLongWorkGuard::HoldClose(QObject* pWatched, QEvent* pEvent)
{
    auto* widget = qobject_cast<QWidget*>(pWatched);
    if (!widget)
        return false;
    bool bHolds = qobject_cast<QMdiSubWindow*>(widget) != nullptr || qobject_cast<QMainWindow*>(widget) != nullptr;
    for (CLongWorkGuard* guard : s_guards) {
        const bool bOwnWindow = guard->m_pOwner && (widget == guard->m_pOwner || widget->isAncestorOf(guard->m_pOwner));
        // Closing the working window, or the program, stops the work.
        if (bOwnWindow || (widget->isWindow() && qobject_cast<QMainWindow*>(widget)))
            guard->Cancel();
        bHolds = bHolds || bOwnWindow;
    }
    if (!bHolds)
        return false;
    pEvent->ignore();
    if (!s_closes.contains(widget))
        s_closes.append(widget);
    return true;
}

void CLongWorkGuard::HoldDrop(QObject* pWatched, QDropEvent* pEvent)
{
    s_drops.append({pWatched, pEvent->position(), pEvent->possibleActions(), pEvent->mimeData()->urls(),
                    pEvent->buttons(), pEvent->modifiers()});
    pEvent->acceptProposedAction();
}

bool CLongWorkGuard::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    // The innermost guard decides for all.
    if (s_guards.empty() || s_guards.back() != this)
        return false;
    // A dialog the work shows (a question, an error) takes its keys itself.
    if (const QWidget* modal = QApplication::activeModalWidget()) {
        const auto* widget = qobject_cast<QWidget*>(pWatched);
        if ((widget && widget->window() == modal) || pWatched == modal->windowHandle())
            return false;
    }
    if (IsEscape(pEvent)) {
        // The shortcut check comes first, then the program's Esc shortcut (the
        // cancel command) or the key itself; each asks to stop.
        if (pEvent->type() != QEvent::KeyRelease)
            Cancel();
        return pEvent->type() != QEvent::ShortcutOverride;
    }
    switch (pEvent->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return !Passes(pWatched) || qobject_cast<QMdiSubWindow*>(pWatched) != nullptr;
    case QEvent::Shortcut:
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        return !Passes(pWatched);
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Taken here, so that the drop comes here too and waits for the work's end.
        auto* drag = static_cast<QDragMoveEvent*>(pEvent);
        if (!drag->mimeData() || !drag->mimeData()->hasUrls())
            return false;
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(pEvent);
        if (!drop->mimeData() || !drop->mimeData()->hasUrls())
            return true;
        HoldDrop(pWatched, drop);
        return true;
    }
    case QEvent::Close:
        return HoldClose(pWatched, pEvent);
    default:
        return false;
    }
}
