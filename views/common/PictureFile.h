// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a picture file so that a failed save loses nothing: the bytes go to
// a temporary file beside the target, which takes the target's place only
// once complete; a full disk or a folder without write permission leaves an
// existing file exactly as it was.  A target that exists and is no regular
// file (a named pipe, a device) is written into directly and stays what it is.
#pragma once

#include <QString>

#include <functional>

class QIODevice;

namespace PictureFile {

// Writes the file with what fnWrite puts into the device (false: the picture
// could not be made).
// On failure nErrno holds the system's error number of the cause (0: unknown).
bool Write(const QString& strPath, const std::function<bool(QIODevice&)>& fnWrite, int& nErrno);

// The message after a failed save: the file, the cause, and that nothing was lost.
QString FailedText(const QString& strPath, int nErrno);

} // namespace PictureFile
