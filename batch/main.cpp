// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// tonaro-batch: Tonaro's analyses from the command line, without a window and
// without a display; see BatchArguments::HelpText for commands and exit codes.
#include "BatchOptions.h"
#include "BatchRun.h"
#include "BatchUiServices.h"
#include "UiLanguage.h"

#include <QApplication>
#include <QTextStream>

namespace {

// Qt's own notes (missing runtime folder, fonts) are no concern of a script;
// only its critical messages reach stderr.
void QtMessages(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        QTextStream(stderr) << text << "\n";
}

} // namespace

int main(int argc, char** argv)
{
    // The windows draw with Qt Widgets and fonts, never on a screen: the
    // offscreen platform needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QtMessages);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tonaro"));
    // Help and messages speak the interface's language; tables do not change with it.
    UiLanguage::InstallStored(app);

    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    BatchOptions options;
    QString error;
    bool bHelp = false;
    if (!BatchArguments::Parse(args, options, error, bHelp)) {
        QTextStream(stderr) << "tonaro-batch: " << error << "\n"
                            << QCoreApplication::translate("BatchMain", "Mit \"tonaro-batch --help\" erfahren Sie, wie der Aufruf lautet.")
                            << "\n";
        return kExitUsage;
    }
    if (bHelp) {
        QTextStream(stdout) << BatchArguments::HelpText();
        return kExitOk;
    }

    CBatchUiServices ui(options.m_nChannel, options.m_bQuiet);
    SetUiServices(&ui);
    const int result = RunBatch(options, ui);
    SetUiServices(nullptr);
    return result;
}
