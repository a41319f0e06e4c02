// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Tonaro's entry point: the command line, the program folder, the user-interface
// services and the application object's start-up and exit.
#include "GermanTranslations.h"
#include "OpenableFiles.h"
#include "ProgramPaths.h"
#include "TonaroApp.h"
#include "TonaroUiServices.h"

#include <QApplication>
#include <QTextStream>

namespace {

const char* const kUsage =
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
    "  --version     zeigt die Version\n";

} // namespace

int main(int argc, char** argv)
{
    // The command line is read before any window system is needed.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        QTextStream(stdout) << QString::fromUtf8(kUsage);
        return 0;
    }
    if (args.contains(QStringLiteral("--version"))) {
        QTextStream(stdout) << "Tonaro " << TONARO_VERSION << "\n";
        return 0;
    }
    const OpenableFiles::StartWords words = OpenableFiles::Parse(args);
    if (!words.m_bValid) {
        QTextStream(stderr) << QString::fromUtf8(kUsage);
        return 2;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tonaro"));
    QApplication::setApplicationVersion(QStringLiteral(TONARO_VERSION));
    GermanTranslations::Install(app);

    ProgramPaths::SeedProgramFolder();
    CTonaroUiServices ui;
    SetUiServices(&ui);

    int result = 0;
    {
        CTonaroApp theApp;
        if (theApp.InitInstance(words.m_strProfile, words.m_strFile)) {
            result = app.exec();
        }
        theApp.ExitInstance();
    }
    SetUiServices(nullptr);
    return result;
}
