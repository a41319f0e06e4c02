// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "EnvelopeEditor.h"

#include "EmfCanvas.h"
#include "HuellkurveDlg.h"
#include "QtCanvas.h"
#include "SplineDrawing.h"
#include "TonaroDoc.h"
#include "TonaroView.h"
#include "UiServices.h"
#include "ViewColours.h"
#include "ViewPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <QCoreApplication>

namespace {
const char* const kMissingMarkers = QT_TRANSLATE_NOOP(
    "EnvelopeEditor",
    "Bitte mit einem Doppelklick der linken Maustaste zwei Marker setzen, die einen Ausschnitt festlegen, der der "
    "Darstellung der Einhüllenden als Grundlage dient.");

// The cross has arms of 3 pixels each way from p, so it spans 7 by 7 pixels.
void DrawCross(Canvas& dc, CanvasPoint p, ColourRef colour)
{
    dc.SelectPen(Pen::Solid(1, colour));
    dc.MoveTo(p.x - 3, p.y);
    dc.LineTo(p.x + 3, p.y);
    dc.MoveTo(p.x, p.y - 3);
    dc.LineTo(p.x, p.y + 3);
}

// Merges a scaled point list into a stored one: equal x averages y, other points are inserted.
void MergeInto(std::vector<CanvasPoint>& stored, const std::vector<CanvasPoint>& scaled)
{
    // The stored list is taken to be in ascending x. A scaled point with the same x as a stored
    // point averages the two y values, for example 10 and 21 give 15 by integer division.
    for (const CanvasPoint& p : scaled) {
        if (stored.empty()) {
            stored.push_back(p);
            continue;
        }
        size_t j = 0;
        while (j < stored.size() && p.x > stored[j].x)
            ++j;
        if (j == stored.size())
            j = stored.size() - 1;
        if (p.x == stored[j].x)
            stored[j].y = (p.y + stored[j].y) / 2;
        else
            stored.insert(stored.begin() + static_cast<std::ptrdiff_t>(j), p);
    }
}
} // namespace

CEnvelopeEditor::CEnvelopeEditor(CTonaroView& view) : m_view(view) {}

CEnvelopeEditor::~CEnvelopeEditor() = default;

CanvasSize CEnvelopeEditor::ViewSize() const
{
    return {m_view.width(), m_view.height()};
}

bool CEnvelopeEditor::Open(int m1, int m2)
{
    // A marker pixel maps to a sample as m * (last - first) / W + first. For example, samples 1000
    // .. 5000 on 800 pixels with m1 = 200 give sample 2000.
    const auto first = static_cast<int64_t>(m_view.FirstSample());
    const auto last = static_cast<int64_t>(m_view.LastSample());
    if (last - first == 0)
        return false;
    // An empty visible range returns silently. A marker at 0 counts as unset and brings the
    // message.
    if (m1 == 0 || m2 == 0) {
        Ui().Message(QCoreApplication::translate("EnvelopeEditor", kMissingMarkers));
        return false;
    }
    const int W = m_view.width();
    if (W <= 0)
        return false;
    const int64_t a = static_cast<int64_t>(m1) * (last - first) / W + first;
    const int64_t b = static_cast<int64_t>(m2) * (last - first) / W + first;
    ComputeEnvelope(a, b);
    if (!ScaleAndMerge(m1))
        return false;
    // The outline runs along the upper points from left to right, then back along the lower points
    // from right to left, closing the loop.
    m_aOutline = m_aStoredUpper;
    m_aOutline.insert(m_aOutline.end(), m_aStoredLower.rbegin(), m_aStoredLower.rend());
    RenderEnvelope(m_aOutline, nullptr, false);
    return true;
}

bool CEnvelopeEditor::ScaleAndMerge(int m1)
{
    const auto [W, H] = ViewSize();
    if (m_aUpper.empty() || m_aLower.empty())
        return false;
    // m is the envelope's smallest distance from the top or the bottom edge, and it is never more
    // than H / 2.
    int ymin = H / 2;
    for (const CanvasPoint& p : m_aUpper)
        ymin = std::min(ymin, p.y);
    int ymax = 0;
    for (const CanvasPoint& p : m_aLower)
        ymax = std::max(ymax, p.y);
    const int m = std::min(ymin, H - ymax);
    const int xlast = std::max(m_aUpper.back().x, m_aLower.back().x);
    // An envelope ending at the left marker, or one filling the whole height, has no scale.
    if (xlast == m1 || H == 2 * m)
        return false;
    // Scaling stretches m1 .. xlast across 0 .. W and the margin m across the full height. For
    // example, with H = 200 and m = 50, y = 50 maps to 0 and y = 150 maps to 200.
    auto scale = [&](const std::vector<CanvasPoint>& in) {
        std::vector<CanvasPoint> out;
        // The first extracted point is skipped. A point is kept only when its scaled x is greater
        // than the previous kept one.
        for (size_t i = 1; i < in.size(); ++i) {
            const CanvasPoint q{static_cast<int>(static_cast<int64_t>(in[i].x - m1) * W / (xlast - m1)),
                                static_cast<int>(static_cast<int64_t>(in[i].y - m) * H / (H - 2 * m))};
            if (out.empty() || q.x > out.back().x)
                out.push_back(q);
        }
        return out;
    };
    const std::vector<CanvasPoint> upper = scale(m_aUpper);
    const std::vector<CanvasPoint> lower = scale(m_aLower);
    // A stored list with at most one point is replaced outright. Otherwise each new stretch is
    // merged into the stored one.
    if (m_aStoredUpper.size() <= 1) {
        m_aStoredUpper = upper;
        m_aStoredLower = lower;
    } else {
        MergeInto(m_aStoredUpper, upper);
        MergeInto(m_aStoredLower, lower);
    }
    return true;
}

void CEnvelopeEditor::ComputeEnvelope(int64_t a, int64_t b)
{
    m_aUpper.clear();
    m_aLower.clear();
    const CTonaroDoc* pDoc = m_view.GetDocument();
    if (!pDoc || pDoc->m_nRawSize < 2)
        return;
    // For samples of other than 8 bits, a and b are rounded down to even numbers.
    if (pDoc->m_nBitsPerSample != 8) {
        a -= a % 2;
        b -= b % 2;
    }
    const auto first = static_cast<int64_t>(m_view.FirstSample());
    // last is cut to the document's sample count and b to last, so the scan stays within the
    // samples.
    const int64_t last = std::min<int64_t>(static_cast<int64_t>(m_view.LastSample()), pDoc->NumSamples());
    b = std::min(b, last);
    a = std::max<int64_t>(a, 0);
    if (a >= b || last <= first)
        return;
    const auto [W, H] = ViewSize();
    auto d = [&](int64_t i) { return m_view.SampleOffset(i, H); };
    int64_t i = a;
    while (i < b) {
        const int64_t start = i;
        int top = 0;
        int bottom = 0;
        // A group covers up to seven periods. Each period is a positive run bounded by b, then
        // zeros, a negative run and zeros, all bounded by last. top keeps the largest offset and
        // bottom the most negative one.
        for (int period = 0; period < 7 && i < b; ++period) {
            while (i < b && d(i) > 0)
                top = std::max(top, d(i++));
            while (i < last && d(i) == 0)
                ++i;
            while (i < last && d(i) < 0)
                bottom = std::min(bottom, d(i++));
            while (i < last && d(i) == 0)
                ++i;
        }
        if (i == start)
            ++i; // a run that cannot go on still ends the group
        // The group's point sits at its middle sample. For example, start 100 and i 160 give 130.
        const int64_t mid = i - (i - start) / 2;
        const int x = static_cast<int>((mid - first) * W / (last - first));
        // y is (H - 20) / 2 - offset + 10. For example, H = 200 and top 30 give 70.
        m_aUpper.push_back({x, (H - 20) / 2 - top + 10});
        m_aLower.push_back({x, (H - 20) / 2 - bottom + 10});
    }
}

// Thinning follows the outline. It takes every 3rd, 10th, then 30th point while x lies below W /
// 8, W / 4 and 3W / 4. It then returns with every 10th, 30th and 10th point while x lies above 3W
// / 4, W / 4 and W / 8, and takes every 3rd point of the rest. For W = 800 the limits are 100, 200
// and 600.
void CEnvelopeEditor::BuildSupport(const std::vector<CanvasPoint>& points)
{
    const int W = ViewSize().cx;
    const int H = ViewSize().cy;
    m_aSupport.clear();
    struct Phase {
        int m_nStep;
        int m_nCondition; // 0 below limit, 1 above limit, 2 none
        int m_nLimit;
    };
    const Phase phases[] = {{3, 0, W / 8},  {10, 0, W / 4},      {30, 0, 3 * W / 4}, {10, 1, 3 * W / 4},
                            {30, 1, W / 4}, {10, 1, W / 8},      {3, 2, 0}};
    size_t k = 0;
    for (const Phase& ph : phases) {
        while (k < points.size()) {
            const int x = points[k].x;
            // A phase stops at the first point that fails its condition. k carries over, so the
            // next phase continues from there.
            if ((ph.m_nCondition == 0 && !(x < ph.m_nLimit)) || (ph.m_nCondition == 1 && !(x > ph.m_nLimit)))
                break;
            m_aSupport.push_back(points[k]);
            k += static_cast<size_t>(ph.m_nStep);
        }
    }
    for (const Edit& e : m_aEdits) {
        if (e.m_bRemove) {
            // Subtracting 2 removes the offset of the two repeated front points in the drawn list.
            // Indices below 3, the repeats and the first point, are never removed.
            if (e.m_nIndex >= 3 && e.m_nIndex < static_cast<int>(m_aSupport.size()))
                m_aSupport.erase(m_aSupport.begin() + (e.m_nIndex - 2));
            continue;
        }
        size_t pos = 0;
        // A point below the middle line goes into the lower part, which runs from right to left:
        // past the first lower point, then past the points with greater x. Any other point goes
        // before the first point whose x is at least its own.
        if (e.m_pt.y > H / 2) {
            while (pos < m_aSupport.size() && !(m_aSupport[pos].y > H / 2))
                ++pos;
            while (pos < m_aSupport.size() && m_aSupport[pos].x > e.m_pt.x)
                ++pos;
        } else {
            while (pos < m_aSupport.size() && !(m_aSupport[pos].x >= e.m_pt.x))
                ++pos;
        }
        m_aSupport.insert(m_aSupport.begin() + static_cast<std::ptrdiff_t>(pos), e.m_pt);
    }
    if (m_aSupport.empty())
        return;
    // Each end point appears three times in the final list.
    const CanvasPoint front = m_aSupport.front();
    const CanvasPoint back = m_aSupport.back();
    m_aSupport.insert(m_aSupport.begin(), 2, front);
    m_aSupport.insert(m_aSupport.end(), 2, back);
}

void CEnvelopeEditor::Draw(Canvas& dc, const std::vector<CanvasPoint>& points, bool bCurve)
{
    const auto [W, H] = ViewSize();
    dc.FillRect({0, 0, W, H}, Brush::Solid(kWhite));
    // The support list is cleared for every drawing and refilled only for a curve, so DrawPicture
    // can tell from it whether the last picture had one.
    m_aSupport.clear();
    if (!bCurve) {
        for (const CanvasPoint& p : points)
            DrawCross(dc, p, kGreen);
    } else {
        BuildSupport(points);
        DrawBetaSpline(dc, m_aSupport, kBlue);
        for (const CanvasPoint& p : m_aSupport)
            DrawCross(dc, p, kRed);
    }
    dc.SelectPen(Pen::Solid(1, kDarkGrey));
    dc.MoveTo(W, H / 2);
    dc.LineTo(0, H / 2);
}

QByteArray CEnvelopeEditor::RenderEnvelope(const std::vector<CanvasPoint>& points, const QString* pFile, bool bCurve)
{
    const CanvasSize size = ViewSize();
    m_bCurve = bCurve;
    // The picture is drawn twice: once into the metafile that is returned and optionally saved,
    // and once into the image the dialog shows.
    EmfCanvas emf(size, ExportInfo().m_strSaveImageTitle);
    Draw(emf, points, bCurve);
    QByteArray bytes = emf.Finish();
    if (pFile)
        emf.SaveFile(*pFile);
    // In the screen's own pixels, so the dialog shows it sharp on a HiDPI screen.
    m_imgPicture = ViewPicture::Make(QSize(std::max(1, size.cx), std::max(1, size.cy)), m_view);
    {
        QtCanvas dc(m_imgPicture);
        Draw(dc, points, bCurve);
        dc.Flush();
    }
    ShowDialog();
    return bytes;
}

void CEnvelopeEditor::ShowDialog()
{
    // The dialog is created once. Its QPointer turns null if the dialog is destroyed, and it is
    // then made anew.
    if (!m_pDialog)
        m_pDialog = new CHuellkurveDlg(*this, &m_view);
    m_pDialog->SetPicture(m_imgPicture);
    m_pDialog->show();
}

void CEnvelopeEditor::OptimizePoints()
{
    const auto [W, H] = ViewSize();
    std::vector<CanvasPoint>& pts = m_aOutline;
    for (size_t ip = 0; ip < pts.size(); ++ip) {
        const int x = pts[ip].x;
        const int y = pts[ip].y;
        int left = 0, right = 0, above = 0, below = 0;
        // For each point, neighbours within 40 pixels in x and y are counted by side. A neighbour
        // on a diagonal counts both horizontally and vertically.
        for (CanvasPoint& q : pts) {
            const int dx = q.x - x;
            const int dy = q.y - y;
            const double dist = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
            // dist > 0 spares the point itself and exact duplicates. Points nearer than 2 pixels
            // are marked with x = 2000 and removed after the loop.
            if (dist > 0 && dist < 2) {
                q = {2000, 2000};
                continue;
            }
            if (std::abs(dx) >= 40 || std::abs(dy) >= 40)
                continue;
            if (std::abs(dy) <= std::abs(dx))
                (dx < 0 ? left : right)++;
            if (std::abs(dx) <= std::abs(dy))
                (dy <= 0 ? above : below)++;
        }
        CanvasPoint& p = pts[ip];
        // A point moves one pixel towards a side only if that side holds more than 4 neighbours
        // and at least 5 more than the opposite side. For example, left 7 and right 2 move it one
        // pixel left.
        if (left > right + 4 && left > 4 && p.x > 1)
            --p.x;
        if (right > left + 4 && right > 4 && p.x < W)
            ++p.x;
        if (above > below + 4 && above > 4 && p.y > 1)
            --p.y;
        if (below > above + 4 && below > 4 && p.y < H)
            ++p.y;
    }
    std::erase_if(pts, [](const CanvasPoint& p) { return p.x == 2000; });
}

void CEnvelopeEditor::OnOptimize()
{
    OptimizePoints();
    RenderEnvelope(m_aOutline, nullptr, false);
}

void CEnvelopeEditor::OnDrawCurve()
{
    RenderEnvelope(m_aOutline, nullptr, true);
    // The edits take effect in this drawing and are then discarded.
    m_aEdits.clear();
}

void CEnvelopeEditor::OnClearAndClose()
{
    // With the accumulation emptied, the next Open replaces the stored lists instead of merging
    // into them.
    m_aStoredUpper.clear();
    m_aStoredLower.clear();
    if (m_pDialog)
        m_pDialog->hide();
}

int CEnvelopeEditor::HitTest(CanvasPoint q) const
{
    // The test runs over the list as last drawn, repeats included, so a click on the front point
    // returns index 0.
    for (size_t k = 0; k < m_aSupport.size(); ++k) {
        const double dx = m_aSupport[k].x - q.x;
        const double dy = m_aSupport[k].y - q.y;
        if (std::sqrt(dx * dx + dy * dy) <= 10.0)
            return static_cast<int>(k);
    }
    return -1;
}

void CEnvelopeEditor::OnLeftClick(CanvasPoint q)
{
    // A left click adds a point only away from every existing support point.
    if (HitTest(q) < 0)
        m_aEdits.push_back({false, q, 0});
    RenderEnvelope(m_aOutline, nullptr, true);
}

void CEnvelopeEditor::OnRightClick(CanvasPoint q)
{
    const int k = HitTest(q);
    if (k >= 0)
        m_aEdits.push_back({true, {}, k});
    RenderEnvelope(m_aOutline, nullptr, true);
}

ViewExportInfo CEnvelopeEditor::ExportInfo() const
{
    ViewExportInfo info;
    info.m_strSaveTitle = QCoreApplication::translate("EnvelopeEditor", "Speichert diese Hüllkurvenansicht...");
    info.m_strSaveImageTitle = QCoreApplication::translate("EnvelopeEditor", "Hüllkurve");
    info.m_strCopyImageTitle = QCoreApplication::translate("EnvelopeEditor", "Hüllkurve");
    return info;
}

void CEnvelopeEditor::DrawPicture(Canvas& dc, bool)
{
    Draw(dc, m_aOutline, !m_aSupport.empty());
}

bool CEnvelopeEditor::OnSave()
{
    return ViewExport::SavePicture(*this);
}

bool CEnvelopeEditor::OnCopy()
{
    return ViewExport::CopyPicture(*this);
}
