// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A walk through every window and dialog of the complete profile, with a sound
// and a selection, at 1280 x 800 and at 1920 x 1080, as a German reader sees
// it: no visible text holds an English word of the list below, no number is
// written with a decimal point, and no label is cut or covers another.
#include "ChildFrame.h"
#include "FftSettingsForm.h"
#include "MainFrame.h"
#include "ProgramFlags.h"
#include "RecordingCanvas.h"
#include "ShellTestSupport.h"
#include "ShortcutsDialog.h"
#include "SplitterFrame.h"
#include "AboutDialog.h"
#include "TextFit.h"
#include "TonaroDoc.h"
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
#include <QRegularExpression>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

namespace {

using Choice = CProfileDialogs::StartChoice;

// Words a German user should not meet on screen (texts the program showed in
// English at one time, and the usual words of English program texts).
const QStringList kEnglishWords = {
    "Record", "Play", "Stop", "Rewind", "Loop", "Save", "Reset", "ResetView", "SaveView", "Bkg", "Mutual",
    "information", "ShortCuts", "File", "Help", "Error", "Cancel", "Open", "Close", "Settings", "failed",
    "Could", "Cannot", "Background", "Frequency", "Window", "Delay",
};

struct SeenText {
    QString m_strWhere;
    QString m_strText;
};

// The English words of a text, if any.
QStringList EnglishWordsIn(const QString& strText)
{
    QStringList found;
    static const QRegularExpression kWord(QStringLiteral("[A-Za-zÄÖÜäöüß]+"));
    for (auto it = kWord.globalMatch(strText); it.hasNext();) {
        const QString word = it.next().captured();
        if (kEnglishWords.contains(word))
            found << word;
    }
    return found;
}

bool HasDecimalPoint(const QString& strText)
{
    static const QRegularExpression kPoint(QStringLiteral("\\d\\.\\d"));
    return kPoint.match(strText).hasMatch();
}

QString Visible(QString text)
{
    text.remove(QLatin1Char('&'));
    return text.section(QLatin1Char('\t'), 0, 0);
}

void CollectWidgetTexts(QWidget* pRoot, const QString& strWhere, std::vector<SeenText>& seen)
{
    QList<QWidget*> widgets = pRoot->findChildren<QWidget*>();
    widgets.prepend(pRoot);
    for (QWidget* w : widgets) {
        if (!w->isVisibleTo(pRoot) && w != pRoot)
            continue;
        const QString where = strWhere + QLatin1Char('/') + w->objectName();
        if (auto* label = qobject_cast<QLabel*>(w))
            seen.push_back({where, label->text()});
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            seen.push_back({where, Visible(button->text())});
        else if (auto* group = qobject_cast<QGroupBox*>(w))
            seen.push_back({where, group->title()});
        else if (auto* combo = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < combo->count(); ++i)
                seen.push_back({where, combo->itemText(i)});
        if (!w->toolTip().isEmpty())
            seen.push_back({where + " (Tooltip)", w->toolTip()});
    }
}

void CollectMenuTexts(QMenu* pMenu, const QString& strWhere, std::vector<SeenText>& seen)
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
std::vector<SeenText> WindowTexts(CTonaroApp& app)
{
    std::vector<SeenText> seen;
    CMainFrame& frame = *app.m_pMainFrame;
    for (QAction* a : frame.menuBar()->actions())
        if (a->menu())
            CollectMenuTexts(a->menu(), "Menü " + Visible(a->text()), seen);
    for (QToolBar* bar : frame.findChildren<QToolBar*>())
        for (QAction* a : bar->actions())
            if (!a->isSeparator())
                seen.push_back({"Symbolleiste", a->toolTip()});
    CollectWidgetTexts(frame.statusBar(), "Statusleiste", seen);
    for (QMdiSubWindow* w : frame.MdiArea()->subWindowList()) {
        seen.push_back({"Fenstertitel", w->windowTitle()});
        auto* child = dynamic_cast<CChildFrame*>(w);
        if (child && child->DialogBar())
            CollectWidgetTexts(child->DialogBar(), w->windowTitle(), seen);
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

QStringList Problems(const std::vector<SeenText>& seen)
{
    QStringList problems;
    for (const SeenText& s : seen) {
        const QStringList english = EnglishWordsIn(s.m_strText);
        if (!english.isEmpty())
            problems << QStringLiteral("%1: \"%2\" is English (%3)").arg(s.m_strWhere, s.m_strText, english.join(", "));
        if (HasDecimalPoint(s.m_strText))
            problems << QStringLiteral("%1: \"%2\" has a decimal point").arg(s.m_strWhere, s.m_strText);
    }
    return problems;
}

class GermanWalkTest : public ShellTest {
protected:
    CTonaroApp& StartKomplett()
    {
        if (qEnvironmentVariableIsEmpty("TONARO_SHARE"))
            qputenv("TONARO_SHARE", (QCoreApplication::applicationDirPath() + "/../../app/share/tonaro").toUtf8());
        const QString shipped = QStringLiteral(TONARO_TEST_DATA "/../../resources/Profile/TonaroKomplettProfil.ini");
        const QString target = ProgramPaths::InProgramFolder("Profile/TonaroKomplettProfil.ini");
        QFile::remove(target);
        EXPECT_TRUE(QFile::copy(shipped, target));
        m_dialogs.starts = {{Choice::Predefined, {}}};
        m_dialogs.predefined = {kProfileKomplett};
        m_app = std::make_unique<CTonaroApp>();
        m_app->SetProfileDialogs(&m_dialogs);
        EXPECT_TRUE(m_app->InitInstance(""));
        return *m_app;
    }
    void Resize(CTonaroApp& app, QSize size)
    {
        app.m_pMainFrame->showNormal();
        app.m_pMainFrame->setGeometry(QRect(QPoint(0, 0), size));
        for (int i = 0; i < 20; ++i)
            QApplication::processEvents();
        app.RelayoutAllWindows(true, true);
        for (int i = 0; i < 20; ++i)
            QApplication::processEvents();
    }
};

// With TONARO_SCREENSHOT_DIR set (run under Xvfb to refresh docs/screenshots):
// the main window and each window as the walk saw it at 1920 x 1080.
void SaveWindowPictures(CTonaroApp& app, QSize size)
{
    const QString out = qEnvironmentVariable("TONARO_SCREENSHOT_DIR");
    if (out.isEmpty() || size.width() != 1920)
        return;
    app.m_pMainFrame->grab().save(out + "/komplett-1920x1080.png");
    for (QMdiSubWindow* w : app.m_pMainFrame->MdiArea()->subWindowList()) {
        QString name = w == static_cast<QMdiSubWindow*>(app.m_pSplitterFrame) ? QStringLiteral("uebersicht")
                                                 : w->windowTitle().section(QLatin1Char(' '), 0, 0).toLower();
        if (w->windowTitle().startsWith(QLatin1String("3D ")))
            name = w->windowTitle().section(QLatin1Char(' '), 0, 1).toLower().replace(u' ', u'-');
        if (dynamic_cast<CChildFrame*>(w) && !w->windowTitle().isEmpty())
            w->grab().save(out + "/fenster-" + name.remove(QRegularExpression("[^a-z0-9äöü-]")) + ".png");
    }
}

TEST_F(GermanWalkTest, EveryWindowReadsGermanAndFitsAtBothScreenSizes)
{
    CTonaroApp& app = StartKomplett();
    app.OpenFile(qEnvironmentVariable("TONARO_SHARE") + "/samples/Beispiel-Akkord.wav", false);
    ASSERT_TRUE(g_bWaveLoaded) << "the shipped sample";
    app.m_pDoc->SelectRange(0, 8192);
    for (const QSize size : {QSize(1280, 800), QSize(1920, 1080)}) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()).toStdString());
        Resize(app, size);
        QStringList problems = Problems(WindowTexts(app));
        int bars = 0;
        for (QMdiSubWindow* w : app.m_pMainFrame->MdiArea()->subWindowList())
            if (auto* frame = dynamic_cast<CChildFrame*>(w); frame && frame->DialogBar()) {
                ++bars;
                problems << TextFit::CutOrOverlapping(frame->DialogBar(), frame->windowTitle());
            }
        EXPECT_GE(bars, 9);
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
        SaveWindowPictures(app, size);
    }
    app.m_pMainFrame->close();
}

TEST_F(GermanWalkTest, EveryDialogReadsGermanAndFits)
{
    CTonaroApp& app = StartKomplett();
    QStringList problems;
    // Looks at the dialog that is open at that moment, then closes it.
    auto inspectNextDialog = [&problems](const QString& strName) {
        QTimer::singleShot(0, [&problems, strName] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog) {
                problems << strName + ": no dialog";
                return;
            }
            std::vector<SeenText> seen{{strName, dialog->windowTitle()}};
            CollectWidgetTexts(dialog, strName, seen);
            problems << Problems(seen) << TextFit::CutOrOverlapping(dialog, strName);
            dialog->reject();
        });
    };
    inspectNextDialog("Tastenkürzel");
    ShowShortcutsDialog(app.m_pMainFrame);
    inspectNextDialog("Info");
    ShowAboutDialog(app.m_pMainFrame);
    static QStringList* s_problems = nullptr;
    s_problems = &problems;
    int nWindowFunction = 0;
    RunFftSettingsForm(app.m_pMainFrame, 4, nWindowFunction, [](QDialog* dialog) {
        QTimer::singleShot(0, dialog, [dialog] {
            std::vector<SeenText> seen{{"FFT Einstellungen", dialog->windowTitle()}};
            CollectWidgetTexts(dialog, "FFT Einstellungen", seen);
            *s_problems << Problems(seen) << TextFit::CutOrOverlapping(dialog, "FFT Einstellungen");
            dialog->reject();
        });
    });
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
    app.m_pMainFrame->close();
}

TEST(GermanWalkCheck, FindsEnglishWordsAndDecimalPointsButNotTheirGermanForms)
{
    const struct { const char* text; bool english; bool point; } cases[] = {
        {"Ansicht zurücksetzen", false, false}, {"ResetView", true, false}, {"File: Test.wav", true, false},
        {"Datei: Test.wav", false, false},      {"44.1 kHz", false, true},  {"44,1 kHz", false, false},
        {"0:00.230", false, true},              {"Beispiel-Akkord.wav", false, false}, {"Help", true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(!EnglishWordsIn(QString::fromUtf8(c.text)).isEmpty(), c.english) << c.text;
        EXPECT_EQ(HasDecimalPoint(QString::fromUtf8(c.text)), c.point) << c.text;
    }
}

} // namespace
