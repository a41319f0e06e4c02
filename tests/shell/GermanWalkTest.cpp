// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A walk through every window and dialog of the complete profile, with a sound
// and a selection, at 1280 x 800 and at 1920 x 1080, as a German reader sees
// it: no visible text holds an English word of the list below, no number is
// written with a decimal point, and no label is cut or covers another.
#include "WalkTexts.h"

#include <QRegularExpression>

namespace {

using namespace WalkTexts;

// Words a German user should not meet on screen (texts the program showed in
// English at one time, and the usual words of English program texts).
const QStringList kEnglishWords = {
    "Record", "Play", "Stop", "Rewind", "Loop", "Save", "Reset", "ResetView", "SaveView", "Bkg", "Mutual",
    "information", "ShortCuts", "File", "Help", "Error", "Cancel", "Open", "Close", "Settings", "failed",
    "Could", "Cannot", "Background", "Frequency", "Window", "Delay",
};

// The English words of a text, if any.
QStringList EnglishWordsIn(const QString& strText)
{
    QStringList found;
    static const QRegularExpression kWord(QStringLiteral("[A-Za-zÄÖÜäöüß]+"));
    for (auto it = kWord.globalMatch(strText); it.hasNext();) {
        const QString word = it.next().captured();
        if (kEnglishWords.contains(word))
            found << word;
    }
    return found;
}

bool HasDecimalPoint(const QString& strText)
{
    static const QRegularExpression kPoint(QStringLiteral("\\d\\.\\d"));
    return kPoint.match(strText).hasMatch();
}

QStringList Problems(const std::vector<SeenText>& seen)
{
    QStringList problems;
    for (const SeenText& s : seen) {
        const QStringList english = EnglishWordsIn(s.m_strText);
        if (!english.isEmpty())
            problems << QStringLiteral("%1: \"%2\" is English (%3)").arg(s.m_strWhere, s.m_strText, english.join(", "));
        if (HasDecimalPoint(s.m_strText))
            problems << QStringLiteral("%1: \"%2\" has a decimal point").arg(s.m_strWhere, s.m_strText);
    }
    return problems;
}

class GermanWalkTest : public WalkTest {
protected:
    UiLanguage::Choice Language() const override { return UiLanguage::Choice::German; }
};

// With TONARO_SCREENSHOT_DIR set (run under Xvfb to refresh docs/screenshots):
// the main window and each window as the walk saw it at 1920 x 1080.
void SaveWindowPictures(CTonaroApp& app, QSize size)
{
    const QString out = qEnvironmentVariable("TONARO_SCREENSHOT_DIR");
    if (out.isEmpty() || size.width() != 1920)
        return;
    app.m_pMainFrame->grab().save(out + "/komplett-1920x1080.png");
    for (QMdiSubWindow* w : app.m_pMainFrame->MdiArea()->subWindowList()) {
        QString name = w == static_cast<QMdiSubWindow*>(app.m_pSplitterFrame) ? QStringLiteral("uebersicht")
                                                 : w->windowTitle().section(QLatin1Char(' '), 0, 0).toLower();
        if (w->windowTitle().startsWith(QLatin1String("3D ")))
            name = w->windowTitle().section(QLatin1Char(' '), 0, 1).toLower().replace(u' ', u'-');
        if (dynamic_cast<CChildFrame*>(w) && !w->windowTitle().isEmpty())
            w->grab().save(out + "/fenster-" + name.remove(QRegularExpression("[^a-z0-9äöü-]")) + ".png");
    }
}

TEST_F(GermanWalkTest, EveryWindowReadsGermanAndFitsAtBothScreenSizes)
{
    CTonaroApp& app = StartKomplett();
    app.OpenFile(qEnvironmentVariable("TONARO_SHARE") + "/samples/Beispiel-Akkord.wav", false);
    ASSERT_TRUE(g_bWaveLoaded) << "the shipped sample";
    app.m_pDoc->SelectRange(0, 8192);
    for (const QSize size : {QSize(1280, 800), QSize(1920, 1080)}) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()).toStdString());
        Resize(app, size);
        int bars = 0;
        const QStringList problems = WindowProblems(app, Problems, bars);
        EXPECT_GE(bars, 9);
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
        SaveWindowPictures(app, size);
    }
    app.m_pMainFrame->close();
}

TEST_F(GermanWalkTest, EveryDialogReadsGermanAndFits)
{
    CTonaroApp& app = StartKomplett();
    const QStringList problems = DialogProblems(app, Problems);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
    app.m_pMainFrame->close();
}

TEST(GermanWalkCheck, FindsEnglishWordsAndDecimalPointsButNotTheirGermanForms)
{
    const struct { const char* text; bool english; bool point; } cases[] = {
        {"Ansicht zurücksetzen", false, false}, {"ResetView", true, false}, {"File: Test.wav", true, false},
        {"Datei: Test.wav", false, false},      {"44.1 kHz", false, true},  {"44,1 kHz", false, false},
        {"0:00.230", false, true},              {"Beispiel-Akkord.wav", false, false}, {"Help", true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(!EnglishWordsIn(QString::fromUtf8(c.text)).isEmpty(), c.english) << c.text;
        EXPECT_EQ(HasDecimalPoint(QString::fromUtf8(c.text)), c.point) << c.text;
    }
}

} // namespace
