// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own German translations, so the standard dialogs and buttons (file
// dialogs, "Abbrechen", "Ja", edit-field menus) speak German whatever the
// desktop's language is.
#pragma once

class QCoreApplication;
class QTranslator;

namespace GermanTranslations {

// Loads Qt's German catalogue from the Qt installation and installs it on the
// application (which owns it).  Returns null when the catalogue is not
// installed; the program then runs with Qt's English standard texts.
QTranslator* Install(QCoreApplication& app);

} // namespace GermanTranslations
