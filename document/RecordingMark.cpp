// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecordingMark.h"

#include "ProgramPaths.h"
#include "RiffWaveFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RecordingMark {

namespace {

constexpr mode_t kOwnerOnly = 0600;

// Creates (or truncates) path with the owner-only permissions.
bool CreateOwnerOnly(const QString& strPath)
{
    // O_TRUNC empties an existing file, and O_CLOEXEC keeps the descriptor out of any child
    // process started later.
    const int fd = ::open(QFile::encodeName(strPath).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kOwnerOnly);
    if (fd < 0)
        return false;
    // The umask may have taken bits away, and an older file keeps its own mode.
    const bool bOk = ::fchmod(fd, kOwnerOnly) == 0;
    ::close(fd);
    // Callers only need the mode, so the descriptor is closed at once and the next writer opens
    // the path itself.
    return bOk;
}

} // namespace

QString RecordingPath()
{
    return ProgramPaths::InProgramFolder(QStringLiteral("Aufnahme.wav"));
}

QString MarkPath(const QString& strRecording)
{
    const QFileInfo info(strRecording);
    // The hidden mark sits in the recording's folder, for example ".../Aufnahme.wav" gives
    // ".../.Aufnahme.wav.ungespeichert".
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".ungespeichert");
}

bool PrepareRecordingFile(const QString& strRecording)
{
    return CreateOwnerOnly(strRecording);
}

void Set(const QString& strRecording)
{
    const QString strMark = MarkPath(strRecording);
    // An existing mark is left alone, so repeated calls during a recording cost only an existence
    // check; a failed creation is ignored.
    if (!QFileInfo::exists(strMark))
        CreateOwnerOnly(strMark);
}

void Clear(const QString& strRecording)
{
    QFile::remove(MarkPath(strRecording));
}

bool IsUnsaved(const QString& strRecording)
{
    // A mark whose recording is gone or is not a regular file does not count as unsaved.
    return QFileInfo::exists(MarkPath(strRecording)) && QFileInfo(strRecording).isFile();
}

bool RepairSizes(const QString& strRecording)
{
    CRiffWaveFile file;
    return Succeeded(file.RepairSizes(QFile::encodeName(strRecording).toStdString()));
}

double LengthSeconds(const QString& strRecording)
{
    CRiffWaveFile file;
    if (Failed(file.Open(QFile::encodeName(strRecording).toStdString(), nullptr, CRiffWaveFile::kModeRead)))
        return 0.0;
    const std::uint32_t nBytesPerSec = file.GetFormat()->avgBytesPerSec;
    // The length is data bytes divided by bytes per second, for example 441000 at 44100 gives 10.0
    // seconds; a zero rate yields 0 instead of dividing.
    return nBytesPerSec > 0 ? static_cast<double>(file.GetDataSize()) / nBytesPerSec : 0.0;
}

QString UnsavedTitle(double dSeconds)
{
    // Negative input becomes 0, and rounding comes before the split, so 64.6 seconds gives 65 and
    // then "1:05".
    const auto nSeconds = static_cast<long long>(std::llround(std::max(0.0, dSeconds)));
    return QCoreApplication::translate("RecordingMark", "Aufnahme (nicht gespeichert), %1:%2 min")
        .arg(nSeconds / 60)
        .arg(nSeconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace RecordingMark
