// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Where tonaro-batch writes: a named pipe receives the result as a stream and
// stays a pipe, "-o -" writes to standard output, and a picture has the format
// its extension names in any case (no Windows metafile under ".wmf").
#include "BatchFixture.h"

#include <QFileInfo>

#include <sys/stat.h>
#include <thread>

namespace {

QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool IsPipe(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}

TEST_F(BatchTest, APipeGetsTheResultStreamedAndStaysAPipe)
{
    struct Case { QStringList args; const char* szPlain; };
    const Case cases[] = {
        {{"spectrum", m_strWave, "--fft-size", "1024"}, "plain.tsv"},
        {{"sonogram", m_strWave, "--fft-size", "1024", "--width", "300", "--height", "200"}, "plain.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szPlain);
        const QString plain = Out(QString::fromUtf8(c.szPlain));
        ASSERT_EQ(Run(c.args + QStringList{"-o", plain}).nExit, 0);
        // The pipe is named like the file, so the extension asks for the same format.
        const QString pipe = Out(QStringLiteral("rohr.") + QFileInfo(plain).suffix());
        ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QByteArray received;
        std::thread reader([&] { received = ReadFile(pipe); });   // opening waits for the writer
        const BatchResult r = Run(c.args + QStringList{"-o", pipe});
        reader.join();
        EXPECT_EQ(r.nExit, 0) << r.strErr.toStdString();
        EXPECT_TRUE(IsPipe(pipe));
        EXPECT_EQ(received, ReadFile(plain));
        EXPECT_EQ(QDir(m_dir.path()).entryList(QStringList{".*tmp*"}, QDir::Files | QDir::Hidden), QStringList{});
        QFile::remove(pipe);
    }
}

TEST_F(BatchTest, DashWritesTheTableToStandardOutput)
{
    ASSERT_EQ(Run({"spectrum", m_strWave, "--fft-size", "2048", "-o", Out("s.tsv")}).nExit, 0);
    QProcess p;
    p.start(QStringLiteral(TONARO_BATCH_EXE), {"spectrum", m_strWave, "--fft-size", "2048", "-o", "-"});
    ASSERT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 0);
    const QByteArray out = p.readAllStandardOutput();
    EXPECT_GT(out.count("\r\n"), 500);
    EXPECT_EQ(out, ReadFile(Out("s.tsv")));
    EXPECT_FALSE(QFile::exists(Out("-")));
}

// "-o -" with --format puts the picture on standard output, the same bytes a
// file of that format gets; without --format a picture command is refused in
// German, and --format beside a file name is refused (the name decides).
TEST_F(BatchTest, DashWithFormatWritesThePictureToStandardOutput)
{
    const QStringList sono{"sonogram", m_strWave, "--fft-size", "1024", "--width", "300", "--height", "200"};
    struct Case {
        QStringList extra;
        int nExit;
        const char* szSameAs;   // a file written the same way; nullptr: nothing on stdout
        const char* szMessage;  // in the message on stderr
    };
    const Case cases[] = {
        {{"-o", "-", "--format", "png"}, 0, "bild.png", ""},
        {{"-o", "-", "--format", "SVG"}, 0, "bild.svg", ""},
        {{"--format", "emf"}, 0, "bild.emf", ""},
        {{"-o", "-"}, 1, nullptr, "--format png"},
        {{"-o", "-", "--format", "wmf"}, 1, nullptr, "--format"},
        {{"-o", "x.png", "--format", "svg"}, 1, nullptr, "Endung"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extra.join(' ').toStdString());
        QProcess p;
        p.start(QStringLiteral(TONARO_BATCH_EXE), sono + c.extra);
        ASSERT_TRUE(p.waitForFinished(120000));
        EXPECT_EQ(p.exitCode(), c.nExit);
        const QByteArray out = p.readAllStandardOutput();
        const QString err = QString::fromUtf8(p.readAllStandardError());
        EXPECT_TRUE(err.contains(QString::fromUtf8(c.szMessage))) << err.toStdString();
        if (!c.szSameAs) {
            EXPECT_TRUE(out.isEmpty());
            continue;
        }
        const QString file = Out(QString::fromUtf8(c.szSameAs));
        ASSERT_EQ(Run(sono + QStringList{"-o", file}).nExit, 0);
        EXPECT_GT(out.size(), 100);
        EXPECT_EQ(out, ReadFile(file));
    }
    // A table command's window picture goes the same way.
    QProcess p;
    p.start(QStringLiteral(TONARO_BATCH_EXE), {"spectrum", m_strWave, "--fft-size", "2048", "--format", "bmp"});
    ASSERT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_TRUE(p.readAllStandardOutput().startsWith("BM"));
    EXPECT_FALSE(QFile::exists(Out("-")));
}

TEST_F(BatchTest, ThePictureHasTheFormatItsExtensionNames)
{
    struct Case { const char* szName; int nExit; QByteArray magic; };
    const Case cases[] = {
        {"a.png", 0, QByteArray::fromHex("89504e47")},
        {"b.PNG", 0, QByteArray::fromHex("89504e47")},
        {"c.emf", 0, QByteArray::fromHex("01000000")},
        {"d.EMF", 0, QByteArray::fromHex("01000000")},
        {"e.svg", 0, QByteArray("<?xml")},
        {"f.bmp", 0, QByteArray("BM")},
        {"g.jpeg", 0, QByteArray::fromHex("ffd8ff")},
        {"h.wmf", 1, QByteArray()},   // no Windows metafile is written
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        const QString path = Out(QString::fromUtf8(c.szName));
        const BatchResult r = Run({"sonogram", m_strWave, "--width", "200", "--height", "100", "-o", path});
        EXPECT_EQ(r.nExit, c.nExit) << r.strErr.toStdString();
        if (c.nExit != 0) {
            EXPECT_TRUE(r.strErr.contains(QStringLiteral("Bilddatei"))) << r.strErr.toStdString();
            EXPECT_FALSE(QFile::exists(path));
            continue;
        }
        EXPECT_TRUE(ReadFile(path).startsWith(c.magic));
    }
    // The metafile is a real EMF: its signature " EMF" stands at byte 40.
    EXPECT_EQ(ReadFile(Out("c.emf")).mid(40, 4), QByteArray(" EMF"));
}

} // namespace
