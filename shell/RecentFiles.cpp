// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecentFiles.h"

#include "IniDocument.h"
#include "ProgramPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {
// Save rewrites only this section's keys, and it loads the file first, so other sections of the
// same INI file are kept.
constexpr const char* kSection = "Dateiliste";

// Keys are numbered from 1: index 0 gives "Datei1" and index 7 gives "Datei8".
std::string KeyOf(const char* szName, int nIndex)
{
    return szName + std::to_string(nIndex + 1);
}
} // namespace

QString CRecentFiles::StoreFile()
{
    return ProgramPaths::InProgramFolder(QStringLiteral("Profile/TonaroZuletztGeoeffnet.ini"));
}

QString CRecentFiles::Normalised(const QString& strPath)
{
    // Add, Remove and the duplicate check in Load compare paths in this one form, so a relative
    // path and its absolute spelling count as the same file.
    return QDir::cleanPath(QFileInfo(ProgramPaths::NormalisedPath(strPath)).absoluteFilePath());
}

void CRecentFiles::Load()
{
    // The list is cleared first, so a missing or unreadable file leaves it empty rather than
    // stale.
    m_aEntries.clear();
    IniDocument ini;
    if (ini.Load(QFile::encodeName(StoreFile()).toStdString()) != IniDocument::LoadResult::Loaded)
        return;
    for (int i = 0; i < kMaxEntries; ++i) {
        const auto path = ini.Get(kSection, KeyOf("Datei", i));
        // A missing or empty slot is skipped and later slots are still read, so gaps close up: an
        // empty "Datei1" and a set "Datei2" give entry 0.
        if (!path || path->empty())
            continue;
        const auto series = ini.Get(kSection, KeyOf("Zeitreihe", i));
        const QString strPath = Normalised(QString::fromStdString(*path));
        // A path that is listed twice is kept only at its first, most recent slot. A "Zeitreihe"
        // value other than "1", or none at all, reads as not a series.
        if (std::none_of(m_aEntries.begin(), m_aEntries.end(), [&](const Entry& e) { return e.m_strPath == strPath; }))
            m_aEntries.push_back({strPath, series && *series == "1"});
    }
}

bool CRecentFiles::Save() const
{
    const std::string file = QFile::encodeName(StoreFile()).toStdString();
    // The "Profile" folder is created so the file can be written on a first run.
    QDir().mkpath(QFileInfo(StoreFile()).absolutePath());
    IniDocument ini;
    ini.Load(file);   // other lines of the file stay
    for (int i = 0; i < kMaxEntries; ++i) {
        // All eight slots are written each time. Unused slots get an empty path and "0", so
        // entries left from a longer earlier list do not come back on Load.
        const bool used = i < static_cast<int>(m_aEntries.size());
        const Entry* e = used ? &m_aEntries[static_cast<std::size_t>(i)] : nullptr;
        ini.Set(kSection, KeyOf("Datei", i), e ? e->m_strPath.toStdString() : std::string());
        ini.Set(kSection, KeyOf("Zeitreihe", i), e && e->m_bTimeSeries ? "1" : "0");
    }
    return ini.Save(file);
}

void CRecentFiles::Add(const QString& strPath, bool bTimeSeries)
{
    const QString path = Normalised(strPath);
    // Removing first moves an existing entry to the front instead of listing it twice. A ninth
    // entry then drops the oldest, at the end.
    Remove(path);
    m_aEntries.insert(m_aEntries.begin(), {path, bTimeSeries});
    if (m_aEntries.size() > static_cast<std::size_t>(kMaxEntries))
        m_aEntries.resize(kMaxEntries);
}

bool CRecentFiles::Remove(const QString& strPath)
{
    const QString path = Normalised(strPath);
    // erase_if returns how many entries were removed, so false means none matched.
    return std::erase_if(m_aEntries, [&](const Entry& e) { return e.m_strPath == path; }) > 0;
}
