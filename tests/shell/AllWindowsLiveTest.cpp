// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Every window open at once, as a class sees the program: listening to a
// steady tone on the simulated input, and then a selection of the recording.
// Each spectral window must draw its part while the others are open too: the
// 3D landscape gets its rows, the sonogram paints every column of the tone.
#include "ChildFrame.h"
#include "FFT3DView.h"
#include "MainFrame.h"
#include "ProgramPaths.h"
#include "ProgramFlags.h"
#include "ShellTestSupport.h"
#include "SimulatedSoundDevice.h"
#include "SonoView.h"
#include "SoundDialogs.h"
#include "TonaroAudio.h"
#include "resource_ids.h"

#include <QApplication>
#include <QFile>

#include <chrono>
#include <cmath>
#include <functional>
#include <numbers>
#include <thread>

namespace {

// How long the live windows may take to start.
constexpr std::chrono::seconds kPatience{10};

struct NoSoundDialogs : CSoundDialogs {
    SoundCardAnswer SoundCardDialog(const QStringList&, const QStringList&) override { return {}; }
    int WaveFormatDialog(const QStringList&, int) override { return -1; }
};

class AllWindowsLiveTest : public ShellTest {
protected:
    void TearDown() override
    {
        ShellTest::TearDown();
        ResetProgramFlags();
    }
    CTonaroApp& StartAllWindows()
    {
        // The shipped profile with every window open, under a user profile's name.
        QFile shipped(QStringLiteral(TONARO_TEST_DATA "/../../resources/Profile/TonaroKomplettProfil.ini"));
        EXPECT_TRUE(shipped.open(QIODevice::ReadOnly));
        QFile profile(ProgramPaths::InProgramFolder("Profile/TonaroUserProfil-Test.ini"));
        EXPECT_TRUE(profile.open(QIODevice::WriteOnly));
        profile.write(shipped.readAll());
        profile.close();
        m_app = std::make_unique<CTonaroApp>();
        m_app->SetProfileDialogs(&m_dialogs);
        auto system = std::make_unique<SimulatedSoundSystem>();
        m_pSystem = system.get();
        m_pSystem->SetSignalSource([](double t) { return 0.5 * std::sin(2.0 * std::numbers::pi * 440.0 * t); });
        m_app->SetSoundSystem(std::move(system));
        m_app->SetSoundDialogs(&m_soundDialogs);
        EXPECT_TRUE(m_app->InitInstance("Test"));
        *m_app->m_pDoc->m_pCaptureFormat = WaveFormat::Pcm(1, 44100, 16);
        m_app->m_pDoc->m_nNumFFTPoints = 1024;
        m_ui.ClearCalls();
        return *m_app;
    }
    template <class T> T* ViewOf(WindowKind kind)
    {
        CChildFrame* frame = m_app->Frame(kind);
        return frame ? dynamic_cast<T*>(frame->View()) : nullptr;
    }
    // Lets nBlocks more blocks be analysed.
    bool Capture(std::uint64_t nBlocks)
    {
        CCaptureThread& capture = m_app->m_pSoundManager->Capture();
        if (!PumpUntil([&] { return capture.IsCapturing(); }, kPatience))
            return false;
        const auto target = capture.Statistics().nBlocksHandedOver.load() + nBlocks;
        return PumpUntil(
            [&] {
                m_pSystem->Advance(12);
                QCoreApplication::processEvents();
                return capture.Statistics().nBlocksHandedOver.load() >= target;
            },
            kPatience);
    }
    // Pixels of the 3D window's last frame that are not its background.
    static int DrawnPixels(CFFT3DView& view)
    {
        const QImage image = view.BackBufferImage();
        const QRgb back = image.isNull() ? 0 : image.pixel(0, image.height() - 1);
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixel(x, y) != back;
        return n;
    }
    // Sonogram columns painted from the bitmap's column x0 on whose 440 Hz row is not background.
    static int ToneColumns(CSonoView& view, int x0)
    {
        CSonogram& sono = view.Sonogram();
        int n = 0;
        const int w = sono.Settings().m_nLiniendicke;
        for (int x = x0; x + w <= sono.ColumnX(); x += w) {
            bool bTone = false;
            for (int y = 0; y < sono.BitmapHeight() && !bTone; ++y)
                bTone = sono.IndexAt(x, y) != 0 && sono.IndexAt(x, y) != CSonogram::kMarkerIndex;
            n += bTone;
        }
        return n;
    }

    SimulatedSoundSystem* m_pSystem = nullptr;
    NoSoundDialogs m_soundDialogs;
};

TEST_F(AllWindowsLiveTest, NarrowFramesSqueezeTheDialogBarNotTheView)
{
    StartAllWindows();
    int nChecked = 0;
    for (WindowKind kind : {WindowKind::FFT, WindowKind::FFT3D, WindowKind::Reko, WindowKind::Sono,
                            WindowKind::Notenbild, WindowKind::Zeitreihe, WindowKind::Analyse, WindowKind::Wavelet}) {
        CChildFrame* frame = m_app->Frame(kind);
        ASSERT_NE(frame, nullptr);
        SCOPED_TRACE(frame->windowTitle().toStdString());
        for (int nWidth : {320, 260, 900}) {
            frame->resize(nWidth, 300);
            QCoreApplication::processEvents();
            const int nInside = frame->contentsRect().width();
            const int nWanted = frame->DialogBar()->sizeHint().width() + 18;
            // The view keeps its least width and the larger share while the bar can give
            // way; a frame wide enough shows the whole bar.
            const int nBar = frame->DialogBar()->parentWidget()->parentWidget()->width();
            if (nInside >= CChildFrame::kMinViewWidth + CChildFrame::kMinBarWidth) {
                EXPECT_GE(frame->View()->width(), CChildFrame::kMinViewWidth) << nWidth;
                EXPECT_GT(frame->View()->width(), nBar) << nWidth;
            }
            if ((nInside - 10) * CChildFrame::kMaxBarPercent / 100 >= nWanted) {
                EXPECT_GE(frame->DialogBar()->parentWidget()->parentWidget()->width(), nWanted) << nWidth;
            }
            ++nChecked;
        }
    }
    EXPECT_EQ(nChecked, 24);
}

// Blocks arrive faster than a software renderer shows frames here (the simulated
// clock runs ahead): every block must still become a row of the landscape.
TEST_F(AllWindowsLiveTest, LiveAndForASelectionTheLandscapeAndTheSonogramBothDraw)
{
    CTonaroApp& app = StartAllWindows();
    auto* p3D = ViewOf<CFFT3DView>(WindowKind::FFT3D);
    auto* pSono = ViewOf<CSonoView>(WindowKind::Sono);
    ASSERT_TRUE(p3D && pSono);
    ASSERT_TRUE(PumpUntil([&] { return p3D->IsReady() || p3D->IsFailed(); }, kPatience));
    ASSERT_TRUE(p3D->IsReady());

    app.Execute(Res::kCmdListen);
    ASSERT_TRUE(g_bListening);
    const int x0 = pSono->Sonogram().ColumnX();
    const std::uint64_t nBlocksBefore = app.m_pDoc->m_nLiveBlocks;
    ASSERT_TRUE(Capture(60));
    PumpUntil([] { return false; }, std::chrono::milliseconds(300));   // the last frames are drawn
    // Live: every analysed block is a row (the first one only lays the flat
    // grid), and the rows are shown; the sonogram painted the tone in every
    // column it moved over.
    const auto nBlocks = static_cast<int>(app.m_pDoc->m_nLiveBlocks - nBlocksBefore);
    ASSERT_LT(nBlocks, p3D->Landscape().Rows());
    EXPECT_EQ(p3D->Landscape().m_nRowCount, nBlocks) << "frames " << p3D->FramesDrawn();
    EXPECT_GT(DrawnPixels(*p3D), 1000);
    const int nColumns = (pSono->Sonogram().ColumnX() - x0) / pSono->Sonogram().Settings().m_nLiniendicke;
    EXPECT_GE(nColumns, 30);
    EXPECT_EQ(ToneColumns(*pSono, x0), nColumns);

    // A selection of the recording: both build their picture of it.
    app.Execute(Res::kCmdListen);
    ASSERT_TRUE(g_bWaveLoaded);
    p3D->ResetView();
    PumpUntil([] { return false; }, std::chrono::milliseconds(200));
    ASSERT_EQ(DrawnPixels(*p3D), 0);
    g_bSelectionChanged = true;
    app.m_pDoc->SelectRange(0, 30000);
    PumpUntil([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_GT(p3D->Landscape().m_nRowCount, 1);
    EXPECT_GT(DrawnPixels(*p3D), 1000);
    EXPECT_GE(ToneColumns(*pSono, 0), 10);
}

} // namespace
