// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The application object: every profile setting and the ten placements (as
// CProfileSettings), the document, the main frame, start-up in the order of
// InitInstance, the idle handler, the program's commands and the shutdown.
#pragma once

#include "DocumentHost.h"
#include "ProfileSettings.h"
#include "RecentFiles.h"
#include "TonaroDoc.h"
#include "WindowKinds.h"

#include <QStringList>
#include <array>
#include <memory>

class CChildFrame;
class CMainFrame;
class CSoundDialogs;
class CTonaroAudio;
class SoundSystem;
class CProfileDialogs;
class CSplitterFrame;

class CTonaroApp : public CProfileSettings, public CDocumentHost {
public:
    CTonaroApp();
    ~CTonaroApp() override;
    CTonaroApp(const CTonaroApp&) = delete;
    CTonaroApp& operator=(const CTonaroApp&) = delete;

    // Start-up: strProfileWord is the command line's profile word ("Grundschule",
    // a user profile name, or empty for the start dialogs).  strStartFile, when
    // given, is opened in place of the profile's sound; without a profile word
    // the last-used profile is taken then, when there is one.  False: end the program.
    bool InitInstance(const QString& strProfileWord, const QString& strStartFile = QString());
    // Runs from the main frame's 100 ms idle timer.
    void OnIdle();
    // Closes the windows and the document, then writes the last-used profile
    // when a profile was read.  Returns the exit code.
    int ExitInstance();
    // The main window is asked to close: with a recording that was never saved
    // the user chooses to save it, let it go, or stay (false: do not close).
    bool QueryClose();
    // The main window is closing: playback and listening end here, and the
    // recording stays on disk without being loaded.
    void OnMainFrameClosing();
    // At start-up: offers to save a recording a run that ended left unsaved.
    void OfferLeftRecording();

    // The dialogs that choose and name profiles (Qt ones unless a test sets others; not owned).
    void SetProfileDialogs(CProfileDialogs* pDialogs) { m_pDialogs = pDialogs; }
    // The sound back-end (PortAudio unless a test sets another before InitInstance)
    // and the two sound dialogs (Qt ones unless a test sets others; not owned).
    void SetSoundSystem(std::unique_ptr<SoundSystem> pSystem);
    void SetSoundDialogs(CSoundDialogs* pDialogs) { m_pSoundDialogs = pDialogs; }

    // Commands by number.  bAccelerator: the command came from a key (Esc
    // cancels, while the Window-menu entry of the same number raises the 3D FFT).
    void Execute(int nId, bool bAccelerator = false);
    CommandState State(int nId);

    // Window commands.
    void ToggleWindow(WindowKind eKind);
    void RaiseWindow(WindowKind eKind);
    void RaiseOverview();
    void CloseBoth3D();
    // Places every open frame again from its stored placement (bStored) or
    // shows/hides it (the overview's frame is left as it is).
    void RelayoutAllWindows(bool bShow, bool bStored);
    CChildFrame* Frame(WindowKind eKind) const;

    // Opening a file without a dialog (command line, drop, recent list): as the
    // open commands do after their dialog, with their messages.  A missing file
    // is reported and leaves the recent list.  True when the file is loaded.
    bool OpenFile(const QString& strPath, bool bTimeSeries);
    bool OpenRecentFile(int nIndex);
    const CRecentFiles& RecentFiles() const { return m_recentFiles; }

    // Profiles.
    bool ChooseStartProfile();
    bool ChoosePredefinedProfile();
    bool ChooseSchoolStart();
    void ApplyProfile();
    void OnProfileChoice();
    void OnProfileSave();
    void CollectSettings();
    bool SchoolProfileOn() const { return IniAllgemeinGrundschulprofil != 0; }

    // CDocumentHost
    int NumFFTPointsSetting() const override { return IniDokumentNumFFTPoints; }
    void SetNumFFTPointsSetting(int nPoints) override { IniDokumentNumFFTPoints = nPoints; }
    QString PlayFileSetting() const override { return IniDokumentPlayFile; }
    void SetPlayFileSetting(const QString& strFile) override { IniDokumentPlayFile = strFile; }
    bool StatusBarShown() const override { return IniAllgemeinStatusbar != 0; }
    int WindowFunctionSetting() const override { return IniDokumentFensterfunktion; }
    void SetWindowFunctionSetting(int nWindow) override { IniDokumentFensterfunktion = nWindow; }
    int AverageSetting() const override { return IniDokumentMittelung; }
    void SetAverageSetting(int nOn) override { IniDokumentMittelung = nOn; }
    bool SchoolProfile() const override { return SchoolProfileOn(); }
    void ShowFFTPoints(int nPoints) override;
    void ShowFileName(const QString& strFileName) override;
    void ShowBitsPerSample(int nBits, bool bFloat = false) override;
    void ShowSampleRate(int nRateHz) override;
    void ShowListening(bool bListening) override;
    void ShowRecording(bool bRecording) override;
    void ShowMessage(const QString& strText) override;
    void SetDocumentTitle(const QString& strTitle) override;
    void FileOpened(const QString& strPath, bool bTimeSeries) override;

    CTonaroDoc* m_pDoc = nullptr;                 // the one document
    CMainFrame* m_pMainFrame = nullptr;           // the main window (owned)
    CSplitterFrame* m_pSplitterFrame = nullptr;   // the main wave window
    QString m_strPlaybackDevice = QStringLiteral("Primärer Soundtreiber");
    QString m_strCaptureDevice = QStringLiteral("Primärer Soundaufnahmetreiber");
    bool m_bSoundAvailable = false;               // a sound device answered at start-up
    std::unique_ptr<CTonaroAudio> m_pSoundManager; // devices, sound commands, capture; made with the document
    bool m_bEndRequested = false;                 // a profile change found no profile: the program ends
    bool m_bKeepSoundOnProfile = false;           // the next ApplyProfile keeps the loaded sound

private:
    // bOpenGL: OpenGL works, so the main window is made ready for the 3D windows.
    void CreateMainWindow(bool bOpenGL);
    // The profile chosen at the last start, kept beside the settings of the last
    // run, so that the start dialogs offer it first.
    void StoreStartChoice(int nKindInUse);
    void LoadStartChoice();
    // A profile name on the command line that names no profile: the names there are.
    void ReportUnknownProfile(const QString& strName);
    void NotAvailable();
    void StartMixer();
    void StartUpdater();
    void CreateSound();
    void OnSoundCard();

    std::unique_ptr<CTonaroDoc> m_doc;
    std::unique_ptr<CProfileDialogs> m_pOwnDialogs;
    CProfileDialogs* m_pDialogs = nullptr;
    std::unique_ptr<SoundSystem> m_pSoundSystem;
    std::unique_ptr<CSoundDialogs> m_pOwnSoundDialogs;
    CSoundDialogs* m_pSoundDialogs = nullptr;
    CRecentFiles m_recentFiles;
    QString m_strStartFile;   // the command line's file until start-up opens it
    std::array<bool, kWindowKindCount> m_abOpened{};   // kinds whose window this run opened
};

// The running application object (null before it is made).
CTonaroApp* TheApp();
