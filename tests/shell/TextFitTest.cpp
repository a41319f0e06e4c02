// Every window of the complete profile at 1280 x 800: no text of a dialog bar
// is cut (each label, button and group title gets at least the width its text
// needs) and no two controls overlap.
#include "ChildFrame.h"
#include "MainFrame.h"
#include "ShellTestSupport.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionGroupBox>

namespace {

using Choice = CProfileDialogs::StartChoice;

// Problems of one dialog bar, as readable lines.
QStringList CutOrOverlapping(QWidget* pBar, const QString& strWindow)
{
    QStringList problems;
    const QList<QWidget*> widgets = pBar->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        if (!w->isVisibleTo(pBar))
            continue;
        QString text;
        int need = 0;
        if (auto* label = qobject_cast<QLabel*>(w); label && !label->wordWrap() && !label->text().isEmpty()) {
            text = label->text();
            need = label->sizeHint().width();
        } else if (auto* push = qobject_cast<QPushButton*>(w); push && !push->text().isEmpty()) {
            // A push button's hint has a style minimum far wider than a short text needs.
            text = push->text();
            need = push->fontMetrics().horizontalAdvance(text.remove(QLatin1Char('&'))) + 8;
        } else if (auto* button = qobject_cast<QAbstractButton*>(w); button && !button->text().isEmpty()) {
            text = button->text();
            need = button->sizeHint().width();
        } else if (auto* group = qobject_cast<QGroupBox*>(w); group && !group->title().isEmpty()) {
            text = group->title();
            need = group->fontMetrics().horizontalAdvance(group->title()) + 8;
        }
        if (need > 0 && w->width() < need)
            problems << QStringLiteral("%1: \"%2\" is %3 px wide, needs %4").arg(strWindow, text).arg(w->width()).arg(need);
    }
    // Controls laid out side by side in one parent must not cover each other.
    QList<QWidget*> parents = widgets;
    parents << pBar;
    for (QWidget* parent : parents) {
        QList<QWidget*> controls;
        for (QObject* o : parent->children())
            if (auto* w = qobject_cast<QWidget*>(o); w && w->isVisibleTo(pBar) &&
                                                     (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)))
                controls << w;
        for (int i = 0; i < controls.size(); ++i)
            for (int j = i + 1; j < controls.size(); ++j)
                if (controls[i]->geometry().intersects(controls[j]->geometry()))
                    problems << QStringLiteral("%1: \"%2\" overlaps \"%3\"")
                                    .arg(strWindow, controls[i]->objectName(), controls[j]->objectName());
    }
    return problems;
}

TEST_F(ShellTest, NoDialogBarTextIsCutAt1280x800)
{
    const QString shipped = QStringLiteral(TONARO_TEST_DATA "/../../resources/Profile/TonaroKomplettProfil.ini");
    const QString target = ProgramPaths::InProgramFolder("Profile/TonaroKomplettProfil.ini");
    QFile::remove(target);
    ASSERT_TRUE(QFile::copy(shipped, target));
    m_dialogs.starts = {{Choice::Predefined, {}}};
    m_dialogs.predefined = {kProfileKomplett};
    CTonaroApp app;
    app.SetProfileDialogs(&m_dialogs);
    ASSERT_TRUE(app.InitInstance(""));
    app.m_pMainFrame->showNormal();
    app.m_pMainFrame->setGeometry(0, 0, 1280, 800);
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    QStringList problems;
    int bars = 0;
    for (QMdiSubWindow* w : app.m_pMainFrame->MdiArea()->subWindowList()) {
        auto* frame = dynamic_cast<CChildFrame*>(w);
        if (!frame || !frame->DialogBar())
            continue;
        ++bars;
        problems << CutOrOverlapping(frame->DialogBar(), frame->windowTitle());
    }
    EXPECT_GE(bars, 9);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
    app.m_pMainFrame->close();
    app.ExitInstance();
}

} // namespace
