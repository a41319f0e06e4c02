// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ZeitreiheView.h"

#include "ProfileSettings.h"
#include "ProgramFlags.h"
#include "QtCanvas.h"
#include "TonaroDoc.h"
#include "UiServices.h"
#include "ViewHost.h"
#include "ViewPicture.h"
#include "resource_ids.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace {

// From this many sample pairs (about 35 ms) the mutual information shows the wait cursor.
constexpr double kLongMutual = 5.0e7;

} // namespace

// Settings are loaded from the host before the zoom is set and the dialog bar is connected, so
// SyncControls shows the loaded values. m_nLoadAnswer starts at IDNO so that CheckLoad may
// simplify one too-wide curve.
CZeitreiheView::CZeitreiheView(CTonaroDoc* pDoc, QWidget* pParent)
    : QAbstractScrollArea(pParent), m_pDoc(pDoc), m_nLoadAnswer(IDNO)
{
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // paintEvent covers the whole viewport with the image, so Qt need not clear the background
    // first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAttribute(Qt::WA_NoSystemBackground);
    setMinimumSize(60, 60);
    if (m_pDoc)
        m_pDoc->AddView(this);
    if (ViewHost()) {
        ViewHost()->AppendWindowMenuEntry(Res::kCmdRaiseZeitreihe, QCoreApplication::translate("ZeitreiheView", "Zeitreihe"));
        m_plot.Settings().Load(ViewHost()->Settings());
    }
    m_plot.SetZoom(1.0);
    if (pParent)
        ConnectDialogBar(pParent->findChild<QWidget*>(QStringLiteral("c177")));
    SyncControls();
    // The autocorrelation functions for the count the window starts with.
    if (m_pDoc)
        m_pDoc->ComputeAutocorrelation(m_plot.Settings().m_nAcfCount);
}

// Settings are stored only while the host exists. The document's time-series frame pointer is
// cleared together with the view registration.
CZeitreiheView::~CZeitreiheView()
{
    if (ViewHost()) {
        StoreSettings();
        ViewHost()->RemoveWindowMenuEntry(Res::kCmdRaiseZeitreihe);
    }
    if (m_pDoc) {
        m_pDoc->RemoveView(this);
        m_pDoc->m_pZeitreiheFrame = nullptr;
    }
}

void CZeitreiheView::OnUpdate(int nHint)
{
    if (!m_pDoc)
        return;
    // While removing, the curve is emptied and only redrawn. The mutual information is merely
    // marked for a later computation.
    if (nHint == kHintRemoving) {
        m_plot.Clear();
        m_bMutualDirty = true;
        Redraw();
        return;
    }
    // Any other hint is ignored unless it is a refresh or one of the listening, playing or
    // selection-changed flags is set.
    if (nHint != kHintRefresh && !g_bListening && !g_bPlaying && !g_bSelectionChanged)
        return;
    // The functions are recomputed here only while page 1 shows. SetMode recomputes them when the
    // user switches to that page.
    if (m_plot.Mode() == 1)
        m_pDoc->ComputeAutocorrelation(m_plot.Settings().m_nAcfCount);
    m_bMutualDirty = true;
    Rebuild();
}

void CZeitreiheView::OnDeleteCaptures()
{
    m_plot.Clear();
    m_bMutualDirty = true;
    if (!m_pDoc)
        return;
    m_pDoc->DeleteContents();
    m_pDoc->UpdateAllViews(kHintRefresh);
}

const QImage& CZeitreiheView::Picture()
{
    const QSize size = viewport()->size();
    // An image of the wrong size is replaced, and the new image is always drawn.
    if (!ViewPicture::Fits(m_image, size, *this)) {
        m_image = ViewPicture::Make(size, *this);
        m_bDirty = true;
    }
    // Drawing happens only on demand. Several Redraw calls before one paint cost a single drawing.
    if (m_bDirty && m_pDoc && !m_image.isNull()) {
        QtCanvas dc(m_image);
        m_plot.Draw(dc, *m_pDoc, ScrollX());
        dc.Flush();
        m_bDirty = false;
    }
    return m_image;
}

int CZeitreiheView::ScrollX() const
{
    return horizontalScrollBar()->value();
}

ViewExportInfo CZeitreiheView::ExportInfo() const
{
    ViewExportInfo info;
    info.m_strHelpPage = QStringLiteral("html/Zeitreihendarstellung.html");
    info.m_strSaveTitle = QCoreApplication::translate("ZeitreiheView", "Speichert Zeitreihe...");
    info.m_strSaveImageTitle = QCoreApplication::translate("ZeitreiheView", "Zeitreihe Abbild");
    info.m_strCopyImageTitle = QCoreApplication::translate("ZeitreiheView", "Zeitreihe Abbild");
    info.m_strDataMessage = QCoreApplication::translate(
            "ZeitreiheView",
        "Daten der Zeitreihendarstellung wurden erfolgreich in die Zwischenablage kopiert.\n"
        "Sie können sie z.B. in eine Tabellenkalkulation mit Strg+V einfügen.");
    return info;
}

CanvasSize CZeitreiheView::PictureSize() const
{
    return {viewport()->width(), viewport()->height()};
}

void CZeitreiheView::DrawPicture(Canvas& dc, bool bCopy)
{
    if (!m_pDoc)
        return;
    const WaitCursorScope wait;
    // The copy colours are used only for a copy. The wait cursor lasts for the whole drawing.
    m_plot.Draw(dc, *m_pDoc, ScrollX(), bCopy ? kZeitreiheCopyColours : kZeitreiheScreenColours);
}

QString CZeitreiheView::DataText()
{
    if (!m_pDoc)
        return {};
    const QString text = m_plot.DataText(*m_pDoc);
    // The flag is cleared before Rebuild so that Rebuild shows the numbers just computed instead
    // of computing them a third time.
    if (m_plot.Mode() == 2) {
        // The copy computed the page's numbers afresh: show what it gave.
        m_bMutualDirty = false;
        Rebuild();
    }
    return text;
}

void CZeitreiheView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.drawImage(0, 0, Picture());
}

void CZeitreiheView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    Rebuild();
}

bool CZeitreiheView::viewportEvent(QEvent* event)
{
    // The scroll bar coming or going changes the height left for the page.
    if (event->type() == QEvent::Resize)
        RebuildPoints();
    return QAbstractScrollArea::viewportEvent(event);
}

void CZeitreiheView::scrollContentsBy(int, int)
{
    // Scrolling only redraws, because Draw takes the current ScrollX as its offset.
    Redraw();
}

void CZeitreiheView::Rebuild()
{
    if (!m_pDoc)
        return;
    // Pages 0 and 1 reload their points and check their width on every call. Page 2 computes only
    // when the mutual information is marked dirty.
    if (m_plot.Mode() != 2)
        CheckLoad(m_plot.LoadPoints(*m_pDoc));
    else if (m_bMutualDirty)
        ComputeMutual();
    RebuildPoints();
}

void CZeitreiheView::RebuildPoints()
{
    if (!m_pDoc)
        return;
    QScrollBar* bar = horizontalScrollBar();
    const int page = viewport()->width();
    // With a page 3000 wide and a viewport 800 wide, the range is 0 .. 2200 and the single step is
    // 40. A page narrower than the viewport gives the range 0 .. 0.
    bar->setRange(0, std::max(0, m_plot.PageWidth(*m_pDoc) - page));
    bar->setPageStep(std::max(1, page));
    bar->setSingleStep(std::max(1, page / 20));
    m_plot.Build(*m_pDoc, viewport()->height());
    Redraw();
}

void CZeitreiheView::CheckLoad(int m)
{
    // A curve too wide to draw quickly is simplified once, without a question that
    // would stand before the sound is shown (a long file selects a whole second on
    // loading); the zoom slider shows the new scale and takes it back.
    if (m_nLoadAnswer != IDNO || !m_plot.TooWide(m))
        return;
    // IDYES makes this simplification happen at most once in the window's life.
    m_nLoadAnswer = IDYES;
    // The zoom is scaled by kSimplifiedWidth / m. The slider is then moved to match without
    // triggering a rebuild of its own.
    m_plot.SetZoom(CZeitreihePlot::kSimplifiedWidth / m);
    SetSliderFromZoom();
}

void CZeitreiheView::ComputeMutual()
{
    // The flag is cleared before computing, so the work is done once even if the computation ends
    // up calling back into Rebuild.
    m_bMutualDirty = false;
    const CZeitreiheSettings& s = m_plot.Settings();
    // The work grows with samples times (delay + 1). For example, 1,000,000 samples at delay 50
    // give 5.1e7, which reaches the limit and shows the wait cursor.
    const double work = static_cast<double>(m_pDoc->m_aSignal.size()) * (s.m_nMaxTau + 1);
    if (work >= kLongMutual) {
        const WaitCursorScope wait;
        m_plot.ComputeMutual(*m_pDoc);
    } else {
        m_plot.ComputeMutual(*m_pDoc);
    }
    // A delay cut to the selection's length shows in its edit.
    SyncControls();
}

void CZeitreiheView::Redraw()
{
    m_bDirty = true;
    viewport()->update();
}

void CZeitreiheView::StoreSettings()
{
    if (ViewHost())
        m_plot.Settings().Store(ViewHost()->Settings());
}
