// The main window as the sonogram window sees it in tests: a profile to read
// and write and a Window menu that remembers the last entry.
#pragma once

#include "ProfileSettings.h"
#include "ViewHost.h"

class SonoHost : public CViewHost {
public:
    void AppendWindowMenuEntry(int nCommand, const QString& strText) override
    {
        m_nCommand = nCommand;
        m_strEntry = strText;
    }
    void RemoveWindowMenuEntry(int) override { m_nCommand = 0; }
    CProfileSettings& Settings() override { return m_settings; }

    CProfileSettings m_settings;
    int m_nCommand = 0;
    QString m_strEntry;
};
