// Saving the back buffer of a 3D window as a picture file.
#include "D3DHost.h"

#include "DdsFile.h"
#include "PictureFile.h"
#include "UiServices.h"

#include <QIODevice>

void D3DHost::SaveView(const QString& strTitle)
{
    FileDialogRequest request;
    request.m_strTitle = strTitle;
    request.m_strFilter = QStringLiteral("BMP - Bitmap Grafikdatei|*.bmp|DDS - DirectDraw Surface File|*.dds|"
                                         "PNG - Portable Network Graphics|*.png|JPEG - JPEG Grafikdatei|*.jpg||");
    request.m_nFilterIndex = 1;
    request.m_strDefaultExt = QStringLiteral(".bmp");
    request.m_nFlags = FileDialogFlag::OverwritePrompt | FileDialogFlag::Resizable;
    const FileDialogResult result = Ui().SaveFileDialog(request);
    if (!result.m_bOk || result.m_strPath.isEmpty())
        return;
    const QImage image = BackBufferImage();
    if (image.isNull())
        return;
    // The filter chosen decides the format, whatever the name ends in.
    int nErrno = 0;
    const bool bWritten = PictureFile::Write(result.m_strPath, [&](QIODevice& device) {
        switch (result.m_nFilterIndex) {
        case 2: {
            const QByteArray bytes = DdsFile::Encode(image);
            return !bytes.isEmpty() && device.write(bytes) == bytes.size();
        }
        case 3: return image.save(&device, "PNG");
        case 4: return image.save(&device, "JPEG", 95);
        default: return image.save(&device, "BMP");
        }
    }, nErrno);
    if (!bWritten)
        Ui().MessageBox(PictureFile::FailedText(result.m_strPath, nErrno), m_strWindowTitle, MsgIcon::Error,
                        MsgButtons::Ok);
}
