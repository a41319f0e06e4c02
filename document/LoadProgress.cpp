// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "LoadProgress.h"

#include "ProgramFlags.h"
#include "UiServices.h"

#include <QCoreApplication>

namespace {

constexpr qint64 kProgressDelayMs = 500;   // short reads show nothing
constexpr qint64 kPumpIntervalMs = 100;    // events are handled at most this often

} // namespace

CLoadProgress::CLoadProgress(bool bWindowOpen, QString strText)
    : m_strText(std::move(strText)), m_bWindowOpen(bWindowOpen)
{
    m_clock.start();
    // A cancel request left over from before belongs to something else.
    g_bAbort = false;
}

CLoadProgress::~CLoadProgress()
{
    if (m_bOwnWindow)
        Ui().CloseProgressWindow();
}

QString CLoadProgress::Text(std::uint64_t nDone, std::uint64_t nTotal, const QString& strText)
{
    const int nPercent = nTotal > 0 ? static_cast<int>(100.0 * static_cast<double>(nDone) / static_cast<double>(nTotal)) : 0;
    return QString(strText).arg(nPercent);
}

bool CLoadProgress::Step(std::uint64_t nDone, std::uint64_t nTotal)
{
    // Pending events are handled from the first piece on, so an Esc pressed
    // as the load began is not lost; the share read shows from half a second on.
    const qint64 nNow = m_clock.elapsed();
    if (nNow - m_nLastPumpMs < kPumpIntervalMs)
        return !Cancelled();
    m_nLastPumpMs = nNow;
    if (nNow >= kProgressDelayMs) {
        if (!m_bWindowOpen) {
            Ui().ShowProgressWindow(true);
            m_bWindowOpen = m_bOwnWindow = true;
        }
        Ui().SetProgressText(Text(nDone, nTotal, m_strText));
    }
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
    return !Cancelled();
}
