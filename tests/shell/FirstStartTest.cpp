// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The first start of a shipped profile under a window manager (run by
// check-openbox.sh): the main window is maximised and stays so once the 3D
// windows have opened, its windows fill it, and each view has the larger share
// of its window beside the dialog bar.
#include "ChildFrame.h"
#include "MainFrame.h"
#include "ShellTestSupport.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegion>
#include <QScreen>

namespace {

class FirstStartTest : public ShellTest {};

TEST_F(FirstStartTest, AShippedProfileOpensMaximisedWithItsWindowsFillingIt)
{
    if (qEnvironmentVariableIsEmpty("TONARO_WINDOW_MANAGER"))
        GTEST_SKIP() << "needs a window manager: tests/shell/check-openbox.sh";
    struct Case {
        int nKind;
        const char* szFile;
    };
    for (const Case c : {Case{kProfileKomplett, "TonaroKomplettProfil.ini"}, Case{kProfileStandard, "TonaroStandardProfil.ini"}}) {
        SCOPED_TRACE(c.szFile);
        const QString target = ProgramPaths::InProgramFolder(QStringLiteral("Profile/") + c.szFile);
        QFile::remove(target);
        ASSERT_TRUE(QFile::copy(QStringLiteral(TONARO_TEST_DATA "/../../resources/Profile/") + c.szFile, target));
        m_dialogs.starts = {{CProfileDialogs::StartChoice::Predefined, {}}};
        m_dialogs.predefined = {c.nKind};
        m_app = std::make_unique<CTonaroApp>();
        m_app->SetProfileDialogs(&m_dialogs);
        ASSERT_TRUE(m_app->InitInstance(""));
        CMainFrame& frame = *m_app->m_pMainFrame;
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        // The window manager answers in its own time; then nothing may take the state back.
        EXPECT_TRUE(PumpUntil([&] { return frame.isMaximized() && frame.width() >= available.width() - 10; },
                              std::chrono::seconds(5)));
        PumpUntil([] { return false; }, std::chrono::milliseconds(1500));
        EXPECT_TRUE(frame.isMaximized());
        EXPECT_GE(frame.width(), available.width() - 10);
        EXPECT_GE(frame.height(), available.height() - 60);   // less the title bar

        // The windows cover the free area (without overlapping it much) and views are wider than bars.
        const QRect area = frame.MdiArea()->viewport()->rect();
        QRegion covered;
        long long nSum = 0;
        for (QMdiSubWindow* w : frame.MdiArea()->subWindowList()) {
            if (!w->isVisible())
                continue;
            covered += w->geometry().intersected(area);
            nSum += static_cast<long long>(w->width()) * w->height();
            auto* child = dynamic_cast<CChildFrame*>(w);
            if (child && child->View() && child->DialogBar()) {
                EXPECT_GT(child->View()->width(), child->DialogBar()->parentWidget()->parentWidget()->width())
                    << w->windowTitle().toStdString();
            }
        }
        long long nCovered = 0;
        for (const QRect& r : covered)
            nCovered += static_cast<long long>(r.width()) * r.height();
        const long long nArea = static_cast<long long>(area.width()) * area.height();
        EXPECT_GE(nCovered, nArea * 9 / 10) << "covered " << nCovered << " of " << nArea;
        EXPECT_LE(nSum, nArea * 11 / 10);
        m_app->ExitInstance();
        m_app.reset();
    }
}

} // namespace
