// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The language of tonaro-batch and tonaro on the command line: the help and
// the messages follow the desktop's language (English for an English locale)
// unless a language is stored in Tonaro.ini; the tables stay the same bytes.
#include "BatchFixture.h"

#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRegularExpression>

namespace {

// nExit is -1 when the process did not end normally, for example after a crash or a timeout.
struct Output {
    int nExit = -1;
    QString strOut;
    QString strErr;
};

class BatchLanguageTest : public BatchTest {
protected:
    // Runs a program with exactly these locale variables (the others removed).
    Output RunIn(const QString& program, const QStringList& args, const QStringList& locale)
    {
        // All four locale variables are removed first, so only the case's own assignments decide.
        // An inherited LC_ALL or LANGUAGE would otherwise override the LANG under test.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
            env.remove(QString::fromLatin1(name));
        // section splits at the first '=': "LC_ALL=en_GB.UTF-8" gives the name "LC_ALL" and the
        // value "en_GB.UTF-8".
        for (const QString& assignment : locale)
            env.insert(assignment.section(u'=', 0, 0), assignment.section(u'=', 1));
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(program, args);
        EXPECT_TRUE(p.waitForFinished(120000));
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }
    // The file is truncated and holds only the IniSprache entry, so any other stored setting is
    // gone for this run.
    void StoreLanguage(int nChoice)
    {
        QFile f(ProgramPaths::InProgramFolder(QStringLiteral("Tonaro.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("[Tonaro]\nIniSprache=") + QByteArray::number(nChoice) + "\n");
    }
    static QString Batch() { return QStringLiteral(TONARO_BATCH_EXE); }
    // tonaro is expected in the same folder as tonaro-batch.
    static QString Program() { return QFileInfo(Batch()).absolutePath() + QStringLiteral("/tonaro"); }
};

// Any umlaut or ß counts as German, so English help must contain none of these letters.
bool HasGermanLetters(const QString& text)
{
    return text.contains(QRegularExpression(QStringLiteral("[ÄÖÜäöüß]")));
}

TEST_F(BatchLanguageTest, HelpAndMessagesFollowTheLocaleUnlessALanguageIsStored)
{
    // The cases cover precedence. LC_ALL=en_GB beats LANG=de_DE and gives English, while C and
    // French locales fall back to German. A stored choice wins over the locale in both directions.
    const struct {
        QStringList locale;
        int nStored;   // -1: nothing stored; 1 German, 2 English
        bool english;
    } cases[] = {
        {{"LANG=en_US.UTF-8"}, -1, true},
        {{"LANG=de_DE.UTF-8"}, -1, false},
        {{"LANG=C.UTF-8"}, -1, false},
        {{"LANG=de_DE.UTF-8", "LC_ALL=en_GB.UTF-8"}, -1, true},
        {{"LANG=fr_FR.UTF-8"}, -1, false},
        {{"LANG=en_US.UTF-8"}, 1, false},
        {{"LANG=C.UTF-8"}, 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.locale.join(' ') + QStringLiteral(" stored %1").arg(c.nStored)).toStdString());
        // The ini is removed before each case so that a language stored by an earlier case does
        // not carry over into the next.
        QFile::remove(ProgramPaths::InProgramFolder(QStringLiteral("Tonaro.ini")));
        if (c.nStored >= 0)
            StoreLanguage(c.nStored);
        const Output help = RunIn(Batch(), {"--help"}, c.locale);
        EXPECT_EQ(help.nExit, 0);
        EXPECT_TRUE(help.strOut.startsWith(c.english ? "Usage: tonaro-batch" : "Aufruf: tonaro-batch"))
            << help.strOut.left(80).toStdString();
        EXPECT_EQ(HasGermanLetters(help.strOut), !c.english);
        // "spektral" is no known analysis, so the call fails with exit 1 and the message comes in
        // the case's language.
        const Output wrong = RunIn(Batch(), {"spektral", m_strWave}, c.locale);
        EXPECT_EQ(wrong.nExit, 1);
        EXPECT_TRUE(wrong.strErr.contains(c.english ? "Unknown analysis \"spektral\"" : "Unbekannte Auswertung \"spektral\""))
            << wrong.strErr.toStdString();
        const Output program = RunIn(Program(), {"--help"}, c.locale);
        EXPECT_EQ(program.nExit, 0);
        EXPECT_TRUE(program.strOut.startsWith(c.english ? "Usage: tonaro " : "Aufruf: tonaro "))
            << program.strOut.left(80).toStdString();
        EXPECT_EQ(HasGermanLetters(program.strOut), !c.english);
    }
}

TEST_F(BatchLanguageTest, TheTableIsTheSameBytesInEitherLanguage)
{
    // "-o -" puts the table on standard output, so the bytes of both runs can be compared
    // directly.
    const QStringList args = {"spectrum", m_strWave, "--fft-size", "1024", "-q", "-o", "-"};
    const Output german = RunIn(Batch(), args, {"LANG=de_DE.UTF-8"});
    const Output english = RunIn(Batch(), args, {"LANG=en_US.UTF-8"});
    ASSERT_EQ(german.nExit, 0) << german.strErr.toStdString();
    ASSERT_EQ(english.nExit, 0) << english.strErr.toStdString();
    // The table keeps its German header even under an English locale.
    EXPECT_TRUE(german.strOut.startsWith("Frequenz[Hz]\tAmplitude[dB]\r\n"));
    // A digit, a comma and a digit show that numbers use the decimal comma in either language.
    EXPECT_TRUE(german.strOut.contains(QRegularExpression(QStringLiteral("\\d,\\d"))));
    EXPECT_EQ(english.strOut, german.strOut);
}

} // namespace
