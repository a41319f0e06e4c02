// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in for the main window as the views see it: it records the
// Window-menu entry a view adds and removes, and holds the profile settings
// the view reads when it opens and writes back when it closes.
#pragma once

#include "ProfileSettings.h"
#include "ViewHost.h"

#include <QString>

class RecordingViewHost : public CViewHost {
public:
    void AppendWindowMenuEntry(int nCommand, const QString& strText) override
    {
        m_nCommand = nCommand;
        m_strEntry = strText;
    }
    void RemoveWindowMenuEntry(int nCommand) override
    {
        if (nCommand == m_nCommand)
            m_nCommand = 0;
    }
    CProfileSettings& Settings() override { return m_settings; }

    CProfileSettings m_settings;
    int m_nCommand = 0;    // the entry's command while it is in the menu, else 0
    QString m_strEntry;
};
