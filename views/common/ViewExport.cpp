// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ViewExport.h"

#include "EmfCanvas.h"
#include "PainterCanvas.h"
#include "PictureFile.h"
#include "ProgramFlags.h"
#include "QtCanvas.h"
#include "SaveTarget.h"
#include "UiServices.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QSvgGenerator>

#include <algorithm>
#include <memory>

namespace ViewExport {

namespace {
// The raster is at least 1×1 so an empty view still yields a valid image. It starts white, and
// Flush runs before returning so everything drawn is in the image.
QImage RenderImage(CExportableView& view, bool bCopy)
{
    const CanvasSize size = view.PictureSize();
    QImage image(std::max(1, size.cx), std::max(1, size.cy), QImage::Format_RGB32);
    image.fill(Qt::white);
    QtCanvas dc(image);
    view.DrawPicture(dc, bCopy);
    dc.Flush();
    return image;
}

// Size and view box match, so one SVG unit is one picture pixel. A painter that cannot begin on
// the generator gives false, otherwise the result of end() decides.
bool WriteSvg(CExportableView& view, QIODevice& device, const QString& title)
{
    const CanvasSize size = view.PictureSize();
    QSvgGenerator generator;
    generator.setOutputDevice(&device);
    generator.setSize(QSize(size.cx, size.cy));
    generator.setViewBox(QRect(0, 0, size.cx, size.cy));
    generator.setTitle(title);
    generator.setDescription(QStringLiteral("TONARO Soundanalyse"));
    QPainter painter;
    if (!painter.begin(&generator))
        return false;
    PainterCanvas dc(painter, size);
    view.DrawPicture(dc, false);
    return painter.end();
}
} // namespace

// The filter is pipe-separated pairs ending in "||". Its order EMF, SVG, PNG is what
// FormatOfFilter's 1-based indexes 1, 2 and 3 rely on.
QString SaveFilter()
{
    // An enhanced metafile is offered under its own extension: the program
    // writes no Windows metafile, so it offers no ".wmf" either.
    return QStringLiteral("EMF - Enhanced Metafile|*.emf|SVG - Scalable Vector Graphics|*.svg|"
                          "PNG - Portable Network Graphics|*.png||");
}

const QStringList& WritableExtensions()
{
    // This order must match aFormats in FormatOfExtension, which indexes it position by position.
    static const QStringList aExtensions = {QStringLiteral("emf"), QStringLiteral("svg"), QStringLiteral("png"),
                                            QStringLiteral("bmp"), QStringLiteral("jpg")};
    return aExtensions;
}

bool FormatOfExtension(const QString& strExtension, PictureFormat& format)
{
    // The extension is wrapped in a dummy name so SaveTarget::FormatOfName can map it to one of
    // the listed entries.
    const QString strExt = SaveTarget::FormatOfName(QStringLiteral("x.") + strExtension, WritableExtensions());
    static const PictureFormat aFormats[] = {PictureFormat::Emf, PictureFormat::Svg, PictureFormat::Png,
                                             PictureFormat::Bmp, PictureFormat::Jpeg};
    const auto nIndex = WritableExtensions().indexOf(strExt);
    // An empty or unlisted result returns false and leaves format untouched.
    if (strExt.isEmpty() || nIndex < 0)
        return false;
    format = aFormats[nIndex];
    return true;
}

// Index 1 and any unknown index give EMF.
PictureFormat FormatOfFilter(int nFilterIndex)
{
    switch (nFilterIndex) {
    case 2: return PictureFormat::Svg;
    case 3: return PictureFormat::Png;
    default: return PictureFormat::Emf;
    }
}

// bCopy picks the Bounds frame mode for the clipboard and the Canvas mode otherwise, and is passed
// on to DrawPicture.
QByteArray EmfPicture(CExportableView& view, const QString& title, bool bCopy)
{
    EmfCanvas dc(view.PictureSize(), title, bCopy ? EmfCanvas::FrameMode::Bounds : EmfCanvas::FrameMode::Canvas);
    view.DrawPicture(dc, bCopy);
    return dc.Finish();
}

// Each raster format renders afresh, with JPEG at quality 95. EMF, and any value not named in the
// switch, falls through to the metafile. That path counts as written only if every byte reached
// the device.
bool WritePictureTo(CExportableView& view, QIODevice& device, PictureFormat format)
{
    const QString title = view.ExportInfo().m_strSaveImageTitle;
    switch (format) {
    case PictureFormat::Svg: return WriteSvg(view, device, title);
    case PictureFormat::Png: return RenderImage(view, false).save(&device, "PNG");
    case PictureFormat::Bmp: return RenderImage(view, false).save(&device, "BMP");
    case PictureFormat::Jpeg: return RenderImage(view, false).save(&device, "JPEG", 95);
    case PictureFormat::Emf: break;
    }
    EmfCanvas dc(view.PictureSize(), title, EmfCanvas::FrameMode::Canvas);
    view.DrawPicture(dc, false);
    const QByteArray bytes = dc.Finish();
    return device.write(bytes) == bytes.size();
}

bool WritePicture(CExportableView& view, const QString& path, PictureFormat format, int* pErrno)
{
    int nErrno = 0;
    const bool bWritten =
        PictureFile::Write(path, [&](QIODevice& device) { return WritePictureTo(view, device, format); }, nErrno);
    // pErrno is optional; the cause is copied out only when asked for.
    if (pErrno)
        *pErrno = nErrno;
    return bWritten;
}

bool SavePicture(CExportableView& view)
{
    const ViewExportInfo info = view.ExportInfo();
    // An empty save title switches the picture services off.
    if (info.m_strSaveTitle.isEmpty())
        return false;
    FileDialogRequest request;
    request.m_strTitle = info.m_strSaveTitle;
    request.m_strFilter = SaveFilter();
    request.m_nFilterIndex = 1;
    request.m_strDefaultExt = QStringLiteral(".emf");
    request.m_nFlags = FileDialogFlag::OverwritePrompt | FileDialogFlag::NoReadOnlyReturn | FileDialogFlag::Resizable;
    const FileDialogResult result = Ui().SaveFileDialog(request);
    // A cancelled dialog or empty path returns false without a message; only a failed write shows
    // one.
    if (!result.m_bOk || result.m_strPath.isEmpty())
        return false;
    // The name's extension decides the format; a name without one of ours
    // gets the chosen filter's format and extension.
    const SaveTarget::Target target = SaveTarget::Resolve(result, request.m_strFilter, WritableExtensions());
    PictureFormat format = PictureFormat::Emf;
    if (!target.m_bOk || !FormatOfExtension(target.m_strFormat, format))
        return false;
    int nErrno = 0;
    if (WritePicture(view, target.m_strPath, format, &nErrno))
        return true;
    Ui().MessageBox(PictureFile::FailedText(target.m_strPath, nErrno), kProgramCaption, MsgIcon::Error,
                    MsgButtons::Ok);
    return false;
}

bool CopyPicture(CExportableView& view)
{
    const ViewExportInfo info = view.ExportInfo();
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (info.m_strSaveTitle.isEmpty() || !clipboard)
        return false;
    // Esc while the picture is made (g_bAbort) leaves the clipboard as it was.
    g_bAbort = false;
    // The unique_ptr frees the data on an abort return. Once released, the clipboard owns it.
    auto data = std::make_unique<QMimeData>();
    data->setData(kEmfMimeType, EmfPicture(view, info.m_strCopyImageTitle, true));
    if (g_bAbort)
        return false;
    data->setImageData(RenderImage(view, true));
    if (g_bAbort)
        return false;
    clipboard->setMimeData(data.release());
    return true;
}

bool CopyData(CExportableView& view)
{
    // Nothing is copied while a sound plays without the microphone being listened to.
    if (g_bPlaying && !g_bListening)
        return false;
    const ViewExportInfo info = view.ExportInfo();
    if (info.m_strDataMessage.isEmpty())
        return false;
    // The wait cursor stays for the whole computation and copy.
    WaitCursorScope wait;
    // Esc while the numbers are computed (g_bAbort) leaves the clipboard as it was.
    g_bAbort = false;
    const QString text = view.DataText();
    if (g_bAbort)
        return false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) {
        Ui().MessageBox(QCoreApplication::translate("ViewExport", "Die Zwischenablage lässt sich nicht öffnen."), kProgramCaption,
                        MsgIcon::Error, MsgButtons::Ok);
        return false;
    }
    clipboard->setText(text);
    Ui().MessageBox(info.m_strDataMessage, kProgramCaption, MsgIcon::Information, MsgButtons::Ok);
    return true;
}

} // namespace ViewExport
