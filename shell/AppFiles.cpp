// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The application's file opening without a dialog: the file named on the
// command line, a file dropped on the main window, the recent-files list.
#include "LongWorkGuard.h"
#include "MainFrame.h"
#include "ProgramFlags.h"
#include "TonaroApp.h"
#include "UiServices.h"

#include <QCoreApplication>
#include <QFileInfo>

bool CTonaroApp::OpenFile(const QString& strPath, bool bTimeSeries)
{
    // Long work lets window events through; no file is opened under it.
    if (!m_pDoc || CLongWorkGuard::RefuseOpen())
        return false;
    if (!QFileInfo(strPath).isFile()) {
        const bool bListed = m_recentFiles.Remove(strPath);
        if (bListed) {
            m_recentFiles.Save();
            if (m_pMainFrame)
                m_pMainFrame->RefreshRecentMenu();
        }
        QString text = QCoreApplication::translate("AppFiles", "Die Datei\n%1\nwurde nicht gefunden.").arg(strPath);
        if (bListed)
            text += QCoreApplication::translate("AppFiles", "\nSie wird aus der Liste der zuletzt geöffneten Dateien entfernt.");
        Ui().Message(text, MsgIcon::Error);
        return false;
    }
    if (bTimeSeries)
        m_pDoc->OpenTimeSeriesFile(strPath);
    else
        m_pDoc->OpenSoundFile(strPath);
    return g_bWaveLoaded;
}

bool CTonaroApp::OpenRecentFile(int nIndex)
{
    const auto& entries = m_recentFiles.Entries();
    if (nIndex < 0 || nIndex >= static_cast<int>(entries.size()))
        return false;
    const CRecentFiles::Entry entry = entries[static_cast<std::size_t>(nIndex)];   // a copy: the list may change
    return OpenFile(entry.m_strPath, entry.m_bTimeSeries);
}

void CTonaroApp::FileOpened(const QString& strPath, bool bTimeSeries)
{
    m_recentFiles.Add(strPath, bTimeSeries);
    m_recentFiles.Save();
    if (m_pMainFrame)
        m_pMainFrame->RefreshRecentMenu();
}
