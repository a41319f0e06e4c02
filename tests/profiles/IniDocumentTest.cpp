// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "IniDocument.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace {

IniDocument Parsed(const std::string& text)
{
    IniDocument doc;
    doc.Parse(text);
    return doc;
}

TEST(IniDocument, GetFindsValuesLikeTheWindowsProfileFunctions)
{
    // The text mixes a key before any section, ';' and '#' comments, spaces and a CRLF around a
    // key, a value holding '=', a line with no '=', a padded section name and a second section
    // that differs only in case.
    const IniDocument doc = Parsed("Orphan=1\n"
                                   "; comment=2\n"
                                   "[FFT]\n"
                                   "  IniFFTBottomCutHz =  20  \r\n"
                                   "#Hidden=3\n"
                                   "Empty=\n"
                                   "Path=C:\\a=b\n"
                                   "noequals\n"
                                   "[ Sonogramm ]\n"
                                   "Farbe=1\n"
                                   "[fft]\n"
                                   "Second=2\n");
    struct Case {
        const char* section;
        const char* key;
        std::optional<std::string> value;
    };
    // Section and key match case-insensitively and with outer spaces ignored; the value is split
    // at the first '=' only, and a key before any section is not found even under an empty section
    // name.
    const Case cases[] = {
        {"FFT", "IniFFTBottomCutHz", "20"},
        {"fft", "INIFFTBOTTOMCUTHZ", "20"},
        {" FFT ", " IniFFTBottomCutHz ", "20"},
        {"FFT", "Empty", ""},
        {"FFT", "Path", "C:\\a=b"},
        {"Sonogramm", "Farbe", "1"},
        {"FFT", "Farbe", std::nullopt},
        {"FFT", "Hidden", std::nullopt},
        {"FFT", "#Hidden", std::nullopt},
        {"FFT", "noequals", std::nullopt},
        {"FFT", "Second", std::nullopt}, // only the first section of a name counts
        {"", "Orphan", std::nullopt},
        {"Missing", "Farbe", std::nullopt},
        {"FFT", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(doc.Get(c.section, c.key), c.value);
    }
}

TEST(IniDocument, ChangingOneValueKeepsEveryOtherByte)
{
    // Leading bytes before a comment, mixed CRLF and LF endings, spaces around '=', a ';' after a
    // value and a last line without a break all have to survive untouched.
    const std::string before = "\xEF\xBB\xBF; Tonaro-Profil\r\n"
                               "\r\n"
                               "[Fremd]\r\n"
                               "x = y ; bleibt\r\n"
                               "[FFT]\r\n"
                               "  Punkte = 1024\r\n"
                               "Titel=Stück\n"
                               "\r\n"
                               "[Ende]\r\n"
                               "z=1";
    IniDocument doc = Parsed(before);
    // An unchanged document serialises back byte for byte.
    EXPECT_EQ(doc.Serialise(), before);
    ASSERT_TRUE(doc.Set("fft", "PUNKTE", "4096"));
    ASSERT_TRUE(doc.Set("FFT", "Titel", "Übung für Geräusche"));
    std::string expected = before;
    // Only the value bytes are swapped: the indentation, the spaces around '=' and each line's own
    // ending stay, even when the new UTF-8 text is longer.
    expected.replace(expected.find("1024"), 4, "4096");
    expected.replace(expected.find("Stück"), std::string("Stück").size(), "Übung für Geräusche");
    EXPECT_EQ(doc.Serialise(), expected);
    EXPECT_EQ(Parsed(doc.Serialise()).Get("FFT", "Titel"), "Übung für Geräusche");
}

TEST(IniDocument, ProfileFromTheFixtureKeepsItsBytes)
{
    // Binary mode reads the bytes unchanged, so the comparison covers the line endings too.
    std::ifstream in(TestDataPath("ini_profile_crlf.ini"), std::ios::binary);
    const std::string before(std::istreambuf_iterator<char>(in), {});
    IniDocument doc = Parsed(before);
    EXPECT_EQ(doc.Get("TONARO", "IniSoundFile"), "C:\\Klänge\\Übung.wav");
    EXPECT_EQ(doc.Get("Fremd", "x"), "y=z");
    ASSERT_TRUE(doc.Set("FFT", "IniFFTColor", "255"));
    ASSERT_TRUE(doc.Set("FFT", "IniFFTTopCutHz", "8000"));
    std::string expected = before;
    // The new key is expected right after IniFFTColor's value, on a line ended by the same CRLF;
    // this only holds if IniFFTColor is the last key of [FFT] in the fixture.
    expected.replace(expected.find("16777215"), 8, "255\r\nIniFFTTopCutHz=8000");
    EXPECT_EQ(doc.Serialise(), expected);
}

TEST(IniDocument, NewKeysAndSectionsAreAppendedWhereTheyBelong)
{
    struct Case {
        const char* name;
        std::string before;
        const char* section;
        std::string after;
    };
    // A new key goes after the last key line of its section, ahead of blank or comment lines; an
    // unfinished last line gets a break first; a new section is set off by a blank line; each row
    // keeps the file's own ending, and an empty file uses LF.
    const Case cases[] = {
        {"key after the last key of its section", "[A]\r\nk=1\r\n\r\n[B]\r\nm=2\r\n", "a",
         "[A]\r\nk=1\r\nneu=5\r\n\r\n[B]\r\nm=2\r\n"},
        {"key in an empty section", "[A]\n; nur Kommentar\n[B]\n", "A", "[A]\nneu=5\n; nur Kommentar\n[B]\n"},
        {"key after a last line without break", "[A]\r\nk=1", "A", "[A]\r\nk=1\r\nneu=5\r\n"},
        {"new section after a blank line", "[A]\r\nk=1\r\n", "C", "[A]\r\nk=1\r\n\r\n[C]\r\nneu=5\r\n"},
        {"new section in an empty file (LF)", "", "C", "[C]\nneu=5\n"},
        {"new section after a file without break", "k=1", "C", "k=1\n\n[C]\nneu=5\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IniDocument doc = Parsed(c.before);
        ASSERT_TRUE(doc.Set(c.section, "neu", "5"));
        EXPECT_EQ(doc.Serialise(), c.after);
    }
}

TEST(IniDocument, SetRefusesNamesTheFileCannotHoldAndFlattensLineBreaks)
{
    IniDocument doc;
    // Rejected: an empty key, keys with '=', a leading ';' or a line break, and a section name
    // with ']'; none of them changes the document.
    EXPECT_FALSE(doc.Set("A", "", "1"));
    EXPECT_FALSE(doc.Set("A", "a=b", "1"));
    EXPECT_FALSE(doc.Set("A", ";k", "1"));
    EXPECT_FALSE(doc.Set("A", "k\nj", "1"));
    EXPECT_FALSE(doc.Set("A]", "k", "1"));
    EXPECT_EQ(doc.Serialise(), "");
    // Each CR and LF in a value becomes a space ("\r\n" gives two), so "[B]" cannot start a
    // section of its own.
    ASSERT_TRUE(doc.Set("A", "k", "eins\r\n[B]\nzwei"));
    EXPECT_EQ(doc.Get("A", "k"), "eins  [B] zwei");
    EXPECT_EQ(doc.Get("B", "zwei"), std::nullopt);
}

class IniDocumentFileTest : public TempDirTest {};

TEST_F(IniDocumentFileTest, SaveReplacesTheFileAndLeavesNoTemporaryFile)
{
    const std::string path = PathOf("p.ini");
    std::ofstream(path) << "[A]\nk=1\n";
    ::chmod(path.c_str(), 0640);
    IniDocument doc;
    ASSERT_EQ(doc.Load(path), IniDocument::LoadResult::Loaded);
    ASSERT_TRUE(doc.Set("A", "k", "2"));
    ASSERT_TRUE(doc.Save(path));

    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "[A]\nk=2\n");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u) << "permissions of the old file kept";
    // No temporary file is left beside the profile after the save.
    EXPECT_EQ(QDir(Dir()).entryList(QDir::Files), QStringList{"p.ini"});

    // Saving into a missing folder fails and leaves the folder's listing unchanged.
    EXPECT_FALSE(doc.Save(PathOf("no/such/folder/p.ini")));
    EXPECT_EQ(QDir(Dir()).entryList(QDir::Files), QStringList{"p.ini"});
}

TEST_F(IniDocumentFileTest, LoadTellsMissingFromUnreadable)
{
    IniDocument doc;
    EXPECT_EQ(doc.Load(PathOf("missing.ini")), IniDocument::LoadResult::Missing);
    // A folder is told apart from a missing file, and a failed load leaves the document empty.
    EXPECT_EQ(doc.Load(Dir().toStdString()), IniDocument::LoadResult::Unreadable) << "a folder";
    EXPECT_EQ(doc.Serialise(), "");
}

} // namespace
