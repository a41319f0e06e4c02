// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileFilter.h"

#include <QFileInfo>

namespace FileFilters {

// Splits the text at '|' into description and pattern pairs, e.g. "Wave|*.wav;*.WAV|Alle|*.*"
// gives two filters; a last part without a partner is ignored.
std::vector<FileFilter> Parse(const QString& filter)
{
    std::vector<FileFilter> out;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        // An empty description ends the list, so nothing after it is read.
        if (description.isEmpty())
            break;
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (!p.trimmed().isEmpty())
                patterns << p.trimmed();
        // A filter whose patterns are all blank is left out.
        if (!patterns.isEmpty())
            out.push_back({description, patterns});
    }
    return out;
}

QStringList ToQtNameFilters(const std::vector<FileFilter>& filters)
{
    QStringList out;
    for (const FileFilter& f : filters) {
        QStringList patterns;
        for (const QString& p : f.m_aPatterns)
            patterns << (p == QLatin1String("*.*") ? QStringLiteral("*") : p);
        out << QStringLiteral("%1 (%2)").arg(f.m_strDescription, patterns.join(QLatin1Char(' ')));
    }
    return out;
}

QString ExtensionOf(const FileFilter& filter)
{
    for (const QString& p : filter.m_aPatterns) {
        if (!p.startsWith(QLatin1String("*.")))
            continue;
        const QString ext = p.mid(2);
        // Patterns such as "*.*" or "*.w?v" give no extension, so the search goes on to the next
        // pattern.
        if (!ext.isEmpty() && !ext.contains(QLatin1Char('*')) && !ext.contains(QLatin1Char('?')))
            return ext;
    }
    return {};
}

QString WithDefaultExtension(const QString& path, const std::vector<FileFilter>& filters, int filterIndex,
                             const QString& defaultExt)
{
    // A path that already has a suffix, names a folder or is empty is returned unchanged.
    if (path.isEmpty() || path.endsWith(QLatin1Char('/')) || !QFileInfo(path).suffix().isEmpty())
        return path;
    QString ext;
    // filterIndex counts from 1; any other value falls back to defaultExt.
    if (filterIndex >= 1 && filterIndex <= static_cast<int>(filters.size()))
        ext = ExtensionOf(filters[static_cast<std::size_t>(filterIndex - 1)]);
    if (ext.isEmpty())
        ext = defaultExt.startsWith(QLatin1Char('.')) ? defaultExt.mid(1) : defaultExt;
    if (ext.isEmpty())
        return path;
    QString base = path;
    // "song." becomes "song.wav" rather than "song..wav".
    if (base.endsWith(QLatin1Char('.')))
        base.chop(1);
    return base + QLatin1Char('.') + ext;
}

} // namespace FileFilters
