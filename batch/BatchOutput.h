// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Where tonaro-batch puts its results: text (a window's data copy) into a file
// or onto standard output, pictures in the format the file name asks for.
#pragma once

#include "ViewExport.h"

#include <QString>

namespace BatchOutput {

// The picture format of a file name (.png, .svg, .emf, .bmp, .jpg, in any
// case); false for other names (.wmf too: no Windows metafile is written).
bool PictureFormatOf(const QString& strPath, ViewExport::PictureFormat& format);
// The picture asked for: on standard output (empty path or "-") the format
// of --format (strFormat), for a file the one its name ends in; false: text.
bool PictureRequested(const QString& strPath, const QString& strFormat, ViewExport::PictureFormat& format);
// Whether strPath means standard output.
bool IsStandardOutput(const QString& strPath);
// Writes text as UTF-8; empty path or "-": standard output.  False, after the
// program's message, when the file cannot be written; a file that stood there
// is then unchanged.
bool WriteText(const QString& strPath, const QString& text);
// Saves the window's picture as its "Fenster speichern" does (empty path or
// "-": onto standard output).  False, after the program's message, when the
// file cannot be written.
bool WritePicture(CExportableView& view, const QString& strPath, ViewExport::PictureFormat format);

} // namespace BatchOutput
