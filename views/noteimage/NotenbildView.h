// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The note image window: the dominant pitch of the analysis block and its
// overtones as an overtone ladder or as notes on a grand staff, or the row of
// notes detected while listening, playing or selecting, which grows to the
// right and scrolls.  Drawn off screen through CNotenbildPlot and put on the
// window in one go; offers picture and data export and its help page.
#pragma once

#include "CanvasTypes.h"
#include "DocView.h"
#include "NoteDetector.h"
#include "NotenbildPlot.h"
#include "NotenbildSettings.h"
#include "ViewExport.h"

#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QImage>
#include <QPointer>

class CTonaroDoc;
class QSpinBox;

class CNotenbildView : public QAbstractScrollArea, public CDocView, public CExportableView {
public:
    CNotenbildView(CTonaroDoc* pDoc, QWidget* pParent);
    ~CNotenbildView() override;

    CTonaroDoc* GetDocument() const { return m_pDoc; }
    void OnUpdate(int nHint) override;

    // The controls of the dialog bar.
    void SetDisplayMode(int nMode);      // radios 1188, 1189, 1190
    void SetLinear(bool bLinear);        // radios 1025, 1026
    void SetObertonanzahl(int nCount);   // edit 1192 with its spin; kept in 3 .. 40
    void PlayOvertones();                // button 1194
    void ClearRecording();               // button 1195

    const CNotenbildSettings& Settings() const { return m_settings; }
    const CNoteDetector& Detector() const { return m_detector; }
    // Width of the scroll area (W) and the left edge of the part shown, pixels.
    int ScrollWidth() const { return m_nScrollWidth; }
    int ScrollX() const;
    // The picture as the window shows it (redrawn when something changed).
    const QImage& Picture();

    // CExportableView
    ViewExportInfo ExportInfo() const override;
    CanvasSize PictureSize() const override;
    void DrawPicture(Canvas& dc, bool bCopy) override;
    QString DataText() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void ConnectDialogBar(QWidget* pBar);
    void SyncControls();
    void DetectPeaks();
    // Distance of the fall test shared with the FFT window, 1 .. 50.
    int NeighbourDistance() const;
    // Where in the sound the block of this update lies, seconds.
    double BlockTime(int nHint);
    void OnNoteRecorded();
    void SetScrollWidth(int nWidth);
    int ClientWidth() const;
    int ClientHeight() const;
    bool SchoolProfile() const;
    void Redraw();

    CTonaroDoc* m_pDoc;
    CNotenbildSettings m_settings;
    CNoteDetector m_detector;
    CNotenbildPlot m_plot;
    int m_nScrollWidth = 0;         // W, pixels
    QImage m_image;                 // the last drawing, client size
    bool m_bDirty = true;           // m_image must be drawn again
    bool m_bWasListening = false;   // the last live block came from the microphone
    uint64_t m_nLastLiveBlock = 0;  // the document's block counter at the last live detection
    QElapsedTimer m_listenClock;    // time since listening began, for the note row

    QPointer<QWidget> m_pBar;       // dialog bar 179 (null without a frame)
    QSpinBox* m_pCount = nullptr;   // 1192 with its spin 1193
};
