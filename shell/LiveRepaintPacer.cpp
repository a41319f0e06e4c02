// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "LiveRepaintPacer.h"

#include "ProgramFlags.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

CLiveRepaintPacer::CLiveRepaintPacer(QWidget* pWindow) : QObject(pWindow), m_pWindow(pWindow)
{
    m_pWindow->installEventFilter(this);
}

bool CLiveRepaintPacer::eventFilter(QObject* pObject, QEvent* pEvent)
{
    if (pObject != m_pWindow || pEvent->type() != QEvent::UpdateRequest)
        return false;
    const bool bLive = g_bListening || g_bPlaying;
    const qint64 nSince = m_sinceRedraw.isValid() ? m_sinceRedraw.elapsed() : kPeriodMs;
    if (!bLive || nSince >= kPeriodMs) {
        m_sinceRedraw.start();
        ++m_nRedraws;
        return false;
    }
    // The window's redraw manager waits for this request: it is sent again,
    // once, when the period is over.
    ++m_nPutOff;
    if (!m_bWaiting) {
        m_bWaiting = true;
        QTimer::singleShot(static_cast<int>(kPeriodMs - nSince), this, [this] {
            m_bWaiting = false;
            m_sinceRedraw.invalidate();
            QCoreApplication::postEvent(m_pWindow, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
        });
    }
    return true;
}
