// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "BatchOutput.h"

#include "PictureFile.h"
#include "UiServices.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>

#include <cstdio>

namespace BatchOutput {

namespace {

// The program's message after a failed save, with the cause when it is known.
void ReportWriteFailure(const QString& strPath, int nErrno = 0)
{
    Ui().MessageBox(PictureFile::FailedText(strPath, nErrno), kProgramCaption, MsgIcon::Error, MsgButtons::Ok);
}

} // namespace

bool PictureFormatOf(const QString& strPath, ViewExport::PictureFormat& format)
{
    return ViewExport::FormatOfExtension(QFileInfo(strPath).suffix(), format);
}

bool IsStandardOutput(const QString& strPath)
{
    return strPath.isEmpty() || strPath == QLatin1String("-");
}

bool PictureRequested(const QString& strPath, const QString& strFormat, ViewExport::PictureFormat& format)
{
    if (IsStandardOutput(strPath))
        return !strFormat.isEmpty() && ViewExport::FormatOfExtension(strFormat, format);
    return PictureFormatOf(strPath, format);
}

bool WriteText(const QString& strPath, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    if (IsStandardOutput(strPath)) {
        const bool ok = std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout) ==
                            static_cast<size_t>(bytes.size()) &&
                        std::fflush(stdout) == 0;
        if (!ok)
            ReportWriteFailure(QStringLiteral("-"));
        return ok;
    }
    // A file that cannot be written completely leaves the old one as it was.
    int nErrno = 0;
    if (!PictureFile::Write(strPath, [&](QIODevice& device) { return device.write(bytes) == bytes.size(); }, nErrno)) {
        ReportWriteFailure(strPath, nErrno);
        return false;
    }
    return true;
}

bool WritePicture(CExportableView& view, const QString& strPath, ViewExport::PictureFormat format)
{
    if (IsStandardOutput(strPath)) {
        // Streamed as it is made: standard output may be a pipe or a terminal.
        QFile out;
        const bool ok = out.open(stdout, QIODevice::WriteOnly) && ViewExport::WritePictureTo(view, out, format) &&
                        out.flush();
        if (!ok)
            ReportWriteFailure(QStringLiteral("-"));
        return ok;
    }
    int nErrno = 0;
    if (!ViewExport::WritePicture(view, strPath, format, &nErrno)) {
        ReportWriteFailure(strPath, nErrno);
        return false;
    }
    return true;
}

} // namespace BatchOutput
