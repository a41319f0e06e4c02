// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "AnalyseView.h"

#include "HelpWindow.h"
#include "NonlinearPlots.h"
#include "ProfileSettings.h"
#include "ProgramFlags.h"
#include "QtCanvas.h"
#include "TonaroDoc.h"
#include "ViewHost.h"
#include "ViewPicture.h"
#include "WindowHint.h"
#include "resource_ids.h"

#include "UiServices.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <climits>

CAnalyseView::CAnalyseView(CTonaroDoc* pDoc, QWidget* pParent) : QWidget(pParent), m_pDoc(pDoc)
{
    // Both attributes rely on paintEvent filling every pixel itself, partly with white and partly
    // with the picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::ClickFocus);
    setMinimumSize(60, 60);
    // Registering with the document makes it call OnUpdate on changes.
    if (m_pDoc)
        m_pDoc->AddView(this);
    if (ViewHost()) {
        ViewHost()->AppendWindowMenuEntry(Res::kCmdRaiseAnalyse, QCoreApplication::translate("AnalyseView", "Analyse"));
        // Without a host the settings keep the constructor defaults and nothing is read from a
        // profile.
        m_settings.Load(ViewHost()->Settings());
    }
    // The point count as loaded is remembered, at least 1.
    m_nInitialPoints = std::max(1, static_cast<int>(m_settings.Current().m_nPoints));
    if (pParent)
        ConnectDialogBar(pParent->findChild<QWidget*>(QStringLiteral("c174")));
    SyncControls();
}

CAnalyseView::~CAnalyseView()
{
    if (ViewHost()) {
        // The settings go back into the profile before the window menu entry is removed.
        m_settings.Store(ViewHost()->Settings());
        ViewHost()->RemoveWindowMenuEntry(Res::kCmdRaiseAnalyse);
    }
    if (m_pDoc) {
        m_pDoc->RemoveView(this);
        // Clears the document's pointer to the analysis frame so it no longer refers to this view.
        m_pDoc->m_pAnalyseFrame = nullptr;
    }
}

int CAnalyseView::SelectionSize() const
{
    // The signal length is capped at INT_MAX so the conversion to int cannot wrap.
    return m_pDoc ? static_cast<int>(std::min<std::size_t>(m_pDoc->m_aSignal.size(), INT_MAX)) : 0;
}

void CAnalyseView::OnUpdate(int nHint)
{
    // The running analysis owns the picture until it ends.
    if (m_bRunning) {
        update();
        return;
    }
    if (nHint == kHintRemoving) {
        // Removing data discards both stored results, so nothing stale is drawn afterwards.
        m_plot.ClearCompletion();
        m_chaos.ClearCompletion();
    }
    // A selection change or removal wipes the picture; any other hint only redraws it.
    if (g_bSelectionChanged || nHint == kHintRemoving)
        m_bErase = true;
    m_bDirty = true;
    update();
}

const QImage& CAnalyseView::Picture()
{
    const QSize size = this->size();
    // When the size no longer fits, the old picture is copied into the top left corner of a new
    // white one.
    if (!ViewPicture::Fits(m_image, size, *this) && !size.isEmpty()) {
        // A picture without a stored result (a cancelled run, the explanatory
        // text) keeps what it shows; a finished one is drawn anew below.
        QImage resized = ViewPicture::Make(size, *this);
        resized.fill(Qt::white);
        if (!m_image.isNull()) {
            QPainter p(&resized);
            p.drawImage(0, 0, m_image);
        }
        // A first picture starts blank, so the hint text is shown.
        if (m_image.isNull())
            m_bBlank = true;
        m_image = resized;
        m_bDirty = true;
    }
    // During a run the picture is returned as it stands so the run's drawing is kept.
    if (m_bRunning || m_image.isNull())
        return m_image;
    if (m_bErase) {
        m_image.fill(Qt::white);
        m_bErase = false;
        m_bBlank = true;
    }
    if (m_bDirty) {
        // Nothing is drawn from a result while the selection is too short to analyse.
        if (SelectionSize() > 50 && m_nChaosKind && m_chaos.Complete(m_nChaosKind)) {
            QtCanvas dc(m_image);
            m_chaos.Draw(dc, m_nChaosKind);
            dc.Flush();
        } else if (SelectionSize() > 50 && !m_nChaosKind && m_plot.Complete(m_settings.Kind())) {
            QtCanvas dc(m_image);
            m_plot.Draw(dc, m_settings.Kind());
            dc.Flush();
            m_bBlank = false;
        }
        m_bDirty = false;
    }
    if (!m_bBlank)
        return m_image;
    // An empty window names the next step.
    m_hintImage = m_image;
    QtCanvas dc(m_hintImage);
    DrawWindowHint(dc, HintText(), kBlack);
    dc.Flush();
    return m_hintImage;
}

void CAnalyseView::paintEvent(QPaintEvent*)
{
    // While m_pRunImage is set it is shown instead of the stored picture.
    const QImage& image = m_pRunImage ? *m_pRunImage : Picture();
    QPainter painter(this);
    // Only what the picture does not cover (the window grew during a run) is filled.
    const QRegion uncovered = QRegion(rect()) - QRegion(QRect(QPoint(0, 0), ViewPicture::UnitSize(image)));
    for (const QRect& r : uncovered)
        painter.fillRect(r, Qt::white);
    painter.drawImage(0, 0, image);
    if (m_bDragging) {
        // The measuring line follows the pointer, inverting what lies under it.
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.setPen(QPen(Qt::white, 1));
        painter.drawLine(m_plot.SlopeStart().x, m_plot.SlopeStart().y, m_ptDrag.x, m_ptDrag.y);
    }
}

void CAnalyseView::resizeEvent(QResizeEvent* event)
{
    m_bDirty = true;
    QWidget::resizeEvent(event);
}

void CAnalyseView::mousePressEvent(QMouseEvent* event)
{
    if (m_nChaosKind) {
        ChaosMousePress(event);
        return;
    }
    if (event->button() != Qt::LeftButton || m_bRunning)
        return;
    // Measuring a slope by dragging is possible only over a finished maximal exponent result.
    if (m_settings.Kind() == kAnalyseMaxExponent && m_plot.Complete(kAnalyseMaxExponent)) {
        const QPoint p = event->position().toPoint();
        m_plot.BeginSlope({p.x(), p.y()});
        m_ptDrag = {p.x(), p.y()};
        m_bDragging = true;
        m_bDirty = true;
        update();
    }
}

void CAnalyseView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_bDragging)
        return;
    const QPoint p = event->position().toPoint();
    m_ptDrag = {p.x(), p.y()};
    update();
}

void CAnalyseView::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_nChaosKind) {
        ChaosMouseRelease(event);
        return;
    }
    if (event->button() != Qt::LeftButton || m_bRunning)
        return;
    const QPoint p = event->position().toPoint();
    if (m_bDragging) {
        m_bDragging = false;
        // EndSlope is given the window size along with the release point.
        m_plot.EndSlope({p.x(), p.y()}, {width(), height()});
    } else if (m_settings.Kind() == kAnalyseCorrDim && m_plot.Complete(kAnalyseCorrDim)) {
        // For a finished correlation dimension a click sets a bound of the fit from its x position
        // within the width.
        m_plot.ClickFitBound(p.x(), width());
    } else {
        return;
    }
    m_bDirty = true;
    update();
}

void CAnalyseView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // Escape cancels the run, and F1 opens the help page of the analysis shown.
        OnCancel();
        return;
    }
    if (event->key() == Qt::Key_F1) {
        Help::ShowPage(ExportInfo().m_strHelpPage);
        return;
    }
    QWidget::keyPressEvent(event);
}

void CAnalyseView::OnResetView()
{
    if (m_bRunning)
        return;
    if (!m_image.isNull())
        m_image.fill(Qt::white);
    m_bBlank = true;
    m_nMaxExpAnswer = 6;
    update();
}

ViewExportInfo CAnalyseView::ExportInfo() const
{
    ViewExportInfo info;
    // The help page follows the chaos analysis shown, or else the general page of the analysis
    // window.
    info.m_strHelpPage = m_nChaosKind == kChaosFalseNeighbours ? QStringLiteral("html/FalscheNachbarn.html")
                         : m_nChaosKind == kChaosSurrogates    ? QStringLiteral("html/Surrogattest.html")
                         : m_nChaosKind == kChaosRecurrence    ? QStringLiteral("html/Rekurrenzdiagramm.html")
                                                               : QStringLiteral("html/Zeitreihenanalysefenster.html");
    info.m_strSaveTitle = QCoreApplication::translate("AnalyseView", "Speichert Analyse...");
    info.m_strSaveImageTitle = QCoreApplication::translate("AnalyseView", "Analyse Abbild");
    info.m_strCopyImageTitle = QCoreApplication::translate("AnalyseView", "Analyse Abbild");
    // The message reports success only when the shown result is complete.
    info.m_strDataMessage = (m_nChaosKind ? m_chaos.Complete(m_nChaosKind) : m_plot.Complete(m_settings.Kind()))
                                ? QCoreApplication::translate("AnalyseView", "Daten der Zeitreihenanalyse wurden erfolgreich in die Zwischenablage "
                                                 "kopiert.\nSie können sie z.B. in eine Tabellenkalkulation mit Strg+V einfügen.")
                                : QCoreApplication::translate("AnalyseView", "Für die gewählte Analyse liegt noch kein fertiges Ergebnis vor; die "
                                                 "Zwischenablage wurde geleert.\nBitte drücken Sie zuerst „Berechnen“.");
    return info;
}

QString CAnalyseView::HintText() const
{
    // The limit of 50 samples is the same one that Picture and DrawPicture use before drawing a
    // result.
    if (SelectionSize() <= 50)
        return QCoreApplication::translate("AnalyseView", "Ziehen Sie im Hauptfenster über mehr als 50 Werte des Klangs; dann wählen Sie eine "
                              "Analyse und klicken Sie auf Berechnen.");
    return QCoreApplication::translate("AnalyseView", "Wählen Sie eine Analyse und klicken Sie auf Berechnen.");
}

CanvasSize CAnalyseView::PictureSize() const
{
    return {width(), height()};
}

void CAnalyseView::DrawPicture(Canvas& dc, bool)
{
    WaitCursorScope wait;
    // A finished result is drawn straight onto the target canvas at its own size instead of
    // copying the window's image.
    if (!m_bRunning && SelectionSize() > 50 && m_nChaosKind && m_chaos.Complete(m_nChaosKind)) {
        m_chaos.Draw(dc, m_nChaosKind);
        return;
    }
    if (!m_bRunning && SelectionSize() > 50 && !m_nChaosKind && m_plot.Complete(m_settings.Kind())) {
        m_plot.Draw(dc, m_settings.Kind());
        return;
    }
    // A partial or explanatory picture is handed on as the window shows it.
    const QImage& image = Picture();
    dc.FillRect({0, 0, dc.Width(), dc.Height()}, Brush::Solid(kWhite));
    if (!image.isNull())
        dc.StretchBlt({0, 0, ViewPicture::UnitSize(image).width(), ViewPicture::UnitSize(image).height()}, image);
}

QString CAnalyseView::DataText()
{
    // The data of the chaos analysis shown is taken, or else that of the current plot kind.
    return m_nChaosKind ? m_chaos.DataText(m_nChaosKind) : m_plot.DataText(m_settings.Kind());
}
