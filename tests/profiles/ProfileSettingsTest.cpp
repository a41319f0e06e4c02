// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Profiles: the FFT size rule, the main window check, reading and writing the
// whole catalogue, user profile names, and damaged files.
#include "FileSizeLimit.h"
#include "IniFile.h"
#include "ProfileSettings.h"
#include "ProgramPaths.h"
#include "ScriptedUiServices.h"
#include "TempDir.h"
#include "WriteProtection.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <optional>

namespace {

// Installs the scripted UI so message boxes are recorded and answered from its queue instead of
// shown, and makes the Profile folder that the profiles are read from and written to.
class ProfileTest : public TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        SetUiServices(&m_ui);
        QDir().mkpath(ProgramPaths::InProgramFolder("Profile"));
    }
    void TearDown() override
    {
        // The UI is uninstalled in TearDown, before m_ui is destroyed with the fixture.
        SetUiServices(nullptr);
        TempDirTest::TearDown();
    }
    // Paths are relative to the program folder; unlike the other helpers, this one creates no
    // parent folders.
    static void WriteFile(const QString& name, const QByteArray& bytes)
    {
        QFile f(ProgramPaths::InProgramFolder(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A missing file reads as an empty string.
    static QString ReadFile(const QString& name)
    {
        QFile f(ProgramPaths::InProgramFolder(name));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    ScriptedUiServices m_ui;
};

TEST(ProfileRules, FftSizeIsLoweredToAPowerOfTwoUnlessJustAboveOne)
{
    // Powers of two stay, and other sizes drop to the power of two below (3000 → 2048, 600000 →
    // 524288, 3 → 2), except a value just above one: 1030, 6 over 1024, is kept, while 1100, 76
    // over, drops to 1024. Zero and negatives give 0. The loop below checks 1 << 0 through 1 <<
    // 30, the largest power of two that fits an int.
    const struct { int in, out; } cases[] = {
        {3000, 2048}, {4096, 4096}, {1030, 1030}, {1024, 1024}, {1100, 1024}, {1, 1}, {8, 8},
        {524288, 524288}, {600000, 524288}, {0, 0}, {-5, 0}, {3, 2}, {2, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CProfileSettings::RoundFFTPoints(c.in), c.out) << c.in;
    // Every power of two survives (no off-by-one from rounding).
    for (int i = 0; i < 31; ++i)
        EXPECT_EQ(CProfileSettings::RoundFFTPoints(1 << i), 1 << i) << i;
}

TEST(ProfileRules, MainWindowIsKeptOnTheWorkArea)
{
    const QRect area(0, 0, 1920, 1040);
    // Builds a normal placement from left, top, right and bottom pixels.
    auto place = [](int l, int t, int r, int b) {
        WindowPlacement wp;
        wp.showCmd = kShowNormal;
        wp.left = l, wp.top = t, wp.right = r, wp.bottom = b;
        return wp;
    };
    // On a second monitor that is gone: the default placement.
    EXPECT_EQ(CProfileSettings::CheckOnScreen(place(2000, 100, 2800, 700), area), WindowPlacement{});
    EXPECT_EQ(CProfileSettings::CheckOnScreen(place(-900, 100, -100, 700), area), WindowPlacement{});
    // Inside: unchanged.
    EXPECT_EQ(CProfileSettings::CheckOnScreen(place(10, 20, 800, 600), area), place(10, 20, 800, 600));
    // Partly off: moved in, keeping its size.
    EXPECT_EQ(CProfileSettings::CheckOnScreen(place(-100, -50, 700, 550), area), place(0, 0, 800, 600));
    // The 600 × 300 window is pushed left and up by its overhang, 2100 − 1920 = 180 and 1200 −
    // 1040 = 160, so it ends at the area's right and bottom edges.
    EXPECT_EQ(CProfileSettings::CheckOnScreen(place(1500, 900, 2100, 1200), area),
              place(1320, 740, 1920, 1040));
    // Reversed rectangle is normalised first.
    EXPECT_EQ(CProfileSettings::CheckOnScreen(place(800, 600, 10, 20), area), place(10, 20, 800, 600));
    // Larger than the area: its left and top edges stay on the area.
    const WindowPlacement big = CProfileSettings::CheckOnScreen(place(-10, -10, 3000, 2000), area);
    EXPECT_EQ(big.left, 0);
    EXPECT_EQ(big.top, 0);
}

TEST(ProfileRules, UserProfileNames)
{
    // The name is wrapped in "TonaroUserProfil-" and ".ini" as it stands, even when empty;
    // UserProfileName strips them again.
    EXPECT_EQ(CProfileSettings::UserProfileFile("Anna"), "TonaroUserProfil-Anna.ini");
    EXPECT_EQ(CProfileSettings::UserProfileFile(""), "TonaroUserProfil-.ini");
    EXPECT_EQ(CProfileSettings::UserProfileName("TonaroUserProfil-Anna.ini"), "Anna");
}

TEST_F(ProfileTest, ListsUserProfilesWithThePrefixExactlyOnce)
{
    // Only names that start with the prefix exactly once count: the standard profile and the file
    // with the doubled prefix are left out.
    for (const char* name : {"TonaroUserProfil-Anna.ini", "TonaroUserProfil-TonaroUserProfil-X.ini",
                             "TonaroStandardProfil.ini", "TonaroUserProfil-Ben.ini"})
        WriteFile(QString("Profile/") + name, "[Allgemein]\n");
    EXPECT_EQ(CProfileSettings::ListUserProfiles(ProgramPaths::InProgramFolder("Profile")),
              QStringList({"Anna", "Ben"}));
}

TEST_F(ProfileTest, ReadsTheFftSizeWithTheRoundingRule)
{
    // Each value is written to the standard profile, read with the default kind and rounded as in
    // RoundFFTPoints.
    const struct { const char* value; int expected; } cases[] = {{"3000", 2048}, {"4096", 4096}, {"1030", 1030}};
    for (const auto& c : cases) {
        WriteFile("Profile/TonaroStandardProfil.ini",
                  QByteArray("[Dokument]\nIniDokumentNumFFTPoints=") + c.value + "\n");
        CProfileSettings s;
        ASSERT_TRUE(s.ReadProfile());
        EXPECT_EQ(s.IniDokumentNumFFTPoints, c.expected) << c.value;
    }
    WriteFile("Profile/TonaroStandardProfil.ini", "[Allgemein]\nIniAllgemeinStatusbar=1\n");
    CProfileSettings s;
    // A missing key overwrites the field with 0 rather than keeping 77, while the key that is
    // present is read.
    s.IniDokumentNumFFTPoints = 77;
    ASSERT_TRUE(s.ReadProfile());
    EXPECT_EQ(s.IniDokumentNumFFTPoints, 0);   // missing key
    EXPECT_EQ(s.IniAllgemeinStatusbar, 1);
}

TEST_F(ProfileTest, AProfileWithoutTheWindowFunctionKeepsTheRectangleAndTheShippedOnesUseHann)
{
    WriteFile("Profile/TonaroStandardProfil.ini", "[Dokument]\nIniDokumentNumFFTPoints=4096\n");
    CProfileSettings s;
    // 3 is preset, so the read must replace it with 0 when the key is missing.
    s.IniDokumentFensterfunktion = 3;
    ASSERT_TRUE(s.ReadProfile());
    EXPECT_EQ(s.IniDokumentFensterfunktion, 0);
    for (const char* name : {"Standard", "Musiker", "Analytiker", "Komplett", "Grundschule", "Oberschule"}) {
        const QString file = QStringLiteral(TONARO_TEST_DATA "/../../resources/Profile/Tonaro%1Profil.ini").arg(name);
        ASSERT_TRUE(QFile::exists(file)) << name;
        const QString target = ProgramPaths::InProgramFolder("Profile/TonaroStandardProfil.ini");
        // The old copy is removed first because QFile::copy does not overwrite an existing file;
        // each shipped profile then stands in for the standard one.
        QFile::remove(target);
        ASSERT_TRUE(QFile::copy(file, target));
        CProfileSettings shipped;
        ASSERT_TRUE(shipped.ReadProfile());
        EXPECT_EQ(shipped.IniDokumentFensterfunktion, 1) << name;
    }
}

TEST_F(ProfileTest, MissingProfileIsReported)
{
    CProfileSettings s;
    // A user profile whose file does not exist: the read fails, and one error box names the
    // expected path.
    s.m_nProfileKind = kProfileUser;
    s.m_strUserProfileFile = CProfileSettings::UserProfileFile("Anna");
    EXPECT_FALSE(s.ReadProfile());
    ASSERT_EQ(m_ui.CallsOf(UiCallKind::MessageBox).size(), 1u);
    const UiCall call = m_ui.CallsOf(UiCallKind::MessageBox)[0];
    EXPECT_EQ(call.m_eIcon, MsgIcon::Error);
    EXPECT_TRUE(call.m_strText.startsWith("Dieses Profil exisiert nicht im Unterverzeichnis Profile"));
    EXPECT_TRUE(call.m_strText.contains("Profile/TonaroUserProfil-Anna.ini liegt."));
}

TEST_F(ProfileTest, UserProfileWritesEveryCatalogueSectionAndPlacement)
{
    CProfileSettings s;
    s.m_nProfileKind = kProfileUser;
    s.m_strUserProfileFile = CProfileSettings::UserProfileFile("Test");
    s.IniDokumentNumFFTPoints = 4096;
    s.IniDokumentPlayFile = "/tmp/a b/Klänge.wav";
    s.IniDokumentFensterfunktion = 3;
    s.IniFFTTopCutkHz = 11;
    s.Ini3DFFTSchrittweite = 0.123456789f;
    s.IniAnalyseRadiusMinKorr = 1.23456789e-7;
    s.IniWaveletFreqmax = 2345.678f;
    s.Ini3DFFTclrBackBuffer = 0x00C0FFEEu;
    s.m_wp[kPlaceSono] = {kShowNormal, 0, -1, -1, -1, -1, 5000, 0, 10000, 5000};
    ASSERT_TRUE(s.WriteProfile());
    // WriteProfile records the full path it wrote to.
    EXPECT_TRUE(s.m_strProfilePath.endsWith("/Profile/TonaroUserProfil-Test.ini"));

    const QString text = ReadFile("Profile/TonaroUserProfil-Test.ini");
    // Every catalogue section must appear; the ten window sections each carry exactly one
    // placement, so "bottom=" occurs ten times.
    for (const char* section : {"Allgemein", "Dokument", "Fenster", "ZEITREIHE", "FFT", "3DFFT", "Rekonstruktion",
                                "Sonogramm", "Notenbild", "Wavelet", "Analyse", "MainWindow", "UebersichtWindow",
                                "FFTWindow", "FFT3DWindow", "AnalyseWindow", "NotenbildWindow",
                                "RekonstruktionsWindow", "SonogrammWindow", "WaveletWindow", "ZeitreiheWindow"})
        EXPECT_TRUE(text.contains(QString("[%1]").arg(section))) << section;
    EXPECT_TRUE(text.contains("IniAnalyseWhatIs="));
    EXPECT_EQ(text.count("wp->rcNormalPosition.bottom="), 10);
    // Sections come in catalogue order.
    EXPECT_LT(text.indexOf("[Allgemein]"), text.indexOf("[Dokument]"));
    EXPECT_LT(text.indexOf("[Analyse]"), text.indexOf("[MainWindow]"));
    EXPECT_LT(text.indexOf("[FFT3DWindow]"), text.indexOf("[AnalyseWindow]"));

    CProfileSettings r;
    r.m_nProfileKind = kProfileUser;
    r.m_strUserProfileFile = s.m_strUserProfileFile;
    // A second object reads the file back through the same user profile name.
    ASSERT_TRUE(r.ReadProfile());
    EXPECT_EQ(r.IniDokumentPlayFile, s.IniDokumentPlayFile);
    EXPECT_EQ(r.IniDokumentFensterfunktion, 3);
    EXPECT_EQ(r.IniFFTTopCutkHz, 11);
    EXPECT_EQ(r.Ini3DFFTclrBackBuffer, 0x00C0FFEEu);
    EXPECT_EQ(r.m_wp[kPlaceSono], s.m_wp[kPlaceSono]);
    // Floats keep six significant digits.
    EXPECT_FLOAT_EQ(r.Ini3DFFTSchrittweite, 0.123457f);
    // "%g" keeps six digits: 1.23456789e-7 comes back as 1.23457e-7, and 2345.678 as 2345.68.
    EXPECT_DOUBLE_EQ(r.IniAnalyseRadiusMinKorr, 1.23457e-7);
    EXPECT_FLOAT_EQ(r.IniWaveletFreqmax, 2345.68f);
}

TEST_F(ProfileTest, ExistingUserProfileIsOnlyOverwrittenOnOk)
{
    WriteFile("Profile/TonaroUserProfil-Test.ini", "[Dokument]\nIniDokumentNumFFTPoints=512\n");
    CProfileSettings s;
    s.m_nProfileKind = kProfileUser;
    s.m_strUserProfileFile = CProfileSettings::UserProfileFile("Test");
    s.IniDokumentNumFFTPoints = 8192;
    // Cancel on the overwrite question makes WriteProfile fail and leaves 512 in the file; OK on
    // the second try overwrites it.
    m_ui.QueueMessageAnswer(IDCANCEL);
    EXPECT_FALSE(s.WriteProfile());
    EXPECT_TRUE(ReadFile("Profile/TonaroUserProfil-Test.ini").contains("=512"));
    EXPECT_TRUE(m_ui.MessageTexts().last().startsWith("Dieses Profil exisiert bereits"));
    m_ui.QueueMessageAnswer(IDOK);
    EXPECT_TRUE(s.WriteProfile());
    EXPECT_TRUE(ReadFile("Profile/TonaroUserProfil-Test.ini").contains("IniDokumentNumFFTPoints=8192"));
}

TEST_F(ProfileTest, AProfileThatCannotBeWrittenIsReportedAndKeptWhole)
{
    const QByteArray old = "[Dokument]\nIniDokumentNumFFTPoints=512\n";
    struct Case {
        const char* folder;     // where the profile goes
        bool bSizeLimit;        // writes fail part-way, like a full disk
        bool bReadOnly = false; // the folder is write-protected
    };
    // Three ways a write can fail: a 1024-byte file size limit with an old file present, a missing
    // subfolder with no old file, and a write-protected folder with an old file.
    const Case cases[] = {{"Profile", true}, {"Profile/fehlt", false}, {"Profile", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        m_ui.ClearCalls();
        const QString name = QString(c.folder) + "/TonaroUserProfil-Test.ini";
        const bool bOldFile = c.bSizeLimit || c.bReadOnly;
        if (bOldFile)
            WriteFile(name, old);
        CProfileSettings s;
        s.m_nProfileKind = kProfileUser;
        // Strips the leading "Profile/", so the user file name keeps any subfolder, e.g.
        // "fehlt/TonaroUserProfil-Test.ini".
        s.m_strUserProfileFile = name.mid(QStringLiteral("Profile/").size());
        s.IniDokumentNumFFTPoints = 8192;
        m_ui.QueueMessageAnswer(IDOK);   // overwrite, where asked
        bool bWritten = true;
        {
            // RLIM_INFINITY sets no limit in the other cases; closing the block ends the limit and
            // the write protection before the results are checked.
            FileSizeLimit limit(c.bSizeLimit ? 1024 : RLIM_INFINITY);
            std::optional<WriteProtection> protect;
            if (c.bReadOnly)
                protect.emplace(ProgramPaths::InProgramFolder(c.folder));
            bWritten = s.WriteProfile();
        }
        EXPECT_FALSE(bWritten);
        const auto boxes = m_ui.CallsOf(UiCallKind::MessageBox);
        ASSERT_FALSE(boxes.empty());
        EXPECT_TRUE(boxes.back().m_strText.startsWith("Das Profil konnte nicht gespeichert werden:\n" +
                                                      ProgramPaths::InProgramFolder(name)))
            << boxes.back().m_strText.toStdString();
        EXPECT_EQ(boxes.back().m_eIcon, MsgIcon::Error);
        // The old bytes must be intact, or there must be no file at all where none existed.
        EXPECT_EQ(ReadFile(name).toUtf8(), bOldFile ? old : QByteArray());
        // Hidden files are listed too, so no temporary file may be left behind.
        EXPECT_EQ(QDir(ProgramPaths::InProgramFolder(c.folder)).entryList(QDir::Files | QDir::Hidden),
                  QStringList(bOldFile ? QStringList{"TonaroUserProfil-Test.ini"} : QStringList{}));
    }
}

TEST_F(ProfileTest, OtherKindsWriteTheLastUsedProfile)
{
    CProfileSettings s;
    s.m_nProfileKind = kProfileMusiker;
    s.IniDokumentNumFFTPoints = 2048;
    // Writing under the Musiker kind goes to the last-used profile and leaves the file with the
    // shipped name uncreated.
    ASSERT_TRUE(s.WriteProfile());
    EXPECT_TRUE(ReadFile("Profile/TonaroZuletztVerwendetProfil.ini").contains("IniDokumentNumFFTPoints=2048"));
    EXPECT_FALSE(QFile::exists(ProgramPaths::InProgramFolder("Profile/TonaroMusikerProfil.ini")));
}

TEST_F(ProfileTest, OffScreenMainWindowIsReplacedWhenRead)
{
    // The main window lies wholly right of the 1920-pixel work area; the FFT window has no top or
    // bottom key.
    WriteFile("Profile/TonaroStandardProfil.ini",
              "[MainWindow]\nwp->showCmd=1\nwp->rcNormalPosition.left=3000\nwp->rcNormalPosition.top=100\n"
              "wp->rcNormalPosition.right=3800\nwp->rcNormalPosition.bottom=700\n"
              "[FFTWindow]\nwp->showCmd=1\nwp->rcNormalPosition.left=5000\nwp->rcNormalPosition.right=9000\n");
    CProfileSettings s;
    s.m_rcWorkArea = QRect(0, 0, 1920, 1080);
    ASSERT_TRUE(s.ReadProfile());
    EXPECT_EQ(s.m_wp[kPlaceMain], WindowPlacement{});
    EXPECT_EQ(s.m_wp[kPlaceFFT].left, 5000);   // relative units are not checked
    EXPECT_EQ(s.m_wp[kPlaceFFT].bottom, 10);   // missing key: the default placement's value
}

TEST_F(ProfileTest, DamagedProfilesGiveDefaults)
{
    QByteArray garbage;
    // 70000 bytes from a fixed arithmetic pattern, not profile text.
    for (int i = 0; i < 70000; ++i)
        garbage.append(static_cast<char>((i * 7919) & 0xFF));
    // One line of over ten million digits, an FFT size far beyond int range.
    const QByteArray hugeLine = "[Dokument]\nIniDokumentNumFFTPoints=" + QByteArray(10 * 1024 * 1024, '9') + "\n";
    const QByteArray noSections = "IniDokumentNumFFTPoints=4096\nfoo\n=\n[\n";
    for (const QByteArray& bytes : {garbage, hugeLine, noSections}) {
        WriteFile("Profile/TonaroStandardProfil.ini", bytes);
        CProfileSettings s;
        // Each damaged file still reads successfully and leaves the checked values in range.
        ASSERT_TRUE(s.ReadProfile());
        EXPECT_GE(s.IniDokumentNumFFTPoints, 0);
        EXPECT_EQ(s.m_wp[kPlaceMain].showCmd >= 0, true);
    }
}

} // namespace

#include "PlacementUnits.h"

namespace {

// Relative units scale each edge to 10000 for the full free client area: 500 of 1000 pixels is
// 5000, and 5000 back in pixels of a 1600-wide area is 800. With a 0 × 0 area the test expects
// 5000000 for left, i.e. 500 × 10000, as if dividing by 1.
TEST(PlacementUnitsTest, RelativeUnitsFollowTheFreeClientArea)
{
    WindowPlacement px;
    px.left = 500, px.top = 0, px.right = 1000, px.bottom = 301;
    const WindowPlacement rel = PlacementUnits::ToRelative(px, 1000, 600);
    EXPECT_EQ(rel.left, 5000);
    EXPECT_EQ(rel.right, 10000);
    EXPECT_EQ(rel.bottom, 5017);   // ceil(301 x 10000 / 600)
    EXPECT_EQ(rel.showCmd, px.showCmd);
    // A window closed in the right half reopens in the right half of a larger area.
    const WindowPlacement big = PlacementUnits::ToPixels(rel, 1600, 900);
    EXPECT_EQ(big.left, 800);
    EXPECT_EQ(big.right, 1600);
    // Odd pixel values move one step toward zero.
    WindowPlacement odd;
    odd.left = 3333, odd.top = -3333, odd.right = 10000, odd.bottom = 1;
    // -332 is already even after rounding up, so it stays where it is.
    const WindowPlacement p = PlacementUnits::ToPixels(odd, 999, 999);
    EXPECT_EQ(p.left, 332);    // ceil(332.97) = 333 -> 332
    EXPECT_EQ(p.top, -332);    // ceil(-332.97) = -332
    EXPECT_EQ(p.right, 998);   // 999 -> 998
    EXPECT_EQ(p.bottom, 0);    // ceil(0.0999) = 1 -> 0
    // A zero-sized area does not divide by zero.
    EXPECT_EQ(PlacementUnits::ToRelative(px, 0, 0).left, 5000000);
}

} // namespace
