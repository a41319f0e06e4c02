// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "TonaroApp.h"

#include "ChildFrames.h"
#include "MainFrame.h"
#include "OpenableFiles.h"
#include "ProfileDialogs.h"
#include "ProgramFlags.h"
#include "ProgramPaths.h"
#include "PortAudioSoundDevice.h"
#include "QtProfileDialogs.h"
#include "QtSoundDialogs.h"
#include "SplitterFrame.h"
#include "SystemCheck.h"
#include "TonaroAudio.h"
#include "UiServices.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMdiArea>
#include <QScreen>
#include <QStatusBar>
#include <utility>

namespace {
CTonaroApp* g_pApp = nullptr;

// The shipped profiles by the names a user types on the command line, in kind order.
const char* const kPredefinedNames[] = {"Standard", "Musiker", "Analytiker", "Komplett", "Grundschule", "Oberschule"};

int PredefinedKindOfName(const QString& strName)
{
    for (int kind = 0; kind < static_cast<int>(std::size(kPredefinedNames)); ++kind)
        if (strName.compare(QLatin1String(kPredefinedNames[kind]), Qt::CaseInsensitive) == 0)
            return kind;
    return -1;
}
} // namespace

CTonaroApp* TheApp()
{
    return g_pApp;
}

CTonaroApp::CTonaroApp()
{
    g_pApp = this;
    if (QGuiApplication::primaryScreen())
        m_rcWorkArea = QGuiApplication::primaryScreen()->availableGeometry();
}

CTonaroApp::~CTonaroApp()
{
    if (m_pMainFrame || m_doc)
        ExitInstance();
    if (g_pApp == this)
        g_pApp = nullptr;
}

bool CTonaroApp::InitInstance(const QString& strProfileWord, const QString& strStartFile)
{
    if (!m_pDialogs) {
        m_pOwnDialogs = std::make_unique<CQtProfileDialogs>();
        m_pDialogs = m_pOwnDialogs.get();
    }
    m_recentFiles.Load();
    m_strStartFile = strStartFile;
    // The profile: from the command line or the start dialogs.  A file opened
    // from the desktop comes without a profile: the settings of the last run
    // serve then, and the start dialogs only when there was none.
    if (strProfileWord.isEmpty() && !strStartFile.isEmpty() &&
        QFileInfo::exists(ProgramPaths::InProgramFolder(ProfileFileOfKind(kProfileLastUsed)))) {
        m_nProfileKind = kProfileLastUsed;
    } else if (strProfileWord.isEmpty()) {
        LoadStartChoice();
        if (!ChooseStartProfile())
            return false;
    } else if (const int kind = PredefinedKindOfName(strProfileWord); kind >= 0) {
        m_nProfileKind = kind;
        if (kind == kProfileGrundschule && !ChooseSchoolStart())
            return false;
    } else {
        m_nProfileKind = kProfileUser;
        m_strUserProfileFile = UserProfileFile(strProfileWord);
        if (!QFileInfo::exists(ProgramPaths::InProgramFolder(ProfileFileOfKind(kProfileUser)))) {
            ReportUnknownProfile(strProfileWord);
            return false;
        }
    }
    if (!ReadProfile())
        return false;

    // Asked before the main window exists: its 3D windows need an OpenGL surface from the start.
    const QString gl = SystemCheck::OpenGLProblem();
    CreateMainWindow(gl.isEmpty());

    // In place of the DirectX probe: a missing sound device is not fatal, since
    // files can still be analysed; a missing OpenGL only affects the 3D windows.
    const QString sound = SystemCheck::SoundProblem();
    m_bSoundAvailable = sound.isEmpty();
    if (!m_bSoundAvailable)
        Ui().MessageBox(sound + QCoreApplication::translate("TonaroApp", "\n\nAbhören, Aufnehmen und Abspielen sind daher nicht möglich. Musikdateien "
                                               "und Zeitreihen können trotzdem geladen und untersucht werden.\n\n"
                                               "Bitte prüfen Sie: Läuft PulseAudio oder PipeWire? Gehört Ihr "
                                               "Benutzer zur Gruppe „audio“? Ist ein Soundgerät angeschlossen?"),
                        kProgramCaption, MsgIcon::Warning, MsgButtons::Ok);
    if (!gl.isEmpty())
        Ui().MessageBox(gl + QCoreApplication::translate("TonaroApp", "\nDie 3D-Fenster können nicht angezeigt werden."), kProgramCaption,
                        MsgIcon::Warning, MsgButtons::Ok);

    m_pMainFrame->ApplyPlacement(m_wp[kPlaceMain], m_nProfileKind <= kProfileOberschule);
    // Before the profile may start listening over it.
    OfferLeftRecording();
    ApplyProfile();
    if (!m_strStartFile.isEmpty()) {
        const QString file = std::exchange(m_strStartFile, QString());
        OpenFile(file, OpenableFiles::KindOf(file) == OpenableFiles::Kind::Series);
    }
    // A recording kept for later is named where the user looks for it.
    if (!g_bWaveLoaded && !g_bListening && m_pDoc->HasUnsavedRecording())
        m_pDoc->ShowUnsavedRecording();
    return true;
}

void CTonaroApp::ReportUnknownProfile(const QString& strName)
{
    QStringList names;
    for (const char* szName : kPredefinedNames)
        names << QString::fromLatin1(szName);
    names << ListUserProfiles(ProgramPaths::InProgramFolder(QStringLiteral("Profile")));
    Ui().MessageBox(QCoreApplication::translate("TonaroApp", "Ein Profil „%1“ gibt es nicht.\nVorhandene Profile: %2.\n\n"
                                   "Starten Sie Tonaro mit einem dieser Namen oder ohne Namen, um ein Profil "
                                   "auszuwählen.")
                        .arg(strName, names.join(QStringLiteral(", "))),
                    kProgramCaption, MsgIcon::Error, MsgButtons::Ok);
}

void CTonaroApp::CreateMainWindow(bool bOpenGL)
{
    m_pMainFrame = new CMainFrame(*this);
    if (bOpenGL)
        m_pMainFrame->PrepareForOpenGLViews();
    m_doc = std::make_unique<CTonaroDoc>(this);
    m_pDoc = m_doc.get();
    m_pDoc->OnNewDocument();
    CreateSound();
    m_pSplitterFrame = new CSplitterFrame(m_pMainFrame, m_pDoc);
    m_pMainFrame->MdiArea()->addSubWindow(m_pSplitterFrame);
    m_pSplitterFrame->resize(600, 400);
    m_pSplitterFrame->show();
}

void CTonaroApp::SetSoundSystem(std::unique_ptr<SoundSystem> pSystem)
{
    m_pSoundSystem = std::move(pSystem);
}

// The sound object serves the document as its playback maker and audio
// control; its devices are opened by the start-up check.
void CTonaroApp::CreateSound()
{
    if (!m_pSoundSystem)
        m_pSoundSystem = std::make_unique<PortAudioSoundSystem>();
    if (!m_pSoundDialogs) {
        m_pOwnSoundDialogs = std::make_unique<CQtSoundDialogs>(m_pMainFrame);
        m_pSoundDialogs = m_pOwnSoundDialogs.get();
    }
    m_pSoundManager = std::make_unique<CTonaroAudio>(*m_pDoc, *m_pSoundSystem, *m_pSoundDialogs);
    m_pSoundManager->SetSchoolProfileQuery([this] { return SchoolProfileOn(); });
    m_pSoundManager->SetStatusNote([this](const QString& strText) { ShowMessage(strText); });
    m_pDoc->SetPlaySoundMaker(m_pSoundManager.get());
    m_pDoc->SetAudioControl(m_pSoundManager.get());
}

void CTonaroApp::OnIdle()
{
    // The timer also fires inside the event loops of a long computation (the
    // sonogram or the landscape of a new selection): that is no idle time.
    // Clearing the selection flag there would hide the new selection from the
    // windows whose turn comes after the computing one.
    if (g_bComputing)
        return;
    g_bAbort = false;
    if (m_pDoc && m_pDoc->m_bClose3DRequest)
        CloseBoth3D();
    g_bSelectionChanged = false;
}

int CTonaroApp::ExitInstance()
{
    if (m_pMainFrame) {
        // Every window stores its placement as it goes; the window-open
        // settings stay as they were, so the next start reopens them.
        for (WindowKind kind : kProfileOpenOrder)
            delete Frame(kind);
        delete m_pSplitterFrame;
        m_pSplitterFrame = nullptr;
    }
    m_doc.reset();   // hands the FFT size and the file name back
    m_pDoc = nullptr;
    m_pSoundManager.reset();   // after the document, which may stop listening through it
    if (m_pMainFrame) {
        delete m_pMainFrame;
        m_pMainFrame = nullptr;
    }
    if (IniDokumentNumFFTPoints != 0) {
        const int nKindInUse = m_nProfileKind;
        m_nProfileKind = kProfileLastUsed;
        if (WriteProfile())
            StoreStartChoice(nKindInUse);
    }
    return 0;
}

void CTonaroApp::OnMainFrameClosing()
{
    if (!m_pSoundManager)
        return;
    if (g_bPlaying)
        m_pSoundManager->StopPlayback();
    if (g_bListening) {
        m_pSoundManager->EndListening();
        if (m_pDoc)
            m_pDoc->UpdateStatus();
    }
}

CChildFrame* CTonaroApp::Frame(WindowKind eKind) const
{
    return m_pDoc ? static_cast<CChildFrame*>(m_pDoc->*KindInfo(eKind).pFrame) : nullptr;
}

void CTonaroApp::ShowFFTPoints(int nPoints)
{
    if (m_pMainFrame)
        m_pMainFrame->OnStatusFFTPoints(nPoints);
}

void CTonaroApp::ShowFileName(const QString& strFileName)
{
    if (m_pMainFrame)
        m_pMainFrame->OnStatusFileName(strFileName);
}

void CTonaroApp::ShowBitsPerSample(int nBits, bool bFloat)
{
    if (m_pMainFrame)
        m_pMainFrame->OnStatusBits(nBits, bFloat);
}

void CTonaroApp::ShowSampleRate(int nRateHz)
{
    if (m_pMainFrame)
        m_pMainFrame->OnStatusRate(nRateHz);
}

void CTonaroApp::ShowListening(bool)
{
    if (m_pMainFrame)
        m_pMainFrame->OnStatusListening();
}

void CTonaroApp::ShowRecording(bool)
{
    if (m_pMainFrame)
        m_pMainFrame->OnStatusRecording();
}

void CTonaroApp::ShowMessage(const QString& strText)
{
    if (!m_pMainFrame)
        return;
    if (strText.isEmpty())
        m_pMainFrame->statusBar()->clearMessage();
    else
        m_pMainFrame->statusBar()->showMessage(strText);
}

void CTonaroApp::SetDocumentTitle(const QString& strTitle)
{
    if (m_pSplitterFrame)
        m_pSplitterFrame->setWindowTitle(strTitle);
}
