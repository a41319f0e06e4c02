// Saving the back buffer of a 3D window as a picture file.
#include "D3DHost.h"

#include "DdsFile.h"
#include "UiServices.h"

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
    bool bWritten = false;
    switch (result.m_nFilterIndex) {
    case 2: bWritten = DdsFile::Write(image, result.m_strPath); break;
    case 3: bWritten = image.save(result.m_strPath, "PNG"); break;
    case 4: bWritten = image.save(result.m_strPath, "JPEG", 95); break;
    default: bWritten = image.save(result.m_strPath, "BMP"); break;
    }
    if (!bWritten)
        Ui().MessageBox(QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden.").arg(result.m_strPath),
                        m_strWindowTitle, MsgIcon::Error, MsgButtons::Ok);
}
