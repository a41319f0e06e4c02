// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "WaveletView.h"

#include "ProgramFlags.h"
#include "QtCanvas.h"
#include "TonaroDoc.h"
#include "ViewHost.h"
#include "ViewPicture.h"
#include "resource_ids.h"

#include <QCoreApplication>
#include <QPainter>
#include <QTimer>

namespace {

// Pause in milliseconds. Every control change restarts the single-shot timer, so a run of quick
// edits leads to one transform, 600 ms after the last edit.
constexpr int kRecomputePauseMs = 600;   // after the last change of a control

// The shown result's frame, and whether the sound is a text series counted in samples.
WaveletShown ShownOf(const CTonaroDoc& doc)
{
    WaveletShown shown = WaveletShown::Of(*doc.m_pWaveletData);
    // A rate of 0 marks a sound that is not a text series. A series keeps the document's sample
    // rate, so its frame can be counted in samples.
    shown.m_nSeriesRate = doc.m_bSeries ? doc.m_nSampleRate : 0;
    return shown;
}

} // namespace

CWaveletView::CWaveletView(CTonaroDoc* pDoc, QWidget* pParent) : QWidget(pParent), m_pDoc(pDoc)
{
    // The whole client area is covered by m_image in paintEvent, so Qt need not clear the
    // background before each paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMinimumSize(60, 60);
    m_pRecompute = new QTimer(this);
    m_pRecompute->setSingleShot(true);
    m_pRecompute->setInterval(kRecomputePauseMs);
    connect(m_pRecompute, &QTimer::timeout, this, &CWaveletView::Recompute);
    if (m_pDoc)
        m_pDoc->AddView(this);
    if (ViewHost())
        ViewHost()->AppendWindowMenuEntry(Res::kCmdRaiseWavelet, QCoreApplication::translate("WaveletView", "Waveletanalyse"));
    if (pParent)
        ConnectDialogBar(pParent->findChild<QWidget*>(QStringLiteral("c182")));
    // Applying the settings starts the pause, so a selection made before the
    // window opened is transformed once the window stands.
    LoadSettings();
}

CWaveletView::~CWaveletView()
{
    // Runs while the document is still attached, so the profile receives the document's current
    // wavelet settings.
    StoreSettings();
    if (ViewHost())
        ViewHost()->RemoveWindowMenuEntry(Res::kCmdRaiseWavelet);
    if (m_pDoc) {
        m_pDoc->RemoveView(this);
        // Clears the document's link to this frame. Recompute checks that link and does nothing
        // once it is null.
        m_pDoc->m_pWaveletFrame = nullptr;
    }
}

void CWaveletView::OnUpdate(int nHint)
{
    if (!m_pDoc)
        return;
    // A play hint only matters when the selection changed too; otherwise the picture is left
    // alone.
    if ((nHint == kHintPlayBlock || nHint == kHintPlayStarted) && !g_bSelectionChanged)
        return;   // the result belongs to the selection, not to the play position
    // A new selection refreshes the shown frame from the current wavelet data without transforming
    // again.
    if (nHint == kHintSelection && m_pDoc->m_pWaveletData)
        m_shown = ShownOf(*m_pDoc);
    Redraw();
}

void CWaveletView::Recompute()
{
    // Stopping first means a direct call also cancels a pause that is still running.
    m_pRecompute->stop();
    if (!m_pDoc || !m_pDoc->m_pWaveletFrame || !m_pDoc->m_pWaveletData)
        return;
    // Only a selection is transformed: not a play block, nor the live input.
    if (!g_bWaveLoaded || g_bPlaying || g_bListening || m_pDoc->m_aSignal.size() < 2)
        return;
    m_pDoc->ComputeWavelet();
    m_shown = ShownOf(*m_pDoc);
    Redraw();
}

const QImage& CWaveletView::Picture()
{
    const QSize size = this->size();
    // A picture of the wrong size is replaced, and a fresh image always needs drawing.
    if (!ViewPicture::Fits(m_image, size, *this)) {
        m_image = ViewPicture::Make(size, *this);
        m_bDirty = true;
    }
    // Drawing happens only when something marked the picture dirty, so repeated paints reuse the
    // last image.
    if (m_bDirty && m_pDoc && !m_image.isNull()) {
        QtCanvas dc(m_image);
        CWaveletPlot::Draw(dc, m_pDoc->m_aWavelet, m_shown);
        dc.Flush();
        m_bDirty = false;
    }
    return m_image;
}

ViewExportInfo CWaveletView::ExportInfo() const
{
    ViewExportInfo info;
    info.m_strHelpPage = QStringLiteral("html/Waveletanalyse.html");
    info.m_strSaveTitle = QCoreApplication::translate("WaveletView", "Speichert Waveletanalyse...");
    info.m_strSaveImageTitle = QCoreApplication::translate("WaveletView", "Wavelet Abbild");
    info.m_strCopyImageTitle = QCoreApplication::translate("WaveletView", "Wavelet Abbild");
    info.m_strDataMessage = QCoreApplication::translate(
            "WaveletView",
        "Daten der Wavelettransformation wurden erfolgreich in die Zwischenablage kopiert.\n"
        "Sie können sie z.B. in eine Tabellenkalkulation mit Strg+V einfügen.");
    return info;
}

CanvasSize CWaveletView::PictureSize() const
{
    return {width(), height()};
}

void CWaveletView::DrawPicture(Canvas& dc, bool)
{
    // The export draws with the same shown frame as the window, so both pictures match.
    if (m_pDoc)
        CWaveletPlot::Draw(dc, m_pDoc->m_aWavelet, m_shown);
}

QString CWaveletView::DataText()
{
    return m_pDoc ? CWaveletPlot::DataText(m_pDoc->m_aWavelet, m_shown) : QString();
}

void CWaveletView::paintEvent(QPaintEvent*)
{
    const QImage& image = Picture();
    QPainter painter(this);
    painter.drawImage(0, 0, image);
}

void CWaveletView::resizeEvent(QResizeEvent* event)
{
    // The cached picture is redrawn at the new size on the next paint.
    m_bDirty = true;
    QWidget::resizeEvent(event);
}

void CWaveletView::Redraw()
{
    m_bDirty = true;
    // update schedules paintEvent, which calls Picture and redraws because the flag is set.
    update();
}
