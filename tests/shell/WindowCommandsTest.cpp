// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Window commands driven by number: toggles with their check marks, the
// Window-menu entries, the school rule, and the bar toggles' relayout.
#include "ChildFrame.h"
#include "MainFrame.h"
#include "ShellTestSupport.h"
#include "resource_ids.h"

#include "ProgramFlags.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSpinBox>
#include <QTest>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace {

// The Window menu lists open windows after its "Übersicht" entry; if that entry is missing,
// indexOf gives -1 and mid(0) returns the whole menu.
QStringList EntriesBelowOverview(const CMainFrame& frame)
{
    const QStringList texts = frame.WindowMenuTexts();
    return texts.mid(texts.indexOf("Übersicht") + 1);
}

TEST_F(ShellTest, DataCopyStandsInTheEditMenuBesideCopy)
{
    CTonaroApp& app = Start();
    QAction* copy = app.m_pMainFrame->MenuAction(Res::kCmdEditCopy);
    QAction* data = app.m_pMainFrame->MenuAction(Res::kCmdCopyData);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->text(), "&Daten kopieren\tStrg+E");
    QList<QAction*> items;
    // The menu holding the copy command is searched for; if none holds it, items stays empty, both
    // indexes are -1 and the check fails since -1 is not 0.
    for (QAction* top : app.m_pMainFrame->menuBar()->actions())
        if (top->menu() && top->menu()->actions().contains(copy))
            items = top->menu()->actions();
    EXPECT_EQ(items.indexOf(data), items.indexOf(copy) + 1);
}

TEST_F(ShellTest, EnterTypedIntoADialogBarFieldTakesTheValueThere)
{
    CTonaroApp& app = Start();
    app.Execute(Res::kCmdToggleFFT);
    auto* frame = qobject_cast<QMdiSubWindow*>(app.m_pDoc->m_pFFTFrame);
    ASSERT_NE(frame, nullptr);
    // Both calls make the main frame the active window, so key events reach the focused field.
    app.m_pMainFrame->activateWindow();
    QApplication::setActiveWindow(app.m_pMainFrame);
    auto* lowHz = frame->findChild<QSpinBox*>("c1068");
    ASSERT_NE(lowHz, nullptr);
    lowHz->setFocus();
    lowHz->selectAll();
    QTest::keyClicks(lowHz, "55");
    int taken = -1;
    // Connected only after the typing, so taken records only a change that Return itself commits;
    // it stays -1 if Return commits nothing.
    QObject::connect(lowHz, &QSpinBox::valueChanged, [&taken](int v) { taken = v; });
    QTest::keyClick(lowHz, Qt::Key_Return);
    EXPECT_EQ(taken, 55);
    EXPECT_TRUE(lowHz->hasFocus());
}

TEST_F(ShellTest, WindowCommandKeysWorkFromADialogBarFieldUnlessItHoldsSelectedText)
{
    CTonaroApp& app = Start();
    app.Execute(Res::kCmdToggleFFT);
    auto* frame = qobject_cast<QMdiSubWindow*>(app.m_pDoc->m_pFFTFrame);
    ASSERT_NE(frame, nullptr);
    app.m_pMainFrame->activateWindow();
    QApplication::setActiveWindow(app.m_pMainFrame);
    auto* lowHz = frame->findChild<QSpinBox*>("c1068");
    ASSERT_NE(lowHz, nullptr);
    lowHz->setFocus();
    QClipboard* clipboard = QGuiApplication::clipboard();
    // eWindowCall: what the window's command asks of the user (MessageBox stands
    // for none where the command asks nothing, as the picture copy).
    const struct { Qt::Key key; bool bSelected; UiCallKind eWindowCall; bool bPicture; const char* fieldText; } cases[] = {
        {Qt::Key_E, false, UiCallKind::MessageBox, false, ""},   // the data copy and its message
        {Qt::Key_E, true, UiCallKind::MessageBox, false, ""},    // Ctrl+E is never the field's
        {Qt::Key_C, false, UiCallKind::MessageBox, true, ""},    // the window's picture
        {Qt::Key_C, true, UiCallKind::MessageBox, false, "55"},  // the field's selected text
        {Qt::Key_Z, false, UiCallKind::OpenFile, false, ""},     // a series to open, as the menu says
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.key) + (c.bSelected ? " selected" : ""));
        // The value is reset to 55 each round, so the selected-text case finds "55" as the field's
        // text to copy.
        lowHz->setValue(55);
        if (c.bSelected)
            lowHz->selectAll();
        else
            lowHz->findChild<QLineEdit*>()->deselect();
        // A known clipboard text tells an untouched clipboard from one the command wrote, and
        // ClearCalls lets each case see only the calls its own key caused.
        clipboard->setText(QStringLiteral("vorher"));
        m_ui.ClearCalls();
        QTest::keyClick(lowHz, c.key, Qt::ControlModifier);
        QApplication::processEvents();
        // Only Ctrl+C over selected text has fieldText: the field copies its text, and no window
        // command asks the user anything.
        if (*c.fieldText) {
            EXPECT_EQ(clipboard->text(), QString::fromUtf8(c.fieldText));
            EXPECT_TRUE(m_ui.Calls().empty());
            continue;
        }
        // The picture copy asks nothing, so its MessageBox entry is not checked.
        if (!c.bPicture) {
            EXPECT_FALSE(m_ui.CallsOf(c.eWindowCall).empty());
        }
        // Only the picture copy leaves image/x-emf on the clipboard; the "vorher" text set above
        // carries no image.
        EXPECT_EQ(clipboard->mimeData()->hasFormat(QStringLiteral("image/x-emf")), c.bPicture);
        // Ctrl+E must report its data copy in a message naming the clipboard, with the field's
        // text selected or not.
        if (c.key == Qt::Key_E) {
            EXPECT_TRUE(m_ui.MessageTexts().join(" ").contains(QStringLiteral("Zwischenablage")));
        }
    }
}

TEST_F(ShellTest, CtrlQEndsTheProgramAndTheMenusShowTheirShortcuts)
{
    CTonaroApp& app = Start();
    const struct { int nId; const char* text; } items[] = {
        {Res::kCmdExit, "&Beenden\tStrg+Q"}, {Res::kCmdOpenTimeSeries, "&Zeitreihe öffnen...\tStrg+Z"},
        {Res::kCmdProfileChoice, "&Profil auswählen...\tStrg+P"}, {Res::kCmdSoundCard, "&Soundkarte...\tF10"},
        {Res::kCmdWaveFormat, "&Waveformat...\tF11"}, {Res::kCmdCopyData, "&Daten kopieren\tStrg+E"},
    };
    for (const auto& i : items) {
        ASSERT_NE(app.m_pMainFrame->MenuAction(i.nId), nullptr) << i.text;
        EXPECT_EQ(app.m_pMainFrame->MenuAction(i.nId)->text(), QString::fromUtf8(i.text));
    }
    // Every accelerator of a menu command is named in that item.
    for (QAction* top : app.m_pMainFrame->menuBar()->actions())
        for (QAction* item : top->menu() ? top->menu()->actions() : QList<QAction*>{})
            if (QAction* accel = app.m_pMainFrame->AcceleratorAction(item->property("commandId").toInt());
                accel && !item->isSeparator()) {
                // Any menu item whose command also has an accelerator must show that shortcut
                // after a tab.
                EXPECT_TRUE(item->text().contains(u'\t')) << item->text().toStdString();
            }
    app.m_pMainFrame->show();
    app.m_pMainFrame->activateWindow();
    QApplication::setActiveWindow(app.m_pMainFrame);
    // Ctrl+Q sent to the frame must end the program, seen here as the frame no longer being
    // visible.
    QTest::keyClick(app.m_pMainFrame, Qt::Key_Q, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_FALSE(app.m_pMainFrame->isVisible());
}

TEST_F(ShellTest, ToggleTwiceOpensAndClosesWithTheCheckMark)
{
    CTonaroApp& app = Start();
    CMainFrame& frame = *app.m_pMainFrame;
    QAction* item = frame.MenuAction(Res::kCmdToggleFFT);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "&FFT");

    app.Execute(Res::kCmdToggleFFT);
    // Check marks are read only after UpdateCommandUi has run; IniFensterFFT follows the window, 1
    // while it is open and 0 after it closes.
    frame.UpdateCommandUi();
    ASSERT_NE(app.m_pDoc->m_pFFTFrame, nullptr);
    EXPECT_EQ(app.IniFensterFFT, 1);
    EXPECT_TRUE(item->isChecked());
    EXPECT_EQ(app.m_pDoc->m_pFFTFrame->windowTitle(), "FFT");

    app.Execute(Res::kCmdToggleFFT);
    frame.UpdateCommandUi();
    EXPECT_EQ(app.m_pDoc->m_pFFTFrame, nullptr);
    EXPECT_EQ(app.IniFensterFFT, 0);
    EXPECT_FALSE(item->isChecked());
}

TEST_F(ShellTest, WindowMenuListsOpenWindowsInOpeningOrder)
{
    CTonaroApp& app = Start();
    CMainFrame& frame = *app.m_pMainFrame;
    EXPECT_TRUE(EntriesBelowOverview(frame).isEmpty());
    app.Execute(Res::kCmdToggleSono);
    app.Execute(Res::kCmdToggleFFT);
    // Entries follow opening order, Sonogramm before FFT.
    EXPECT_EQ(EntriesBelowOverview(frame), QStringList({"Sonogramm", "FFT"}));

    // Closing with the close box removes the entry and, at the next update, the setting.
    app.m_pDoc->m_pSonoFrame->close();
    // Posted deferred deletions are run at once, so a frame that deletes itself later is gone
    // before the entry and the pointer are checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frame.UpdateCommandUi();
    EXPECT_EQ(EntriesBelowOverview(frame), QStringList({"FFT"}));
    EXPECT_EQ(app.m_pDoc->m_pSonoFrame, nullptr);
    EXPECT_EQ(app.IniFensterSono, 0);

    // The raise entry brings its window to the front.
    app.Execute(Res::kCmdToggleZeitreihe);
    // With the Zeitreihe window opened after FFT, the raise command must make FFT the active
    // window again.
    app.Execute(Res::kCmdRaiseFFT);
    EXPECT_EQ(frame.MdiArea()->activeSubWindow(), app.m_pDoc->m_pFFTFrame);
}

TEST_F(ShellTest, SchoolProfileKeepsOneExpensiveWindow)
{
    const struct { bool school; QStringList open; } cases[] = {
        {true, {"Sonogramm"}},
        {false, {"Notenbild", "3D-FFT", "3D-Rekonstruktion", "Sonogramm"}},
    };
    for (const auto& c : cases) {
        CTonaroApp& app = Start({}, c.school);
        // In the school profile the start asks for a file; the open command is not there yet.
        for (int cmd : {Res::kCmdToggleNotenbild, Res::kCmdToggleFFT3D, Res::kCmdToggleReko, Res::kCmdToggleSono})
            app.Execute(cmd);
        // In the school profile only Sonogramm of the four opens and Notenbild's setting stays 0;
        // outside it all four open, listed in the order of the commands.
        EXPECT_EQ(EntriesBelowOverview(*app.m_pMainFrame), c.open) << c.school;
        EXPECT_EQ(app.IniFensterNotenbild, c.school ? 0 : 1);
        EXPECT_EQ(app.IniFensterSono, 1);
        EXPECT_EQ(app.m_pMainFrame->IsShortMenu(), c.school);
        // The program is dropped before the next case starts a new one.
        m_app.reset();
    }
}

TEST_F(ShellTest, EscCancelsWhileTheSameNumberFromTheMenuRaises)
{
    CTonaroApp& app = Start();
    app.Execute(Res::kCmdToggleFFT3D);
    app.Execute(Res::kCmdToggleFFT);
    g_bAbort = false;
    // Esc through its accelerator only sets the abort flag; the active window stays FFT.
    app.m_pMainFrame->AcceleratorAction(Res::kCmdCancel)->trigger();
    EXPECT_TRUE(g_bAbort);
    EXPECT_EQ(app.m_pMainFrame->MdiArea()->activeSubWindow(), app.m_pDoc->m_pFFTFrame);
    // Run as a menu command, the same number raises the 3D FFT window instead of cancelling.
    app.Execute(Res::kCmdRaiseFFT3D);
    EXPECT_EQ(app.m_pMainFrame->MdiArea()->activeSubWindow(), app.m_pDoc->m_pFFT3DFrame);
    // The next idle time clears the abort flag that Esc set.
    app.OnIdle();
    EXPECT_FALSE(g_bAbort);

    // A 3D window that gives up closes both at the next idle time.
    app.Execute(Res::kCmdToggleReko);
    // A close request from a 3D window is served at the next idle time and closes the 3D FFT and
    // reconstruction windows together, leaving the FFT window open.
    app.m_pDoc->m_bClose3DRequest = true;
    app.OnIdle();
    EXPECT_EQ(app.m_pDoc->m_pFFT3DFrame, nullptr);
    EXPECT_EQ(app.m_pDoc->m_pRekoFrame, nullptr);
    EXPECT_NE(app.m_pDoc->m_pFFTFrame, nullptr);
}

TEST_F(ShellTest, HidingABarKeepsEveryFrameAtItsFractions)
{
    // Positions are fractions of 10000: left 5000 and bottom 5000 put the FFT frame's left edge at
    // half the free width and its bottom at half the free height, for example 600 px in a 1200 px
    // wide area, within 2 px.
    CTonaroApp& app = Start("[FFTWindow]\nwp->showCmd=1\nwp->rcNormalPosition.left=5000\n"
                            "wp->rcNormalPosition.top=0\nwp->rcNormalPosition.right=10000\n"
                            "wp->rcNormalPosition.bottom=5000\n");
    CMainFrame& frame = *app.m_pMainFrame;
    app.Execute(Res::kCmdToggleFFT);
    auto* fft = static_cast<CChildFrame*>(app.m_pDoc->m_pFFTFrame);
    const QSize before = frame.FreeClientArea();
    EXPECT_NEAR(fft->geometry().x(), before.width() / 2, 2);
    // bottom() is the last pixel row, so adding 1 gives the edge that is compared with half the
    // height.
    EXPECT_NEAR(fft->geometry().bottom() + 1, before.height() / 2, 2);

    // Hiding the normal tool bar writes 0 to its setting and to the stored bar height, which frees
    // that height for the windows.
    app.Execute(Res::kCmdToolBarNormal);
    EXPECT_TRUE(frame.NormalBar()->isHidden());
    EXPECT_EQ(app.IniAllgemeinToolbarNormal, 0);
    EXPECT_EQ(frame.m_nNormalBarHeight, 0);
    const QSize after = frame.FreeClientArea();
    EXPECT_GT(after.height(), before.height());
    // The FFT frame is placed again at the same fractions of the larger area instead of keeping
    // its old pixels.
    EXPECT_NEAR(fft->geometry().x(), after.width() / 2, 2);
    EXPECT_NEAR(fft->geometry().bottom() + 1, after.height() / 2, 2);

    frame.UpdateCommandUi();
    // After the update only the normal bar's check mark goes off; the status bar's stays on.
    EXPECT_FALSE(frame.MenuAction(Res::kCmdToolBarNormal)->isChecked());
    EXPECT_TRUE(frame.MenuAction(Res::kCmdViewStatusBar)->isChecked());
}

} // namespace
