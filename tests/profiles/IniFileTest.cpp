// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "IniFile.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <climits>
#include <cstdint>

namespace {

class IniFileTest : public TempDirTest {
protected:
    // Names resolved against the module folder are expected under this path.
    QString Home() const { return QPathOf("home"); }

    void WriteText(const QString& path, const QByteArray& text)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    static QByteArray ReadText(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(IniFileTest, ResolvesFileNamesAndSection)
{
    struct Case {
        QString name;
        bool useModuleFolder;
        QString expected;
    };
    // An empty name means Tonaro.ini, backslashes become '/', useModuleFolder false resolves
    // against the current directory, and an absolute path is taken as it stands.
    const Case cases[] = {
        {"", true, Home() + "/Tonaro.ini"},
        {"Profile\\x.ini", true, Home() + "/Profile/x.ini"},
        {"Profile/x.ini", true, Home() + "/Profile/x.ini"},
        {"x.ini", false, QDir::currentPath() + "/x.ini"},
        {"/abs/y.ini", true, "/abs/y.ini"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(CIniFile(c.name, "S", c.useModuleFolder).File(), c.expected);
    }
    // An empty section name falls back to "Tonaro"; a copy carries both the file and the section
    // set later.
    CIniFile ini("a.ini", "");
    EXPECT_EQ(ini.Section(), "Tonaro");
    ini.SetSection("FFT");
    const CIniFile copy(ini);
    EXPECT_EQ(copy.File(), Home() + "/a.ini");
    EXPECT_EQ(copy.Section(), "FFT");
}

TEST_F(IniFileTest, ConvertsValueTextWithTheCRules)
{
    WriteText(Home() + "/t.ini", "[N]\n"
                                 "a=12abc\n"
                                 "b=abc\n"
                                 "c=  -7 \n"
                                 "d=+5\n"
                                 "e=4294967295\n"
                                 "f=99999999999\n"
                                 "g=\n"
                                 "h=0.5\n"
                                 "i=1.5e3xyz\n"
                                 "j=-99999999999\n");
    CIniFile ini("t.ini", "N");
    struct Case {
        const char* key;
        int asInt;
        double asDouble;
    };
    // Integers follow C-style prefix parsing: "12abc" gives 12, no digits give 0, spaces and a
    // sign are allowed, "0.5" gives 0, and "1.5e3xyz" gives 1 but 1500 as a double. Out of range,
    // 4294967295 comes back as -1, while ±99999999999 clamps to INT_MAX and INT_MIN; a missing key
    // gives the default.
    const Case cases[] = {
        {"a", 12, 12.0},     {"b", 0, 0.0},          {"c", -7, -7.0},   {"d", 5, 5.0},
        {"e", -1, 4294967295.0}, {"f", INT_MAX, 99999999999.0}, {"g", 0, 0.0}, {"h", 0, 0.5},
        {"i", 1, 1500.0},    {"j", INT_MIN, -99999999999.0}, {"missing", 42, 42.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(ini.GetInt(c.key, 42), c.asInt);
        EXPECT_DOUBLE_EQ(ini.GetDouble(c.key, 42.0), c.asDouble);
    }
    // A default travels as "%g" text, so it keeps six significant digits.
    EXPECT_DOUBLE_EQ(ini.GetDouble("missing", 0.123456789), 0.123457);
    EXPECT_FLOAT_EQ(ini.GetFloat("h", 1.0f), 0.5f);
}

TEST_F(IniFileTest, WritesNumbersAsDecimalText)
{
    CIniFile ini("w.ini", "Werte");
    // Each write lands in the file in call order, and doubles and floats go out as "%g" text:
    // 0.123456789 becomes 0.123457 and 1e20 becomes "1e+20".
    ini.WriteDouble("d", 0.123456789);
    ini.WriteInt("farbe", 16777215);
    ini.WriteInt("neg", -3);
    ini.WriteFloat("f", 2.5f);
    ini.WriteDouble("gross", 1e20);
    EXPECT_EQ(ReadText(Home() + "/w.ini"),
              "[Werte]\nd=0.123457\nfarbe=16777215\nneg=-3\nf=2.5\ngross=1e+20\n");
    EXPECT_DOUBLE_EQ(ini.GetDouble("d"), 0.123457);
    EXPECT_EQ(ini.GetInt("FARBE"), 16777215);
}

TEST_F(IniFileTest, ReadsAtMost255Characters)
{
    const QString longValue = QString(300, QChar('x'));
    CIniFile ini("", "Lang");
    ini.WriteString("v", longValue);
    // The file holds just the section line, "v=" and all 300 characters, so writing does not cut.
    EXPECT_EQ(ReadText(Home() + "/Tonaro.ini").size(), QByteArray("[Lang]\nv=\n").size() + 300)
        << "the whole value is stored";
    // Reading cuts at 255 characters, and a default longer than that is cut the same way.
    EXPECT_EQ(ini.GetString("v"), QString(255, QChar('x')));
    EXPECT_EQ(ini.GetString("fehlt", longValue), QString(255, QChar('x')));
    // A character outside the Basic Multilingual Plane is not cut in half.
    const QString clef = QString::fromUtf8("\xF0\x9D\x84\x9E"); // two UTF-16 units
    ini.WriteString("w", QString(254, QChar('y')) + clef);
    // 254 'y' plus the two-unit character would make 256 units; the whole character is dropped,
    // leaving 254.
    EXPECT_EQ(ini.GetString("w"), QString(254, QChar('y')));
}

TEST_F(IniFileTest, ValuesInTheWindowsCodePageAreReadAsLatin1)
{
    // Datei uses single bytes for its accented letters and Neu uses UTF-8; each is expected to
    // read back as the accented text.
    WriteText(Home() + "/alt.ini", "[Tonaro]\r\nDatei=C:\\Kl\xE4" "nge\\\xDC" "bung.wav\r\nNeu=Kl\xC3\xA4" "nge\r\n");
    CIniFile ini("alt.ini", "");
    EXPECT_EQ(ini.GetString("Datei"), "C:\\Klänge\\Übung.wav");
    EXPECT_EQ(ini.GetString("Neu"), "Klänge");
}

TEST_F(IniFileTest, SectionArgumentStaysForLaterCalls)
{
    CIniFile ini("s.ini", "Erste");
    ini.WriteInt("k", 1);
    // A section passed to a call replaces the stored one; "erste" then finds the "Erste" section
    // regardless of case and becomes current in turn.
    ini.WriteInt("k", 2, "Zweite");
    EXPECT_EQ(ini.Section(), "Zweite");
    EXPECT_EQ(ini.GetInt("k"), 2);
    EXPECT_EQ(ini.GetInt("k", 0, "erste"), 1);
    EXPECT_EQ(ini.GetInt("k"), 1);
}

TEST_F(IniFileTest, ExchangeReadsAndWritesEveryKind)
{
    QString text = "Übungsstück für Geräusche, ß";
    double d = 0.123456789;
    float f = 0.25f;
    int i = -12;
    unsigned int colour = 16777215;
    unsigned int allBits = 0xFFFFFFFFu;
    long count = 4096;
    unsigned long big = 3000000000ul;

    CIniFile ini("Profile\\x.ini", "Alles");
    // The folder is made first, since writes into a missing folder are dropped.
    QDir().mkpath(Home() + "/Profile");
    // The same calls run once writing and once reading, so each key name and default is given once
    // for both directions.
    for (int direction : {CIniFile::kWrite, CIniFile::kRead}) {
        ini.Exchange(direction, &text, "Text", "leer");
        ini.Exchange(direction, &d, "Double", 1.0);
        ini.Exchange(direction, &f, "Float", 1.0f);
        ini.Exchange(direction, &i, "Int", 1);
        ini.Exchange(direction, &colour, "Farbe", 1u);
        ini.Exchange(direction, &allBits, "Bits", 1u);
        ini.Exchange(direction, &count, "Anzahl", 1L);
        ini.Exchange(direction, &big, "Gross", 1ul);
        if (direction == CIniFile::kWrite) {
            // Unsigned values are written as signed 32-bit text: 0xFFFFFFFF as -1, and 3000000000
            // as 3000000000 - 4294967296 = -1294967296; reading restores the unsigned values. Text
            // goes out as UTF-8.
            EXPECT_EQ(ReadText(Home() + "/Profile/x.ini"),
                      QString("[Alles]\nText=Übungsstück für Geräusche, ß\nDouble=0.123457\nFloat=0.25\n"
                              "Int=-12\nFarbe=16777215\nBits=-1\nAnzahl=4096\nGross=-1294967296\n")
                          .toUtf8());
            text.clear();
            // Every variable is cleared, so the reads below must refill it from the file.
            d = f = 0;
            i = 0;
            colour = allBits = 0;
            count = 0;
            big = 0;
        }
    }
    EXPECT_EQ(text, "Übungsstück für Geräusche, ß");
    EXPECT_DOUBLE_EQ(d, 0.123457);
    EXPECT_FLOAT_EQ(f, 0.25f);
    EXPECT_EQ(i, -12);
    EXPECT_EQ(colour, 16777215u);
    EXPECT_EQ(allBits, 0xFFFFFFFFu);
    EXPECT_EQ(count, 4096);
    EXPECT_EQ(big, 3000000000ul);

    // Missing keys give the defaults.
    CIniFile other("Profile/x.ini", "Neu");
    // Section "Neu" does not exist, so each read gives its default.
    other.Exchange(CIniFile::kRead, &text, "Text", "leer");
    other.Exchange(CIniFile::kRead, &colour, "Farbe", 255u);
    EXPECT_EQ(text, "leer");
    EXPECT_EQ(colour, 255u);
}

TEST_F(IniFileTest, MissingOrUnwritableFilesGiveDefaultsWithoutHarm)
{
    CIniFile missing("Profile/fehlt.ini", "A");
    EXPECT_EQ(missing.GetInt("k", 7), 7);
    EXPECT_EQ(missing.GetString("k", "def"), "def");
    // The folder "Profile" does not exist: the write is dropped.
    missing.WriteInt("k", 1);
    // With the write dropped, no file appears and the read still gives the default.
    EXPECT_FALSE(QFile::exists(Home() + "/Profile/fehlt.ini"));
    EXPECT_EQ(missing.GetInt("k", 7), 7);
}

TEST_F(IniFileTest, AFileHeldInMemoryThatCouldNotBeReadIsNeverReplacedBySave)
{
    // Unreadable: larger than a profile may be (a sparse file), or a folder by the profile's name.
    const QString big = Home() + "/Profile/gross.ini";
    WriteText(big, "[A]\nk=1\n");
    // 16 × 1024 × 1024 + 1 bytes: one byte over 16 MiB.
    ASSERT_TRUE(QFile::resize(big, 16 * 1024 * 1024 + 1));
    const QString folder = Home() + "/Profile/ordner.ini";
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const QString& path : {big, folder}) {
        SCOPED_TRACE(path.toStdString());
        const QByteArray before = ReadText(path);
        CIniFile ini(path, "A");
        // Held in memory, reads and writes go to a copy; since the file could not be read, that
        // copy starts empty and k reads as the default 7.
        ini.HoldInMemory();
        EXPECT_EQ(ini.GetInt("k", 7), 7);
        ini.WriteInt("k", 2);
        EXPECT_EQ(ini.GetInt("k", 7), 2);   // the copy in memory takes it
        // Save refuses to replace a file it could not read, so the file, and the folder, stay as
        // they were.
        EXPECT_FALSE(ini.Save());
        EXPECT_EQ(ReadText(path), before);
        EXPECT_EQ(QFileInfo(path).isDir(), path == folder);
    }
    EXPECT_EQ(QFileInfo(big).size(), 16 * 1024 * 1024 + 1);
    // A readable file held in memory is saved.
    const QString small = Home() + "/Profile/klein.ini";
    WriteText(small, "[A]\nk=1\n");
    CIniFile ini(small, "A");
    ini.HoldInMemory();
    ini.WriteInt("k", 2);
    // A readable file held in memory is written back, and a fresh CIniFile sees the new value.
    EXPECT_TRUE(ini.Save());
    EXPECT_EQ(CIniFile(small, "A").GetInt("k", 7), 2);
}

} // namespace
