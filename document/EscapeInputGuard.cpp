/*
 * Filters events for the whole application while the guard lives: the constructor installs it on
 * the application object and the destructor removes it. Key presses and shortcut overrides are
 * swallowed, and Esc among them marks a cancel and sets g_bAbort. Key releases, shortcuts, mouse
 * buttons, the wheel and close events are swallowed too. All other events pass through.
 */
#include "EscapeInputGuard.h"

#include "ProgramFlags.h"

#include <QCoreApplication>
#include <QKeyEvent>

CEscapeInputGuard::CEscapeInputGuard()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

CEscapeInputGuard::~CEscapeInputGuard()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool CEscapeInputGuard::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    switch (pEvent->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
        if (static_cast<QKeyEvent*>(pEvent)->key() == Qt::Key_Escape) {
            m_bCancelled = true;
            g_bAbort = true;
        }
        return true;
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::Close:
        return true;
    default:
        return QObject::eventFilter(pWatched, pEvent);
    }
}
