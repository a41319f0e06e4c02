// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureFile.h"

#include "WriteErrorCause.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

namespace PictureFile {

namespace {

bool WriteDirectly(const QString& strPath, const QByteArray& bytes, int& nErrno)
{
    if (QFileInfo(strPath).isDir()) {
        nErrno = EISDIR;
        return false;
    }
    QFile file(strPath);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        nErrno = errno;
        return false;
    }
    errno = 0;
    const bool bWritten = file.write(bytes) == bytes.size();
    if (!bWritten)
        nErrno = errno != 0 ? errno : ENOSPC;
    file.close();
    return bWritten;
}

} // namespace

bool Write(const QString& strPath, const std::function<bool(QIODevice&)>& fnWrite, int& nErrno)
{
    nErrno = 0;
    // The picture is made in memory first, so the file sees one write whose
    // every failure is known (a short write to a full disk included).
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!fnWrite(buffer))
            return false;
    }
    // A named pipe, a device or the like is written into as it is: a temporary
    // file renamed over it would destroy it (and a reader of the pipe would wait forever).
    const QFileInfo target(strPath);
    if (target.exists() && !target.isFile())
        return WriteDirectly(strPath, bytes, nErrno);
    QSaveFile file(strPath);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        nErrno = errno;
        return false;
    }
    errno = 0;
    if (file.write(bytes) != bytes.size()) {
        nErrno = errno != 0 ? errno : ENOSPC;
        file.cancelWriting();
        return false;
    }
    errno = 0;
    if (!file.commit()) {
        nErrno = errno;
        return false;
    }
    return true;
}

QString FailedText(const QString& strPath, int nErrno)
{
    const QString strCause = nErrno != 0 ? WriteErrorCause(nErrno) + QLatin1Char(' ') : QString();
    return QCoreApplication::translate("PictureFile", "Die Datei \"%1\" konnte nicht geschrieben werden. %2"
                          "Eine schon vorhandene Datei dieses Namens bleibt unverändert.")
        .arg(strPath, strCause);
}

} // namespace PictureFile
