// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Saving the back buffer of a 3D window as a picture file.
#include "D3DHost.h"

#include "DdsFile.h"
#include "PictureFile.h"
#include "SaveTarget.h"
#include "UiServices.h"

#include <QCoreApplication>
#include <QIODevice>

// Asks for a file name, works out the format, takes the back buffer and writes it. It returns
// without a message when the dialog is cancelled, gives an empty path or a name the target cannot
// resolve, or when no frame has been drawn yet.
void D3DHost::SaveView(const QString& strTitle)
{
    FileDialogRequest request;
    request.m_strTitle = strTitle;
    // The filter is label and pattern pairs split by '|'. Its four patterns stand in the same
    // order as the extension list handed to SaveTarget::Resolve below.
    request.m_strFilter = QCoreApplication::translate("D3DHostSave", "BMP - Bitmap Grafikdatei|*.bmp|DDS - DirectDraw Surface File|*.dds|"
                                         "PNG - Portable Network Graphics|*.png|JPEG - JPEG Grafikdatei|*.jpg||");
    request.m_nFilterIndex = 1;
    request.m_strDefaultExt = QStringLiteral(".bmp");
    request.m_nFlags = FileDialogFlag::OverwritePrompt | FileDialogFlag::Resizable;
    const FileDialogResult result = Ui().SaveFileDialog(request);
    if (!result.m_bOk || result.m_strPath.isEmpty())
        return;
    // The name's extension decides the format; a name without one of these
    // gets the chosen filter's format and extension.
    const SaveTarget::Target target = SaveTarget::Resolve(
        result, request.m_strFilter,
        {QStringLiteral("bmp"), QStringLiteral("dds"), QStringLiteral("png"), QStringLiteral("jpg")});
    if (!target.m_bOk)
        return;
    // Taken after the dialog has closed, so it is the back buffer as the last frame left it.
    const QImage image = BackBufferImage();
    if (image.isNull())
        return;
    int nErrno = 0;
    // PictureFile::Write opens the file and hands its device to the lambda, which returns true
    // only when the chosen encoder wrote everything; nErrno receives the failure code for the
    // message text.
    const bool bWritten = PictureFile::Write(target.m_strPath, [&](QIODevice& device) {
        if (target.m_strFormat == QLatin1String("dds")) {
            const QByteArray bytes = DdsFile::Encode(image);
            // A write shorter than the encoded bytes counts as a failure.
            return !bytes.isEmpty() && device.write(bytes) == bytes.size();
        }
        if (target.m_strFormat == QLatin1String("png"))
            return image.save(&device, "PNG");
        if (target.m_strFormat == QLatin1String("jpg"))
            return image.save(&device, "JPEG", 95);
        // Any other format, which leaves bmp, is written as BMP.
        return image.save(&device, "BMP");
    }, nErrno);
    // Only a failed write shows a box; the early returns above stay silent.
    if (!bWritten)
        Ui().MessageBox(PictureFile::FailedText(target.m_strPath, nErrno), m_strWindowTitle, MsgIcon::Error,
                        MsgButtons::Ok);
}
