// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "OpenableFiles.h"

#include "SndFileConverter.h"

#include <QFileInfo>
#include <QUrl>

namespace OpenableFiles {

Kind KindOf(const QString& strPath)
{
    // The suffix is lowercased, so "Take.WAV" matches like "take.wav"; .wav and .mp3 are tested
    // before the converter is asked about the path.
    const QString ext = QFileInfo(strPath).suffix().toLower();
    if (ext == QLatin1String("wav") || ext == QLatin1String("mp3") || !SndFileConverter::FormatName(strPath).isEmpty())
        return Kind::Sound;
    if (ext == QLatin1String("txt") || ext == QLatin1String("prn") || ext == QLatin1String("dat"))
        return Kind::Series;
    return Kind::None;
}

QString LocalPath(const QString& strWord)
{
    if (strWord.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        const QUrl url(strWord);
        if (url.isLocalFile())
            return url.toLocalFile();
    }
    return strWord;
}

StartWords Parse(const QStringList& aWords)
{
    StartWords words;
    for (const QString& word : aWords) {
        if (word.isEmpty())
            continue;
        if (word.startsWith(QLatin1Char('-'))) {
            words.m_bValid = false;
            continue;
        }
        const QString path = LocalPath(word);
        // A word is a file when the URL step changed it, when it holds a "/" or when its extension
        // is known; "Grundschule song.wav" gives profile "Grundschule" and file "song.wav", still
        // valid.
        const bool bFile = path != word || path.contains(QLatin1Char('/')) || KindOf(path) != Kind::None;
        QString& slot = bFile ? words.m_strFile : words.m_strProfile;
        // A second word for a slot that is already filled marks the line invalid; the later word
        // still replaces the earlier one.
        if (!slot.isEmpty())
            words.m_bValid = false;
        slot = path;
    }
    return words;
}

} // namespace OpenableFiles
