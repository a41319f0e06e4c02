// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the document and the views ask of the main window, for a run without
// one: the settings of the profile chosen on the command line; status bar and
// title go nowhere, the Window menu has no entries.
#pragma once

#include "DocumentHost.h"
#include "ProfileSettings.h"
#include "ViewHost.h"

class CBatchHost : public CViewHost, public CDocumentHost {
public:
    // Reads profile strName ("Standard", "Musiker", ... or a user profile's
    // name); false (after the program's message) when it does not exist.
    bool ReadProfile(const QString& strName);

    // CViewHost
    void AppendWindowMenuEntry(int, const QString&) override {}
    void RemoveWindowMenuEntry(int) override {}
    CProfileSettings& Settings() override { return m_settings; }

    // CDocumentHost
    int NumFFTPointsSetting() const override { return m_settings.IniDokumentNumFFTPoints; }
    void SetNumFFTPointsSetting(int nPoints) override { m_settings.IniDokumentNumFFTPoints = nPoints; }
    QString PlayFileSetting() const override { return m_settings.IniDokumentPlayFile; }
    void SetPlayFileSetting(const QString& strFile) override { m_settings.IniDokumentPlayFile = strFile; }
    bool StatusBarShown() const override { return false; }
    int WindowFunctionSetting() const override { return m_settings.IniDokumentFensterfunktion; }
    void SetWindowFunctionSetting(int nWindow) override { m_settings.IniDokumentFensterfunktion = nWindow; }
    int AverageSetting() const override { return m_settings.IniDokumentMittelung; }
    void SetAverageSetting(int nOn) override { m_settings.IniDokumentMittelung = nOn; }
    bool SchoolProfile() const override { return m_settings.IniAllgemeinGrundschulprofil != 0; }
    void ShowFFTPoints(int) override {}
    void ShowFileName(const QString&) override {}
    void ShowBitsPerSample(int, bool) override {}
    void ShowSampleRate(int) override {}
    void ShowListening(bool) override {}
    void ShowRecording(bool) override {}
    void SetDocumentTitle(const QString&) override {}

private:
    CProfileSettings m_settings;
};
