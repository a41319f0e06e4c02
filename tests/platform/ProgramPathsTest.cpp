// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Program folder, shipped files and the seeding of a new program folder.
#include "ProgramPaths.h"
#include "TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

class ProgramPathsTest : public TempDirTest {};

// Creates any missing parent folders before writing; the ASSERT_TRUE only returns from this
// helper, so the calling test carries on after a failed open.
void WriteFile(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    // A missing or unreadable file reads as an empty array, so the comparison fails rather than
    // the test stopping.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST_F(ProgramPathsTest, ProgramFolderFollowsTonaroHomeAndIsCreated)
{
    const QString home = ProgramPaths::ProgramFolder();
    EXPECT_EQ(home, QPathOf("home"));
    EXPECT_TRUE(QFileInfo(home).isDir());
    // Backslashes in the relative name become '/' separators: "Profile\\x.ini" gives home +
    // "/Profile/x.ini".
    EXPECT_EQ(ProgramPaths::InProgramFolder("Profile\\x.ini"), home + "/Profile/x.ini");
}

// Recordings of voices live there: a new program folder is its owner's alone
// whatever the umask (0 would give 0777, 027 a folder the group reads);
// the folders made above it are ordinary ones.
TEST_F(ProgramPathsTest, ANewProgramFolderIsTheOwnersAloneWhateverTheUmask)
{
    // Keeps the permission and special bits (07777) and answers -1 when stat fails, a value no
    // expectation matches.
    auto mode = [](const QString& path) {
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
    };
    int n = 0;
    for (const mode_t nMask : {mode_t(0), mode_t(027), mode_t(077)}) {
        SCOPED_TRACE(nMask);
        // Each umask gets its own fresh parent ("oben0", "oben1", "oben2"), so both it and the
        // program folder below it are created under that mask.
        const QString above = QPathOf(QStringLiteral("oben%1").arg(n++));
        qputenv("TONARO_HOME", (above + "/Tonaro").toUtf8());
        // The old umask is put back right after the one call, so nothing else in the process runs
        // under the test mask.
        const mode_t nOld = ::umask(nMask);
        const QString home = ProgramPaths::ProgramFolder();
        ::umask(nOld);
        EXPECT_EQ(mode(home), 0700);
        // The parent is expected to follow the umask: with 027 it is 0777 & ~027 = 0750, while the
        // program folder stays 0700.
        EXPECT_EQ(mode(above), int(0777 & ~nMask));
    }
}

TEST_F(ProgramPathsTest, WithoutTonaroHomeTheXdgDataFolderIsUsed)
{
    qunsetenv("TONARO_HOME");
    qputenv("XDG_DATA_HOME", QPathOf("xdg").toUtf8());
    EXPECT_EQ(ProgramPaths::ProgramFolder(), QPathOf("xdg/Tonaro"));
    qunsetenv("XDG_DATA_HOME");
}

TEST_F(ProgramPathsTest, SeedingCopiesShippedFilesButKeepsTheUsersOwn)
{
    const QString shipped = QPathOf("share");
    WriteFile(shipped + "/Profile/TonaroStandardProfil.ini", "shipped");
    WriteFile(shipped + "/Profile/TonaroMusikerProfil.ini", "shipped");
    WriteFile(shipped + "/help/html/Vorwort.html", "<html/>");
    WriteFile(QPathOf("home/Profile/TonaroMusikerProfil.ini"), "edited by the user");
    qputenv("TONARO_SHARE", shipped.toUtf8());

    ProgramPaths::SeedProgramFolder();
    qunsetenv("TONARO_SHARE");

    EXPECT_EQ(ReadFile(QPathOf("home/Profile/TonaroStandardProfil.ini")), "shipped");
    EXPECT_EQ(ReadFile(QPathOf("home/Profile/TonaroMusikerProfil.ini")), "edited by the user");
    EXPECT_EQ(ReadFile(QPathOf("home/help/html/Vorwort.html")), "<html/>");
}

} // namespace
