// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "WriteErrorCause.h"

#include <cerrno>

#include <QCoreApplication>

// Several codes share one sentence; for example, ENOSPC and EDQUOT both report a full disk.
QString WriteErrorCause(int nErrno)
{
    switch (nErrno) {
    case ENOSPC:
    case EDQUOT:
        return QCoreApplication::translate("WriteErrorCause", "Der Datenträger ist voll.");
    case EFBIG:
        return QCoreApplication::translate("WriteErrorCause", "Die Datei ist zu groß.");
    case EACCES:
    case EPERM:
    case EROFS:
        return QCoreApplication::translate("WriteErrorCause", "Es fehlt die Schreibberechtigung.");
    case ENOENT:
    case ENOTDIR:
        return QCoreApplication::translate("WriteErrorCause", "Der Ordner ist nicht vorhanden.");
    case EIO:
        return QCoreApplication::translate("WriteErrorCause", "Ein-/Ausgabefehler des Datenträgers.");
    default:
        // Any other code, 0 included, gives the generic sentence; for example, 999 gives
        // "Schreibfehler (Fehlernummer 999)."
        return QStringLiteral("Schreibfehler (Fehlernummer %1).").arg(nErrno);
    }
}
