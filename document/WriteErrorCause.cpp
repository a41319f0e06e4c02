// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "WriteErrorCause.h"

#include <cerrno>

QString WriteErrorCause(int nErrno)
{
    switch (nErrno) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("Der Datenträger ist voll.");
    case EFBIG:
        return QStringLiteral("Die Datei ist zu groß.");
    case EACCES:
    case EPERM:
    case EROFS:
        return QStringLiteral("Es fehlt die Schreibberechtigung.");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("Der Ordner ist nicht vorhanden.");
    case EIO:
        return QStringLiteral("Ein-/Ausgabefehler des Datenträgers.");
    default:
        return QStringLiteral("Schreibfehler (Fehlernummer %1).").arg(nErrno);
    }
}
