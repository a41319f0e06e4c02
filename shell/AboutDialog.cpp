// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "AboutDialog.h"

#include "ProgramPictures.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Builds a modal about box on the stack and returns when it closes; every widget and layout ends
// up owned by the dialog, so all are freed when it goes out of scope.
void ShowAboutDialog(QWidget* pParent)
{
    QDialog dialog(pParent);
    // "c100" is "c" plus Res::kDlgAbout, the name by which tests find this dialog.
    dialog.setObjectName(QStringLiteral("c100"));
    dialog.setWindowTitle(QCoreApplication::translate("AboutDialog", "Info über Tonaro"));
    auto* layout = new QHBoxLayout(&dialog);
    auto* picture = new QLabel(&dialog);
    // 193 is Res::kBmpProgram, the program picture, drawn at 96 by 96 pixels.
    picture->setPixmap(ProgramPicture(193, QSize(96, 96)));
    layout->addWidget(picture, 0, Qt::AlignTop);
    // The column has no parent yet; addLayout below hands it to the dialog's layout.
    auto* column = new QVBoxLayout;
    auto* text = new QLabel(QCoreApplication::translate("AboutDialog", "<b>Tonaro</b> Version %1<br>Klanganalyse für Schule, Musik und "
                                           "Wissenschaft.<br><br>Spektrum, Sonogramm, 3D-Tonlandschaft, "
                                           "Notenbild, Zeitreihen-, Wavelet- und nichtlineare Analyse.<br><br>"
                                           "Freie Software unter der GNU General Public License, Version 3 "
                                           "oder später: Sie dürfen Tonaro weitergeben "
                                           "und verändern. Tonaro kommt ohne jede Gewährleistung.")
                                .arg(QCoreApplication::applicationVersion()),
                            &dialog);
    // The object name lets tests find the text label.
    text->setObjectName(QStringLiteral("AboutText"));
    text->setWordWrap(true);
    text->setMinimumWidth(440);
    column->addWidget(text);
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    column->addWidget(buttons);
    layout->addLayout(column);
    // The dialog's result is not used: OK and closing the window both just end it.
    dialog.exec();
}
