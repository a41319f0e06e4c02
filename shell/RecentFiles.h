// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The list of files opened last (at most eight, most recent first, no path
// twice), kept in "Profile/TonaroZuletztGeoeffnet.ini" in the program folder so
// that it survives the program's end.  Each entry remembers whether the file
// was read as a time series, since a series may have any extension.
#pragma once

#include <QString>
#include <vector>

class CRecentFiles {
public:
    static constexpr int kMaxEntries = 8;

    struct Entry {
        QString m_strPath;          // absolute path, "/" separators
        bool m_bTimeSeries = false; // read with the time-series reader
        bool operator==(const Entry&) const = default;
    };

    // The INI file of the list: program folder + "Profile/TonaroZuletztGeoeffnet.ini".
    static QString StoreFile();

    // Reads the list from StoreFile(); a missing or unreadable file gives an empty list.
    void Load();
    // Writes the list to StoreFile(); false when it could not be written.
    bool Save() const;

    // strPath goes to the front (an older entry of the same file goes).
    void Add(const QString& strPath, bool bTimeSeries);
    // Removes strPath; false when it was not listed.
    bool Remove(const QString& strPath);

    const std::vector<Entry>& Entries() const { return m_aEntries; }

private:
    static QString Normalised(const QString& strPath);

    std::vector<Entry> m_aEntries;
};
