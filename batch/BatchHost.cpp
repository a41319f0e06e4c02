// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "BatchHost.h"

#include <QStringList>

bool CBatchHost::ReadProfile(const QString& strName)
{
    // The shipped profiles by the names the program's start dialog gives them.
    static const QStringList kNames = {QStringLiteral("Standard"),   QStringLiteral("Musiker"),
                                       QStringLiteral("Analytiker"), QStringLiteral("Komplett"),
                                       QStringLiteral("Grundschule"), QStringLiteral("Oberschule"),
                                       QStringLiteral("Zuletzt")};
    int nKind = kProfileUser;
    for (int i = 0; i < kNames.size(); ++i)
        if (strName.compare(kNames[i], Qt::CaseInsensitive) == 0)
            nKind = i;
    m_settings.m_nProfileKind = nKind;
    if (nKind == kProfileUser)
        m_settings.m_strUserProfileFile = CProfileSettings::UserProfileFile(strName);
    return m_settings.ReadProfile();
}
