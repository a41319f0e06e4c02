// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The analysis window's computation: "Berechnen" checks the selection and the
// parameters and runs the engine on the user-interface thread, draining the
// event queue at the engine's progress steps so that the plot is shown as it
// grows and "Abbruch" and Escape arrive.  A run whose first part shows that it
// will take longer than a minute asks whether to go on with fewer iterations.
#include "AnalyseView.h"

#include "LongWorkGuard.h"
#include "MaxLyapunov.h"
#include "NonlinearPlots.h"
#include "ProgramFlags.h"
#include "QtCanvas.h"
#include "TonaroDoc.h"
#include "UiServices.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>

#include <cmath>

namespace {

constexpr int kYes = IDYES;
// Longest wait between two drains of the event queue that a drawing step allows, ms.
constexpr qint64 kDrainIntervalMs = 40;
// Shortest time between two repaints of the growing plot, ms (ten pictures a second).
constexpr qint64 kPaintIntervalMs = 100;

// The first part of a run that is timed before its whole time is estimated, ms.
constexpr qint64 kProbeMs = 1000;
// Iterations a long run is offered to be cut to.
constexpr int kSpectrumShortRun = 1000;
constexpr int kMaxExpShortRun = 50;

// "etwa 4 Minuten", "etwa 2 Stunden": a run time for the question.
QString DurationText(double dMs)
{
    const double dMinutes = dMs / 60000.0;
    if (dMinutes < 120.0) {
        const auto n = std::max<long long>(1, std::llround(dMinutes));
        return n == 1 ? QCoreApplication::translate("AnalyseViewRun", "etwa 1 Minute") : QCoreApplication::translate("AnalyseViewRun", "etwa %1 Minuten").arg(n);
    }
    return QCoreApplication::translate("AnalyseViewRun", "etwa %1 Stunden").arg(std::llround(dMinutes / 60.0));
}

QString LongRunQuestion(int nIterations, double dEstimateMs, int nShortRun)
{
    return QCoreApplication::translate("AnalyseViewRun", "Bei der gewählten Anzahl von %1 Iterationen dauert die Berechnung auf diesem Rechner %2. "
                          "Soll die Anzahl auf %3 reduziert werden ?")
        .arg(nIterations)
        .arg(DurationText(dEstimateMs))
        .arg(nShortRun);
}

} // namespace

void CAnalyseView::OnCancel()
{
    g_bAbort = true;
}

void CAnalyseView::ShowTooShortText()
{
    m_bBlank = false;
    QtCanvas dc(m_image);
    dc.SelectFont(MakeFontDesc(QStringLiteral("Century Gothic"), 20));
    dc.SetTextColour(kBlack);
    dc.SetBkMode(BkMode::Transparent);
    dc.DrawText(QCoreApplication::translate("AnalyseViewRun", "Entweder haben Sie noch keinen Ausschnitt aus der Zeitreihe ausgewählt, oder die "
                               "ausgewählte Zeitreihe ist zu kurz für eine sinnvolle Auswertung, da sie weniger als 50 "
                               "Datenpunkte enthält.\nBitte versuchen Sie es erneut."),
                {0, 0, dc.Width(), dc.Height()}, DrawTextFormat::WordBreak);
    dc.Flush();
}

void CAnalyseView::OnCompute()
{
    if (m_bRunning || !m_pDoc)
        return;
    CommitEdits();
    Picture();
    OnResetView();
    m_bDirty = false;
    if (SelectionSize() < 50) {
        ShowTooShortText();
        update();
        return;
    }
    if (m_nChaosKind) {
        RunChaos();
        return;
    }
    // A run that its first part shows to be long may be started again with
    // fewer iterations (LongRunCheck); once at most.
    for (int nRuns = 0; nRuns < 2; ++nRuns) {
        const AnalyseRunPlan plan = m_settings.Plan(SelectionSize());
        // The fields show what the run uses (points reduced to the selection and the
        // other corrections), also when it is refused.
        SyncControls();
        if (!plan.m_strRefusal.isEmpty()) {
            Ui().MessageBox(plan.m_strRefusal, kProgramCaption, MsgIcon::Warning, MsgButtons::Ok);
            return;
        }
        m_nShortRun = 0;
        Run(plan);
        if (m_nShortRun == 0)
            return;
        CAnalyseValues& v = m_settings.Current();
        (m_settings.Kind() == kAnalyseSpectrum ? v.m_nSteps : v.m_nIterations) = m_nShortRun;
    }
}

void CAnalyseView::LongRunCheck(double dDone)
{
    if (m_bRunTimed || !(dDone > 0.0))
        return;
    const qint64 nElapsed = m_runClock.elapsed();
    if (nElapsed < std::min(kProbeMs, m_nLongRunLimitMs / 10))
        return;
    m_bRunTimed = true;
    m_dEstimatedRunMs = static_cast<double>(nElapsed) / std::min(dDone, 1.0);
    if (!m_bAskAboutLongRuns || m_dEstimatedRunMs <= static_cast<double>(m_nLongRunLimitMs))
        return;
    const CAnalyseValues& v = m_settings.Current();
    int* pAnswer = nullptr;
    int nIterations = 0;
    int nShortRun = 0;
    switch (m_settings.Kind()) {
    case kAnalyseSpectrum:
        pAnswer = &m_nSpectrumAnswer;
        nIterations = v.m_nSteps;
        nShortRun = kSpectrumShortRun;
        break;
    case kAnalyseMaxExponent:
        pAnswer = &m_nMaxExpAnswer;
        nIterations = v.m_nIterations;
        nShortRun = kMaxExpShortRun;
        break;
    case kAnalyseCorrDim: return;
    }
    if (nIterations <= nShortRun || *pAnswer != kYes)
        return;
    *pAnswer = Ui().MessageBox(LongRunQuestion(nIterations, m_dEstimatedRunMs, nShortRun), kProgramCaption,
                               MsgIcon::Question, MsgButtons::YesNo);
    if (*pAnswer == kYes) {
        // This run stops; OnCompute starts the shorter one.
        m_nShortRun = nShortRun;
        g_bAbort = true;
    }
}

void CAnalyseView::DrainEvents()
{
    const qint64 gap = m_drainClock.restart();
    m_nLongestGapMs = std::max(m_nLongestGapMs, gap);
    QApplication::processEvents(QEventLoop::AllEvents);
    // The program's idle handler may clear the cancel flag while events are
    // processed; a cancel request seen by this window stands until the run ends.
    if ((m_pGuard && m_pGuard->CancelRequested()) || m_bRunError || m_nShortRun != 0)
        g_bAbort = true;
    m_drainClock.restart();
}

void CAnalyseView::Run(const AnalyseRunPlan& plan)
{
    const AnalyseKind eKind = m_settings.Kind();
    WaitCursorScope wait;
    g_bAbort = false;
    m_bRunError = false;
    auto engine = MaxLyapunov::Create();
    if (!engine) {
        g_bAbort = false;
        return;
    }
    // The run rescales its copy of the selection in place.
    std::vector<double> series(m_pDoc->m_aSignal.begin(), m_pDoc->m_aSignal.begin() + plan.m_nLength);

    // The run draws into a picture of the window's size at its start; a resize
    // during the run shows it unscaled and the finished result is drawn anew.
    Picture();
    m_bBlank = false;
    QImage runImage = m_image;
    QtCanvas canvas(runImage);
    engine->SetMessageHandler([this, &canvas](const std::string& text) {
        canvas.Flush();
        m_bRunError = true;
        Ui().Message(QString::fromStdString(text));
    });
    // The picture is finished (the painter ended) before events are processed,
    // since painting the window reads it.  The window shows the growing plot at
    // most every kPaintIntervalMs: painting after each of thousands of drawings
    // would cost more than the drawings.
    bool bPlotPending = false;
    QElapsedTimer paintClock;
    paintClock.start();
    auto showPlot = [this, &bPlotPending, &paintClock] {
        if (bPlotPending && paintClock.elapsed() >= kPaintIntervalMs) {
            update();
            bPlotPending = false;
            paintClock.restart();
        }
    };
    const MaxLyapunov* pEngine = engine.get();
    engine->SetProgressHandler([this, &canvas, &showPlot, pEngine] {
        canvas.Flush();
        showPlot();
        DrainEvents();
        LongRunCheck(pEngine->Progress());
    });
    // The spectrum draws after every reference point, and on a long series 50 of
    // them take longer than the window may wait: the queue is drained there too.
    engine->SetPlotHandler([this, &canvas, &bPlotPending, &showPlot, pEngine] {
        bPlotPending = true;
        if (m_drainClock.elapsed() >= kDrainIntervalMs) {
            canvas.Flush();
            showPlot();
            DrainEvents();
            LongRunCheck(pEngine->Progress());
        }
    });
    m_pRunImage = &runImage;

    m_bRunning = true;
    SetBarEnabled(false);
    CLongWorkGuard guard(this, m_pCancel);
    m_pGuard = &guard;
    m_nLongestGapMs = 0;
    m_drainClock.start();
    m_bRunTimed = false;
    m_dEstimatedRunMs = 0.0;
    m_runClock.start();
    switch (eKind) {
    case kAnalyseSpectrum:
        engine->SetUp(plan.m_spectrum);
        m_plot.SetSpectrum({}, false);
        m_plot.SetSpectrum(engine->RunSpectrum(&canvas, series), false);
        break;
    case kAnalyseMaxExponent:
        engine->SetUp(plan.m_maxExponent);
        m_plot.SetMaxExponent({}, false);
        m_plot.SetMaxExponent(engine->RunMaxExponent(&canvas, series), false);
        break;
    case kAnalyseCorrDim:
        engine->SetUp(plan.m_corrDim);
        m_plot.SetCorrDim({}, false);
        m_plot.SetCorrDim(engine->RunCorrelationDimension(&canvas, series), false);
        break;
    }
    m_nLongestGapMs = std::max(m_nLongestGapMs, m_drainClock.elapsed());
    canvas.Flush();
    const bool bStopped = g_bAbort || guard.CancelRequested() || m_bRunError;
    g_bAbort = false;
    m_pGuard = nullptr;
    m_pRunImage = nullptr;
    m_bRunning = false;
    SetBarEnabled(true);

    if (!bStopped) {
        // Complete only what ran to its end; the picture is drawn again from the result.
        const bool bComplete = eKind == kAnalyseSpectrum       ? m_plot.Spectrum().m_bFinished
                               : eKind == kAnalyseMaxExponent ? !m_plot.MaxExponent().Empty()
                                                              : !m_plot.CorrDim().Empty();
        m_plot.SetComplete(eKind, bComplete);
    }
    // A cancelled or failed run leaves its partial plot on the screen, with no result claimed.
    m_image = std::move(runImage);
    m_bDirty = m_plot.Complete(eKind);
    update();
}
