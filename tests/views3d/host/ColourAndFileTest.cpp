// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The colour ramp of the 3D windows and the DDS form of a saved picture.
#include "DdsFile.h"
#include "FileSizeLimit.h"
#include "RampColour.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(RampColourTest, RunsFromDarkRedToLightMagentaThenBlack)
{
    struct Case { int v; D3DColour c; };
    for (const Case& k : {Case{0, 0xFF800000u}, Case{127, 0xFFFF0000u}, Case{128, 0xFFFF0000u},
                          Case{383, 0xFFFFFF00u}, Case{384, 0xFFFFFF00u}, Case{639, 0xFF00FF00u},
                          Case{895, 0xFF00FFFFu}, Case{1151, 0xFF0000FFu}, Case{1407, 0xFFFF00FFu},
                          Case{1663, 0xFFFFFFFFu}, Case{1664, 0xFF000000u}, Case{5000, 0xFF000000u}})
        EXPECT_EQ(RampColour(k.v), k.c) << k.v;
    EXPECT_EQ(ToD3DColour(MakeColour(1, 2, 3)), 0xFF010203u);
    EXPECT_EQ(InverseColour(MakeColour(0, 100, 255)), MakeColour(255, 155, 0));
}

TEST(DdsFileTest, HoldsAnUncompressedA8R8G8B8Surface)
{
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(0xFF102030u);
    image.setPixel(2, 1, 0xFFAABBCCu);
    const QByteArray bytes = DdsFile::Encode(image);
    ASSERT_EQ(bytes.size(), 128 + 3 * 2 * 4);
    EXPECT_EQ(bytes.left(4), QByteArray("DDS "));
    auto u32 = [&](int at) {
        std::uint32_t v = 0;
        std::memcpy(&v, bytes.constData() + at, 4);
        return v;
    };
    EXPECT_EQ(u32(4), 124u);       // header size
    EXPECT_EQ(u32(12), 2u);        // height
    EXPECT_EQ(u32(16), 3u);        // width
    EXPECT_EQ(u32(20), 12u);       // pitch
    EXPECT_EQ(u32(88), 32u);       // bits per pixel
    EXPECT_EQ(u32(92), 0x00FF0000u);   // red mask
    EXPECT_EQ(u32(128), 0xFF102030u);
    EXPECT_EQ(u32(128 + 5 * 4), 0xFFAABBCCu);   // last pixel of the second row
    EXPECT_TRUE(DdsFile::Encode(QImage()).isEmpty());
}

// A picture that does not fit on the disk any more is refused, and the file
// that stood under its name is left as it was.
TEST(DdsFileTest, AFullDiskKeepsTheOldFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("bild.dds");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("alt");
    }
    QImage image(64, 64, QImage::Format_ARGB32);   // 16 KiB of pixels
    image.fill(0xFF102030u);
    bool bWritten = true;
    {
        FileSizeLimit limit(4096);
        bWritten = DdsFile::Write(image, path);
    }
    EXPECT_FALSE(bWritten);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("alt"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"bild.dds"});
    EXPECT_TRUE(DdsFile::Write(image, path));
    EXPECT_EQ(QFileInfo(path).size(), 128 + 64 * 64 * 4);
}

} // namespace
