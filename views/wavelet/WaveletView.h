// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The wavelet window: shows the document's wavelet transform of the selection
// as a coloured grid with frequency and time axes, and lets its dialog bar
// choose the wavelet, its argument, the time points and the frequency range,
// written straight into the document's wavelet settings.  A change of the
// settings transforms the current selection again after a short pause.
// Offers picture and data export and its help page.
#pragma once

#include "CanvasTypes.h"
#include "DocView.h"
#include "ViewExport.h"
#include "WaveletPlot.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

class CTonaroDoc;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTimer;

class CWaveletView : public QWidget, public CDocView, public CExportableView {
public:
    CWaveletView(CTonaroDoc* pDoc, QWidget* pParent);
    ~CWaveletView() override;

    CTonaroDoc* GetDocument() const { return m_pDoc; }
    void OnUpdate(int nHint) override;
    // The picture as the window shows it (redrawn when something changed).
    const QImage& Picture();
    // The frequencies and time span of the result on show.
    const WaveletShown& Shown() const { return m_shown; }
    // The view's own wavelet text (name, and for a complex wavelet comma and argument).
    const QString& WaveletText() const { return m_strWavelet; }
    // Transforms the current selection again with the settings as they are now
    // (what the pause after a change of the controls leads to).
    void Recompute();

    // CExportableView
    ViewExportInfo ExportInfo() const override;
    CanvasSize PictureSize() const override;
    void DrawPicture(Canvas& dc, bool bCopy) override;
    QString DataText() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Dialog bar
    void ConnectDialogBar(QWidget* pBar);
    void LoadSettings();
    void StoreSettings();
    void OnWaveletChoice(int nEntry);
    void OnParameterChanged();
    void SettingsChanged();
    void Redraw();

    CTonaroDoc* m_pDoc;
    QString m_strWavelet;            // wavelet text built from the choice and the argument
    WaveletShown m_shown;            // what the shown result was computed with
    QImage m_image;                  // the last drawing, client size
    bool m_bDirty = true;            // m_image must be drawn again
    QTimer* m_pRecompute = nullptr;  // the pause after a change of the settings

    QPointer<QWidget> m_pBar;        // dialog bar 182 (null without a frame)
    QComboBox* m_pChoice = nullptr;  // 1198
    QLineEdit* m_pParameter = nullptr;  // 1199
    QLabel* m_pParameterLabel = nullptr; // 1209
    QLabel* m_pHelp = nullptr;       // 1210
    QSpinBox* m_pTimePoints = nullptr;   // 1200
    QComboBox* m_pDivision = nullptr;    // 1201
    QSpinBox* m_pFrequencies = nullptr;  // 1205
    QSpinBox* m_pMinFreq = nullptr;      // 1203
    QSpinBox* m_pMaxFreq = nullptr;      // 1204
};
