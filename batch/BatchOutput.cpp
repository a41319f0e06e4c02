// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "BatchOutput.h"

#include "PictureFile.h"
#include "UiServices.h"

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

bool WriteText(const QString& strPath, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    if (strPath.isEmpty() || strPath == QLatin1String("-")) {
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
    int nErrno = 0;
    if (!ViewExport::WritePicture(view, strPath, format, &nErrno)) {
        ReportWriteFailure(strPath, nErrno);
        return false;
    }
    return true;
}

} // namespace BatchOutput
