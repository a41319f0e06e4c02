// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Every window of the Komplett profile draws something over the shipped sample
// (a picture, or a line saying what to do),
// the 3D windows included, on whatever window system the test runs on (X11 in
// the test run, Wayland through tests/packaging/check-wayland.sh).
#include "ChildFrame.h"
#include "MainFrame.h"
#include "ShellTestSupport.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSet>

namespace {

// Distinct colours on a grid over the picture: a window that drew nothing is one colour.
int ColoursOnGrid(const QImage& picture)
{
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); y += 4)
        for (int x = 0; x < picture.width(); x += 4)
            colours.insert(picture.pixel(x, y));
    return int(colours.size());
}

TEST_F(ShellTest, EveryWindowOfTheKomplettProfileDraws)
{
    if (qEnvironmentVariableIsEmpty("TONARO_SHARE"))
        qputenv("TONARO_SHARE", (QCoreApplication::applicationDirPath() + "/../../app/share/tonaro").toUtf8());
    const QString target = ProgramPaths::InProgramFolder(QStringLiteral("Profile/TonaroKomplettProfil.ini"));
    QFile::remove(target);
    ASSERT_TRUE(QFile::copy(QStringLiteral(TONARO_TEST_DATA "/../../resources/Profile/TonaroKomplettProfil.ini"), target));
    m_dialogs.starts = {{CProfileDialogs::StartChoice::Predefined, {}}};
    m_dialogs.predefined = {kProfileKomplett};
    CTonaroApp app;
    app.SetProfileDialogs(&m_dialogs);
    ASSERT_TRUE(app.InitInstance(""));
    app.m_pDoc->OpenSoundFile(qEnvironmentVariable("TONARO_SHARE") + "/samples/Beispiel-Akkord.wav");
    ASSERT_GT(app.m_pDoc->NumSamples(), 0);
    app.m_pMainFrame->showNormal();
    app.m_pMainFrame->setGeometry(0, 0, 1280, 800);
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    app.RelayoutAllWindows(true, true);
    for (int i = 0; i < 40; ++i)
        QApplication::processEvents();

    const QList<QMdiSubWindow*> windows = app.m_pMainFrame->MdiArea()->subWindowList();
    EXPECT_GE(windows.size(), 9);
    for (QMdiSubWindow* window : windows) {
        // The view alone: the dialog bar beside it always shows its controls.
        auto* frame = dynamic_cast<CChildFrame*>(window);
        QWidget* view = frame && frame->View() ? frame->View() : window->widget();
        const QImage picture = view->grab().toImage();
        EXPECT_GT(ColoursOnGrid(picture), 2) << window->windowTitle().toStdString() << " zeigt nichts";
    }
    const QString out = qEnvironmentVariable("TONARO_SCREENSHOT_DIR");
    if (!out.isEmpty()) {
        EXPECT_TRUE(app.m_pMainFrame->grab().save(out + "/main-komplett-" + QGuiApplication::platformName() + ".png"));
    }
    app.ExitInstance();
}

} // namespace
