// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The application's profile handling: the start dialogs, applying a profile
// to the windows and the document, changing and saving the profile.
#include "ChildFrame.h"
#include "IniFile.h"
#include "MainFrame.h"
#include "ProfileDialogs.h"
#include "ProgramFlags.h"
#include "ProgramPaths.h"
#include "SplitterFrame.h"
#include "TonaroApp.h"
#include "UiServices.h"
#include "resource_ids.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// A relative play file is one of the shipped samples ("samples/Beispiel-Akkord.wav").
QString ResolvePlayFile(const QString& strFile)
{
    // The path is normalised before the absolute test. When no shipped folder is known, a relative
    // path is returned unchanged.
    const QString path = ProgramPaths::NormalisedPath(strFile);
    if (QDir::isAbsolutePath(path) || ProgramPaths::ShippedFolder().isEmpty())
        return path;
    return ProgramPaths::ShippedFolder() + QLatin1Char('/') + path;
}

} // namespace

namespace {
// These keys live in the last-used profile file, in their own section beside the profile settings.
const QString kStartSection = QStringLiteral("Start");
const QString kStartKindKey = QStringLiteral("IniStartProfilart");
const QString kStartUserKey = QStringLiteral("IniStartBenutzerprofil");
} // namespace

// Records which profile kind the program is using. The user name is written only for kind 7; every
// other kind writes an empty value, so no name from an earlier user profile is left behind.
void CTonaroApp::StoreStartChoice(int nKindInUse)
{
    CIniFile ini(ProgramPaths::InProgramFolder(ProfileFileOfKind(kProfileLastUsed)), kStartSection);
    ini.HoldInMemory();
    ini.WriteInt(kStartKindKey, nKindInUse);
    ini.WriteString(kStartUserKey, nKindInUse == kProfileUser ? UserProfileName(m_strUserProfileFile) : QString());
    ini.Save();
}

// A missing file leaves m_nProfileKind and m_strUserProfileFile as they were. A missing key gives
// -1, and any value outside 0..7 (e.g. 9) is ignored in the same way.
void CTonaroApp::LoadStartChoice()
{
    const QString path = ProgramPaths::InProgramFolder(ProfileFileOfKind(kProfileLastUsed));
    if (!QFileInfo(path).isFile())
        return;
    CIniFile ini(path, kStartSection);
    const int nKind = ini.GetInt(kStartKindKey, -1);
    if (nKind < kProfileStandard || nKind > kProfileUser)
        return;
    m_nProfileKind = nKind;
    if (nKind == kProfileUser)
        m_strUserProfileFile = UserProfileFile(ini.GetString(kStartUserKey));
}

bool CTonaroApp::ChooseStartProfile()
{
    using Choice = CProfileDialogs::StartChoice;
    // Kinds 0 to 5 all open the start dialog on the predefined choice.
    Choice current = m_nProfileKind == kProfileLastUsed ? Choice::LastUsed
                     : m_nProfileKind == kProfileUser   ? Choice::UserProfile
                                                        : Choice::Predefined;
    // Loops until a profile is chosen or the start dialog is cancelled; cancelling the
    // predefined-profile dialog shows the start dialog again rather than ending.
    for (;;) {
        QString name;
        const Choice choice =
            m_pDialogs->StartProfile(current, ProgramPaths::InProgramFolder(QStringLiteral("Profile")), name);
        switch (choice) {
        case Choice::Cancelled: return false;
        case Choice::LastUsed: m_nProfileKind = kProfileLastUsed; return true;
        case Choice::UserProfile:
            m_strUserProfileFile = UserProfileFile(name);
            m_nProfileKind = kProfileUser;
            return true;
        case Choice::Predefined:
            if (ChoosePredefinedProfile())
                return true;
            current = Choice::Predefined;   // cancelled: the start dialog again
            break;
        }
    }
}

bool CTonaroApp::ChoosePredefinedProfile()
{
    // A negative answer means cancelled and leaves m_nProfileKind unchanged.
    const int kind = m_pDialogs->PredefinedProfile(m_nProfileKind);
    if (kind < 0)
        return false;
    m_nProfileKind = kind;
    return true;
}

bool CTonaroApp::ChooseSchoolStart()
{
    // Negative means cancelled and keeps the previous m_bSchoolStartWithFile; 0 chooses listening,
    // any other value chooses starting with a file.
    const int answer = m_pDialogs->SchoolStart();
    if (answer < 0)
        return false;
    m_bSchoolStartWithFile = answer != 0;
    return true;
}

void CTonaroApp::ApplyProfile()
{
    if (!m_pDoc || !m_pMainFrame)
        return;
    // A profile changed while a sound is loaded keeps that sound, its title and its selection.
    const bool bKeepSound = m_bKeepSoundOnProfile && g_bWaveLoaded;
    // The request is cleared at once, so it holds for this one call only.
    m_bKeepSoundOnProfile = false;
    // The selection is saved here and restored after the views are refreshed at the end.
    const int64_t nSelectionStart = m_pDoc->m_nSelectionStart, nSelectionLength = m_pDoc->m_nSelectionLength;
    QString title = bKeepSound ? m_pDoc->GetTitle() : CTonaroDoc::kNoFileTitle;
    if (bKeepSound) {
        // Only an FFT size that is a power of two from 256 to 524288 is taken over. For example,
        // 4096 is set, while 3000 or 0 leaves the document's size as it was.
        for (int n = 256; n <= 524288; n *= 2)
            if (n == IniDokumentNumFFTPoints)
                m_pDoc->m_nNumFFTPoints = n;
    }
    // A file named on the command line is opened in place of the profile's.
    if (!bKeepSound && m_strStartFile.isEmpty() && IniDokumentPlayFile != CTonaroDoc::kNoFile &&
        !IniDokumentPlayFile.isEmpty()) {
        const QString path = ResolvePlayFile(IniDokumentPlayFile);
        if (!QFileInfo(path).isFile()) {
            Ui().MessageBox(QCoreApplication::translate("AppProfiles", "Die in diesem Profil abgelegte Datei konnte nicht gefunden werden.\n"
                                           "Bitte benutzen Sie den Wave-Öffnen Dialog im Menü Datei."),
                            kProgramCaption, MsgIcon::Error, MsgButtons::Ok);
            m_pDoc->m_strFileName = CTonaroDoc::kNoFile;
        } else {
            // The last three characters are compared without regard to case: "x.Wav" is read as a
            // wave, and anything else, such as "x.txt", as a time series.
            if (path.right(3).toUpper() == QStringLiteral("WAV"))
                m_pDoc->ReadWave(path);
            else
                m_pDoc->ReadTimeSeries(path);
            // The title changes only when the load succeeded; otherwise the no-file title stays.
            if (g_bWaveLoaded)
                title = QFileInfo(path).fileName();
        }
    }
    m_pDoc->SetTitle(title);

    m_pMainFrame->ShowBars(IniAllgemeinToolbarNormal, IniAllgemeinToolbarSchule, IniAllgemeinStatusbar);
    if (m_pSplitterFrame) {
        m_pSplitterFrame->ApplyStoredPlacement();
        m_pSplitterFrame->SetPaneLayout(SchoolProfileOn());
    }
    m_pMainFrame->SetShortMenu(SchoolProfileOn());
    // With the school profile on, this hides the open child windows, and otherwise it shows them;
    // the splitter frame is left alone.
    RelayoutAllWindows(!SchoolProfileOn(), false);

    // Opens each flagged window that is not yet open. In the school profile ToggleWindow closes
    // the other windows of the school group, so only the last of them in kProfileOpenOrder stays
    // open.
    for (WindowKind kind : kProfileOpenOrder)
        if (this->*KindInfo(kind).pOpenFlag && !Frame(kind))
            ToggleWindow(kind);

    // The school start action (the open dialog or listening) runs only on a fresh school start
    // that is neither the last-used profile nor a start with a command-line file.
    if (!bKeepSound && SchoolProfileOn() && m_nProfileKind != kProfileLastUsed && m_strStartFile.isEmpty())
        Execute(m_bSchoolStartWithFile ? Res::kCmdOpenWave : Res::kCmdListen);
    m_pDoc->UpdateStatus();
    m_pDoc->UpdateAllViews(kHintRefresh);
    // The windows of the new profile show the kept selection at once.
    if (bKeepSound && nSelectionLength > 0)
        m_pDoc->SelectRange(nSelectionStart, nSelectionStart + nSelectionLength);
}

void CTonaroApp::OnProfileChoice()
{
    if (!ChooseStartProfile())
        return;
    // The sound stays: a profile sets windows and settings, not what is analysed.
    // Listening ends, since the new profile may have another capture set-up.
    if (g_bListening)
        m_pDoc->RemoveWave();
    m_bKeepSoundOnProfile = g_bWaveLoaded;
    // Closes the open windows through ToggleWindow, which stores their placements and clears their
    // open flags before ReadProfile sets the new ones.
    for (WindowKind kind : kProfileOpenOrder)
        if (this->*KindInfo(kind).pOpenFlag && Frame(kind))
            ToggleWindow(kind);
    // An unreadable profile ends the program.
    if (!ReadProfile()) {
        m_bEndRequested = true;
        QCoreApplication::exit(0);
        return;
    }
    if (m_nProfileKind == kProfileGrundschule)
        ChooseSchoolStart();
    ApplyProfile();
}

void CTonaroApp::OnProfileSave()
{
    QString file = m_strUserProfileFile;
    // The dialog may change the file name. Cancelling changes nothing; success makes the saved
    // file the profile in use.
    if (!m_pDialogs->SaveProfile(file))
        return;
    m_strUserProfileFile = file;
    m_nProfileKind = kProfileUser;
    CollectSettings();
    WriteProfile();
}

// Copies the live document state and all window placements into the profile members, so that
// WriteProfile writes what is on screen. The bool for averaging becomes 1 or 0.
void CTonaroApp::CollectSettings()
{
    if (m_pDoc) {
        IniDokumentNumFFTPoints = m_pDoc->m_nNumFFTPoints;
        IniDokumentPlayFile = m_pDoc->m_strFileName;
        IniDokumentFensterfunktion = static_cast<int>(m_pDoc->m_eWindowFunction);
        IniDokumentMittelung = m_pDoc->m_bAverageSelection ? 1 : 0;
    }
    if (m_pSplitterFrame)
        m_pSplitterFrame->StorePlacement();
    for (const WindowKindInfo& k : WindowKinds())
        if (CChildFrame* frame = Frame(k.eKind))
            frame->StorePlacement();
}
