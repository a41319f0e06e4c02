// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Which files the program opens without a dialog (named on the command line,
// dropped on the main window) and how the command line's words are told apart.
//
// A word names a file when it ends in one of the extensions below (any case),
// holds a "/" or is a "file:" URL; any other word names a profile
// ("Grundschule" or a user profile).  Profile names are parts of file names
// ("TonaroUserProfil-<Name>.ini"), so they never hold a "/"; a profile whose
// name ends in ".wav" can still be chosen in the start dialog.
#pragma once

#include <QString>
#include <QStringList>

namespace OpenableFiles {

enum class Kind { None, Sound, Series };

// Sound: .wav, .mp3 and the compressed formats the import converts (.flac,
// .ogg, .opus, .aiff ...; read by the sound import); Series: .txt, .prn, .dat
// (read by the time-series import); None: anything else.
Kind KindOf(const QString& strPath);

// A "file:" URL becomes a local path; other words stay as they are.
QString LocalPath(const QString& strWord);

struct StartWords {
    QString m_strProfile;   // "Grundschule", a user profile name, or empty
    QString m_strFile;      // a file to open after start-up, or empty
    bool m_bValid = true;   // false: two profiles, two files, or an option
};

// The command line's words after the program name (options already handled).
StartWords Parse(const QStringList& aWords);

} // namespace OpenableFiles
