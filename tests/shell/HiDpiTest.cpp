// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window on a HiDPI screen: started with QT_SCALE_FACTOR=2 it has the
// layout it has at 1 (every widget at the same place in device-independent
// pixels), and its tool-bar icons and window pictures have twice the pixels.
// Each scale runs in a child process of this test program, since the scale
// is fixed when the application starts.
#include "ChildFrame.h"
#include "FFTView.h"
#include "MainFrame.h"
#include "ShellTestSupport.h"
#include "SonoView.h"
#include "SplitterFrame.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTextStream>
#include <QToolBar>

namespace {

constexpr const char* kDumpVariable = "TONARO_LAYOUT_DUMP";

// The child's part: starts the program with two analysis windows and writes
// one line per named widget ("name x y w h" in device-independent pixels),
// one per tool-bar icon and one per window picture ("pixels width ratio").
TEST_F(ShellTest, WriteLayoutForScaleComparison)
{
    const QString out = qEnvironmentVariable(kDumpVariable);
    if (out.isEmpty())
        GTEST_SKIP() << "runs as the child of HiDpi.LayoutIsTheSameAtScaleTwo";
    CTonaroApp& app = Start();
    app.ToggleWindow(WindowKind::FFT);
    app.ToggleWindow(WindowKind::Sono);
    CMainFrame& frame = *app.m_pMainFrame;
    // A size that fits the screen at both scales (1920 x 1080 pixels are 960 x 540 units at 2).
    frame.showNormal();
    frame.setGeometry(20, 20, 900, 480);
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();

    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
    QTextStream s(&file);
    s << "ratio " << frame.devicePixelRatioF() << "\n";
    s << "window " << frame.width() << " " << frame.height() << "\n";
    QMap<QString, int> seen;
    for (QWidget* w : frame.findChildren<QWidget*>()) {
        if (w->objectName().isEmpty() || !w->isVisible())
            continue;
        const QString name = QString::fromLatin1(w->metaObject()->className()) + "/" + w->objectName();
        const int n = seen[name]++;
        const QPoint at = w->mapTo(&frame, QPoint(0, 0));
        s << "widget " << name << "#" << n << " " << at.x() << " " << at.y() << " " << w->width() << " "
          << w->height() << "\n";
    }
    const qreal ratio = frame.devicePixelRatioF();
    for (QToolBar* bar : {frame.NormalBar(), frame.SchoolBar()})
        for (QAction* a : bar->actions())
            if (!a->icon().isNull()) {
                const QPixmap pm = a->icon().pixmap(bar->iconSize(), ratio);
                s << "icon " << bar->objectName() << "/" << a->toolTip() << " " << pm.width() << " "
                  << bar->iconSize().width() << "\n";
            }
    auto* fft = dynamic_cast<CFFTView*>(app.Frame(WindowKind::FFT)->View());
    auto* sono = dynamic_cast<CSonoView*>(app.Frame(WindowKind::Sono)->View());
    ASSERT_TRUE(fft && sono);
    s << "picture fft " << fft->Picture().width() << " " << fft->width() << "\n";
    s << "picture sono " << sono->Picture().width() << " " << sono->width() << "\n";
}

struct Dump {
    QStringList widgets;              // "name x y w h"
    QList<std::pair<QString, double>> pixelsPerUnit;   // icons and pictures
    QString ratio;
};

Dump RunAtScale(const QString& scale, const QString& dir)
{
    const QString out = dir + "/layout-" + scale + ".txt";
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_SCALE_FACTOR", scale);
    env.insert(kDumpVariable, out);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=ShellTest.WriteLayoutForScaleComparison"});
    EXPECT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
    Dump d;
    QFile file(out);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << out.toStdString();
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts)) {
        const QStringList f = line.split(' ');
        if (f[0] == "ratio")
            d.ratio = f[1];
        else if (f[0] == "icon" || f[0] == "picture")
            d.pixelsPerUnit.append({f.mid(1, f.size() - 3).join(' '), f[f.size() - 2].toDouble() / f.last().toDouble()});
        else
            d.widgets << f.mid(1).join(' ');
    }
    return d;
}

TEST_F(ShellTest, LayoutIsTheSameAtScaleTwo)
{
    const Dump plain = RunAtScale("1", Dir());
    const Dump fine = RunAtScale("2", Dir());
    EXPECT_EQ(plain.ratio, "1");
    EXPECT_EQ(fine.ratio, "2");
    ASSERT_GT(plain.widgets.size(), 50);
    ASSERT_EQ(fine.widgets.size(), plain.widgets.size());
    int differing = 0;
    for (qsizetype i = 0; i < plain.widgets.size(); ++i)
        if (fine.widgets[i] != plain.widgets[i] && ++differing <= 10)
            ADD_FAILURE() << "at 1: " << plain.widgets[i].toStdString() << "\nat 2: " << fine.widgets[i].toStdString();
    EXPECT_EQ(differing, 0);
    ASSERT_EQ(fine.pixelsPerUnit.size(), plain.pixelsPerUnit.size());
    ASSERT_GT(fine.pixelsPerUnit.size(), 20);
    for (qsizetype i = 0; i < fine.pixelsPerUnit.size(); ++i) {
        EXPECT_DOUBLE_EQ(plain.pixelsPerUnit[i].second, 1.0) << plain.pixelsPerUnit[i].first.toStdString();
        EXPECT_DOUBLE_EQ(fine.pixelsPerUnit[i].second, 2.0) << fine.pixelsPerUnit[i].first.toStdString();
    }
}

} // namespace
