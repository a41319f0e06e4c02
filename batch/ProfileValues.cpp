// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProfileValues.h"

#include "IniFile.h"
#include "ProfileSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {

// Replaces the value of strKey in the INI text when exactly one line holds
// the key (the window placement keys repeat in every window's section);
// returns how many lines hold it.
int ReplaceValue(QStringList& aLines, const QString& strKey, const QString& strValue)
{
    // The '=' in the prefix keeps "IniFoo" from matching a line "IniFooBar=…"; the match ignores
    // case.
    const QString strPrefix = strKey + u'=';
    QString* pLine = nullptr;
    int nFound = 0;
    for (QString& line : aLines) {
        if (line.startsWith(strPrefix, Qt::CaseInsensitive)) {
            pLine = &line;
            ++nFound;
        }
    }
    // The key keeps its spelling from the file. "IniZeitreihePartitions=16" with value 32 becomes
    // "IniZeitreihePartitions=32".
    if (nFound == 1)
        *pLine = pLine->left(strPrefix.size()) + strValue;
    return nFound;
}

} // namespace

namespace ProfileValues {

bool Apply(CProfileSettings& settings, const QStringList& aAssignments, const QString& strScratchFolder,
           QString& strError)
{
    // With no assignments, nothing is written and the profile path is never touched.
    if (aAssignments.isEmpty())
        return true;
    // The profile path points at the scratch file only for the length of this call; restore() puts
    // the real path back on every return, success included.
    const QString strProfilePath = settings.m_strProfilePath;
    const QString strScratch = QDir(strScratchFolder).filePath(QStringLiteral("Befehlszeilenprofil.ini"));
    settings.m_strProfilePath = strScratch;
    const auto restore = [&] { settings.m_strProfilePath = strProfilePath; };
    // Writing first gives a file that holds every key with the current value, so a key is known
    // exactly when a line for it exists.
    if (!settings.ExchangeProfile(CIniFile::kWrite)) {
        restore();
        strError = QCoreApplication::translate("ProfileValues", "Die Profilwerte von --set konnten nicht angewandt werden: \"%1\" ist nicht "
                                  "beschreibbar.")
                       .arg(strScratch);
        return false;
    }
    QFile file(strScratch);
    if (!file.open(QIODevice::ReadOnly)) {
        restore();
        strError = QCoreApplication::translate("ProfileValues", "Die Profilwerte von --set konnten nicht gelesen werden: \"%1\".").arg(strScratch);
        return false;
    }
    QStringList aLines = QString::fromUtf8(file.readAll()).split(u'\n');
    file.close();
    for (const QString& assignment : aAssignments) {
        const qsizetype eq = assignment.indexOf(u'=');
        const QString strKey = assignment.left(eq).trimmed();
        // eq is -1 without '=' and 0 for "=5", both rejected; a '[' would make a section header.
        if (eq <= 0 || strKey.contains(u'[')) {
            restore();
            strError = QCoreApplication::translate("ProfileValues", "--set erwartet SCHLÜSSEL=WERT, z.B. IniZeitreihePartitions=32, nicht \"%1\".")
                           .arg(assignment);
            return false;
        }
        // Only the first '=' splits, so "A=b=c" sets key A to "b=c".
        const int nFound = ReplaceValue(aLines, strKey, assignment.mid(eq + 1).trimmed());
        // Any bad assignment returns before the file is rewritten, so earlier replacements are
        // dropped and settings stay as they were.
        if (nFound != 1) {
            restore();
            strError = nFound == 0
                           ? QCoreApplication::translate("ProfileValues", "Das Profil kennt den Schlüssel \"%1\" nicht.").arg(strKey)
                           : QCoreApplication::translate("ProfileValues", "Der Schlüssel \"%1\" steht im Profil mehrmals (je Fenster) und kann "
                                            "nicht mit --set gesetzt werden.")
                                 .arg(strKey);
            return false;
        }
    }
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(aLines.join(u'\n').toUtf8()) < 0) {
        restore();
        strError = QCoreApplication::translate("ProfileValues", "Die Profilwerte von --set konnten nicht angewandt werden: \"%1\" ist nicht "
                                  "beschreibbar.")
                       .arg(strScratch);
        return false;
    }
    file.close();
    // Reading the edited copy back puts the new values into settings through the profile's own
    // parsing.
    settings.ExchangeProfile(CIniFile::kRead);
    restore();
    return true;
}

} // namespace ProfileValues
