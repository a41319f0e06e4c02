// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Long work under the one input guard: a file dropped while a sound loads, an
// MP3 is imported, the sonogram or the wavelet transform is computed or a
// nonlinear analysis runs leaves the work and its result as they would be
// without the drop, and opens when the work has ended; the open command
// refuses meanwhile; a damaged RF64 file is refused at once; a maximised
// analysis window closed during its run stops the run and closes.
#include "AnalyseView.h"
#include "ChildFrame.h"
#include "HostileFiles.h"
#include "LongWorkGuard.h"
#include "MainFrame.h"
#include "ProgramFlags.h"
#include "ShellTestSupport.h"
#include "SonoView.h"
#include "SplitterFrame.h"
#include "TonaroDoc.h"
#include "TonaroView.h"
#include "WaveletTransform.h"
#include "resource_ids.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyleOptionComplex>
#include <QTimer>
#include <QUrl>

#include <cmath>

namespace {

class LongWorkTest : public ShellTest {
protected:
    void TearDown() override
    {
        ShellTest::TearDown();
        ResetProgramFlags();
    }
    // A mono 16-bit 44.1 kHz file of nSamples: a sine of dHz over the first
    // nTone samples, silence (a hole in the file) after them.
    QString WriteWave(const QString& name, std::int64_t nSamples, double dHz, int nTone, int nChannels = 1)
    {
        const QString path = QPathOf(name);
        const std::int64_t nData = nSamples * 2 * nChannels;
        QByteArray h("RIFF");
        auto put32 = [&h](std::uint32_t v) {
            for (int k = 0; k < 4; ++k)
                h.append(static_cast<char>((v >> (8 * k)) & 0xFF));
        };
        put32(static_cast<std::uint32_t>(36 + nData));
        h.append("WAVEfmt ");
        put32(16);
        h.append("\x01\x00", 2);
        h.append(static_cast<char>(nChannels));
        h.append('\0');
        put32(44100);
        put32(static_cast<std::uint32_t>(44100 * 2 * nChannels));
        h.append(static_cast<char>(2 * nChannels));
        h.append("\x00\x10\x00", 3);
        h.append("data");
        put32(static_cast<std::uint32_t>(nData));
        for (int i = 0; i < nTone; ++i) {
            const auto v = static_cast<std::int16_t>(std::lround(8000 * std::sin(2 * M_PI * dHz * i / 44100)));
            for (int c = 0; c < nChannels; ++c) {
                h.append(static_cast<char>(v & 0xFF));
                h.append(static_cast<char>((v >> 8) & 0xFF));
            }
        }
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(h) == h.size() && f.resize(44 + nData));
        return path;
    }
    // Drags the file over the wave view and drops it, as a file manager does.
    void Drop(const QString& path)
    {
        QWidget* target = m_app->m_pSplitterFrame->WaveView();
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(path)});
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        if (!enter.isAccepted())
            return;
        QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        m_bDropTaken = drop.isAccepted();
    }
    // Drops path at the first moment the work lets events through.
    void DropDuringWork(const QString& path)
    {
        m_bDropped = m_bDropTaken = m_bRunningAtDrop = false;
        QTimer::singleShot(0, [this, path] {
            m_bRunningAtDrop = CLongWorkGuard::Running();
            m_nSamplesAtDrop = m_app->m_pDoc->NumSamples();
            Drop(path);
            m_bDropped = true;
        });
    }
    static void Pump(int nMs = 300)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < nMs)
            QCoreApplication::processEvents();
    }
    template <class View>
    View* ViewOf(WindowKind eKind)
    {
        CChildFrame* frame = m_app->Frame(eKind);
        return frame ? dynamic_cast<View*>(frame->View()) : nullptr;
    }
    QAbstractButton* BarButton(WindowKind eKind, int nId)
    {
        CChildFrame* frame = m_app->Frame(eKind);
        return frame ? frame->DialogBar()->findChild<QAbstractButton*>(QStringLiteral("c%1").arg(nId)) : nullptr;
    }

    bool m_bDropped = false;
    bool m_bDropTaken = false;
    bool m_bRunningAtDrop = false;
    std::int64_t m_nSamplesAtDrop = -1;
};

// The profile of the runs: a Morlet wavelet, a Lyapunov spectrum of 1000 iterations.
const QByteArray kProfile =
    "[Wavelet]\nIniWaveletWavelet=morlet,2\nIniWaveletFreqn=60\nIniWaveletZeitn=200\n"
    "IniWaveletFreqmin=0.01\nIniWaveletFreqmax=0.0005\n"
    "[Analyse]\nIniAnalyseWhatIs=0\nIniAnalyseDimLya=2\nIniAnalyseMaxDimLya=4\nIniAnalyseTauLya=1\n"
    "IniAnalyseIterLya=1000\nIniAnalyseNumberOfLya=30\n";

TEST_F(LongWorkTest, AFileDroppedDuringLongWorkWaitsForItsEndAndThenOpens)
{
    enum class Work { Load, Mp3Import, Sonogram, Wavelet, Nonlinear };
    const struct { const char* name; Work eWork; } works[] = {
        {"load", Work::Load}, {"MP3 import", Work::Mp3Import}, {"sonogram", Work::Sonogram},
        {"wavelet", Work::Wavelet}, {"nonlinear run", Work::Nonlinear},
    };
    CTonaroApp& app = Start(kProfile);
    CTonaroDoc& doc = *app.m_pDoc;
    const QString dropped = WriteWave("eine_sekunde.wav", 44100, 880.0, 44100);
    // Ten minutes: a tone in its first 30 s.
    const QString tenMinutes = WriteWave("zehn_minuten.wav", 600 * 44100, 440.0, 30 * 44100);
    for (const auto& w : works) {
        SCOPED_TRACE(w.name);
        m_ui.ClearCalls();
        std::int64_t nWorkSamples = 600 * 44100;
        switch (w.eWork) {
        case Work::Load: {
            // Long enough a load that it shows its progress (and handles events) after half a second.
            const QString big = WriteWave("gross.wav", std::int64_t{1} << 28, 440.0, 44100, 2);
            nWorkSamples = std::int64_t{1} << 28;
            DropDuringWork(dropped);
            app.OpenFile(big, false);
            break;
        }
        case Work::Mp3Import: {
            // Ten seconds of MP3, made by the program's own encoder.
            const QString mp3 = QPathOf("zehn_sekunden.mp3");
            ASSERT_EQ(doc.ConvertWaveToMp3(mp3, WriteWave("zehn_sekunden.wav", 441000, 440.0, 441000)), 1);
            m_ui.ClearCalls();
            DropDuringWork(dropped);
            app.OpenFile(mp3, false);
            nWorkSamples = doc.NumSamples();
            EXPECT_GT(nWorkSamples, 400000);
            EXPECT_EQ(doc.GetTitle(), QStringLiteral("zehn_sekunden.mp3"));
            break;
        }
        case Work::Sonogram: {
            app.OpenFile(tenMinutes, false);
            app.Execute(Res::kCmdToggleSono);
            ASSERT_NE(ViewOf<CSonoView>(WindowKind::Sono), nullptr);
            DropDuringWork(dropped);
            doc.SelectRange(0, 600 * 44100);
            // Columns to the end of the ten minutes, made from the ten-minute sound.
            const auto& columns = ViewOf<CSonoView>(WindowKind::Sono)->Sonogram().Columns();
            ASSERT_GT(columns.size(), 100u);
            EXPECT_NEAR(columns.front().m_dPeakHz, 440.0, 44100.0 / doc.m_nNumFFTPoints);
            EXPECT_GT(columns.back().m_dTimeMs, 590'000.0);
            app.Execute(Res::kCmdToggleSono);
            break;
        }
        case Work::Wavelet: {
            app.OpenFile(tenMinutes, false);
            app.Execute(Res::kCmdToggleWavelet);
            DropDuringWork(dropped);
            doc.SelectRange(1000, 61000);
            // The transform of the ten-minute sound's selection, computed again here.
            CWaveletData data = *doc.m_pWaveletData;
            std::vector<float> expected;
            CWaveletTransform transform;
            ASSERT_EQ(transform.Compute(doc.m_aSignal, data, expected), CWaveletTransform::Status::Ok);
            EXPECT_EQ(doc.m_aSignal.size(), 60000u);
            EXPECT_GT(expected.size(), 1000u);
            EXPECT_EQ(doc.m_aWavelet, expected);
            app.Execute(Res::kCmdToggleWavelet);
            break;
        }
        case Work::Nonlinear: {
            app.OpenFile(tenMinutes, false);
            app.Execute(Res::kCmdToggleAnalyse);
            auto* view = ViewOf<CAnalyseView>(WindowKind::Analyse);
            ASSERT_NE(view, nullptr);
            doc.SelectRange(0, 5000);
            // 1000 iterations, below the number that asks about a long run.
            auto* iterations = app.Frame(WindowKind::Analyse)->DialogBar()->findChild<QLineEdit*>("c1124");
            ASSERT_NE(iterations, nullptr);
            iterations->setText(QStringLiteral("1000"));
            iterations->setModified(true);
            DropDuringWork(dropped);
            BarButton(WindowKind::Analyse, 1133)->click();
            EXPECT_TRUE(view->Plot().Complete(kAnalyseSpectrum));
            app.Execute(Res::kCmdToggleAnalyse);
            break;
        }
        }
        // The work ran to its end on its own sound; the drop came during it and was taken.
        ASSERT_TRUE(m_bDropped);
        EXPECT_TRUE(m_bRunningAtDrop);
        EXPECT_TRUE(m_bDropTaken);
        EXPECT_EQ(doc.NumSamples(), nWorkSamples);
        EXPECT_TRUE(m_ui.MessageTexts().isEmpty()) << m_ui.MessageTexts().join('|').toStdString();
        // Then the dropped file opens.
        Pump();
        EXPECT_EQ(doc.NumSamples(), 44100);
        EXPECT_EQ(doc.GetTitle(), QStringLiteral("eine_sekunde.wav"));
        EXPECT_FALSE(CLongWorkGuard::Running());
    }
}

TEST_F(LongWorkTest, OpeningIsRefusedWithAMessageWhileLongWorkRuns)
{
    CTonaroApp& app = Start();
    const QString first = WriteWave("erste.wav", 44100, 440.0, 44100);
    const QString second = WriteWave("zweite.wav", 22050, 440.0, 22050);
    ASSERT_TRUE(app.OpenFile(first, false));
    {
        CLongWorkGuard work;
        EXPECT_FALSE(app.State(Res::kCmdOpenWave).bEnabled);
        m_ui.ClearCalls();
        app.OpenFile(second, false);
        app.Execute(Res::kCmdOpenWave);
        EXPECT_EQ(m_ui.MessageTexts().size(), 1);
        EXPECT_TRUE(m_ui.MessageTexts().value(0).contains(QStringLiteral("kann keine Datei geöffnet werden")));
        EXPECT_EQ(app.m_pDoc->NumSamples(), 44100);
    }
    EXPECT_TRUE(app.State(Res::kCmdOpenWave).bEnabled);
    EXPECT_TRUE(app.OpenFile(second, false));
    EXPECT_EQ(app.m_pDoc->NumSamples(), 22050);
}

TEST_F(LongWorkTest, AnRf64FileWhoseSizeWrapsTheChunkWalkIsRefusedAtOnce)
{
    CTonaroApp& app = Start();
    const QString good = WriteWave("gut.wav", 44100, 440.0, 44100);
    const QString bad = QPathOf("kaputt_rf64.wav");
    ASSERT_TRUE(HostileFiles::WriteBytes(bad.toStdString(), HostileFiles::WrappingRf64()));
    ASSERT_TRUE(app.OpenFile(good, false));
    m_ui.ClearCalls();
    app.OpenFile(bad, false);
    EXPECT_TRUE(m_ui.MessageTexts().contains(QStringLiteral("Die Datei\n%1\nist keine lesbare Wavedatei.").arg(bad)))
        << m_ui.MessageTexts().join('|').toStdString();
}

TEST_F(LongWorkTest, ClosingAMaximisedAnalysisWindowDuringItsRunStopsTheRunAndCloses)
{
    CTonaroApp& app = Start(kProfile);
    app.m_pMainFrame->show();
    app.OpenFile(WriteWave("ton.wav", 44100, 440.0, 44100), false);
    app.Execute(Res::kCmdToggleAnalyse);
    CChildFrame* frame = app.Frame(WindowKind::Analyse);
    ASSERT_NE(frame, nullptr);
    // The buttons go into the menu bar for the active sub-window of the active window.
    QApplication::setActiveWindow(app.m_pMainFrame);
    app.m_pMainFrame->MdiArea()->setActiveSubWindow(frame);
    frame->showMaximized();
    Pump(200);
    app.m_pDoc->SelectRange(0, 30000);
    m_ui.QueueMessageAnswer(IDNO);   // the long run is wanted
    QWidget* controls = nullptr;
    for (QWidget* w : app.m_pMainFrame->menuBar()->findChildren<QWidget*>())
        if (w->inherits("QMdi::ControllerWidget"))
            controls = w;
    if (!controls)
        GTEST_SKIP() << "the maximised sub-window has no buttons in the menu bar here (it is not the active one)";
    bool bRunningAtClose = false;
    QTimer::singleShot(300, [&] {
        bRunningAtClose = ViewOf<CAnalyseView>(WindowKind::Analyse)->IsRunning();
        QStyleOptionComplex opt;
        opt.initFrom(controls);
        opt.subControls = QStyle::SC_All;
        const QPoint at = controls->style()
                              ->subControlRect(QStyle::CC_MdiControls, &opt, QStyle::SC_MdiCloseButton, controls)
                              .center();
        QMouseEvent press(QEvent::MouseButtonPress, at, controls->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(controls, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, controls->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(controls, &release);
    });
    // Should the close be lost, Esc ends the run after a while.
    QTimer::singleShot(5000, [] {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(qApp, &esc);
        g_bAbort = true;
    });
    QElapsedTimer clock;
    clock.start();
    BarButton(WindowKind::Analyse, 1133)->click();
    EXPECT_TRUE(bRunningAtClose);
    EXPECT_LT(clock.elapsed(), 4000) << "the close did not stop the run";
    Pump(200);
    EXPECT_EQ(app.Frame(WindowKind::Analyse), nullptr);
}

} // namespace
