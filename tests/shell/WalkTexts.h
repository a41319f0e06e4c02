// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a reader sees of the program: the texts of the menus, tool bars, status
// bar, window titles, dialog bars and the drawn pictures of every window, and
// of a dialog, each with where it was seen.  The language walks check them.
#pragma once

#include "AboutDialog.h"
#include "ChildFrame.h"
#include "FftSettingsForm.h"
#include "LanguageDialog.h"
#include "MainFrame.h"
#include "ProgramFlags.h"
#include "RecordingCanvas.h"
#include "ShellTestSupport.h"
#include "QtProfileDialogs.h"
#include "ShortcutsDialog.h"
#include "SplitterFrame.h"
#include "TextFit.h"
#include "TonaroDoc.h"
#include "TonaroOverView.h"
#include "TonaroView.h"
#include "UiLanguage.h"
#include "ViewExport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <functional>
#include <vector>

namespace WalkTexts {

// One text a reader can see, with a path saying where it was seen: a window or menu name, then
// object names after "/", submenus after " > ", or a " (Tooltip)" or " (Bild)" mark.
struct SeenText {
    QString m_strWhere;
    QString m_strText;
};

// Turns a menu or button text into what is shown: every '&' marker goes and the shortcut after the
// first tab is dropped, so "&Daten kopieren\tStrg+E" becomes "Daten kopieren".
inline QString Visible(QString text)
{
    text.remove(QLatin1Char('&'));
    return text.section(QLatin1Char('\t'), 0, 0);
}

inline void CollectWidgetTexts(QWidget* pRoot, const QString& strWhere, std::vector<SeenText>& seen)
{
    // findChildren searches the whole subtree, not only direct children; the root goes first so
    // its own tooltip, or its text if it is itself a label or button, is collected too.
    QList<QWidget*> widgets = pRoot->findChildren<QWidget*>();
    widgets.prepend(pRoot);
    for (QWidget* w : widgets) {
        // Widgets that would stay hidden with the root shown are left out, since a reader cannot
        // see them; the root itself is always kept.
        if (!w->isVisibleTo(pRoot) && w != pRoot)
            continue;
        const QString where = strWhere + QLatin1Char('/') + w->objectName();
        // Only the first matching kind counts: label texts and group titles are kept as they are,
        // button texts pass through Visible, and a combo box gives one entry per item, selected or
        // not.
        if (auto* label = qobject_cast<QLabel*>(w))
            seen.push_back({where, label->text()});
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            seen.push_back({where, Visible(button->text())});
        else if (auto* group = qobject_cast<QGroupBox*>(w))
            seen.push_back({where, group->title()});
        else if (auto* combo = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < combo->count(); ++i)
                seen.push_back({where, combo->itemText(i)});
        // Tooltips are taken from every visible widget, of any kind, as an entry of their own.
        if (!w->toolTip().isEmpty())
            seen.push_back({where + " (Tooltip)", w->toolTip()});
    }
}

// Walks the menu recursively: each entry is filed under its menu's path, and a submenu is walked
// with that path extended, so entry Y of submenu X under "Menü A" is filed as "Menü A > X".
inline void CollectMenuTexts(QMenu* pMenu, const QString& strWhere, std::vector<SeenText>& seen)
{
    for (QAction* a : pMenu->actions()) {
        if (a->isSeparator())
            continue;
        seen.push_back({strWhere, Visible(a->text())});
        if (a->menu())
            CollectMenuTexts(a->menu(), strWhere + " > " + Visible(a->text()), seen);
    }
}

// What the frame, its bars and every window show, drawn text included.
inline std::vector<SeenText> WindowTexts(CTonaroApp& app)
{
    std::vector<SeenText> seen;
    CMainFrame& frame = *app.m_pMainFrame;
    // Menu-bar titles appear only inside the paths of their entries, not as texts of their own.
    for (QAction* a : frame.menuBar()->actions())
        if (a->menu())
            CollectMenuTexts(a->menu(), "Menü " + Visible(a->text()), seen);
    // Tool bar buttons are checked by their tooltips, in every tool bar found anywhere below the
    // frame.
    for (QToolBar* bar : frame.findChildren<QToolBar*>())
        for (QAction* a : bar->actions())
            if (!a->isSeparator())
                seen.push_back({"Symbolleiste", a->toolTip()});
    CollectWidgetTexts(frame.statusBar(), "Statusleiste", seen);
    // The main wave window: the overview's time scale and the wave view.
    if (CSplitterFrame* splitter = app.m_pSplitterFrame) {
        // The overview is drawn into a recording canvas the size of its viewport, and the words it
        // draws are collected; the wave view is drawn at its own picture size instead.
        RecordingCanvas overview(CanvasSize{splitter->OverView()->viewport()->width(),
                                            splitter->OverView()->viewport()->height()});
        splitter->OverView()->Draw(overview);
        for (const QString& text : overview.Texts())
            seen.push_back({"Übersicht (Bild)", text});
        RecordingCanvas wave(splitter->WaveView()->PictureSize());
        splitter->WaveView()->DrawPicture(wave, false);
        for (const QString& text : wave.Texts())
            seen.push_back({"Waveansicht (Bild)", text});
    }
    // Each sub-window gives its title; a CChildFrame also gives its dialog bar's widgets, and its
    // view's drawn words when that view is a CExportableView.
    for (QMdiSubWindow* w : frame.MdiArea()->subWindowList()) {
        seen.push_back({"Fenstertitel", w->windowTitle()});
        auto* child = dynamic_cast<CChildFrame*>(w);
        if (child && child->DialogBar())
            CollectWidgetTexts(child->DialogBar(), w->windowTitle(), seen);
        // A sub-window that is not a CChildFrame gives a null view, and dynamic_cast of null
        // yields null, so no picture is drawn for it.
        QWidget* view = child ? child->View() : nullptr;
        if (auto* exportable = dynamic_cast<CExportableView*>(view)) {
            RecordingCanvas dc(exportable->PictureSize());
            exportable->DrawPicture(dc, false);
            for (const QString& text : dc.Texts())
                seen.push_back({w->windowTitle() + " (Bild)", text});
        }
    }
    return seen;
}

} // namespace WalkTexts

// Walks the complete profile, whose windows show every kind of view, and the
// dialogs, in the language Language() installs; a language's test says what a
// problem is in that language.
class WalkTest : public ShellTest {
protected:
    using SeenText = WalkTexts::SeenText;
    using ProblemsOf = std::function<QStringList(const std::vector<SeenText>&)>;

    virtual UiLanguage::Choice Language() const = 0;
    void SetUp() override
    {
        ShellTest::SetUp();
        UiLanguage::Install(*QCoreApplication::instance(), Language());
    }
    void TearDown() override
    {
        ShellTest::TearDown();
        // German is put back after each walk because the other shell tests compare against German
        // texts such as "&Daten kopieren\tStrg+E".
        UiLanguage::Install(*QCoreApplication::instance(), UiLanguage::Choice::German);
    }

    CTonaroApp& StartKomplett()
    {
        // A TONARO_SHARE already set is kept; otherwise it points at the share folder relative to
        // the test binary's directory.
        if (qEnvironmentVariableIsEmpty("TONARO_SHARE"))
            qputenv("TONARO_SHARE", (QCoreApplication::applicationDirPath() + "/../../app/share/tonaro").toUtf8());
        const QString shipped = QStringLiteral(TONARO_TEST_DATA "/../../resources/Profile/TonaroKomplettProfil.ini");
        const QString target = ProgramPaths::InProgramFolder("Profile/TonaroKomplettProfil.ini");
        // QFile::copy does not overwrite, so the profile in the program folder is removed first
        // and the shipped one replaces whatever an earlier run left; EXPECT is used because
        // ASSERT_* needs a void function.
        QFile::remove(target);
        EXPECT_TRUE(QFile::copy(shipped, target));
        // The scripted start dialogs answer "predefined profile" and then pick the complete
        // profile.
        m_dialogs.starts = {{CProfileDialogs::StartChoice::Predefined, {}}};
        m_dialogs.predefined = {kProfileKomplett};
        m_app = std::make_unique<CTonaroApp>();
        m_app->SetProfileDialogs(&m_dialogs);
        EXPECT_TRUE(m_app->InitInstance(""));
        return *m_app;
    }
    void Resize(CTonaroApp& app, QSize size)
    {
        // showNormal comes first so that a maximized or minimized frame takes the given geometry.
        app.m_pMainFrame->showNormal();
        app.m_pMainFrame->setGeometry(QRect(QPoint(0, 0), size));
        // Twenty rounds of event processing let the resize, and later the explicit relayout,
        // settle before texts are read.
        for (int i = 0; i < 20; ++i)
            QApplication::processEvents();
        app.RelayoutAllWindows(true, true);
        for (int i = 0; i < 20; ++i)
            QApplication::processEvents();
    }

    // The problems of every window as it is laid out now, and how many dialog bars were seen.
    static QStringList WindowProblems(CTonaroApp& app, const ProblemsOf& problemsOf, int& nBars)
    {
        // Text problems come from the language's checker over all texts seen; fit problems come
        // from TextFit for each dialog bar, and nBars counts those bars afresh so the caller can
        // check how many were seen.
        QStringList problems = problemsOf(WalkTexts::WindowTexts(app));
        nBars = 0;
        for (QMdiSubWindow* w : app.m_pMainFrame->MdiArea()->subWindowList())
            if (auto* frame = dynamic_cast<CChildFrame*>(w); frame && frame->DialogBar()) {
                ++nBars;
                problems << TextFit::CutOrOverlapping(frame->DialogBar(), frame->windowTitle());
            }
        return problems;
    }

    // Opens each dialog of the program in turn and gathers the problems of its texts.
    static QStringList DialogProblems(CTonaroApp& app, const ProblemsOf& problemsOf)
    {
        // The lambdas below capture nothing from this call, so the list and the checker they use
        // live in function statics; both are reset on entry, so only one call may run at a time.
        static QStringList problems;
        static ProblemsOf s_problemsOf;
        problems.clear();
        s_problemsOf = problemsOf;
        // The title is checked along with the widget texts; reject then closes the dialog so the
        // call that showed it returns and the next dialog can be opened.
        static const auto inspect = [](QDialog* dialog, const QString& strName) {
            std::vector<SeenText> seen{{strName, dialog->windowTitle()}};
            WalkTexts::CollectWidgetTexts(dialog, strName, seen);
            problems << s_problemsOf(seen) << TextFit::CutOrOverlapping(dialog, strName);
            dialog->reject();
        };
        // Looks at the dialog that is open at that moment, then closes it.
        auto inspectNextDialog = [](const QString& strName) {
            QTimer::singleShot(0, [strName] {
                auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                if (!dialog)
                    problems << strName + ": no dialog";
                else
                    inspect(dialog, strName);
            });
        };
        // Each inspectNextDialog must come right before its show call, or its timer would find no
        // dialog or the wrong one.
        inspectNextDialog("Tastenkürzel");
        ShowShortcutsDialog(app.m_pMainFrame);
        inspectNextDialog("Info");
        ShowAboutDialog(app.m_pMainFrame);
        inspectNextDialog("Sprache");
        ShowLanguageDialog(app.m_pMainFrame);
        int nWindowFunction = 0;
        // The timer is tied to the dialog, so it is dropped if the dialog goes away before it
        // fires.
        RunFftSettingsForm(app.m_pMainFrame, 4, nWindowFunction, [](QDialog* dialog) {
            QTimer::singleShot(0, dialog, [dialog] { inspect(dialog, "FFT Einstellungen"); });
        });
        CQtProfileDialogs profileDialogs;
        profileDialogs.m_fnPrepare = [](QDialog* dialog) {
            QTimer::singleShot(0, dialog, [dialog] { inspect(dialog, "Profil: " + dialog->objectName()); });
        };
        QString name;
        profileDialogs.StartProfile(CProfileDialogs::StartChoice::Predefined,
                                    ProgramPaths::InProgramFolder(QStringLiteral("Profile")), name);
        profileDialogs.PredefinedProfile(kProfileKomplett);
        profileDialogs.SchoolStart();
        profileDialogs.SaveProfile(name);
        return problems;
    }
};
