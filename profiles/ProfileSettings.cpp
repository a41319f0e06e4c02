// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProfileSettings.h"

#include "IniFile.h"
#include "ProgramPaths.h"
#include "UiServices.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <bit>

namespace {

// ProfileFileOfKind indexes this table directly by nKind, so each name's position must match its
// kind constant. The paths are relative to the program folder.
const char* const kProfileFiles[] = {
    "Profile/TonaroStandardProfil.ini",   "Profile/TonaroMusikerProfil.ini",
    "Profile/TonaroAnalytikerProfil.ini", "Profile/TonaroKomplettProfil.ini",
    "Profile/TonaroGrundschuleProfil.ini", "Profile/TonaroOberschuleProfil.ini",
    "Profile/TonaroZuletztVerwendetProfil.ini",
};
const QString kUserPrefix = QStringLiteral("TonaroUserProfil-");
const QString kUserTemplate = QStringLiteral("Profile/TonaroUserVorlage.ini");

} // namespace

QString CProfileSettings::ProfileFileOfKind(int nKind) const
{
    if (nKind >= kProfileStandard && nKind <= kProfileLastUsed)
        return QString::fromLatin1(kProfileFiles[nKind]);
    // Every kind outside the built-in range, not only kProfileUser, maps to the user's file.
    return QStringLiteral("Profile/") + m_strUserProfileFile;
}

QString CProfileSettings::UserProfileFile(const QString& strName)
{
    // For example, the name "Mein" gives "TonaroUserProfil-Mein.ini".
    return kUserPrefix + strName + QStringLiteral(".ini");
}

QString CProfileSettings::UserProfileName(const QString& strFile)
{
    QString name = QFileInfo(ProgramPaths::NormalisedPath(strFile)).fileName();
    // The prefix must occur exactly once, case-sensitively, in the bare file name.
    // ".../TonaroUserProfil-Mein.INI" gives "Mein", and a name without the prefix gives an empty
    // string.
    if (name.count(kUserPrefix) != 1)
        return {};
    name.remove(kUserPrefix);
    if (name.endsWith(QStringLiteral(".ini"), Qt::CaseInsensitive))
        name.chop(4);
    return name;
}

int CProfileSettings::RoundFFTPoints(int n)
{
    if (n <= 0)
        return 0;
    // Worked on the integer's bits rather than by logarithms, so that a power
    // of two can never come out one step too low by a rounding error.
    const unsigned u = static_cast<unsigned>(n);
    const unsigned below = std::bit_floor(u);
    if (u == below)
        return n;
    const double kTenthOctave = 1.0717734625362931;   // 2^0.1
    // Values up to a tenth of an octave above a power of two stay, and larger ones drop to that
    // power. With 1024 below, the limit is about 1097.5, so 1050 stays and 1100 becomes 1024.
    return static_cast<double>(u) < below * kTenthOctave ? n : static_cast<int>(below);
}

WindowPlacement CProfileSettings::CheckOnScreen(const WindowPlacement& wp, const QRect& rcWorkArea)
{
    WindowPlacement out = wp;
    int left = std::min(wp.left, wp.right), right = std::max(wp.left, wp.right);
    int top = std::min(wp.top, wp.bottom), bottom = std::max(wp.top, wp.bottom);
    const int waLeft = rcWorkArea.left(), waTop = rcWorkArea.top();
    // Right and bottom are left + width and top + height, one past QRect::right() and bottom(), so
    // a rectangle ending exactly there still fits.
    const int waRight = waLeft + rcWorkArea.width(), waBottom = waTop + rcWorkArea.height();

    const bool overlaps = left < waRight && right > waLeft && top < waBottom && bottom > waTop;
    // A rectangle that touches no part of the work area is replaced by a default placement.
    if (!overlaps)
        return WindowPlacement{};
    // This keeps the span's length when it fits: in area 0..1920, -100..700 becomes 0..800. A span
    // of 2500 moves to 0..2500, then to -580..1920, and the final max cuts it to 0..1920.
    auto shiftInto = [](int& lo, int& hi, int areaLo, int areaHi) {
        if (lo < areaLo) {
            hi += areaLo - lo;
            lo = areaLo;
        }
        if (hi > areaHi) {
            lo -= hi - areaHi;
            hi = areaHi;
        }
        lo = std::max(lo, areaLo);
    };
    shiftInto(left, right, waLeft, waRight);
    shiftInto(top, bottom, waTop, waBottom);
    // Only the normal rectangle changes, with its edges now ordered; the show state and the
    // minimised and maximised positions are kept.
    out.left = left;
    out.right = right;
    out.top = top;
    out.bottom = bottom;
    return out;
}

QStringList CProfileSettings::ListUserProfiles(const QString& strFolder)
{
    QStringList names;
    for (const QString& file : QDir(strFolder).entryList(QDir::Files, QDir::Name)) {
        // This uses the same prefix test as UserProfileName, but every ".ini" in the name is
        // removed, case-insensitively, not just a trailing one. The list follows QDir's name
        // order.
        if (file.count(kUserPrefix) != 1)
            continue;
        QString name = file;
        name.remove(kUserPrefix);
        name.remove(QStringLiteral(".ini"), Qt::CaseInsensitive);
        names << name;
    }
    return names;
}

bool CProfileSettings::ReadProfile()
{
    m_strProfilePath = ProgramPaths::InProgramFolder(ProfileFileOfKind(m_nProfileKind));
    // A missing profile is refused with a message, and the caller gets false with nothing read.
    if (!QFileInfo(m_strProfilePath).isFile()) {
        Ui().MessageBox(QCoreApplication::translate("ProfileSettings", "Dieses Profil exisiert nicht im Unterverzeichnis Profile des Programms. \n"
                                       "Bitte sorgen Sie dafür, dass das folgende Inifile im angegebenen "
                                       "Verzeichnis ") +
                            m_strProfilePath +
                            QCoreApplication::translate("ProfileSettings", " liegt.\nDas Programm kann solange leider nicht gestartet werden."
                                           "\n\nInstallieren sie es im Zweifel neu."),
                        kProgramCaption, MsgIcon::Error, MsgButtons::Ok);
        return false;
    }
    ExchangeProfile(CIniFile::kRead);
    return true;
}

bool CProfileSettings::WriteProfile()
{
    // Only a user profile is written to its own file. Every built-in kind saves into the last-used
    // profile, so the other built-in files are not written here.
    const bool bUser = m_nProfileKind == kProfileUser;
    m_strProfilePath = ProgramPaths::InProgramFolder(bUser ? ProfileFileOfKind(kProfileUser)
                                                           : ProfileFileOfKind(kProfileLastUsed));
    if (bUser) {
        if (QFileInfo::exists(m_strProfilePath)) {
            // An existing user profile is overwritten only after the user confirms; Cancel returns
            // false before anything is touched.
            if (Ui().MessageBox(QCoreApplication::translate("ProfileSettings", "Dieses Profil exisiert bereits\nWollen Sie es überschreiben ?"),
                                kProgramCaption, MsgIcon::Question, MsgButtons::OkCancel) != IDOK)
                return false;
        } else {
            // The template only has to be readable; every key is written below anyway.
            QFile templ(ProgramPaths::InProgramFolder(kUserTemplate));
            if (templ.open(QIODevice::ReadOnly))
                templ.close();
        }
    }
    if (!ExchangeProfile(CIniFile::kWrite)) {
        Ui().MessageBox(QCoreApplication::translate("ProfileSettings", "Das Profil konnte nicht gespeichert werden:\n%1\n\nBitte prüfen Sie, ob der "
                                       "Ordner beschreibbar ist und ob genug Speicherplatz frei ist.")
                            .arg(m_strProfilePath),
                        kProgramCaption, MsgIcon::Error, MsgButtons::Ok);
        return false;
    }
    return true;
}
