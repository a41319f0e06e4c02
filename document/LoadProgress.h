// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The progress of reading a sound file: from half a second on, the share
// read so far in the import's progress window (its own window when the
// caller has none open); pending events are handled between pieces from the
// first on (at most every 100 ms) with the user's other input held back, and
// Esc cancels (also setting g_bAbort).
#pragma once

#include "LongWorkGuard.h"

#include <QElapsedTimer>
#include <QString>

#include <cstdint>

class CLoadProgress {
public:
    // The load's text; "%1" stands for the percentage.
    static inline const QString kReadText =
        QStringLiteral("Bitte warten Sie, bis das Wavefile eingelesen ist.\n%1 % gelesen (Esc bricht ab)");
    static inline const QString kCopyText =
        QStringLiteral("Bitte warten Sie, bis die Datei gespeichert ist.\n%1 % kopiert (Esc bricht ab)");

    // bWindowOpen: the caller already shows the progress window.  strText: the
    // text shown with the percentage ("%1").
    explicit CLoadProgress(bool bWindowOpen, QString strText = kReadText);
    ~CLoadProgress();
    CLoadProgress(const CLoadProgress&) = delete;
    CLoadProgress& operator=(const CLoadProgress&) = delete;

    // After each piece: nDone of nTotal bytes read.  false once the user
    // has cancelled.
    bool Step(std::uint64_t nDone, std::uint64_t nTotal);
    bool Cancelled() const { return m_guard.CancelRequested(); }

    static QString Text(std::uint64_t nDone, std::uint64_t nTotal, const QString& strText = kReadText);

private:
    QString m_strText;              // with "%1" for the percentage
    bool m_bWindowOpen = false;     // a progress window is there (the caller's or ours)
    bool m_bOwnWindow = false;      // we opened it and close it again
    CLongWorkGuard m_guard;
    QElapsedTimer m_clock;          // since the start of the read
    qint64 m_nLastPumpMs = -1000;   // when events were last handled
};
