// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The about box names the program's licence, as a free program must tell its users.
#include "AboutDialog.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <gtest/gtest.h>

TEST(AboutDialogTest, NamesTheFreeLicence)
{
    QString shown;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        if (auto* text = box->findChild<QLabel*>(QStringLiteral("AboutText")))
            shown = text->text();
        box->close();
    });
    ShowAboutDialog(nullptr);
    EXPECT_TRUE(shown.contains(QStringLiteral("GNU General Public License, Version 3 oder später")));
    EXPECT_TRUE(shown.contains(QStringLiteral("weitergeben und verändern")));
}
