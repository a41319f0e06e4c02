// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "LanguageDialog.h"

#include "UiLanguage.h"
#include "UiServices.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLocale>
#include <QRadioButton>
#include <QVBoxLayout>

// Builds the dialog in code. Each radio button's id in the group is its Choice value, so the
// checked button converts straight back to a Choice once the dialog is accepted.
void ShowLanguageDialog(QWidget* pParent)
{
    using UiLanguage::Choice;
    QDialog dialog(pParent);
    dialog.setObjectName(QStringLiteral("LanguageDialog"));
    dialog.setWindowTitle(QCoreApplication::translate("LanguageDialog", "Sprache der Oberfläche"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* group = new QButtonGroup(&dialog);
    // Each language is named in its own language, so a reader finds it whatever is shown now.
    const QString system = QLocale::system().uiLanguages().value(0);
    const struct {
        Choice eChoice;
        QString strText;
    } choices[] = {
        {Choice::System, QCoreApplication::translate("LanguageDialog", "Wie das System (%1)")
                             .arg(QLocale(system).nativeLanguageName())},
        {Choice::German, QLocale(QLocale::German).nativeLanguageName()},
        {Choice::English, QLocale::languageToString(QLocale::English)},
    };
    // The stored choice decides which button starts checked. This lets OK with no change be
    // recognised below, so nothing is written.
    const Choice current = UiLanguage::StoredChoice();
    for (const auto& c : choices) {
        auto* button = new QRadioButton(c.strText, &dialog);
        // The object name ends in the choice's integer value. The buttons can then be found by
        // name without depending on their translated text.
        button->setObjectName(QStringLiteral("Language%1").arg(static_cast<int>(c.eChoice)));
        button->setChecked(c.eChoice == current);
        group->addButton(button, static_cast<int>(c.eChoice));
        layout->addWidget(button);
    }
    auto* note = new QLabel(QCoreApplication::translate("LanguageDialog", "Die Sprache wechselt beim nächsten Start von Tonaro."),
                            &dialog);
    note->setWordWrap(true);
    layout->addWidget(note);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    // Cancelling returns at once and leaves the stored choice untouched.
    if (dialog.exec() != QDialog::Accepted)
        return;
    const auto chosen = static_cast<Choice>(group->checkedId());
    // The choice is written only when it differs from the stored one. A failed write is reported
    // as an error. In neither case does the running interface switch language, because the note
    // above says the change takes effect at the next start.
    if (chosen != current && !UiLanguage::StoreChoice(chosen))
        Ui().Message(QCoreApplication::translate("LanguageDialog", "Die Sprache konnte nicht gespeichert werden: "
                                                                   "Tonaro.ini im Programmordner lässt sich nicht "
                                                                   "schreiben."),
                     MsgIcon::Error);
}
