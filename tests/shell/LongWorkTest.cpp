// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Long work under the one input guard: a file dropped while a sound loads, an
// MP3 is imported, the sonogram, the 3D landscape or the wavelet transform is
// computed or a nonlinear analysis runs leaves the work and its result as they
// would be without the drop, and opens when the work has ended; opening a file
// is refused meanwhile; a damaged RF64 file is refused at once; a maximised
// analysis window closed during its run stops the run and closes.
#include "AnalyseView.h"
#include "ChildFrame.h"
#include "FFT3DView.h"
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
    // At the first moment the work lets events through: opens path as the
    // recent-files list does, then drops it.
    void DropDuringWork(const QString& path)
    {
        m_bDropped = m_bDropTaken = m_bRunningAtDrop = false;
        m_bOpenedDuringWork = true;
        QTimer::singleShot(0, [this, path] {
            m_bRunningAtDrop = CLongWorkGuard::Running();
            m_nSamplesAtDrop = m_app->m_pDoc->NumSamples();
            m_bOpenedDuringWork = m_app->OpenFile(path, false);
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
    bool m_bOpenedDuringWork = false;
    std::int64_t m_nSamplesAtDrop = -1;
};

// What opening a file during long work says.
const QString kRefused = QStringLiteral("Während eine Berechnung oder ein Ladevorgang läuft, kann keine Datei "
                                        "geöffnet werden.\nBitte warten Sie ihr Ende ab oder brechen Sie sie mit Esc ab.");

// The profile of the runs: a Morlet wavelet, a landscape from 20 Hz to 5 kHz, a
// Lyapunov spectrum of 1000 iterations.
const QByteArray kProfile =
    "[3DFFT]\nIni3DFFTSchrittweite=0.05\nIni3DFFTBottomCutHz=20\nIni3DFFTTopCutkHz=5\nIni3DFFTSizePts=1\n"
    "Ini3DFFTBreite=10\nIni3DFFTEpsilon=0.05\nIni3DFFTTau=1\nIni3DFFTbIsBunt=1\n"
    "[Wavelet]\nIniWaveletWavelet=morlet,2\nIniWaveletFreqn=60\nIniWaveletZeitn=200\n"
    "IniWaveletFreqmin=0.01\nIniWaveletFreqmax=0.0005\n"
    "[Analyse]\nIniAnalyseWhatIs=0\nIniAnalyseDimLya=2\nIniAnalyseMaxDimLya=4\nIniAnalyseTauLya=1\n"
    "IniAnalyseIterLya=1000\nIniAnalyseNumberOfLya=30\n";

TEST_F(LongWorkTest, AFileDroppedDuringLongWorkWaitsForItsEndAndThenOpens)
{
    enum class Work { Load, Mp3Import, Sonogram, Landscape, Wavelet, Nonlinear };
    const struct { const char* name; Work eWork; } works[] = {
        {"load", Work::Load}, {"MP3 import", Work::Mp3Import}, {"sonogram", Work::Sonogram},
        {"wavelet", Work::Wavelet}, {"nonlinear run", Work::Nonlinear},
        {"3D landscape", Work::Landscape},   // last: it shows the main window
    };
    CTonaroApp& app = Start(kProfile);
    CFFT3DView* landscape = nullptr;   // open after its case, to see what it shows of the dropped file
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
        case Work::Landscape: {
            // The landscape draws with OpenGL: the window is shown.
            app.m_pMainFrame->show();
            app.OpenFile(tenMinutes, false);
            app.Execute(Res::kCmdToggleFFT3D);
            landscape = ViewOf<CFFT3DView>(WindowKind::FFT3D);
            ASSERT_NE(landscape, nullptr);
            ASSERT_TRUE(PumpUntil([&] { return landscape->IsReady(); }));
            DropDuringWork(dropped);
            doc.SelectRange(0, 600 * 44100);
            // Every row written, from the ten-minute sound: its tone fills the
            // rows of its first 30 s, a twentieth of them.
            const CLandscape& l = landscape->Landscape();
            ASSERT_TRUE(l.Visible());
            int nToned = 0;
            for (int r = 0; r < l.Rows(); ++r) {
                float highest = 0;
                for (int c = 0; c < l.m_nRowPoints; ++c)
                    highest = std::max(highest, l.Vertices()[static_cast<size_t>(r * l.m_nRowPoints + c)].z);
                nToned += highest > 1.0f ? 1 : 0;
            }
            EXPECT_NEAR(nToned, l.Rows() / 20.0, 2.0) << "of " << l.Rows();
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
        // The work ran to its end on its own sound; the open during it was refused
        // with a message, the drop was taken.
        ASSERT_TRUE(m_bDropped);
        EXPECT_TRUE(m_bRunningAtDrop);
        EXPECT_FALSE(m_bOpenedDuringWork);
        EXPECT_TRUE(m_bDropTaken);
        EXPECT_EQ(doc.NumSamples(), nWorkSamples);
        EXPECT_EQ(m_ui.MessageTexts(), QStringList{kRefused}) << m_ui.MessageTexts().join('|').toStdString();
        // Then the dropped file opens.
        Pump();
        EXPECT_EQ(doc.NumSamples(), 44100);
        EXPECT_EQ(doc.GetTitle(), QStringLiteral("eine_sekunde.wav"));
        EXPECT_FALSE(CLongWorkGuard::Running());
        // The landscape no longer shows the sound it was built from.
        if (landscape) {
            EXPECT_FALSE(landscape->Landscape().Visible());
            app.Execute(Res::kCmdToggleFFT3D);
            landscape = nullptr;
        }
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
        EXPECT_EQ(m_ui.MessageTexts(), QStringList{kRefused});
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
    app.m_pMainFrame->activateWindow();
    ASSERT_TRUE(PumpUntil([&] { return QApplication::activeWindow() == app.m_pMainFrame; }));
    app.OpenFile(WriteWave("ton.wav", 44100, 440.0, 44100), false);
    app.Execute(Res::kCmdToggleAnalyse);
    CChildFrame* frame = app.Frame(WindowKind::Analyse);
    ASSERT_NE(frame, nullptr);
    // Maximised, the window's buttons stand at the right of the menu bar.
    frame->showMaximized();
    QWidget* controls = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
        controls = app.m_pMainFrame->menuBar()->cornerWidget(Qt::TopRightCorner);
        return controls && controls->isVisible();
    }));
    app.m_pDoc->SelectRange(0, 30000);
    // A long run: 30000 points and as many steps with 2000 neighbours each, the
    // long run wanted if asked about.
    for (const auto& [field, value] : {std::pair{"c1025", "30000"}, {"c1124", "30000"}, {"c1118", "2000"}}) {
        auto* edit = frame->DialogBar()->findChild<QLineEdit*>(field);
        ASSERT_NE(edit, nullptr) << field;
        edit->setText(QString::fromLatin1(value));
        edit->setModified(true);
    }
    m_ui.QueueMessageAnswer(IDNO);
    // During the run its close button is clicked.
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
    // Should the click be lost, Esc ends the run after a while (and the test fails).
    bool bEscNeeded = false;
    QTimer escape;
    escape.setSingleShot(true);
    QObject::connect(&escape, &QTimer::timeout, [&] {
        bEscNeeded = true;
        g_bAbort = true;
    });
    escape.start(8000);
    BarButton(WindowKind::Analyse, 1133)->click();
    escape.stop();
    EXPECT_TRUE(bRunningAtClose);
    EXPECT_FALSE(bEscNeeded) << "the close did not stop the run";
    Pump(200);
    EXPECT_EQ(app.Frame(WindowKind::Analyse), nullptr);
}

} // namespace
