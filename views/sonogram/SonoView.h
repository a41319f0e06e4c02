// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The sonogram window: the picture of CSonogram stretched between the piano
// keyboard on the left and the frequency scale on the right.  A new selection
// builds the columns of its blocks (Esc stops); while the sound plays or the
// microphone is listened to, every new spectrum adds a column.  The frequency
// under the mouse is shown in the dialog bar and played on the keyboard.
// Offers picture and data export and its help page.
#pragma once

#include "CanvasTypes.h"
#include "DocView.h"
#include "Sonogram.h"
#include "ViewExport.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

class CTonaroDoc;
class CSonoMapping;
class QLabel;
class QLineEdit;
class QSlider;
class QSpinBox;

class CSonoView : public QWidget, public CDocView, public CExportableView {
public:
    CSonoView(CTonaroDoc* pDoc, QWidget* pParent);
    ~CSonoView() override;

    CTonaroDoc* GetDocument() const { return m_pDoc; }
    CSonogram& Sonogram() { return m_sono; }
    const QString& Notice() const { return m_strNotice; }
    void OnUpdate(int nHint) override;
    // Builds the columns of the blocks of the selection in m_aSignal.
    void ComputeSonogram();
    // "Alle Captures löschen": empties the picture and the document's results.
    void OnDeleteCaptures();
    // The window as it is shown (client size), drawn now.
    const QImage& Picture();
    // Texts of the disabled edits: FFT points (1076) and frequency under the mouse (1078).
    QString FftText() const;
    QString FrequencyText() const;

    // CExportableView
    ViewExportInfo ExportInfo() const override;
    CanvasSize PictureSize() const override;
    void DrawPicture(Canvas& dc, bool bCopy) override;
    QString DataText() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // Dialog bar
    void ConnectDialogBar(QWidget* pBar);
    void SyncControls();
    // A setting changed: bClear empties the picture (frequency limits, scale,
    // column width, zoom).  A selection picture is built again at once with
    // the new settings; a live picture goes on with the next column.
    void SettingChanged(bool bClear);
    int Bits() const;
    CSonoMapping Mapping() const;
    void Readout(QPoint p, int nBeepMs);
    // Window x range of the picture that shows bitmap columns [x0, x1), a pixel
    // wider on each side, in a window W pixels wide.
    std::pair<int, int> PictureColumns(int x0, int x1, int W) const;
    bool Live() const;
    bool Series() const;   // the sound is a text series: frequencies in cycles per sample

    CTonaroDoc* m_pDoc;
    CSonogram m_sono;
    QString m_strNotice;            // centred at the top; empty or the short-selection message
    bool m_bSchool = false;         // school profile: its own notice text
    bool m_bSelectionShown = false; // the picture shows the blocks of the selection in m_aSignal
    bool m_bComputing = false;
    bool m_bComputeAgain = false;   // a setting changed while the columns were built
    QImage m_image;                 // the last drawing, client size
    bool m_bStripsDirty = true;     // keyboard, scale or notice must be drawn again
    QSize m_sizeStrips;             // client size of the last full drawing
    int m_nStripsRate = 0;          // sample rate (Hz) the scale was drawn for

    QPointer<QWidget> m_pBar;       // dialog bar 169 (null without a frame)
    QSpinBox* m_pLowHz = nullptr;   // 1068
    QSpinBox* m_pTopKHz = nullptr;  // 1069
    QSpinBox* m_pWidth = nullptr;   // 1090
    QSlider* m_pZoom = nullptr;     // 1087
    QLineEdit* m_pFft = nullptr;    // 1076
    QLineEdit* m_pFreq = nullptr;   // 1078
    QLabel* m_pFreqUnit = nullptr;  // the unit beside 1078
};
