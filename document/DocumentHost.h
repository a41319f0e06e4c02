// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the document needs from the application and its main window: the
// profile settings it reads and hands back, the status bar texts and the
// window title.  The application object implements it; tests use a fake.
#pragma once

#include <QString>

class CDocumentHost {
public:
    virtual ~CDocumentHost() = default;

    // Profile settings (IniDokumentNumFFTPoints, IniDokumentPlayFile,
    // IniAllgemeinStatusbar, IniAllgemeinGrundschulprofil).
    virtual int NumFFTPointsSetting() const = 0;
    virtual void SetNumFFTPointsSetting(int nPoints) = 0;
    virtual QString PlayFileSetting() const = 0;
    virtual void SetPlayFileSetting(const QString& strFile) = 0;
    virtual bool StatusBarShown() const = 0;
    // Window function of the spectra (IniDokumentFensterfunktion, 0 .. 3); a
    // host without profiles keeps the rectangle.
    virtual int WindowFunctionSetting() const { return 0; }
    virtual void SetWindowFunctionSetting(int nWindow) { (void)nWindow; }
    // "Mittelung über die Auswahl" (IniDokumentMittelung, 0 or 1); off without profiles.
    virtual int AverageSetting() const { return 0; }
    virtual void SetAverageSetting(int nOn) { (void)nOn; }
    virtual bool SchoolProfile() const = 0;

    // Status bar panes of the main window.
    virtual void ShowFFTPoints(int nPoints) = 0;
    virtual void ShowFileName(const QString& strFileName) = 0;
    // bFloat: the file holds float samples of nBits.
    virtual void ShowBitsPerSample(int nBits, bool bFloat = false) = 0;
    virtual void ShowSampleRate(int nRateHz) = 0;
    virtual void ShowListening(bool bListening) = 0;
    virtual void ShowRecording(bool bRecording) = 0;
    // A passing note in the status bar (empty: none).
    virtual void ShowMessage(const QString& strText) { (void)strText; }

    // Title of the main wave window.
    virtual void SetDocumentTitle(const QString& strTitle) = 0;

    // A file the user chose is loaded (bTimeSeries: read as a time series).
    virtual void FileOpened(const QString& strPath, bool bTimeSeries) { (void)strPath, (void)bTimeSeries; }
};
