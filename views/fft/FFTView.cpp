// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FFTView.h"

#include "ProfileSettings.h"
#include "ProgramFlags.h"
#include "QtCanvas.h"
#include "TonaroDoc.h"
#include "UiServices.h"
#include "ViewHost.h"
#include "ViewPicture.h"
#include "resource_ids.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QMouseEvent>
#include <QPainter>

// Loads the plot's settings from the host's profile before the dialog bar is connected and
// SyncControls runs, so the controls show the loaded values. The first point count shown comes
// from the profile when there is a host, and otherwise from the document.
CFFTView::CFFTView(CTonaroDoc* pDoc, QWidget* pParent) : QWidget(pParent), m_pDoc(pDoc)
{
    // Every paint covers the whole client area with m_image, so Qt does not need to clear the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMinimumSize(60, 60);
    if (m_pDoc)
        m_pDoc->AddView(this);
    if (ViewHost()) {
        ViewHost()->AppendWindowMenuEntry(Res::kCmdRaiseFFT, QStringLiteral("FFT"));
        m_plot.Settings().Load(ViewHost()->Settings());
    }
    if (pParent)
        ConnectDialogBar(pParent->findChild<QWidget*>(QStringLiteral("c168")));
    SyncControls();
    if (ViewHost())
        SetCurrentFft(ViewHost()->Settings().IniDokumentNumFFTPoints);
    else if (m_pDoc)
        SetCurrentFft(m_pDoc->m_nNumFFTPoints);
}

// The settings go back into the profile so the next FFT window starts with them. Clearing
// m_pFFTFrame leaves the document with no pointer to this destroyed window.
CFFTView::~CFFTView()
{
    if (ViewHost()) {
        m_plot.Settings().Store(ViewHost()->Settings());
        ViewHost()->RemoveWindowMenuEntry(Res::kCmdRaiseFFT);
    }
    if (m_pDoc) {
        m_pDoc->RemoveView(this);
        m_pDoc->m_pFFTFrame = nullptr;
    }
}

void CFFTView::OnUpdate(int nHint)
{
    if (!m_pDoc)
        return;
    // On a refresh the document's shown point count is displayed. When the selection changed, the
    // second call runs later and its selection count replaces that text.
    if (nHint == kHintRefresh)
        SetCurrentFft(m_pDoc->ShownSpectrumPoints());
    if (g_bSelectionChanged)
        SetCurrentFft(m_pDoc->m_nSpectrumPoints);
    if (nHint == kHintRefresh && m_pBar)
        if (auto* box = m_pBar->findChild<QAbstractButton*>(QStringLiteral("c1300"))) {
            // Blocking the box's signals keeps this setChecked from reaching the handlers
            // connected to it.
            const QSignalBlocker block(box);
            box->setChecked(m_pDoc->m_bAverageSelection);   // the settings dialog may have changed it
        }
    // While playing or listening, only the plot area is invalidated for each block; otherwise the
    // whole window is redrawn.
    if (g_bPlaying || g_bListening)
        RedrawPlotArea();
    else
        Redraw();
}

// The plot's captures are cleared even without a document. With a document, its contents are
// emptied too and every view is told to refresh.
void CFFTView::OnDeleteCaptures()
{
    m_plot.DeleteCaptures();
    if (!m_pDoc)
        return;
    m_pDoc->DeleteContents();
    Redraw();
    m_pDoc->UpdateAllViews(kHintRefresh);
}

// A new image is made whenever the old one no longer fits the size, and it is marked dirty so it
// is drawn before being returned. Drawing needs a document and a non-null image; without them, the
// image is returned as it is.
const QImage& CFFTView::Picture()
{
    const QSize size = this->size();
    if (!ViewPicture::Fits(m_image, size, *this)) {
        m_image = ViewPicture::Make(size, *this);
        m_bDirty = true;
    }
    if (m_bDirty && m_pDoc && !m_image.isNull()) {
        QtCanvas dc(m_image);
        m_plot.Draw(dc, *m_pDoc);
        dc.Flush();
        m_bDirty = false;
    }
    return m_image;
}

QString CFFTView::CurrentFftText() const
{
    return m_pCurrentFft ? m_pCurrentFft->text() : QString();
}

ViewExportInfo CFFTView::ExportInfo() const
{
    ViewExportInfo info;
    info.m_strSaveTitle = QCoreApplication::translate("FFTView", "Speichert diese FFT Ansicht...");
    info.m_strSaveImageTitle = QStringLiteral("FFT Abbild");
    info.m_strCopyImageTitle = QStringLiteral("FFT Abbild");
    info.m_strHelpPage = QStringLiteral("html/Fouriertransformationsdarstellung.html");
    info.m_strDataMessage = QCoreApplication::translate(
            "FFTView",
        "Daten der Fouriertransformation wurden erfolgreich in die Zwischenablage kopiert.\n"
        "Sie können sie z.B. in eine Tabellenkalkulation mit Strg+V einfügen.");
    return info;
}

CanvasSize CFFTView::PictureSize() const
{
    return {width(), height()};
}

void CFFTView::DrawPicture(Canvas& dc, bool bCopy)
{
    if (!m_pDoc)
        return;
    // bCopy selects the plot's drawing for copies; otherwise the same drawing the window shows is
    // used.
    if (bCopy)
        m_plot.DrawCopy(dc, *m_pDoc);
    else
        m_plot.Draw(dc, *m_pDoc);
}

QString CFFTView::DataText()
{
    return m_pDoc ? m_plot.ComparisonDataText(*m_pDoc) : QString();
}

void CFFTView::paintEvent(QPaintEvent*)
{
    const QImage& image = Picture();
    QPainter painter(this);
    // Without a read-out, or without a document, the cached picture goes on screen unchanged.
    if (!m_bReadout || !m_pDoc) {
        painter.drawImage(0, 0, image);
        return;
    }
    // The read-out lies on top of the drawing until the button comes up.
    QImage withReadout = image.copy();
    {
        // The read-out is drawn on a copy, so m_image keeps only the plot and a read-out is never
        // cached in it.
        QtCanvas dc(withReadout);
        m_plot.DrawReadout(dc, m_ptReadout, *m_pDoc);
        // Flush runs before the painter puts the copy on screen, so the read-out is complete when
        // it is shown.
        dc.Flush();
    }
    painter.drawImage(0, 0, withReadout);
}

void CFFTView::resizeEvent(QResizeEvent* event)
{
    // A new size always forces a full redraw. Picture also replaces the image when it no longer
    // fits.
    m_plot.OnSizeChanged();
    m_bDirty = true;
    QWidget::resizeEvent(event);
}

void CFFTView::mousePressEvent(QMouseEvent* event)
{
    const CanvasPoint p{event->position().toPoint().x(), event->position().toPoint().y()};
    if (event->button() == Qt::LeftButton) {
        // update repaints without setting m_bDirty, so the cached plot is reused and only the
        // read-out is drawn on it.
        m_plot.OnLeftButtonDown();
        m_bReadout = true;
        m_ptReadout = p;
        update();
    } else if (event->button() == Qt::RightButton) {
        // The right-click point goes to the plot, and the window is redrawn only when the plot
        // reports a change.
        if (m_plot.OnRightButtonDown(p))
            Redraw();
    }
}

void CFFTView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    // A tone plays only while the left button alone is held and the pointer is in the top 20
    // pixels. Beep gets the plot's frequency for x and the value 50.
    if (event->buttons() != Qt::LeftButton || p.y() >= 20 || !m_pDoc)
        return;
    Ui().Beep(m_plot.ToneHz(p.x(), {width(), height()}, *m_pDoc), 50);
}

void CFFTView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_bReadout = false;
        Redraw();
    } else if (event->button() == Qt::RightButton) {
        // Releasing the right button refreshes all views only when the document has a Notenbild
        // frame.
        if (m_pDoc && m_pDoc->m_pNotenbildFrame)
            m_pDoc->UpdateAllViews(kHintRefresh);
    }
}

void CFFTView::Redraw()
{
    m_bDirty = true;
    update();
}

void CFFTView::RedrawPlotArea()
{
    m_bDirty = true;
    // With a difference curve, the whole window is invalidated, not just the plot rectangle.
    if (m_plot.References().DifferenceCurve()) {
        update();   // the difference panel below the axis follows every block too
        return;
    }
    // Example: a 400 × 300 window gives a rectangle at (20, 25) of size 380 × 255. std::max keeps
    // very small windows from producing negative sizes.
    update(QRect(20, 25, std::max(width() - 20, 0), std::max(height() - 45, 0)));
}
