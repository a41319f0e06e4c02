#include "LoadProgress.h"

#include "ProgramFlags.h"
#include "UiServices.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace {

constexpr qint64 kProgressDelayMs = 500;   // short reads show nothing
constexpr qint64 kPumpIntervalMs = 100;    // events are handled at most this often

} // namespace

CLoadProgress::CLoadProgress(bool bWindowOpen) : m_bWindowOpen(bWindowOpen)
{
    m_clock.start();
    // A cancel request left over from before belongs to something else.
    g_bAbort = false;
    if (QCoreApplication* app = QCoreApplication::instance()) {
        app->installEventFilter(this);
        m_bInstalled = true;
    }
}

CLoadProgress::~CLoadProgress()
{
    if (m_bInstalled)
        if (QCoreApplication* app = QCoreApplication::instance())
            app->removeEventFilter(this);
    if (m_bOwnWindow)
        Ui().CloseProgressWindow();
}

QString CLoadProgress::Text(std::uint64_t nDone, std::uint64_t nTotal)
{
    const int nPercent = nTotal > 0 ? static_cast<int>(100.0 * static_cast<double>(nDone) / static_cast<double>(nTotal)) : 0;
    return QStringLiteral("Bitte warten Sie, bis das Wavefile eingelesen ist.\n%1 % gelesen (Esc bricht ab)")
        .arg(nPercent);
}

bool CLoadProgress::Step(std::uint64_t nDone, std::uint64_t nTotal)
{
    const qint64 nNow = m_clock.elapsed();
    if (nNow < kProgressDelayMs || nNow - m_nLastPumpMs < kPumpIntervalMs)
        return !m_bCancelled;
    m_nLastPumpMs = nNow;
    if (!m_bWindowOpen) {
        Ui().ShowProgressWindow(true);
        m_bWindowOpen = m_bOwnWindow = true;
    }
    Ui().SetProgressText(Text(nDone, nTotal));
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
    return !m_bCancelled;
}

bool CLoadProgress::eventFilter(QObject* pWatched, QEvent* pEvent)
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
