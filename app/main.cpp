// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Tonaro's entry point: the command line, the program folder, the user-interface
// services and the application object's start-up and exit.
#include "OpenableFiles.h"
#include "ProgramPaths.h"
#include "TonaroApp.h"
#include "TonaroUiServices.h"
#include "UiLanguage.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTextStream>

namespace {

// QT_TRANSLATE_NOOP only marks the text for translation under the context "TonaroMain"; the German
// source stays in kUsage, and the lookup with the same context happens at run time once a language
// is installed.
const char* const kUsage = QT_TRANSLATE_NOOP(
    "TonaroMain",
    "Aufruf: tonaro [<mitgeliefertes Profil> | <Name eines eigenen Profils>] [<Datei>]\n"
    "\n"
    "Ohne Angabe fragt Tonaro beim Start, mit welchem Profil es beginnen soll.\n"
    "  Standard, Musiker, Analytiker, Komplett, Grundschule, Oberschule\n"
    "                startet mit diesem mitgelieferten Profil\n"
    "  <Name>        startet mit dem eigenen Profil Profile/TonaroUserProfil-<Name>.ini\n"
    "  <Datei>       öffnet eine Musikdatei (.wav, .mp3, .flac, .ogg, .opus, .aiff) oder eine\n"
    "                Zeitreihe (.txt, .prn, .dat);\n"
    "                ohne Profil gelten die zuletzt verwendeten Einstellungen.\n"
    "                Ein Wort mit einer dieser Endungen oder mit \"/\" ist eine Datei,\n"
    "                jedes andere Wort ein Profil.\n"
    "  --help        zeigt diesen Text\n"
    "  --version     zeigt die Version\n"
    "\n"
    "Sprache:\n"
    "  Deutsch, oder Englisch, wenn die Sprache des Systems (LANG) Englisch ist;\n"
    "  im Programm unter Einstellungen > Sprache fest wählbar.\n"
    "\n"
    "Dateien:\n"
    "  $TONARO_HOME  der Programmordner mit Profilen und Aufnahmen; ohne Angabe\n"
    "                ~/.local/share/Tonaro\n");

} // namespace

int main(int argc, char** argv)
{
    // The command line is read before any window system is needed; a core
    // application carries the interface's language for the help text.
    QStringList args;
    OpenableFiles::StartWords words;
    {
        // The core application lives only in this block, so it is destroyed before the
        // QApplication is created, as Qt allows one application object at a time.
        QCoreApplication core(argc, argv);
        UiLanguage::InstallStored(core);
        const QString usage = QCoreApplication::translate("TonaroMain", kUsage);
        // mid(1) drops the program name, so only the user's words are checked.
        args = QCoreApplication::arguments().mid(1);
        // Help is checked before version, so a line with both prints the usage; either one ends
        // the program with 0 before any window system starts.
        if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
            QTextStream(stdout) << usage;
            return 0;
        }
        if (args.contains(QStringLiteral("--version"))) {
            QTextStream(stdout) << "Tonaro " << TONARO_VERSION << "\n";
            return 0;
        }
        // Parse splits the words into profile and file; an invalid line prints the usage to stderr
        // and exits with 2.
        words = OpenableFiles::Parse(args);
        if (!words.m_bValid) {
            QTextStream(stderr) << usage;
            return 2;
        }
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tonaro"));
    QApplication::setApplicationVersion(QStringLiteral(TONARO_VERSION));
    // The language is installed again because the core application it was installed with no longer
    // exists.
    UiLanguage::InstallStored(app);

    ProgramPaths::SeedProgramFolder();
    CTonaroUiServices ui;
    // The services are registered before the application object is built and cleared only after
    // its block ends, while ui is still alive.
    SetUiServices(&ui);

    int result = 0;
    {
        CTonaroApp theApp;
        if (theApp.InitInstance(words.m_strProfile, words.m_strFile)) {
            result = app.exec();
        }
        // ExitInstance runs even when InitInstance failed; result then stays 0.
        theApp.ExitInstance();
    }
    SetUiServices(nullptr);
    return result;
}
