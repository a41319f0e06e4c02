// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "TonaroOverView.h"

#include "Canvas.h"
#include "ProgramFlags.h"
#include "QtCanvas.h"
#include "TimeScale.h"
#include "TonaroDoc.h"
#include "TonaroView.h"
#include "ViewColours.h"
#include "ViewPicture.h"
#include "WindowHint.h"
#include "WaveColumns.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdint>

// The scroll bar is always shown, even when its range is 0. OnInitialUpdate runs last because it
// sets the scroll range from the viewport's size.
CTonaroOverView::CTonaroOverView(CTonaroDoc* pDoc, QWidget* pParent) : QAbstractScrollArea(pParent), m_pDoc(pDoc)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    // paintEvent covers the whole viewport with one image, so Qt need not clear the background
    // first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(40, 40);
    if (m_pDoc)
        m_pDoc->AddView(this);
    OnInitialUpdate();
}

CTonaroOverView::~CTonaroOverView()
{
    // Registration is undone here, so the document never updates a destroyed view.
    if (m_pDoc)
        m_pDoc->RemoveView(this);
}

// Zooms return to 1, so UpdateScrollRange gives a range of 0 and the bar cannot move.
void CTonaroOverView::OnInitialUpdate()
{
    m_nBandLeft = m_nBandRight = 0;
    m_ptStart = m_ptEnd = {};
    m_aTrace.clear();
    m_nTraceNextX = 10;
    m_nHorzZoom = 1;
    m_nVertZoom = 1;
    UpdateScrollRange();
}

int CTonaroOverView::ClientWidth() const
{
    return viewport()->width();
}

int CTonaroOverView::ClientHeight() const
{
    return viewport()->height();
}

int CTonaroOverView::LogicalWidth() const
{
    return m_nHorzZoom * ClientWidth();
}

int CTonaroOverView::ScrollX() const
{
    return horizontalScrollBar()->value();
}

// The range is the part of the logical width beyond the client; for example, zoom 3 and a client
// 400 wide give a logical width of 1200, a range of 0..800, a page step of 400 and a single step
// of 20.
void CTonaroOverView::UpdateScrollRange()
{
    QScrollBar* bar = horizontalScrollBar();
    bar->setRange(0, std::max(0, LogicalWidth() - ClientWidth()));
    bar->setPageStep(std::max(1, ClientWidth()));
    bar->setSingleStep(std::max(1, ClientWidth() / 20));
}

void CTonaroOverView::OnUpdate(int nHint)
{
    switch (nHint) {
    case kHintRefresh:
        // Clearing the key makes the next paint redraw the cached signal layer, not reuse it.
        m_signalKey = {};
        m_bCaretShown = true;
        // While listening, each refresh appends the document's current capture block to the trace.
        if (g_bListening)
            AppendTraceBlock();
        viewport()->update();
        break;
    case kHintRemoving:
        // With the sound going away, no resize may frame it again.
        m_bFrameOnLoad = false;
        ResetBand();
        m_bCaretShown = false;
        viewport()->update();
        break;
    case kHintPlayBlock:
        FollowPlayPosition();
        break;
    case kHintChannelChosen:
        viewport()->update();
        break;
    case kHintSoundLoaded:
        // Something to see at once: the whole sound framed, its start selected.
        if (!g_bListening)
            FrameLoadedSound();
        break;
    default:
        break;
    }
}

// Nothing is drawn unless there are more than 50 raw bytes and the buffer holds all of them. P is
// the plot width: the logical width less the 10 px strip on each side.
void CTonaroOverView::DrawWaveform(Canvas& dc, int W, int H, int sx)
{
    if (!m_pDoc || m_pDoc->m_nRawSize <= 50 || static_cast<int64_t>(m_pDoc->m_pRawData.size()) < m_pDoc->m_nRawSize)
        return;
    const int64_t n = m_pDoc->NumSamples();
    const int P = m_nHorzZoom * W - 20;
    if (P <= 0)
        return;
    // spp is samples per plot pixel, and step thins them to about 100 points per pixel; for
    // example, 1,000,000 samples, zoom 1 and W 520 give P 500, spp 2000 and step 20.
    const double spp = static_cast<double>(n) / P;
    const int64_t step = std::max<int64_t>(1, static_cast<int64_t>(spp / 100));
    // The top 20 rows hold the time scale, so the centre line lies in the middle of the H - 21
    // rows below it.
    const int centre = (H - 21) / 2 + 20;
    const int half = m_nVertZoom * (H - 21) / 2;
    // Only samples from logical x sx - 10 to sx + W are visited, i.e. the visible part and the
    // left strip.
    const int64_t from = static_cast<int64_t>(std::max(0.0, (sx - 10) * spp));
    const int64_t to = static_cast<int64_t>(std::min(static_cast<double>(n), (sx + W) * spp));
    std::vector<CanvasPoint> points;
    // Too many points for one polyline: one filled column per pixel from the summary instead.
    if ((to - from + step - 1) / step > kMaxSamplePolylinePoints) {
        DrawWaveformColumns(dc, W, H, sx, spp);
        return;
    }
    points.reserve(static_cast<size_t>(std::max<int64_t>(0, (to - from) / step) + 2));
    // The first point sits on the centre line at the plot's left edge, so the line rises from
    // zero.
    points.push_back({10 - sx, centre});
    const uint8_t* raw = m_pDoc->m_pRawData.data();
    const bool b8 = m_pDoc->m_nBitsPerSample == 8;
    for (int64_t i = from; i < to; i += step) {
        int d = 0;
        if (b8) {
            // 8-bit samples are unsigned around 128; 16-bit samples are read as little-endian
            // signed values.
            d = static_cast<int>(static_cast<int64_t>(half) * (raw[i] - 128) / 128);
        } else {
            const int s = static_cast<int16_t>(raw[2 * i] | (raw[2 * i + 1] << 8));
            d = static_cast<int>(static_cast<int64_t>(half) * s / 32768);
        }
        // At strong zoom a loud sample lies far beyond the window; it is held
        // just outside, on its own side of the centre line.
        d = std::clamp(d, -H, H);
        // A sample's logical x is its index over spp plus the 10 px strip, shifted by the scroll
        // position.
        points.push_back({static_cast<int>(static_cast<double>(i) / spp) + 10 - sx, centre - d});
    }
    dc.SelectPen(Pen::Solid(1, kRed));
    dc.Polyline(points);
}

void CTonaroOverView::DrawWaveformColumns(Canvas& dc, int W, int H, int sx, double spp)
{
    const CWaveSummary& summary = m_pDoc->WaveSummary();
    const int64_t n = summary.NumSamples();
    const int centre = (H - 21) / 2 + 20;
    const int half = m_nVertZoom * (H - 21) / 2;
    const int64_t nFull = m_pDoc->m_nBitsPerSample == 8 ? 128 : 32768;
    auto y = [&](int nValue) {
        const int d = static_cast<int>(static_cast<int64_t>(half) * nValue / nFull);
        return centre - std::clamp(d, -H, H);
    };
    // Column c (logical x = c + 10) holds the samples the polyline through
    // every sample puts there: those with int(i / spp) == c.
    auto columnStart = [&](int64_t c) {
        int64_t i = std::clamp<int64_t>(static_cast<int64_t>(std::ceil(static_cast<double>(c) * spp)), 0, n);
        while (i > 0 && static_cast<int64_t>(static_cast<double>(i - 1) / spp) >= c)
            --i;
        while (i < n && static_cast<int64_t>(static_cast<double>(i) / spp) < c)
            ++i;
        return i;
    };
    const Brush red = Brush::Solid(kRed);
    // Columns run over the visible logical range; cFirst starts at 0 so the left strip is not
    // walked.
    const int64_t cFirst = std::max(0, sx - 10);
    const int64_t cEnd = sx + W - 10;
    int64_t from = columnStart(cFirst);
    for (int64_t c = cFirst; c < cEnd && from < n; ++c) {
        const int64_t to = columnStart(c + 1);
        int nMin = 0;
        int nMax = 0;
        if (summary.MinMax(from, to, nMin, nMax)) {
            // The sample before the column is included, so adjacent columns join as the polyline's
            // segment between them would.
            if (from > 0) {
                const int nEntry = summary.Sample(from - 1);
                nMin = std::min(nMin, nEntry);
                nMax = std::max(nMax, nEntry);
            }
            // y is smaller for larger values, so nMax gives the top of the stroke and nMin its
            // bottom.
            FillWaveColumn(dc, red, static_cast<int>(c) + 10 - sx, y(nMax), y(nMin));
        }
        from = to;
    }
}

// Clamping uses the canvas width W rather than the viewport's, so a canvas of another width is
// never scrolled past its own logical end.
int CTonaroOverView::ScrollFor(int W) const
{
    return std::clamp(ScrollX(), 0, std::max(0, m_nHorzZoom * W - W));
}

void CTonaroOverView::DrawSignal(Canvas& dc)
{
    const int W = dc.Width();
    dc.SetRasterMode(RasterMode::Copy);
    if (g_bListening) {
        if (m_aTrace.size() >= 2) {
            dc.SelectPen(Pen::Solid(1, kRed));
            dc.Polyline(m_aTrace);
        }
    } else {
        // Outside listening the trace is dropped, so the next listen starts again at x 10.
        m_aTrace.clear();
        m_nTraceNextX = 10;
        DrawWaveform(dc, W, dc.Height(), ScrollFor(W));
    }
}

void CTonaroOverView::DrawOverlays(Canvas& dc)
{
    const int W = dc.Width();
    const int H = dc.Height();
    const int LW = m_nHorzZoom * W;
    const int sx = ScrollFor(W);
    // A band exists only when its right edge is non-zero; it is inverted over the signal from
    // below the time scale, and r + 1 makes a one-pixel band cover its column.
    if (m_nBandRight != 0) {
        dc.SelectPen(Pen::Null());
        dc.SelectBrush(Brush::Solid(kBlack));
        const RasterMode old = dc.SetRasterMode(RasterMode::Invert);
        const int l = std::min(m_nBandLeft, m_nBandRight);
        const int r = std::max(m_nBandLeft, m_nBandRight);
        dc.Rectangle(l - sx, 20, r + 1 - sx, H);
        dc.SetRasterMode(old);
    }
    const int X = std::max(LW, W);
    const Brush menu = Brush::Solid(kMenuColour);
    // Strips: the time-scale row across the logical width, a left strip 11 wide and a right strip
    // 10 wide at the logical end (both scroll with the content), and the bottom row of the client.
    dc.FillRect({-sx, 0, X - sx, 20}, menu);
    dc.FillRect({-sx, 0, 11 - sx, H}, menu);
    dc.FillRect({X - 10 - sx, 0, X - sx, H}, menu);
    dc.FillRect({0, H - 1, W, H}, menu);
    // Series documents get a scale in samples; others a time scale in ms, at least 1; for example,
    // 44100 samples at 44100 Hz give 1000 ms.
    if (g_bWaveLoaded && m_pDoc && m_pDoc->m_bSeries) {
        DrawTimeScale(dc, LayoutSampleScale(m_pDoc->NumSamples(), LW - 20), sx);
    } else if (g_bWaveLoaded && m_pDoc && m_pDoc->m_nSampleRate > 0) {
        const double ms = std::max(1.0, static_cast<double>(m_pDoc->NumSamples()) / m_pDoc->m_nSampleRate * 1000.0);
        DrawTimeScale(dc, LayoutTimeScale(ms, LW - 20, W), sx);
    }
}

void CTonaroOverView::DrawHint(Canvas& dc) const
{
    // In the school profile the overview is the only sound pane, so it names the first step.
    if (!g_bWaveLoaded && !g_bListening && m_fnSchool && m_fnSchool())
        DrawWindowHint(dc, QCoreApplication::translate("TonaroOverView", "Öffnen Sie eine Wavedatei (Strg+O) oder hören Sie den Audioeingang ab."),
                       kMenuColour);
}

void CTonaroOverView::Draw(Canvas& dc)
{
    DrawSignal(dc);
    DrawOverlays(dc);
    DrawHint(dc);
}

void CTonaroOverView::paintEvent(QPaintEvent*)
{
    // The waveform is drawn once per size, zoom and scroll position; band,
    // strips and time scale go on a copy, so framing a stretch stays quick.
    const QSize size = viewport()->size();
    // The data pointer, size and bit depth are part of the key, so loading another sound redraws
    // the layer even at an unchanged size, zoom and scroll position.
    const SignalLayerKey key{size,
                             m_nHorzZoom,
                             m_nVertZoom,
                             ScrollFor(size.width()),
                             m_pDoc ? m_pDoc->m_pRawData.data() : nullptr,
                             m_pDoc ? m_pDoc->m_nRawSize : 0,
                             m_pDoc ? m_pDoc->m_nBitsPerSample : 0};
    // While listening the layer is redrawn on every paint and an empty key stored, so the first
    // paint after listening also redraws.
    if (g_bListening || !(key == m_signalKey) || !ViewPicture::Fits(m_imgSignal, size, *this)) {
        m_imgSignal = ViewPicture::Make(size, *this);
        m_imgSignal.fill(Qt::black);
        QtCanvas dc(m_imgSignal);
        DrawSignal(dc);
        dc.Flush();
        m_signalKey = g_bListening ? SignalLayerKey{} : key;
    }
    // Overlays go on a copy so the cached layer stays free of band and strips.
    QImage image = m_imgSignal.copy();
    {
        QtCanvas dc(image);
        DrawOverlays(dc);
        DrawHint(dc);
        dc.Flush();
    }
    QPainter painter(viewport());
    painter.drawImage(0, 0, image);
    if (m_bCaretShown && g_bWaveLoaded) {
        painter.setPen(QPen(Qt::white, 1));
        // The caret is drawn straight on the viewport, from below the time scale to two rows above
        // the bottom.
        painter.drawLine(m_nCaretX, 20, m_nCaretX, size.height() - 2);
    }
}

void CTonaroOverView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The band is in logical pixels of the old width, so it is cleared along with the wave view's
    // frame and the markers.
    ResetBand();
    UpdateScrollRange();
    viewport()->update();
    // A sound framed on load stays framed whole until the user frames a
    // stretch; the frame is made again once the splitter has sized both panes.
    if (m_bFrameOnLoad)
        QTimer::singleShot(0, this, [this] {
            if (m_bFrameOnLoad)
                FrameLoadedSound();
        });
}

void CTonaroOverView::scrollContentsBy(int, int)
{
    // Nothing is shifted: every paint draws from ScrollX, so a full repaint is enough.
    viewport()->update();
}

void CTonaroOverView::SetHorizontalZoomPosition(int nPosition)
{
    // Positions 0..20 give odd zooms 1, 3, ..., 41; the band is reset because its logical
    // coordinates belong to the old logical width.
    m_nHorzZoom = 2 * std::clamp(nPosition, 0, 20) + 1;
    ResetBand();
    UpdateScrollRange();
    viewport()->update();
}

void CTonaroOverView::SetVerticalZoomPosition(int nPosition)
{
    // Position 0 gives the strongest amplification, 81; position 20 gives 1.
    m_nVertZoom = 81 - 4 * std::clamp(nPosition, 0, 20);
    viewport()->update();
}

// x is pushed off a strip only while that strip is on screen: the left one when scrolled less than
// 10, the right one when scrolled to the end. For example, W 500 and zoom 1 turn x 3 into 10 and x
// 495 into 490.
int CTonaroOverView::ClampX(int x) const
{
    const int W = ClientWidth();
    const int sx = ScrollX();
    if (x < 10 && sx < 10)
        x = 10;
    if (x > W - 10 && sx >= LogicalWidth() - W - 1)
        x = W - 10;
    return x;
}

void CTonaroOverView::ResetBand()
{
    m_nBandLeft = m_nBandRight = 0;
    m_ptStart = m_ptEnd = {};
    m_bDragging = false;
    // An empty rectangle clears the wave view's frame; markers 0, 0 clear the document's play
    // markers.
    if (m_pWaveView)
        m_pWaveView->SetZoomWindow({}, PlotWidth());
    if (m_pDoc)
        m_pDoc->SetMarkers(0, 0);
    viewport()->update();
}

void CTonaroOverView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mousePressEvent(event);
    const QPoint p = event->position().toPoint();
    const int x = ClampX(p.x());
    const int sx = ScrollX();
    // A user press ends framing on load. ResetBand must come before m_bDragging is set, since it
    // clears that flag.
    m_bFrameOnLoad = false;
    ResetBand();
    m_bDragging = true;
    m_nBandLeft = m_nBandRight = x + sx;
    // m_ptStart is in plot coordinates, the logical x less the left strip, never below 0.
    m_ptStart = {std::max(0, x + sx - 10), p.y()};
    if (g_bWaveLoaded && m_pDoc && m_pDoc->m_pPlaySound && PlotWidth() > 0) {
        // The play position is the byte at the same fraction of the play data; for example, plot
        // width 1000, 200000 bytes and a start at 250 give byte 50000.
        int64_t bytes = static_cast<int64_t>(m_ptStart.x) * m_pDoc->m_nPlayDataSize / PlotWidth();
        if (m_pDoc->m_nPlayBitsPerSample != 8)
            bytes -= bytes % 2; // keep whole 16-bit samples
        m_pDoc->m_pPlaySound->SetPosition(static_cast<uint32_t>(std::max<int64_t>(0, bytes)));
    }
    m_nCaretX = x;
    m_bCaretShown = true;
    if (m_fnSamples)
        m_fnSamples(QStringLiteral("0"));
    viewport()->update();
}

void CTonaroOverView::mouseMoveEvent(QMouseEvent* event)
{
    // Only a drag that began here with the left button alone held moves the band's right edge and
    // the caret.
    if (event->buttons() != Qt::LeftButton || !m_bDragging)
        return;
    const int x = ClampX(event->position().toPoint().x());
    m_nCaretX = x;
    m_nBandRight = x + ScrollX();
    viewport()->update();
}

void CTonaroOverView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_bDragging)
        return QAbstractScrollArea::mouseReleaseEvent(event);
    m_bDragging = false;
    const QPoint p = event->position().toPoint();
    const int x = ClampX(p.x());
    const int sx = ScrollX();
    m_ptEnd = {x + sx - 10, p.y()};
    // Start and end are ordered in both plot and logical coordinates, so ApplyFrame always gets
    // start <= end.
    if (m_ptStart.x > m_ptEnd.x)
        std::swap(m_ptStart, m_ptEnd);
    m_nBandRight = x + sx;
    if (m_nBandLeft > m_nBandRight)
        std::swap(m_nBandLeft, m_nBandRight);
    ApplyFrame();
}

void CTonaroOverView::FrameLoadedSound()
{
    const int W = PlotWidth();
    // The flag is set whenever a sound is there, even if framing waits below, so the next resize
    // retries it.
    m_bFrameOnLoad = m_pDoc && g_bWaveLoaded && m_pDoc->NumSamples() > 0;
    // Before the panes have their size the frame waits for the next resize.
    if (!m_bFrameOnLoad || W <= 0 || (m_pWaveView && m_pWaveView->width() <= 20))
        return;
    ResetBand();
    // The frame is the whole plot: plot x 0..W, which is logical x 10..W + 10 for the band.
    m_ptStart = {0, 0};
    m_ptEnd = {W, ClientHeight()};
    m_nBandLeft = 10;
    m_nBandRight = W + 10;
    ApplyFrame();
    if (m_pWaveView && !(m_fnSchool && m_fnSchool()))
        m_pWaveView->SelectFirstStretch();
}

void CTonaroOverView::ApplyFrame()
{
    if (m_pWaveView)
        m_pWaveView->SetZoomWindow({m_ptStart.x, m_ptStart.y, m_ptEnd.x, m_ptEnd.y}, PlotWidth());
    viewport()->update();
    if (!m_pDoc || PlotWidth() <= 0)
        return;
    const bool b16 = m_pDoc->m_nBitsPerSample != 8;
    const int64_t n = m_pDoc->NumSamples();
    const int64_t np = b16 ? m_pDoc->m_nPlayDataSize / 2 : m_pDoc->m_nPlayDataSize;
    const int64_t w = PlotWidth();
    // a and b are sample indices for the selection; ap and bp are positions in the play data for
    // the markers. For example, 100000 samples, w 1000 and a frame 100..300 give a 10000 and b
    // 30000.
    int64_t a = m_ptStart.x * n / w;
    int64_t b = m_ptEnd.x * n / w;
    const int64_t ap = m_ptStart.x * np / w;
    const int64_t bp = m_ptEnd.x * np / w;
    if (b16) {
        a -= a % 2;
        b -= b % 2;
    }
    // A stretch under 21 samples sets no markers and selects nothing.
    if (b - a < 21) {
        m_pDoc->SetMarkers(0, 0);
        return;
    }
    if (m_fnSchool && m_fnSchool())
        m_pDoc->SelectRange(a, b);
    m_pDoc->SetMarkers(static_cast<uint32_t>(ap), static_cast<uint32_t>(bp));
}

void CTonaroOverView::AppendTraceBlock()
{
    const std::vector<double>& block = m_pDoc->m_aSignal;
    const double F = m_pDoc->m_dFullScale;
    if (block.size() <= 1 || F <= 0.0)
        return;
    const int W = ClientWidth();
    const int H = ClientHeight();
    const double k = m_pDoc->m_bSigned ? 2.0 : 1.0;
    const double scale = (H - 21) / F / k;
    // Every 10th value becomes a point and x goes up by one per 1000 values, so each column gets
    // about 100 points; the next block goes on from the last x.
    int x = m_nTraceNextX;
    for (size_t i = 0; i < block.size(); i += 10) {
        x = m_nTraceNextX + static_cast<int>(i / 1000);
        // Near the right strip the trace is dropped and starts again at x 10.
        if (x >= W - 12) {
            m_aTrace.clear();
            m_nTraceNextX = 10;
            x = 10;
        }
        // The value F maps to row 20 and signed signals span 2F; for example, H 221, F 1 and
        // signed give scale 100, so 1 maps to 20 and -1 to 220.
        m_aTrace.push_back({x, static_cast<int>((F - block[i]) * scale) + 20});
    }
    m_nTraceNextX = x;
}

void CTonaroOverView::FollowPlayPosition()
{
    if (!m_pDoc || m_pDoc->m_nPlayDataSize <= 0)
        return;
    const int W = ClientWidth();
    // m_nPlayPos is counted in samples; times the byte width it gives the byte offset, mapped to
    // plot x like the press does.
    const double bytes = static_cast<double>(m_pDoc->m_nPlayPos) * (m_pDoc->m_nBitsPerSample == 8 ? 1 : 2);
    int x = static_cast<int>(bytes / m_pDoc->m_nPlayDataSize * PlotWidth() - ScrollX()) + 10;
    // Scrolling goes page by page: before the plot it scrolls to 0, beyond the client it scrolls
    // one client width on and moves the caret back by W.
    if (x < 10) {
        horizontalScrollBar()->setValue(0);
        x = 10;
    } else if (x > W) {
        x -= W;
        horizontalScrollBar()->setValue(ScrollX() + W);
    }
    m_nCaretX = x;
    m_bCaretShown = true;
    viewport()->update();
}
