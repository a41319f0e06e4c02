// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "DdsFile.h"

#include <QFile>
#include <QSaveFile>

#include <cstdint>

namespace DdsFile {

namespace {

void Put32(QByteArray& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

} // namespace

QByteArray Encode(const QImage& source)
{
    if (source.isNull())
        return {};
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const auto w = static_cast<std::uint32_t>(image.width());
    const auto h = static_cast<std::uint32_t>(image.height());
    QByteArray out;
    out.reserve(128 + static_cast<int>(4 * w * h));
    out.append("DDS ", 4);
    Put32(out, 124);                        // header size
    Put32(out, 0x1 | 0x2 | 0x4 | 0x8 | 0x1000);   // caps, height, width, pitch, pixel format
    Put32(out, h);
    Put32(out, w);
    Put32(out, 4 * w);                      // pitch
    Put32(out, 0);                          // depth
    Put32(out, 0);                          // mipmap count
    for (int i = 0; i < 11; ++i)
        Put32(out, 0);                      // reserved
    Put32(out, 32);                         // pixel format size
    Put32(out, 0x1 | 0x40);                 // alpha pixels, RGB
    Put32(out, 0);                          // four-cc
    Put32(out, 32);                         // bits per pixel
    Put32(out, 0x00FF0000);                 // red mask
    Put32(out, 0x0000FF00);                 // green mask
    Put32(out, 0x000000FF);                 // blue mask
    Put32(out, 0xFF000000);                 // alpha mask
    Put32(out, 0x1000);                     // caps: texture
    for (int i = 0; i < 4; ++i)
        Put32(out, 0);                      // caps 2..4, reserved
    for (std::uint32_t y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(image.constScanLine(static_cast<int>(y)));
        for (std::uint32_t x = 0; x < w; ++x)
            Put32(out, line[x]);
    }
    return out;
}

bool Write(const QImage& image, const QString& path)
{
    const QByteArray bytes = Encode(image);
    if (bytes.isEmpty())
        return false;
    QSaveFile file(path);
    // Unbuffered, so a short write (full disk) shows here and the old file stays.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace DdsFile
