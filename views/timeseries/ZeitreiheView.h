// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The time-series window: a horizontally scrolling view of one of three
// pages (the selected samples, the document's autocorrelation functions, the
// mutual information with entropy and first minimum), drawn through
// CZeitreihePlot off screen and put on the window in one go, with the
// controls of its dialog bar.  Offers picture and data export and a help page.
#pragma once

#include "CanvasTypes.h"
#include "DocView.h"
#include "ViewExport.h"
#include "ZeitreihePlot.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QPointer>

class CTonaroDoc;
class QSlider;
class QSpinBox;

class CZeitreiheView : public QAbstractScrollArea, public CDocView, public CExportableView {
public:
    CZeitreiheView(CTonaroDoc* pDoc, QWidget* pParent);
    ~CZeitreiheView() override;

    CTonaroDoc* GetDocument() const { return m_pDoc; }
    CZeitreihePlot& Plot() { return m_plot; }
    void OnUpdate(int nHint) override;
    // "Alle Captures löschen": empties the curve and the document's results.
    void OnDeleteCaptures();
    // The visible part of the page as the window shows it (redrawn when something changed).
    const QImage& Picture();
    // Last answer to the width question (IDYES, or IDNO while it may be asked).
    int LoadAnswer() const { return m_nLoadAnswer; }
    // Page column at the left edge of the window.
    int ScrollX() const;

    // CExportableView
    ViewExportInfo ExportInfo() const override;
    CanvasSize PictureSize() const override;
    void DrawPicture(Canvas& dc, bool bCopy) override;
    QString DataText() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;

private:
    // Dialog bar
    void ConnectDialogBar(QWidget* pBar);
    void SyncControls();
    void SetMode(int nMode);
    void SetAcfCount(int nCount);
    // Puts the slider where the zoom is, without acting on it.
    void SetSliderFromZoom();
    void StoreSettings();

    // Width question, mutual information, points and scroll range for the current page; repaint.
    void Rebuild();
    // Scroll range and points of the current page at the viewport's size; repaint.
    void RebuildPoints();
    // Asks to simplify a curve of m points that is too wide at the current zoom.
    void CheckLoad(int m);
    void ComputeMutual();
    void Redraw();

    CTonaroDoc* m_pDoc;
    CZeitreihePlot m_plot;
    QImage m_image;                 // the last drawing, viewport size
    bool m_bDirty = true;           // m_image must be drawn again
    bool m_bMutualDirty = true;     // the mutual information must be computed again
    int m_nLoadAnswer;              // IDNO until a too wide curve was simplified once

    QPointer<QWidget> m_pBar;       // dialog bar 177 (null without a frame)
    QSlider* m_pZoom = nullptr;     // 1231
    QSpinBox* m_pAcfCount = nullptr; // 1229 with its up-down 1230
    QSpinBox* m_pBoxes = nullptr;   // 1171 with 1172
    QSpinBox* m_pMaxTau = nullptr;  // 1169 with 1170
};
