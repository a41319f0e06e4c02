// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "UiLanguage.h"

#include "GermanNumber.h"
#include "GermanTranslations.h"
#include "IniFile.h"
#include "InterfaceLanguage.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace UiLanguage {

namespace {

// Section and key of the stored choice, which is kept as the int value of a Choice.
const QString kSection = QStringLiteral("Tonaro");
const QString kKey = QStringLiteral("IniSprache");
// Resource path of the English catalogue; when it does not load, Install falls back to German.
const QString kCatalogue = QStringLiteral(":/translations/tonaro_en.qm");

// Owned by the application it was installed on, so gone with it.
QPointer<QTranslator> g_pInstalled;

} // namespace

Choice StoredChoice()
{
    CIniFile ini(QString(), kSection);
    const int n = ini.GetInt(kKey, static_cast<int>(Choice::System));
    // Any stored value other than German (1) or English (2) yields System, including numbers from
    // a corrupt or newer file.
    return n == static_cast<int>(Choice::German) || n == static_cast<int>(Choice::English) ? static_cast<Choice>(n)
                                                                                           : Choice::System;
}

bool StoreChoice(Choice eChoice)
{
    CIniFile ini(QString(), kSection);
    ini.HoldInMemory();
    ini.WriteInt(kKey, static_cast<int>(eChoice));
    // The result of Save is returned, so a file that cannot be written reaches the caller as
    // false.
    return ini.Save();
}

bool EnglishFor(Choice eChoice, const QStringList& systemLanguages)
{
    if (eChoice != Choice::System)
        return eChoice == Choice::English;
    // Only the first desktop language counts. For example, ["de-DE", "en-US"] gives German and
    // ["en-GB"] gives English; an empty list gives German.
    return !systemLanguages.isEmpty() && systemLanguages.first().startsWith(QLatin1String("en"));
}

bool Install(QCoreApplication& app, Choice eChoice)
{
    // Whatever the previous call installed, English or German, is removed and deleted first, so a
    // repeated call replaces it instead of adding another translator.
    if (g_pInstalled) {
        QCoreApplication::removeTranslator(g_pInstalled);
        delete g_pInstalled.data();
    }
    bool bEnglish = EnglishFor(eChoice, QLocale::system().uiLanguages());
    if (bEnglish) {
        // The translator is parented to app, so it goes with the application; the QPointer clears
        // itself on deletion.
        auto* translator = new QTranslator(&app);
        if (translator->load(kCatalogue)) {
            QCoreApplication::installTranslator(translator);
            g_pInstalled = translator;
        } else {
            delete translator;
            bEnglish = false;   // without its catalogue the program stays German
        }
    }
    // This is reached both for a German choice and for an English catalogue that failed to load.
    if (!bEnglish)
        g_pInstalled = GermanTranslations::Install(app);
    // The decimal sign and the global flag follow the language actually installed, not the one
    // requested.
    GermanNumber::UseDecimalPoint(bEnglish);
    InterfaceLanguage::SetEnglish(bEnglish);
    return bEnglish;
}

bool InstallStored(QCoreApplication& app)
{
    return Install(app, StoredChoice());
}

bool IsEnglish()
{
    // This reports what Install set last, not the stored choice.
    return InterfaceLanguage::IsEnglish();
}

} // namespace UiLanguage
