// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The nonlinear analysis window: runs the Lyapunov spectrum, the maximal
// Lyapunov exponent or the correlation dimension of the selection when
// "Berechnen" is pressed, shows the plot growing while the run drains the event
// queue, and draws the stored result again on every repaint.  On finished
// plots the mouse measures a slope or sets the radius range of the plateau fit.
// Offers picture and data export and its help page.
#pragma once

#include "AnalysePlot.h"
#include "AnalyseSettings.h"
#include "CanvasTypes.h"
#include "ChaosPlot.h"
#include "DocView.h"
#include "ViewExport.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <map>

class CProfileSettings;
class CTonaroDoc;
class CLongWorkGuard;
class MaxLyapunov;
class QAbstractButton;
class QLabel;
class QLineEdit;
class QSlider;

class CAnalyseView : public QWidget, public CDocView, public CExportableView {
public:
    CAnalyseView(CTonaroDoc* pDoc, QWidget* pParent);
    ~CAnalyseView() override;

    CTonaroDoc* GetDocument() const { return m_pDoc; }
    CAnalyseSettings& Settings() { return m_settings; }
    CAnalysePlot& Plot() { return m_plot; }
    void OnUpdate(int nHint) override;

    // "Berechnen": checks the selection and the parameters, asks about long runs
    // and runs the analysis shown.  Returns when the run has ended.
    void OnCompute();
    // "Abbruch" and Escape: the running computation stops at its next test.
    void OnCancel();
    // "Ansicht zurücksetzen": a white window; the long-run question of the maximal exponent is asked again.
    void OnResetView();
    // Shows analysis nKind (0 .. 2, or a chaos test 3 .. 5) with its values and controls.
    void ShowAnalysis(int nKind);
    // Takes the values of the named profile keys into the fields (a script's
    // explicit values, which a new selection must not replace).
    void TakeProfileKeys(const CProfileSettings& profile, const QStringList& aKeys);
    // Whether a long run may ask to reduce its iterations (a script is never asked).
    void SetAskAboutLongRuns(bool bAsk) { m_bAskAboutLongRuns = bAsk; }
    // Estimated run time above which the question is asked, ms.
    void SetLongRunLimitMs(qint64 nLimitMs) { m_nLongRunLimitMs = nLimitMs; }
    // The chaos test shown (kChaosFalseNeighbours ..), 0 while a classic analysis is shown.
    int ChaosShown() const { return m_nChaosKind; }
    CChaosPlot& Chaos() { return m_chaos; }
    // "Dimension übernehmen": the suggested embedding dimension and the delay of the false
    // neighbours become the values of the three classic analyses.
    void TakeSuggestedDimension();

    bool IsRunning() const { return m_bRunning; }
    // Longest time between two event-queue drains of the last run, in ms.
    qint64 LongestEventGapMs() const { return m_nLongestGapMs; }
    // Run time of the last run as its first part estimated it, ms (0: not estimated).
    double EstimatedRunMs() const { return m_dEstimatedRunMs; }
    // The picture as the window shows it.
    const QImage& Picture();

    // CExportableView
    ViewExportInfo ExportInfo() const override;
    CanvasSize PictureSize() const override;
    void DrawPicture(Canvas& dc, bool bCopy) override;
    QString DataText() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Run (AnalyseViewRun.cpp)
    void Run(const AnalyseRunPlan& plan);
    void DrainEvents();
    // Once the first part of the run is timed: the whole run's time from the share
    // dDone (0 .. 1) done, and, when that is beyond the limit, the question whether
    // to start again with fewer iterations.
    void LongRunCheck(double dDone);
    void ShowTooShortText();
    int SelectionSize() const;
    // Tells at the field typed in that the other embedding dimension had to follow.
    void NoteDimensionBound(QLineEdit* pEdit, AnalyseField eField, double dTyped, int nDimBefore);
    // The line an empty window shows: what to do to fill it.
    QString HintText() const;

    // Dialog bar (AnalyseViewBar.cpp)
    void ConnectDialogBar(QWidget* pBar);
    void SyncControls();
    void ApplyEdit(QLineEdit* pEdit);
    void CommitEdits();
    void SetBarEnabled(bool bEnabled);

    // Chaos tests (AnalyseViewChaos.cpp)
    void ConnectChaosBar(QWidget* pBar);
    void ShowChaos(int nKind);
    void SyncChaosControls();
    bool ReadChaosControls();
    void RunChaos();
    void DrawChaosProgress(QImage& image, double dDone);
    void ChaosMousePress(QMouseEvent* event);
    void ChaosMouseRelease(QMouseEvent* event);

    CTonaroDoc* m_pDoc;
    CAnalyseSettings m_settings;
    CAnalysePlot m_plot;
    QImage m_image;                 // the window's picture, client size
    QImage* m_pRunImage = nullptr;  // the picture a run draws into, shown while it runs
    bool m_bDirty = true;           // draw the stored result into m_image again
    bool m_bErase = false;          // fill m_image white before that
    bool m_bBlank = true;           // m_image shows nothing yet: the window shows its hint instead
    QImage m_hintImage;             // m_image with the hint on it, while m_bBlank

    // Run state
    bool m_bRunning = false;
    bool m_bRunError = false;       // the engine reported an error during the run
    CLongWorkGuard* m_pGuard = nullptr;
    QElapsedTimer m_drainClock;
    qint64 m_nLongestGapMs = 0;
    int m_nSpectrumAnswer = 6;      // answers of the long-run questions (6 Yes, 7 No)
    int m_nMaxExpAnswer = 6;
    bool m_bAskAboutLongRuns = true;
    qint64 m_nLongRunLimitMs = 60000;   // estimated run time that asks, ms
    QElapsedTimer m_runClock;          // since the start of the run
    bool m_bRunTimed = false;          // the run's time is estimated
    double m_dEstimatedRunMs = 0.0;
    int m_nShortRun = 0;               // iterations of the run that replaces this one; 0: none

    // Slope measure with the mouse
    bool m_bDragging = false;
    CanvasPoint m_ptDrag;

    // Dialog bar 174 (null without a frame)
    QPointer<QWidget> m_pBar;
    std::map<QLineEdit*, AnalyseField> m_aEditField;
    std::map<AnalyseField, QLineEdit*> m_aFieldEdit;
    std::map<AnalyseField, QSlider*> m_aFieldSlider;
    QAbstractButton* m_pCancel = nullptr;
    int m_nInitialPoints = 0;       // points when the view was opened: range of the points and steps sliders

    // Chaos tests
    CChaosPlot m_chaos;
    int m_nChaosKind = 0;           // test shown, 0: a classic analysis
    QPointer<QWidget> m_pChaosGroup;
    int m_nZoomFrom = -1;           // recurrence zoom drag: first column, -1: none
};
