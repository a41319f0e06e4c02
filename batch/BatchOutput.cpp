#include "BatchOutput.h"

#include "UiServices.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>

namespace BatchOutput {

namespace {

void ReportWriteFailure(const QString& strPath)
{
    Ui().MessageBox(QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden.").arg(strPath),
                    kProgramCaption, MsgIcon::Error, MsgButtons::Ok);
}

} // namespace

bool PictureFormatOf(const QString& strPath, ViewExport::PictureFormat& format)
{
    const QString suffix = QFileInfo(strPath).suffix().toLower();
    if (suffix == QLatin1String("png"))
        format = ViewExport::PictureFormat::Png;
    else if (suffix == QLatin1String("svg"))
        format = ViewExport::PictureFormat::Svg;
    else if (suffix == QLatin1String("emf") || suffix == QLatin1String("wmf"))
        format = ViewExport::PictureFormat::Emf;
    else
        return false;
    return true;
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
    QSaveFile file(strPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        ReportWriteFailure(strPath);
        return false;
    }
    return true;
}

bool WritePicture(CExportableView& view, const QString& strPath, ViewExport::PictureFormat format)
{
    const QFileInfo info(strPath);
    const bool ok = QFileInfo(info.absolutePath()).isWritable() && (!info.exists() || info.isWritable()) &&
                    ViewExport::WritePicture(view, strPath, format) && QFileInfo(strPath).size() > 0;
    if (!ok)
        ReportWriteFailure(strPath);
    return ok;
}

} // namespace BatchOutput
