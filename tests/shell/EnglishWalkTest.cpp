// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The walk of the German test in English: every window of the complete
// profile with a sound and a selection, at 1280 x 800 and 1920 x 1080, and
// every dialog, as an English reader sees them.  No visible text keeps a
// German letter or word of the list below, no number has a decimal comma,
// and no label is cut or covers another.
#include "WalkTexts.h"

#include "GermanNumber.h"

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace {

using namespace WalkTexts;

// Words of the German texts that an untranslated text would still show.
const QStringList kGermanWords = {
    "und", "oder", "der", "die", "das", "den", "dem", "des", "ein", "eine", "einen", "mit", "nicht", "kein",
    "keine", "ist", "sind", "wird", "werden", "von", "zu", "zum", "zur", "auf", "aus", "bei", "nach", "Datei",
    "Fenster", "Zeitreihe", "Einstellungen", "Ansicht", "Hilfe", "Bitte", "Abbrechen", "Speichern", "Punkte",
    "Frequenz", "Zeit", "Anzahl", "Aufnahme", "Wiedergabe", "Bereit", "Strg", "Auswahl", "Hintergrund", "Farbe",
    "Linien", "Noten", "Notenbild", "Sonogramm", "Abbruch", "Berechnen", "Iterationen", "Nachbarn", "Spektrum",
    "Messpunkte", "Verzögert", "Gitternetz", "Balken", "Darstellung", "Tonlandschaft", "Fingerabdruck",
    "Bearbeiten", "Beenden", "Kopieren", "Daten", "Sprache", "Welle", "Genauigkeit", "Breite", "Punktzahl",
    "Drehung", "Vordergrund", "Bunt", "Fest", "Gitter", "Mikrofon", "Schleife", "Stopp", "Abspielen",
    "Sekunden", "Minuten", "ausgewählt", "Rekonstruktion", "Analyse", "Zeitskala", "Einteilung", "Zoomfaktor",
};
// Names that stay as they are in English: the shipped sample and the profiles.
const QStringList kNames = {"Beispiel-Akkord.wav", "Standard", "Musiker", "Analytiker", "Komplett",
                            "Grundschule", "Oberschule"};

// The German words and letters of a text, if any.
QStringList GermanIn(QString strText)
{
    for (const QString& name : kNames)
        strText.remove(name);
    QStringList found;
    static const QRegularExpression kWord(QStringLiteral("[A-Za-zÄÖÜäöüß]+"));
    static const QRegularExpression kGermanEnding(QStringLiteral("^[A-ZÄÖÜ][a-zäöüß]+(ung|keit|heit)$"));
    for (auto it = kWord.globalMatch(strText); it.hasNext();) {
        const QString word = it.next().captured();
        if (kGermanWords.contains(word) || word.contains(QRegularExpression(QStringLiteral("[ÄÖÜäöüß]"))) ||
            kGermanEnding.match(word).hasMatch())
            found << word;
    }
    return found;
}

bool HasDecimalComma(const QString& strText)
{
    static const QRegularExpression kComma(QStringLiteral("\\d,\\d"));
    return kComma.match(strText).hasMatch();
}

QStringList Problems(const std::vector<SeenText>& seen)
{
    QStringList problems;
    for (const SeenText& s : seen) {
        const QStringList german = GermanIn(s.m_strText);
        if (!german.isEmpty())
            problems << QStringLiteral("%1: \"%2\" is German (%3)").arg(s.m_strWhere, s.m_strText, german.join(", "));
        if (HasDecimalComma(s.m_strText))
            problems << QStringLiteral("%1: \"%2\" has a decimal comma").arg(s.m_strWhere, s.m_strText);
    }
    return problems;
}

class EnglishWalkTest : public WalkTest {
protected:
    UiLanguage::Choice Language() const override { return UiLanguage::Choice::English; }
};

TEST_F(EnglishWalkTest, EveryWindowReadsEnglishAndFitsAtBothScreenSizes)
{
    ASSERT_TRUE(UiLanguage::IsEnglish()) << "the embedded English catalogue did not load";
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
    }
    // With TONARO_SCREENSHOT_DIR set: the main window in English at 1920 x 1080.
    if (const QString out = qEnvironmentVariable("TONARO_SCREENSHOT_DIR"); !out.isEmpty())
        app.m_pMainFrame->grab().save(out + "/komplett-englisch-1920x1080.png");
    app.m_pMainFrame->close();
}

TEST_F(EnglishWalkTest, EveryDialogReadsEnglishAndFits)
{
    CTonaroApp& app = StartKomplett();
    const QStringList problems = DialogProblems(app, Problems);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
    app.m_pMainFrame->close();
}

TEST(EnglishWalkCheck, FindsGermanWordsAndDecimalCommasButNotTheirEnglishForms)
{
    const struct { const char* text; bool german; bool comma; } cases[] = {
        {"Reset view", false, false},           {"Ansicht zurücksetzen", true, false}, {"Datei: Test.wav", true, false},
        {"File: Beispiel-Akkord.wav", false, false}, {"44,1 kHz", false, true},     {"44.1 kHz", false, false},
        {"Glättung", true, false},              {"Einteilung", true, false},        {"Playback 0:00.5", false, false},
        {"Strg+O", true, false},                {"Musiker", false, false},          {"Wiedergabe 0:00,5", true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(!GermanIn(QString::fromUtf8(c.text)).isEmpty(), c.german) << c.text;
        EXPECT_EQ(HasDecimalComma(QString::fromUtf8(c.text)), c.comma) << c.text;
    }
}

// The interface language: a fixed choice wins over the desktop's language;
// "as the system" is English only for an English first language.
TEST(UiLanguageChoice, FixedChoiceWinsAndTheSystemsFirstLanguageDecides)
{
    using UiLanguage::Choice;
    const struct { Choice eChoice; QStringList system; bool english; } cases[] = {
        {Choice::System, {"en-US", "en"}, true},   {Choice::System, {"en-GB"}, true},
        {Choice::System, {"de-DE", "en"}, false},  {Choice::System, {"fr-FR"}, false},
        {Choice::System, {"C"}, false},             {Choice::System, {}, false},
        {Choice::German, {"en-US"}, false},         {Choice::English, {"de-DE"}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UiLanguage::EnglishFor(c.eChoice, c.system), c.english) << c.system.join(',').toStdString();
}

// The choice is kept in Tonaro.ini; the screen's numbers follow the installed language.
TEST_F(ShellTest, TheStoredLanguageIsInstalledWithItsDecimalSign)
{
    EXPECT_EQ(UiLanguage::StoredChoice(), UiLanguage::Choice::System);
    ASSERT_TRUE(UiLanguage::StoreChoice(UiLanguage::Choice::English));
    EXPECT_EQ(UiLanguage::StoredChoice(), UiLanguage::Choice::English);
    EXPECT_TRUE(UiLanguage::InstallStored(*QCoreApplication::instance()));
    EXPECT_EQ(QCoreApplication::translate("CommandTable", "&Datei"), QStringLiteral("&File"));
    EXPECT_EQ(GermanNumber::Fixed(44.1, 1), QStringLiteral("44.1"));
    ASSERT_TRUE(UiLanguage::StoreChoice(UiLanguage::Choice::German));
    EXPECT_FALSE(UiLanguage::InstallStored(*QCoreApplication::instance()));
    EXPECT_EQ(QCoreApplication::translate("CommandTable", "&Datei"), QStringLiteral("&Datei"));
    EXPECT_EQ(GermanNumber::Fixed(44.1, 1), QStringLiteral("44,1"));
}

// The English catalogue is complete, and each English text keeps what the
// program fills in or reads back: the %1.. places, the file patterns of a
// dialog filter, an accelerator's "&" and a menu entry's shortcut after its tab.
TEST(EnglishCatalogue, EveryTextIsTranslatedAndKeepsItsPlacesPatternsAndShortcuts)
{
    QFile file(QStringLiteral(TONARO_TEST_DATA "/../../resources/translations/tonaro_en.ts"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QString context;
    QString source;
    int nMessages = 0;
    QStringList problems;
    static const QRegularExpression kPlace(QStringLiteral("%\\d"));
    static const QRegularExpression kPattern(QStringLiteral("\\*\\.[a-z*]+"));
    static const QRegularExpression kShortcut(QStringLiteral("^(Strg\\+.|F\\d+)$"));
    auto all = [](const QRegularExpression& re, const QString& text) {
        QStringList found;
        for (auto it = re.globalMatch(text); it.hasNext();)
            found << it.next().captured();
        found.sort();
        return found;
    };
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("source"))
            source = xml.readElementText();
        else if (xml.name() == QLatin1String("translation")) {
            ++nMessages;
            const bool bUnfinished = xml.attributes().value(QLatin1String("type")) == QLatin1String("unfinished");
            const QString english = xml.readElementText();
            const QString where = context + QStringLiteral(": ") + source.left(60);
            if (bUnfinished || english.isEmpty())
                problems << where + QStringLiteral(" has no English text");
            else if (all(kPlace, english) != all(kPlace, source))
                problems << where + QStringLiteral(" changes its places: ") + english;
            else if (all(kPattern, english) != all(kPattern, source))
                problems << where + QStringLiteral(" changes its file patterns: ") + english;
            else if (source.contains(u'&') != english.contains(u'&') ||
                     (kShortcut.match(source.section(u'\t', 1)).hasMatch() &&
                      source.section(u'\t', 1).replace(QStringLiteral("Strg"), QStringLiteral("Ctrl")) !=
                          english.section(u'\t', 1)))
                problems << where + QStringLiteral(" changes its accelerator or shortcut: ") + english;
        }
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_GT(nMessages, 0);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
}

} // namespace
