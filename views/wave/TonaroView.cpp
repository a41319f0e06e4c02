// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "TonaroView.h"

#include "Canvas.h"
#include "EnvelopeEditor.h"
#include "HuellkurveDlg.h"
#include "ProgramFlags.h"
#include "QtCanvas.h"
#include "TonaroDoc.h"
#include "ViewColours.h"
#include "ViewPicture.h"
#include "WaveColumns.h"
#include "WindowHint.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {
// Lowers a sample index to an even number (toward zero).
int64_t EvenDown(int64_t n)
{
    // Toward zero also for negatives: -3 gives -2.
    return n - n % 2;
}
} // namespace

// The view owns its envelope editor, which gets a reference to this view.
CTonaroView::CTonaroView(CTonaroDoc* pDoc, QWidget* pParent)
    : QWidget(pParent), m_pDoc(pDoc), m_pEnvelope(std::make_unique<CEnvelopeEditor>(*this))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(20, 20);
    setFocusPolicy(Qt::StrongFocus);
    if (m_pDoc)
        m_pDoc->AddView(this);
    OnInitialUpdate();
}

CTonaroView::~CTonaroView()
{
    if (m_pDoc)
        m_pDoc->RemoveView(this);
}

void CTonaroView::OnInitialUpdate()
{
    m_rcZoom = {};
    m_rcPrevZoom = {};
    m_nOverviewPlotWidth = 0;
    m_rcBand = {};
    m_ptDrag = {};
    m_bDragging = false;
    m_ptMarker1 = {};
    m_ptMarker2 = {};
    m_nVertZoom = 1;
    m_nHorzZoom = 1;
    // A precision of 100 lets about 100 samples fall on one pixel before thinning starts, see
    // UpdateRange.
    m_nPrecision = 100;
    m_nDisplayMode = 1;
    m_bResetRequest = false;
}

void CTonaroView::OnUpdate(int nHint)
{
    if (nHint == kHintRefresh) {
        // Clearing the key makes the next paint redraw the cached waveform layer.
        m_waveKey = {};
        update();
    }
}

int CTonaroView::SampleOffset(int64_t nIndex, int nHeight) const
{
    if (m_pDoc->m_nBitsPerSample == 8)
        return ValueOffset(m_pDoc->m_pRawData[static_cast<size_t>(nIndex)] - 128, nHeight);
    // nIndex counts samples, so a 16-bit sample starts at byte 2 * nIndex, low byte first.
    const size_t at = static_cast<size_t>(nIndex) * 2;
    return ValueOffset(static_cast<int16_t>(m_pDoc->m_pRawData[at] | (m_pDoc->m_pRawData[at + 1] << 8)), nHeight);
}

int CTonaroView::ValueOffset(int nValue, int nHeight) const
{
    // Half the area between the two 10 px strips, times the zoom; for example, H 220 and zoom 1
    // give 100, so a 16-bit 16384 lies 50 rows off the middle.
    const int half = (nHeight - 20) * m_nVertZoom / 2;
    const int64_t nFull = m_pDoc->m_nBitsPerSample == 8 ? 128 : 32768;
    const int d = static_cast<int>(static_cast<int64_t>(half) * nValue / nFull);
    // At strong zoom a loud sample lies far beyond the view; it is held just
    // outside, on its own side of the middle line.
    return std::clamp(d, -nHeight, nHeight);
}

bool CTonaroView::UpdateRange(int W)
{
    const int P = W - 20;
    const bool bSound = m_pDoc && m_pDoc->m_nRawSize >= 2 &&
                        static_cast<int64_t>(m_pDoc->m_pRawData.size()) >= m_pDoc->m_nRawSize;
    if (!bSound)
        return false;
    // Band and markers are cleared only when both edges differ from the last applied frame, or on
    // a reset request from a resize or a setting change.
    const bool bZoomMoved = m_rcZoom.left != m_rcPrevZoom.left && m_rcZoom.right != m_rcPrevZoom.right;
    if (bZoomMoved || m_bResetRequest) {
        m_rcBand = {};
        m_ptDrag = {};
        m_bDragging = false;
        m_ptMarker1 = {};
        m_ptMarker2 = {};
    }
    const int64_t n = m_pDoc->NumSamples();
    int64_t first = 0;
    int64_t last = 0;
    // The overview's frame is in its plot pixels and is scaled to samples by its plot width;
    // without that width the range is empty.
    if (m_nOverviewPlotWidth > 0) {
        first = EvenDown(static_cast<int64_t>(m_rcZoom.left) * n / m_nOverviewPlotWidth);
        last = EvenDown(static_cast<int64_t>(m_rcZoom.right) * n / m_nOverviewPlotWidth);
    }
    first = std::clamp<int64_t>(first, 0, n);
    last = std::clamp<int64_t>(last, first, n);
    m_dFirst = static_cast<double>(first);
    m_dLast = static_cast<double>(last);
    m_nRange = last - first;
    if (m_nRange <= 0 || P <= 0)
        return false;
    // Samples per pixel over the precision, rounded up; for example, a range of 1,000,000, P 500
    // and precision 100 give step 20.
    m_nStep = std::max(1, static_cast<int>(std::ceil(static_cast<double>(m_nRange) / P / m_nPrecision)));
    // The reset request is consumed only when a range could be set, so it waits for the next one
    // otherwise.
    m_bResetRequest = false;
    if (bZoomMoved)
        m_rcPrevZoom = m_rcZoom;
    return true;
}

void CTonaroView::SelectFirstStretch()
{
    const int P = width() - 20;
    if (!m_pDoc || P <= 0 || !UpdateRange(width()))
        return;
    const int64_t first = static_cast<int64_t>(m_dFirst);
    // One second of sound or one FFT length, whichever is larger, limited to the visible range.
    const int64_t want = std::max<int64_t>(m_pDoc->m_nSampleRate, m_pDoc->m_nNumFFTPoints);
    int64_t end = first + std::min<int64_t>(m_nRange, want);
    if (m_pDoc->m_nBitsPerSample != 8)
        end = EvenDown(end);
    // For example, rate 44100, FFT 4096, a range of 441000 and P 1000 put the band's right edge at
    // x 110.
    const int x = 10 + static_cast<int>((end - first) * P / m_nRange);
    m_rcBand = {10, 10, x, height() - 10};
    m_ptDrag = {x, m_rcBand.bottom};
    m_bDragging = false;
    update();
    m_pDoc->SelectRange(first, end);
}

QString CTonaroView::HintText() const
{
    if (!m_pDoc || m_pDoc->m_nRawSize < 2)
        return QCoreApplication::translate("TonaroView", "Öffnen Sie eine Wavedatei (Strg+O) oder hören Sie den Audioeingang ab.");
    return QCoreApplication::translate("TonaroView", "Ziehen Sie in der Übersicht, um einen Ausschnitt zu wählen.");
}

void CTonaroView::DrawHint(Canvas& dc) const
{
    if (!g_bListening)
        DrawWindowHint(dc, HintText(), kMenuColour);
}

void CTonaroView::DrawWaveform(Canvas& dc) const
{
    const int H = dc.Height();
    const int P = dc.Width() - 20;
    const int64_t first = static_cast<int64_t>(m_dFirst);
    const int64_t range = m_nRange;
    // Columns are used only when the points would be too many and there are more samples than
    // pixels.
    if ((range + m_nStep - 1) / m_nStep > kMaxSamplePolylinePoints && range > P)
        return DrawWaveformColumns(dc);
    std::vector<CanvasPoint> points;
    points.reserve(static_cast<size_t>(range / m_nStep + 2));
    for (int64_t i = first; i < first + range; i += m_nStep) {
        const int d = SampleOffset(i, H);
        const int x = static_cast<int>((i - first) * P / range) + 10;
        points.push_back({x, (H - 20) / 2 - d + 10});
    }
    // A lone point is doubled, so the polyline still has a segment to draw.
    if (points.size() == 1)
        points.push_back(points.front());
    dc.SelectPen(Pen::Solid(1, kRed));
    dc.Polyline(points);
}

void CTonaroView::DrawWaveformColumns(Canvas& dc) const
{
    const int H = dc.Height();
    const int64_t P = dc.Width() - 20;
    const int64_t first = static_cast<int64_t>(m_dFirst);
    const int64_t range = m_nRange;
    const CWaveSummary& summary = m_pDoc->WaveSummary();
    const Brush red = Brush::Solid(kRed);
    auto y = [&](int nValue) { return (H - 20) / 2 - ValueOffset(nValue, H) + 10; };
    // Column c holds the samples the polyline through every sample puts at
    // x = c + 10: those with (i - first) * P / range == c.
    for (int64_t c = 0; c < P; ++c) {
        // from is first plus ceil(c * range / P), the first sample whose x truncates to c; to is
        // that of the next column.
        const int64_t from = first + (c * range + P - 1) / P;
        const int64_t to = first + ((c + 1) * range + P - 1) / P;
        int nMin = 0;
        int nMax = 0;
        if (!summary.MinMax(from, to, nMin, nMax))
            continue;
        // The sample before the column is included so adjacent columns join, as the polyline would
        // join them.
        if (c > 0) {
            const int nEntry = summary.Sample(from - 1);
            nMin = std::min(nMin, nEntry);
            nMax = std::max(nMax, nEntry);
        }
        FillWaveColumn(dc, red, static_cast<int>(c) + 10, y(nMax), y(nMin));
    }
}

void CTonaroView::DrawOverlays(Canvas& dc)
{
    const int W = dc.Width();
    const int H = dc.Height();
    // While dragging the band follows the pointer; after release it uses the stored right edge.
    if (m_ptDrag.x != 0) {
        const int right = m_bDragging ? m_ptDrag.x : m_rcBand.right;
        dc.SelectPen(Pen::Solid(1, kDarkGrey));
        dc.SelectBrush(Brush::Hatched(HatchStyle::DiagCross, kBlack));
        dc.SetBkMode(BkMode::Transparent);
        const RasterMode old = dc.SetRasterMode(RasterMode::Invert);
        dc.Rectangle(CanvasRect{std::min(m_rcBand.left, right), 10, std::max(m_rcBand.left, right), H - 10});
        dc.SetRasterMode(old);
    }

    dc.SetRasterMode(RasterMode::Copy);
    dc.SelectPen(Pen::Solid(2, kBlue));
    for (const CanvasPoint& m : {m_ptMarker1, m_ptMarker2}) {
        // An unset marker (x 0) is skipped, and drawing then also clears m_bEnvelopeShown.
        if (m.x == 0) {
            m_bEnvelopeShown = false;
            continue;
        }
        dc.MoveTo(m.x, 0);
        dc.LineTo(m.x, H);
    }

    const Brush menu = Brush::Solid(kMenuColour);
    // Strips: 10 px at the left and right, 9 rows at the top and bottom, over whatever lies
    // beneath.
    dc.FillRect({0, 0, 10, H}, menu);
    dc.FillRect({0, 0, W, 9}, menu);
    dc.FillRect({W - 10, 0, W, H}, menu);
    dc.FillRect({0, H - 9, W, H}, menu);
}

void CTonaroView::Draw(Canvas& dc)
{
    if (UpdateRange(dc.Width()))
        DrawWaveform(dc);
    DrawOverlays(dc);
}

void CTonaroView::paintEvent(QPaintEvent*)
{
    // The waveform is drawn once per stretch, size and zoom; band and markers
    // go on a copy, so dragging a selection stays quick on long stretches.
    const bool bWave = UpdateRange(width());
    // bWave is in the key, so a change between waveform and hint redraws the cached layer.
    const WaveLayerKey key{size(), m_rcZoom, m_nOverviewPlotWidth, m_nVertZoom, m_nPrecision,
                           m_pDoc ? m_pDoc->m_pRawData.data() : nullptr, m_pDoc ? m_pDoc->m_nRawSize : 0,
                           m_pDoc ? m_pDoc->m_nBitsPerSample : 0, bWave};
    if (!(key == m_waveKey) || !ViewPicture::Fits(m_imgWave, size(), *this)) {
        m_imgWave = ViewPicture::Make(size(), *this);
        m_imgWave.fill(Qt::black);
        QtCanvas dc(m_imgWave);
        if (bWave)
            DrawWaveform(dc);
        else
            DrawHint(dc);
        dc.Flush();
        m_waveKey = key;
    }
    QImage image = m_imgWave.copy();
    {
        QtCanvas dc(image);
        DrawOverlays(dc);
        dc.Flush();
    }
    QPainter painter(this);
    painter.drawImage(0, 0, image);
}

void CTonaroView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Band and markers are in pixels of the old size; the request clears them in the next
    // UpdateRange.
    m_bResetRequest = true;
    update();
}

void CTonaroView::SetZoomWindow(const CanvasRect& rcZoom, int nOverviewPlotWidth)
{
    // Applied by the next UpdateRange; an empty rectangle, as ResetBand sends, gives an empty
    // range and the hint.
    m_rcZoom = rcZoom;
    m_nOverviewPlotWidth = nOverviewPlotWidth;
    update();
}

void CTonaroView::SetHorizontalZoomPosition(int nPosition)
{
    // Only stored; this view draws nothing from it.
    m_nHorzZoom = 2 * nPosition + 1;
}

void CTonaroView::SetVerticalZoomPosition(int nPosition)
{
    // Position 0 gives zoom 21, position 20 gives 1; values beyond are held to 1..21.
    m_nVertZoom = std::clamp(21 - nPosition, 1, 21);
    m_bResetRequest = true;
    update();
}

void CTonaroView::SetPrecision(int nPrecision)
{
    // At least 1, as the step computation divides by it.
    m_nPrecision = std::max(1, nPrecision);
    m_bResetRequest = true;
    update();
}

void CTonaroView::SetDisplayMode(int nMode)
{
    m_nDisplayMode = nMode;
    m_bResetRequest = true;
    update();
}

int CTonaroView::ClampX(int x) const
{
    // max keeps the upper bound at least 10 when the widget is under 20 wide.
    return std::clamp(x, 10, std::max(10, width() - 10));
}

int64_t CTonaroView::SampleAtPixel(int x) const
{
    const int P = width() - 20;
    if (P <= 0)
        return 0;
    // x is used without taking off the left strip, so only the difference of two results is
    // meaningful as a count, as mouseMoveEvent uses it.
    return static_cast<int64_t>(static_cast<double>(x) * m_nRange / P + m_dFirst);
}

void CTonaroView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    const int x = ClampX(event->position().toPoint().x());
    // Only the left edge is final here; right and bottom are placeholders until the release sets
    // them.
    m_rcBand = {x, event->position().toPoint().y(), 10, 0};
    m_ptDrag = {x, event->position().toPoint().y()};
    m_bDragging = true;
    update();
}

void CTonaroView::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() != Qt::LeftButton || !m_bDragging)
        return;
    m_ptDrag = {ClampX(event->position().toPoint().x()), event->position().toPoint().y()};
    if (m_fnSamples) {
        // The live sample count between press and pointer goes to the dialog bar's field.
        const int64_t count = std::abs(SampleAtPixel(m_ptDrag.x) - SampleAtPixel(m_rcBand.left));
        m_fnSamples(QString::number(count));
    }
    update();
}

void CTonaroView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_bDragging)
        return QWidget::mouseReleaseEvent(event);
    m_bDragging = false;
    const int x = ClampX(event->position().toPoint().x());
    m_rcBand.right = x;
    m_rcBand.bottom = event->position().toPoint().y();
    m_ptDrag = {x, m_rcBand.bottom};
    // Edges are ordered so the selection start is never after its end.
    if (m_rcBand.left > m_rcBand.right) {
        std::swap(m_rcBand.left, m_rcBand.right);
        std::swap(m_rcBand.top, m_rcBand.bottom);
    }
    update();
    const int P = width() - 20;
    if (m_nRange <= 0 || P <= 0 || !m_pDoc)
        return;
    // Band edges become sample indices in the visible range; for 16-bit sound both are lowered to
    // even numbers.
    int64_t start = static_cast<int64_t>(static_cast<double>(m_rcBand.left - 10) * m_nRange / P + m_dFirst);
    int64_t end = static_cast<int64_t>(static_cast<double>(m_rcBand.right - 10) * m_nRange / P + m_dFirst);
    if (m_pDoc->m_nBitsPerSample != 8) {
        start = EvenDown(start);
        end = EvenDown(end);
    }
    m_pDoc->SelectRange(start, end);
}

void CTonaroView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseDoubleClickEvent(event);
    OnMarkerClick({event->position().toPoint().x(), event->position().toPoint().y()});
}

void CTonaroView::OnMarkerClick(CanvasPoint p)
{
    // A double click within 4 px of a marker removes it; otherwise it fills an empty slot or
    // replaces the nearer marker. For example, markers at 100 and 300 and a click at 180 replace
    // 100; a tie replaces marker 2.
    if (std::abs(m_ptMarker1.x - p.x) < 5)
        m_ptMarker1 = {};
    else if (std::abs(m_ptMarker2.x - p.x) < 5)
        m_ptMarker2 = {};
    else if (m_ptMarker1.x == 0)
        m_ptMarker1 = p;
    else if (m_ptMarker2.x == 0)
        m_ptMarker2 = p;
    else if (std::abs(m_ptMarker1.x - p.x) < std::abs(m_ptMarker2.x - p.x))
        m_ptMarker1 = p;
    else
        m_ptMarker2 = p;
    // Keeps marker 1 left of marker 2 whenever both are set.
    if (m_ptMarker1.x != 0 && m_ptMarker2.x != 0 && m_ptMarker1.x > m_ptMarker2.x)
        std::swap(m_ptMarker1, m_ptMarker2);
    update();
}

void CTonaroView::OpenEnvelopeEditor()
{
    // Unset markers are passed as x 0; the envelope counts as shown only if the editor opened.
    if (m_pEnvelope->Open(m_ptMarker1.x, m_ptMarker2.x))
        m_bEnvelopeShown = true;
    update();
}

CHuellkurveDlg* CTonaroView::EnvelopeDialog() const
{
    return m_pEnvelope->Dialog();
}

ViewExportInfo CTonaroView::ExportInfo() const
{
    ViewExportInfo info;
    info.m_strHelpPage = QStringLiteral("html/Hauptfenster.html");
    info.m_strSaveTitle = QCoreApplication::translate("TonaroView", "Speichert diese Waveansicht...");
    info.m_strSaveImageTitle = QCoreApplication::translate("TonaroView", "Wave Abbild");
    info.m_strCopyImageTitle = QCoreApplication::translate("TonaroView", "View Abbild");
    return info;
}

CanvasSize CTonaroView::PictureSize() const
{
    return {width(), height()};
}

void CTonaroView::DrawPicture(Canvas& dc, bool)
{
    // Draw does not clear the canvas, so the export picture is filled black first, as paintEvent
    // fills its cached layer.
    dc.FillRect({0, 0, dc.Width(), dc.Height()}, Brush::Solid(kBlack));
    Draw(dc);
}
