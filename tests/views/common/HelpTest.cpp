// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The help pages and the built-in help window: every page a window names
// exists, the window shows it, contents and index lead to the pages.
#include "HelpWindow.h"

#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QTabWidget>
#include <QTextBrowser>

#include <gtest/gtest.h>

namespace {

// Checks the built-in help window against the help pages shipped with the program, found by going
// two folders up from the test data directory and into resources/help. One test opens every page a
// window names: each must load, become the current page and show non-empty text. It also checks
// that an unknown page is refused without changing the current page. The other test switches
// between the index and contents panes and activates list items, checking that each leads to its
// page. An index word found on two pages appears twice, each entry carrying its page's name.
QString ShippedHelp()
{
    return QDir::cleanPath(QStringLiteral(TONARO_TEST_DATA) + QStringLiteral("/../../resources/help"));
}

// The pages the windows name, in contents order: the contents list must hold exactly this many
// entries, and contents item 3 must lead to the fourth of them.
const char* const kPages[] = {"html/Vorwort.html",
                              "html/Hauptfenster.html",
                              "html/Fouriertransformationsdarstellung.html",
                              "html/Sonogrammdarstellung.html",
                              "html/Zeitreihendarstellung.html",
                              "html/Zeitreihenanalysefenster.html",
                              "html/Waveletanalyse.html",
                              "html/NotenbildundObertonspektrum.html",
                              "html/DreidimensionaleFouriertransformationsdarstellung.html",
                              "html/Rekonstruktionsfenster.html"};

TEST(HelpWindowTest, EveryWindowPageOpensInTheBrowser)
{
    CHelpWindow help(ShippedHelp());
    EXPECT_EQ(help.Contents()->count(), static_cast<int>(std::size(kPages)));
    for (const char* page : kPages) {
        // ASSERT stops the loop at the first page that fails to load, so the later checks never
        // read a stale page.
        ASSERT_TRUE(help.ShowPage(QString::fromLatin1(page))) << page;
        EXPECT_EQ(help.CurrentPage(), QString::fromLatin1(page));
        EXPECT_FALSE(help.Browser()->toPlainText().isEmpty()) << page;
    }
    // The refusal leaves the last page of the loop current, which the next check relies on.
    EXPECT_FALSE(help.ShowPage(QStringLiteral("html/Gibtsnicht.html")));
    EXPECT_EQ(help.CurrentPage(), QString::fromLatin1(kPages[std::size(kPages) - 1]));
}

TEST(HelpWindowTest, ContentsAndIndexLeadToPages)
{
    CHelpWindow help(ShippedHelp());
    help.ShowIndexPane();
    // Panes() holds the contents pane as tab 0 and the index pane as tab 1.
    EXPECT_EQ(help.Panes()->currentIndex(), 1);
    QList<QListWidgetItem*> markers = help.Index()->findItems(QStringLiteral("Marker"), Qt::MatchExactly);
    ASSERT_EQ(markers.size(), 1);
    // Emitting itemActivated drives the same slot a double click or Enter on the item would.
    emit help.Index()->itemActivated(markers[0]);
    EXPECT_EQ(help.CurrentPage(), "html/Hauptfenster.html");
    help.ShowContentsPane();
    EXPECT_EQ(help.Panes()->currentIndex(), 0);
    emit help.Contents()->itemActivated(help.Contents()->item(3));
    EXPECT_EQ(help.CurrentPage(), "html/Sonogrammdarstellung.html");
    // A word of several pages is listed once per page, each named.
    for (const auto& [word, page] : {std::pair{"Spektrum (FFT)", "html/Fouriertransformationsdarstellung.html"},
                                     std::pair{"Spektrum (3D FFT)",
                                               "html/DreidimensionaleFouriertransformationsdarstellung.html"}}) {
        const QList<QListWidgetItem*> found = help.Index()->findItems(QString::fromUtf8(word), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << word;
        emit help.Index()->itemActivated(found[0]);
        EXPECT_EQ(help.CurrentPage(), QString::fromLatin1(page));
    }
}

} // namespace
