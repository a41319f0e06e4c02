// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The language of the user interface.  German is the language the texts are
// written in; English comes from the embedded catalogue tonaro_en.qm.  The
// choice (German, English or the system's language) is kept in Tonaro.ini in
// the program folder and takes effect when the program starts.
#pragma once

#include <QStringList>

class QCoreApplication;

namespace UiLanguage {

enum class Choice { System = 0, German = 1, English = 2 };

// The stored choice; System when nothing (or nothing known) is stored.
Choice StoredChoice();
// Stores the choice for the next start.  False when Tonaro.ini cannot be written.
bool StoreChoice(Choice eChoice);

// Whether the interface speaks English for this choice.  For System the first
// of the desktop's interface languages decides (LANGUAGE, LC_ALL, LC_MESSAGES,
// LANG, as Qt reads them): English for "en…", German for anything else.
bool EnglishFor(Choice eChoice, const QStringList& systemLanguages);

// Installs the catalogues for the language: Qt's own German texts, or the
// program's English texts (Qt's standard texts are English already); sets the
// screen's decimal sign to match.  Returns whether the interface is English.
// Installing again replaces what an earlier call installed.
bool Install(QCoreApplication& app, Choice eChoice);
// Install with the stored choice and the desktop's languages.
bool InstallStored(QCoreApplication& app);

// Whether the installed interface is English.
bool IsEnglish();

} // namespace UiLanguage
