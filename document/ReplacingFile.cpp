// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReplacingFile.h"

#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::atomic<unsigned> s_nCounter{0};

} // namespace

CReplacingFile::CReplacingFile(const QString& strTarget)
{
    // A file reached through a symbolic link is replaced where it really lies.
    const QFileInfo info(strTarget);
    m_strTarget = info.isSymLink() && info.exists() ? info.canonicalFilePath() : strTarget;
    const QFileInfo target(m_strTarget);
    // A pipe or device is no file to replace: renaming over it would destroy it.
    if (target.exists() && !target.isFile())
        return;
    const QString strStem = target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".~tmp");
    for (int nAttempt = 0; nAttempt < 100; ++nAttempt) {
        const QString strCandidate =
            strStem + QString::number(::getpid()) + QLatin1Char('-') + QString::number(s_nCounter++);
        // 0666 less the umask, like any new file of the user; an existing
        // target lends its permissions.
        const int fd = ::open(QFile::encodeName(strCandidate).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                              0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return;
        }
        struct stat st {};
        if (::stat(QFile::encodeName(m_strTarget).constData(), &st) == 0)
            (void)::fchmod(fd, st.st_mode & 07777);
        ::close(fd);
        m_strTemp = strCandidate;
        return;
    }
}

CReplacingFile::~CReplacingFile()
{
    if (!m_bCommitted && !m_strTemp.isEmpty())
        ::unlink(QFile::encodeName(m_strTemp).constData());
}

bool CReplacingFile::Commit()
{
    if (m_strTemp.isEmpty() || m_bCommitted)
        return m_bCommitted;
    m_bCommitted = std::rename(QFile::encodeName(m_strTemp).constData(), QFile::encodeName(m_strTarget).constData()) == 0;
    return m_bCommitted;
}
