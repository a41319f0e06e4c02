// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Converter.h"

#include "LongWorkGuard.h"
#include "ProgramFlags.h"
#include "UiServices.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <cmath>

namespace {

// The minimum gap in milliseconds between two progress texts inside the loop.
constexpr std::uint32_t kProgressIntervalMs = 1000;
constexpr std::int64_t kMsPerDay = 86'400'000;

// Static, so it is shared by every converter: a second Run while one is active returns false. This
// can happen with a command that arrives through PumpMessages.
bool s_bRunning = false;           // user-interface thread only
bool s_bCancelRequested = false;   // CancelRunning was called during the run

// Marks a conversion as running for its lifetime.
class RunningScope {
public:
    // Both the constructor and the destructor clear the cancel request, so a CancelRunning meant
    // for one run never reaches the next. The destructor resets on every return path of Run.
    RunningScope() { s_bRunning = true; s_bCancelRequested = false; }
    ~RunningScope() { s_bRunning = false; s_bCancelRequested = false; }
    RunningScope(const RunningScope&) = delete;
    RunningScope& operator=(const RunningScope&) = delete;
};

// Zero-pads to two digits: 5 gives "05".
QString TwoDigits(std::int64_t n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

bool Converter::IsRunning()
{
    return s_bRunning;
}

void Converter::CancelRunning()
{
    // Outside a run this does nothing.
    if (s_bRunning)
        s_bCancelRequested = true;
}

std::uint32_t Converter::Tick()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // The millisecond count is cut to 32 bits and wraps. The unsigned subtractions of ticks still
    // give the right gap across a wrap.
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

bool Converter::Run()
{
    if (s_bRunning)
        return false;
    RunningScope running;
    m_bCancelled = false;
    m_nStartTick = Tick();
    // BuildGraph reports its own failure; only the end time is recorded here.
    if (!BuildGraph()) {
        m_nEndTick = Tick();
        return false;
    }
    // A cancel request left over from before belongs to something else.
    g_bAbort = false;
    // The length is read once the source is open, for the progress text.
    m_nDuration = Duration();
    const HResult hr = RunGraph();
    // A cancelled run shows no error box. Otherwise a failure goes to the error box, or, when
    // quiet, is kept as the failure text.
    if (!m_bCancelled)
        Check(hr, m_strFailureText);
    m_nEndTick = Tick();
    return !m_bCancelled && Succeeded(hr);
}

// Converts piece by piece.  The first progress text comes before the first
// piece, then one after every second of work; between pieces the window
// messages are dispatched.  An error of a piece ends the loop like the end of
// the source: what was converted is finished, and finishing decides the result.
HResult Converter::RunGraph()
{
    CLongWorkGuard guard;
    // True at the start, so the first progress text comes before the first piece.
    bool bReport = true;
    std::uint32_t nLastReport = Tick();
    for (;;) {
        if (bReport) {
            ReportProgress(CurrentPosition(), m_nStartPos, m_nStopPos);
            nLastReport = Tick();
        }
        // S_FALSE (the end) and any failure code both leave the loop. StopGraph then decides the
        // result.
        if (Step() != S_OK)
            break;
        if (!PumpMessages())
            break;
        // Four sources of cancelling: this converter's own flag, Esc caught by the guard, g_bAbort
        // set elsewhere (CheckResult sets it too), and CancelRunning.
        if (m_bCancelled || guard.CancelRequested() || g_bAbort || s_bCancelRequested) {
            m_bCancelled = true;
            break;
        }
        // Example: last report at tick 1000 and now 2050 gives a gap of 1050, which is at least
        // 1000, so a text comes before the next piece.
        bReport = Tick() - nLastReport >= kProgressIntervalMs;
    }
    // A last text after the loop shows the position where the run ended.
    ReportProgress(CurrentPosition(), m_nStartPos, m_nStopPos);
    const HResult hrStop = StopGraph();
    // StopGraph runs even after a cancel so the destination is finished. Its result is then
    // replaced by kAborted.
    return m_bCancelled ? kAborted : hrStop;
}

bool Converter::PumpMessages()
{
    QCoreApplication* app = QCoreApplication::instance();
    // Without an application object no events are handled and the conversion goes on.
    if (app == nullptr)
        return true;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // When the application is closing down, the loop stops as it does at the end of the source.
    return !QCoreApplication::closingDown();
}

bool Converter::ReportProgress(std::int64_t nCurrent, std::int64_t nStart, std::int64_t nStop)
{
    bool bDurationKnown = true;
    // With no known end, the length is asked for again at every report. Once it is positive, it is
    // stored in m_nStopPos, so later calls from RunGraph pass the real end.
    if (nStop == kEndOfStream) {
        m_nDuration = Duration();
        bDurationKnown = m_nDuration > 0;
        if (bDurationKnown)
            m_nStopPos = nStop = m_nDuration;
    }
    const QString strText = ProgressText(nCurrent, nStart, nStop, bDurationKnown, Tick() - m_nStartTick);
    if (m_pProgressText)
        *m_pProgressText = strText;
    if (m_fnProgressWindow)
        m_fnProgressWindow();
    return nCurrent < nStop;
}

QString Converter::ProgressText(std::int64_t nCurrent, std::int64_t nStart, std::int64_t nStop, bool bDurationKnown,
                                std::uint32_t nElapsedMs)
{
    const QString strElapsed = FormatDuration(nElapsedMs);
    // Without a usable range, only the elapsed time is shown, with no percentage.
    if (!bDurationKnown || nCurrent < nStart || nStop <= nStart)
        return QCoreApplication::translate("Converter", "Bitte haben Sie ein wenig Geduld, die Datei wird ins WAV-Format konvertiert.\n"
                              "Benötigt: %1.")
            .arg(strElapsed);
    const double dDone = static_cast<double>(nCurrent - nStart);
    // A length that was only estimated may be passed; the text never says more than 100 %.
    const double dPercent = std::min(100.0, 100.0 * dDone / static_cast<double>(nStop - nStart));
    const QString strPercent = QString::asprintf("%.2f", dPercent);
    // At the start nothing is done yet, and a remaining time would divide by zero.
    if (nCurrent == nStart)
        return QStringLiteral("Completed %1%, elapsed %2.").arg(strPercent, strElapsed);
    // The time per unit so far, multiplied by the units left. Example: 2000 ms for 25 of 100 units
    // gives 2000 / 25 × 75 = 6000 ms, shown as "06 sec".
    const double dRemaining =
        std::max(0.0, std::trunc(nElapsedMs / dDone * static_cast<double>(nStop - nCurrent)));
    return QCoreApplication::translate("Converter", "Completed %1%, elapsed %2, estimated remaining %3.")
        .arg(strPercent, strElapsed, FormatDuration(static_cast<std::int64_t>(dRemaining)));
}

QString Converter::FormatDuration(std::int64_t nMilliseconds)
{
    if (nMilliseconds <= 0)
        return QStringLiteral("0 sec");
    // Each field is the remainder within its larger unit. Example: 90 061 000 ms gives "1 days 01
    // h 01 min 01 sec".
    const std::int64_t nDays = nMilliseconds / kMsPerDay;
    const std::int64_t nHours = nMilliseconds / 3'600'000 % 24;
    const std::int64_t nMinutes = nMilliseconds / 60'000 % 60;
    const std::int64_t nSeconds = nMilliseconds / 1000 % 60;
    if (nDays > 0)
        return QStringLiteral("%1 days %2 h %3 min %4 sec")
            .arg(QString::number(nDays), TwoDigits(nHours), TwoDigits(nMinutes), TwoDigits(nSeconds));
    if (nHours > 0)
        return QStringLiteral("%1 h %2 min %3 sec").arg(TwoDigits(nHours), TwoDigits(nMinutes), TwoDigits(nSeconds));
    if (nMinutes > 0)
        return QStringLiteral("%1 min %2 sec").arg(TwoDigits(nMinutes), TwoDigits(nSeconds));
    if (nSeconds > 0)
        return QStringLiteral("%1 sec").arg(TwoDigits(nSeconds));
    // Only under one second: 250 gives "250 msec".
    return QStringLiteral("%1 msec").arg(nMilliseconds);
}

namespace {
QString Quoted(const QString& strPath)
{
    // Names only the file, without its folder, between German quotation marks.
    return QStringLiteral("„%1“").arg(QFileInfo(strPath).fileName());
}
} // namespace

QString Converter::MissingText(const QString& strSource)
{
    return QCoreApplication::translate("Converter", "Die Datei %1 gibt es nicht.").arg(Quoted(strSource));
}

QString Converter::EmptyText(const QString& strSource)
{
    return QCoreApplication::translate("Converter", "Die Datei %1 ist leer.").arg(Quoted(strSource));
}

QString Converter::UnreadableText(const QString& strSource, const QString& strFormat)
{
    return QCoreApplication::translate("Converter", "Die Datei %1 ist keine lesbare %2-Datei.").arg(Quoted(strSource), strFormat);
}

QString Converter::IncompleteText(const QString& strSource)
{
    return QCoreApplication::translate("Converter", "Die Datei %1 ist beschädigt oder unvollständig: sie endet vor dem Ende ihrer "
                          "Audiodaten.")
        .arg(Quoted(strSource));
}

QString Converter::DestinationText(const QString& strDest, bool bCreate)
{
    // bCreate chooses between the verb for creating and the verb for writing.
    return QCoreApplication::translate("Converter", "Die Wavedatei %1 kann nicht %2 werden.")
        .arg(Quoted(strDest), bCreate ? QCoreApplication::translate("Converter", "angelegt")
                                      : QCoreApplication::translate("Converter", "geschrieben"));
}

bool Converter::Check(HResult hr, const QString& strText, std::source_location where)
{
    if (!m_bQuiet)
        return CheckResult(hr, strText, where);
    // Quiet: no box and g_bAbort is left unchanged. Only the first failure text is kept, because
    // SetFailureText ignores later ones.
    if (Failed(hr))
        SetFailureText(strText);
    return Succeeded(hr);
}

bool Converter::CheckResult(HResult hr, const QString& strText, std::source_location where)
{
    if (Succeeded(hr))
        return true;
    // Where in the program it failed helps a developer, not the user.
    QString strMessage = QCoreApplication::translate("Converter", "Fehler: ") + strText;
    // The source location is added only when this environment variable is set.
    if (std::getenv("TONARO_DEBUG_AUDIO"))
        strMessage += QStringLiteral(" in: %1,line %2,func %3")
                          .arg(QFileInfo(QString::fromUtf8(where.file_name())).fileName())
                          .arg(where.line())
                          .arg(QString::fromUtf8(where.function_name()));
    Ui().MessageBox(strMessage, kProgramCaption, MsgIcon::Error, MsgButtons::Ok);
    // Setting g_bAbort also stops loops that check it, RunGraph among them.
    g_bAbort = true;
    return false;
}
