// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// DirectDraw surface files: an uncompressed 32-bit A8R8G8B8 surface, the form
// the 3D windows save their back buffer in when the DDS filter is chosen.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace DdsFile {

// The file bytes of image (header of 128 bytes, then the rows top to bottom).
QByteArray Encode(const QImage& image);
// Writes the file; false when it cannot be written or the image is empty.
bool Write(const QImage& image, const QString& path);

} // namespace DdsFile
