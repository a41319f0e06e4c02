// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The 3D windows inside the program: the keys and commands bound in the main
// window (Ctrl+H, Ctrl+R, F2, Enter, Space, Ctrl+S, Ctrl+E, F1) reach the
// active 3D window, and a 3D window that cannot draw closes both.
#include "ChildFrame.h"
#include "FFT3DView.h"
#include "MainFrame.h"
#include "RekoView.h"
#include "ShellTestSupport.h"
#include "resource_ids.h"

#include <QApplication>
#include <QMdiArea>

namespace {

template <class View>
View* ViewOf(QWidget* frame)
{
    auto* child = dynamic_cast<CChildFrame*>(frame);
    return child ? dynamic_cast<View*>(child->View()) : nullptr;
}

void Settle(CTonaroApp& app)
{
    for (int i = 0; i < 30; ++i)
        QApplication::processEvents();
    app.OnIdle();
}

TEST_F(ShellTest, CommandsReachTheActive3DWindow)
{
    CTonaroApp& app = Start();
    app.m_pMainFrame->show();
    app.Execute(Res::kCmdToggleFFT3D);
    Settle(app);
    auto* view = ViewOf<CFFT3DView>(app.m_pDoc->m_pFFT3DFrame);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->IsReady());

    app.Execute(Res::kCmd3DHelp, true);
    EXPECT_TRUE(view->ShowHelp());
    app.Execute(Res::kCmd3DEnter, true);
    EXPECT_FALSE(view->FrameMoving());
    app.Execute(Res::kCmd3DEnter, true);
    EXPECT_TRUE(view->FrameMoving());
    // Ctrl+S: the 3D window's own save dialog with the bitmap filters.
    m_ui.QueueFileCancel();
    app.Execute(Res::kCmdSavePicture, true);
    const auto saves = m_ui.CallsOf(UiCallKind::SaveFile);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].m_fileRequest.m_strTitle, QStringLiteral("Speichert diese FFT3D Ansicht..."));
    EXPECT_TRUE(saves[0].m_fileRequest.m_strFilter.startsWith(QStringLiteral("BMP - Bitmap Grafikdatei|*.bmp|DDS")));
    // Ctrl+E has nothing to copy here and says nothing; no "noch nicht zur Verfügung" anywhere.
    app.Execute(Res::kCmdCopyData, true);
    app.Execute(Res::kCmdEditCopy, true);
    for (const QString& text : m_ui.MessageTexts())
        EXPECT_FALSE(text.contains(QStringLiteral("noch nicht"))) << text.toStdString();

    // The reconstruction takes Ctrl+E itself: its data and message.
    app.Execute(Res::kCmdToggleReko);
    Settle(app);
    auto* reko = ViewOf<CRekoView>(app.m_pDoc->m_pRekoFrame);
    ASSERT_NE(reko, nullptr);
    app.m_pDoc->m_aSignal.assign(100, 1000.0);
    app.m_pDoc->m_dFullScale = 32767;
    app.m_pDoc->m_nSampleRate = 44100;
    m_ui.ClearCalls();
    app.Execute(Res::kCmdCopyData, true);
    ASSERT_FALSE(m_ui.MessageTexts().isEmpty());
    EXPECT_TRUE(m_ui.MessageTexts().last().startsWith(QStringLiteral("Daten der 3D Rekonstruktion")));
    // Ctrl+R puts its camera back.
    reko->PressKey(HostKeys::kUp);
    app.Execute(Res::kCmdReset3D, true);
    EXPECT_NEAR(reko->ViewMatrix().At(3, 2), D3D::LookAtLH({2, 3, 0.5f}, {0, 0, 0}, {0, 0, 1}).At(3, 2), 1e-5f);
}

TEST_F(ShellTest, A3DWindowThatCannotDrawClosesBoth)
{
    CTonaroApp& app = Start();
    app.m_pMainFrame->show();
    app.Execute(Res::kCmdToggleReko);
    Settle(app);
    ASSERT_NE(app.m_pDoc->m_pRekoFrame, nullptr);
    D3DHost::SetMinimumVersion(99, 0);
    app.Execute(Res::kCmdToggleFFT3D);
    Settle(app);
    D3DHost::SetMinimumVersion(2, 1);
    Settle(app);
    EXPECT_EQ(app.m_pDoc->m_pFFT3DFrame, nullptr);
    EXPECT_EQ(app.m_pDoc->m_pRekoFrame, nullptr);
    ASSERT_FALSE(m_ui.MessageTexts().isEmpty());
    EXPECT_TRUE(m_ui.MessageTexts().last().contains(QStringLiteral("'Rekonstruktion' und '3D FFT'")));
    // The rest of the program goes on: the FFT window opens.
    app.Execute(Res::kCmdToggleFFT);
    EXPECT_NE(app.m_pDoc->m_pFFTFrame, nullptr);
}

} // namespace
