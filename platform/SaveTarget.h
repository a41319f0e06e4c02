// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The file a save dialog's answer names, and the format written into it: the
// format its extension names when the program writes that one, otherwise the
// format of the filter the user chose, whose extension is then added.  So a
// file is never given bytes of a format other than its name says.
#pragma once

#include "UiServices.h"

#include <QString>
#include <QStringList>

namespace SaveTarget {

struct Target {
    bool m_bOk = false;   // false: the user would not replace a file
    QString m_strPath;    // where to write
    QString m_strFormat;  // lower-case extension of the format ("png", "jpg")
};

// The lower-case extension of strPath as one of aWritable ("jpeg" counts as
// "jpg"); empty when it names none of them.
QString FormatOfName(const QString& strPath, const QStringList& aWritable);

// answer: what the dialog returned (OK); strFilter: its filter string;
// aWritable: the lower-case extensions the caller writes.  A file that takes
// the filter's extension and already exists was not covered by the dialog's
// overwrite question: the user is asked here.
Target Resolve(const FileDialogResult& answer, const QString& strFilter, const QStringList& aWritable);

} // namespace SaveTarget
