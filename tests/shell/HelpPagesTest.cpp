// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// F1 in every window opens that window's own help page, and every page exists.
#include "ChildFrame.h"
#include "HelpWindow.h"
#include "MainFrame.h"
#include "ShellTestSupport.h"
#include "UiLanguage.h"
#include "resource_ids.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMdiArea>
#include <QTextBrowser>

namespace {

TEST_F(ShellTest, F1OpensEachWindowsOwnPage)
{
    // The help pages are the shipped ones, copied beside the program by the build.
    qputenv("TONARO_SHARE", (QCoreApplication::applicationDirPath() + "/../../app/share/tonaro").toUtf8());
    CTonaroApp& app = Start();
    const struct { int nToggle; const char* page; } cases[] = {
        {Res::kCmdToggleFFT, "html/Fouriertransformationsdarstellung.html"},
        {Res::kCmdToggleSono, "html/Sonogrammdarstellung.html"},
        {Res::kCmdToggleZeitreihe, "html/Zeitreihendarstellung.html"},
        {Res::kCmdToggleAnalyse, "html/Zeitreihenanalysefenster.html"},
        {Res::kCmdToggleNotenbild, "html/NotenbildundObertonspektrum.html"},
        {Res::kCmdToggleWavelet, "html/Waveletanalyse.html"},
        {Res::kCmdToggleFFT3D, "html/DreidimensionaleFouriertransformationsdarstellung.html"},
        {Res::kCmdToggleReko, "html/Rekonstruktionsfenster.html"},
    };
    QMdiArea* area = app.m_pMainFrame->MdiArea();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        app.Execute(c.nToggle);
        QMdiSubWindow* opened = area->subWindowList().last();
        area->setActiveSubWindow(opened);
        ASSERT_EQ(area->activeSubWindow(), opened);
        app.Execute(Res::kCmdHelp, true);
        ASSERT_NE(Help::Window(), nullptr);
        EXPECT_EQ(Help::Window()->CurrentPage(), c.page);
        EXPECT_TRUE(QFileInfo::exists(Help::Folder() + "/" + c.page));
    }
    // The main wave window's page.
    area->setActiveSubWindow(area->subWindowList().first());
    app.Execute(Res::kCmdHelp, true);
    EXPECT_EQ(Help::Window()->CurrentPage(), "html/Hauptfenster.html");
}

// F1 opens the page in the interface's language: the English text beside the
// German one where there is one, else the German page; the contents list
// names the pages in that language.
TEST_F(ShellTest, HelpPagesFollowTheInterfaceLanguage)
{
    qputenv("TONARO_SHARE", (QCoreApplication::applicationDirPath() + "/../../app/share/tonaro").toUtf8());
    CTonaroApp& app = Start();
    const struct { UiLanguage::Choice eLanguage; const char* page; const char* lang; } cases[] = {
        {UiLanguage::Choice::English, "html/Vorwort.html", "en"},
        {UiLanguage::Choice::English, "html/Fouriertransformationsdarstellung.html", "en"},
        {UiLanguage::Choice::English, "html/Surrogattest.html", "de"},   // no English text yet
        {UiLanguage::Choice::German, "html/Vorwort.html", "de"},
        {UiLanguage::Choice::German, "html/Fouriertransformationsdarstellung.html", "de"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        UiLanguage::Install(*QCoreApplication::instance(), c.eLanguage);
        ASSERT_TRUE(Help::ShowPage(QString::fromLatin1(c.page)));
        EXPECT_EQ(Help::Window()->CurrentPage(), c.page);
        QFile shown(Help::Window()->findChild<QTextBrowser*>()->source().toLocalFile());
        ASSERT_TRUE(shown.open(QIODevice::ReadOnly));
        EXPECT_TRUE(shown.readAll().contains(QByteArray("<html lang=\"") + c.lang + "\">"));
    }
    UiLanguage::Install(*QCoreApplication::instance(), UiLanguage::Choice::German);
    app.m_pMainFrame->close();
}

} // namespace
