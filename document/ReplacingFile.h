// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A new version of a file, written beside it under a temporary name and put
// in its place only once it is complete: a cancelled or failed save leaves
// the old file exactly as it was and no temporary file behind.
#pragma once

#include <QString>

class CReplacingFile {
public:
    // Reserves a temporary file in the target's folder; TempPath() is empty
    // when none can be made there, and when the target exists and is no
    // regular file (a named pipe or a device is never renamed over).
    explicit CReplacingFile(const QString& strTarget);
    // Removes the temporary file unless it was committed.
    ~CReplacingFile();
    CReplacingFile(const CReplacingFile&) = delete;
    CReplacingFile& operator=(const CReplacingFile&) = delete;

    const QString& TempPath() const { return m_strTemp; }
    const QString& Target() const { return m_strTarget; }
    // Renames the (closed) temporary file over the target; false when that failed.
    bool Commit();

private:
    QString m_strTarget;   // the file as the user named it (a link is replaced where it points)
    QString m_strTemp;     // empty: no temporary file
    bool m_bCommitted = false;
};
