// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's standard dialogs speak German once the program has installed Qt's
// German catalogue, whatever the locale the program was started in.
#include "GermanTranslations.h"
#include "QtPrinters.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

// Gathers the caption of every button with each '&' mnemonic marker stripped, then sorts them, so
// comparisons ignore where the accelerator sits and the order in which the buttons are laid out.
QStringList ButtonTexts(const QDialogButtonBox& box)
{
    QStringList texts;
    for (QAbstractButton* b : box.buttons())
        texts << b->text().remove(QLatin1Char('&'));
    texts.sort();
    return texts;
}

TEST(GermanTranslationsTest, StandardButtonsAndFileDialogAreGerman)
{
    // The C locale is set first so the German texts can only come from the catalogue installed
    // next, not from the locale the run started in.
    QLocale::setDefault(QLocale::c());
    QTranslator* translator = GermanTranslations::Install(*qApp);
    ASSERT_NE(translator, nullptr) << "Qt's German catalogue (qt6-translations-l10n) is not installed";

    QMessageBox box(QMessageBox::Question, QStringLiteral("Tonaro"), QStringLiteral("?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    auto* buttons = box.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(ButtonTexts(*buttons), (QStringList{"Abbrechen", "Ja", "Nein"}));

    QFileDialog dialog;
    // Without the native dialog, the file dialog is Qt's own widget tree, so its button box and
    // labels can be found as children.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    auto* fileButtons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(fileButtons, nullptr);
    EXPECT_TRUE(ButtonTexts(*fileButtons).contains(QStringLiteral("Abbrechen")));
    QStringList labels;
    for (QLabel* l : dialog.findChildren<QLabel*>())
        labels << l->text();
    // The label is accepted with or without its '&' mnemonic; on failure all label texts are
    // printed, joined by " | ".
    EXPECT_TRUE(labels.contains(QStringLiteral("Datei&name:")) || labels.contains(QStringLiteral("Dateiname:")))
        << labels.join(QStringLiteral(" | ")).toStdString();

    // Taking the translator out and deleting it keeps later tests in the same process from seeing
    // German texts.
    QCoreApplication::removeTranslator(translator);
    delete translator;
}

} // namespace
