// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up, exit and the profile commands: which profile is read, what is
// written at exit, restoring the windows of the last run, saving a profile,
// the status panes and the FFT settings dialog.
#include "ChildFrame.h"
#include "FftSettingsForm.h"
#include "MainFrame.h"
#include "ProgramFlags.h"
#include "TonaroDoc.h"
#include "ShellTestSupport.h"
#include "resource_ids.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QTimer>

namespace {

using Choice = CProfileDialogs::StartChoice;

// Builds settings of the given kind and keeps only what follows the last slash of that kind's
// profile path, so a test can write the file under the name the program looks for.
QString ProfileFileOfKindName(int nKind)
{
    CProfileSettings settings;
    settings.m_nProfileKind = nKind;
    return settings.ProfileFileOfKind(nKind).section(QLatin1Char('/'), -1);
}

// Path of the profile the program keeps from its last run; the tests here only check whether this
// file exists.
QString LastUsedPath()
{
    return ProgramPaths::InProgramFolder("Profile/TonaroZuletztVerwendetProfil.ini");
}

// Each status pane is set through the app's Show methods and read back as text; the FFT pane
// already shows the 4096 points of the written profile right after start.
TEST_F(ShellTest, StatusPanesShowTheDocumentsValues)
{
    CTonaroApp& app = Start();
    CMainFrame& frame = *app.m_pMainFrame;
    EXPECT_EQ(frame.PaneText(kPaneFFT), "FFT Punkte: 4096");   // UpdateStatus at start
    // Rates are shown in kHz with a decimal comma and no trailing zeros, e.g. 22050 becomes "22,05
    // kHz"; a rate of 0 empties the pane.
    const struct { int rate; const char* text; } rates[] = {{44100, "44,1 kHz"}, {22050, "22,05 kHz"}, {48000, "48 kHz"}, {11025, "11,025 kHz"}, {0, ""}};
    for (const auto& r : rates) {
        app.ShowSampleRate(r.rate);
        EXPECT_EQ(frame.PaneText(kPaneRate), r.text);
    }
    // A backslash path and a slash path both reduce to the bare file name.
    app.ShowFileName("C:\\Musik\\Test.wav");
    EXPECT_EQ(frame.PaneText(kPaneFile), "Datei: Test.wav");
    app.ShowFileName("/home/anna/Test.wav");
    EXPECT_EQ(frame.PaneText(kPaneFile), "Datei: Test.wav");
    app.ShowFileName(CTonaroDoc::kNoFile);
    EXPECT_EQ(frame.PaneText(kPaneFile), "Datei: keine ausgewählt");
    app.ShowBitsPerSample(16);
    EXPECT_EQ(frame.PaneText(kPaneBits), "Mono: 16-Bit");
    // A wide or float file is shown as it was, though it is held in 16 bit.
    app.ShowBitsPerSample(24);
    EXPECT_EQ(frame.PaneText(kPaneBits), "Mono: 24-Bit");
    app.ShowBitsPerSample(32, true);
    EXPECT_EQ(frame.PaneText(kPaneBits), "Mono: 32-Bit Float");
    // Zero bits and zero FFT points clear their panes rather than showing a 0.
    app.ShowBitsPerSample(0);
    EXPECT_EQ(frame.PaneText(kPaneBits), "");
    app.ShowFFTPoints(0);
    EXPECT_EQ(frame.PaneText(kPaneFFT), "");

    // While playing, the message pane tells the play position; afterwards "Bereit" again.
    app.m_pDoc->m_nPlaySampleRate = 22050;
    // At 22050 Hz this is 75 s, plus 6615 samples (0.3 s), plus 100 samples (under 0.1 s), which
    // the pane shows as minutes, seconds and tenths: 1:15,3.
    app.m_pDoc->m_nPlayPos = 22050 * 75 + 2205 * 3 + 100;
    // The message pane reads the global g_bPlaying flag, so the flag is set before each call.
    g_bPlaying = true;
    frame.OnStatusPlayPosition();
    EXPECT_EQ(frame.PaneText(kPaneMessage), "Wiedergabe 1:15,3");
    g_bPlaying = false;
    frame.OnStatusPlayPosition();
    EXPECT_EQ(frame.PaneText(kPaneMessage), "Bereit");
}

// Only Otto exists as a user profile, so asking for Anna ends the start before any main frame is
// made.
TEST_F(ShellTest, AnUnknownProfileNameEndsTheStartAndListsTheProfilesThereAre)
{
    WriteProfile("TonaroUserProfil-Otto.ini");
    CTonaroApp app;
    app.SetProfileDialogs(&m_dialogs);
    EXPECT_FALSE(app.InitInstance("Anna"));
    // The user profile file name is built from the name even though that file does not exist.
    EXPECT_EQ(app.m_strUserProfileFile, "TonaroUserProfil-Anna.ini");
    ASSERT_EQ(m_ui.MessageTexts().size(), 1);
    const QString text = m_ui.MessageTexts().first();
    EXPECT_TRUE(text.startsWith("Ein Profil „Anna“ gibt es nicht.")) << text.toStdString();
    // The shipped profiles are listed first, then the user profiles found in the folder.
    EXPECT_TRUE(text.contains("Vorhandene Profile: Standard, Musiker, Analytiker, Komplett, Grundschule, "
                              "Oberschule, Otto.")) << text.toStdString();
    EXPECT_FALSE(text.contains("Zweifel"));
    EXPECT_EQ(app.m_nProfileKind, kProfileUser);
    EXPECT_EQ(app.m_pMainFrame, nullptr);
}

// Each shipped profile name selects its kind directly and skips the start dialog; the "komplett"
// row shows a lower-case name works too.
TEST_F(ShellTest, ShippedProfilesAreTakenByNameOnTheCommandLine)
{
    const struct { const char* word; int kind; } cases[] = {
        {"Standard", kProfileStandard}, {"komplett", kProfileKomplett}, {"Musiker", kProfileMusiker},
        {"Grundschule", kProfileGrundschule},
    };
    for (const auto& c : cases) {
        // Only the Grundschule profile is written with the school flags; the scripted school-start
        // answer 1 is ready in case that profile asks.
        WriteProfile(ProfileFileOfKindName(c.kind), {}, c.kind == kProfileGrundschule);
        m_dialogs.school = {1};
        CTonaroApp app;
        app.SetProfileDialogs(&m_dialogs);
        ASSERT_TRUE(app.InitInstance(c.word)) << c.word;
        EXPECT_EQ(app.m_nProfileKind, c.kind) << c.word;
        EXPECT_EQ(m_dialogs.nStartShown, 0) << c.word;   // no start dialog
        EXPECT_EQ(app.SchoolProfileOn(), c.kind == kProfileGrundschule) << c.word;
        // No message may mention a profile, so nothing was reported about reading it.
        EXPECT_FALSE(m_ui.MessageTexts().join(" ").contains("Profil")) << m_ui.MessageTexts().join("; ").toStdString();
        // Calls are cleared so the next row's message check sees only its own start; the frame is
        // closed before ExitInstance.
        m_ui.ClearCalls();
        app.m_pMainFrame->close();
        app.ExitInstance();
    }
}

// A start whose dialog is cancelled reads no profile, and its exit must then leave no last-used
// file behind.
TEST_F(ShellTest, NoLastUsedProfileAfterARunThatReadNone)
{
    {
        CTonaroApp app;
        app.SetProfileDialogs(&m_dialogs);
        EXPECT_FALSE(app.InitInstance(""));   // the start dialog is cancelled
        EXPECT_EQ(m_dialogs.nStartShown, 1);
        app.ExitInstance();
    }
    EXPECT_FALSE(QFileInfo::exists(LastUsedPath()));
}

// Each row first runs a start that takes the row's choice, then a second start whose dialog has no
// answer; that cancelled start only records what it was opened at. A predefined answer of -1 marks
// rows that never use the predefined list.
TEST_F(ShellTest, TheStartDialogsOfferTheChoiceOfTheLastStart)
{
    WriteProfile("TonaroKomplettProfil.ini");
    WriteProfile("TonaroUserProfil-Otto.ini");
    using Kind = std::pair<Choice, QString>;
    // Each run starts with the choice of the run before.
    const struct { Kind pick; int predefined; Choice offeredNext; int kindOfferedNext; } runs[] = {
        {{Choice::Predefined, {}}, kProfileKomplett, Choice::Predefined, kProfileKomplett},
        {{Choice::UserProfile, "Otto"}, -1, Choice::UserProfile, kProfileUser},
        {{Choice::LastUsed, {}}, -1, Choice::LastUsed, kProfileLastUsed},
    };
    for (const auto& r : runs) {
        m_dialogs.starts = {r.pick};
        m_dialogs.predefined = {r.predefined};
        {
            CTonaroApp app;
            app.SetProfileDialogs(&m_dialogs);
            ASSERT_TRUE(app.InitInstance(""));
            app.m_pMainFrame->close();
            app.ExitInstance();
        }
        // An empty queue makes the scripted start dialog answer Cancelled.
        m_dialogs.starts = {};
        CTonaroApp next;
        next.SetProfileDialogs(&m_dialogs);
        EXPECT_FALSE(next.InitInstance(""));   // cancelled; only the offer is looked at
        EXPECT_EQ(m_dialogs.eOffered, r.offeredNext);
        EXPECT_EQ(next.m_nProfileKind, r.kindOfferedNext);
        // A user profile choice also carries that profile's file name into the next start.
        if (r.pick.first == Choice::UserProfile) {
            EXPECT_EQ(next.m_strUserProfileFile, "TonaroUserProfil-Otto.ini");
        }
    }
    // The predefined list opens at the profile of the last start too.
    m_dialogs.starts = {{Choice::Predefined, {}}};
    m_dialogs.predefined = {kProfileKomplett};
    {
        CTonaroApp app;
        app.SetProfileDialogs(&m_dialogs);
        ASSERT_TRUE(app.InitInstance(""));
        app.m_pMainFrame->close();
        app.ExitInstance();
    }
    m_dialogs.starts = {{Choice::Predefined, {}}};
    m_dialogs.predefined = {};
    CTonaroApp next;
    next.SetProfileDialogs(&m_dialogs);
    EXPECT_FALSE(next.InitInstance(""));
    EXPECT_EQ(m_dialogs.nPredefinedOffered, kProfileKomplett);
}

// The first predefined answer -1 cancels the list, which leads back to the start dialog; the
// second round picks Musiker, so the start dialog is shown twice.
TEST_F(ShellTest, CancelledPredefinedChoiceShowsTheStartDialogAgain)
{
    WriteProfile("TonaroMusikerProfil.ini");
    m_dialogs.starts = {{Choice::Predefined, {}}, {Choice::Predefined, {}}};
    m_dialogs.predefined = {-1, kProfileMusiker};
    CTonaroApp app;
    app.SetProfileDialogs(&m_dialogs);
    ASSERT_TRUE(app.InitInstance(""));
    EXPECT_EQ(m_dialogs.nStartShown, 2);
    EXPECT_EQ(app.m_nProfileKind, kProfileMusiker);
    EXPECT_TRUE(app.m_pMainFrame->isMaximized());   // predefined profiles open maximised
}

// The first run opens the sonogram and FFT windows, moves the sonogram and exits, which writes the
// last-used profile; the second run starts from that profile.
TEST_F(ShellTest, LastUsedSettingsRestoreTheOpenWindowsAndTheirPlaces)
{
    QRect sonoBefore;
    QSize areaBefore;
    {
        CTonaroApp& app = Start();
        app.Execute(Res::kCmdToggleSono);
        app.Execute(Res::kCmdToggleFFT);
        QWidget* sono = app.m_pDoc->m_pSonoFrame;
        sono->setGeometry(200, 100, 300, 200);
        sonoBefore = sono->geometry();
        areaBefore = app.m_pMainFrame->FreeClientArea();
        app.m_pMainFrame->close();
        EXPECT_EQ(app.ExitInstance(), 0);
        // The app is destroyed here so its exit is complete before the second app is made.
        m_app.reset();
    }
    ASSERT_TRUE(QFileInfo::exists(LastUsedPath()));

    m_dialogs.starts = {{Choice::LastUsed, {}}};
    CTonaroApp app;
    app.SetProfileDialogs(&m_dialogs);
    ASSERT_TRUE(app.InitInstance(""));
    EXPECT_EQ(app.m_nProfileKind, kProfileLastUsed);
    EXPECT_FALSE(app.m_pMainFrame->isMaximized());
    ASSERT_NE(app.m_pDoc->m_pSonoFrame, nullptr);
    ASSERT_NE(app.m_pDoc->m_pFFTFrame, nullptr);
    // The time-series window was not open in the first run, so it stays closed.
    EXPECT_EQ(app.m_pDoc->m_pZeitreiheFrame, nullptr);
    // Places are compared as fractions of the free client area with a tolerance of 0.01, since the
    // area may differ between runs; e.g. x = 200 in a 1000-wide area must come back near 0.2 of
    // the new width.
    const QSize area = app.m_pMainFrame->FreeClientArea();
    const QRect sono = app.m_pDoc->m_pSonoFrame->geometry();
    EXPECT_NEAR(sono.x() * 1.0 / area.width(), sonoBefore.x() * 1.0 / areaBefore.width(), 0.01);
    EXPECT_NEAR(sono.width() * 1.0 / area.width(), sonoBefore.width() * 1.0 / areaBefore.width(), 0.01);
    EXPECT_NEAR(sono.y() * 1.0 / area.height(), sonoBefore.y() * 1.0 / areaBefore.height(), 0.01);
}

TEST_F(ShellTest, StoredLayoutComesBackExactlyWhateverTheMainWindowsSizeDid)
{
    // The complete profile opens every window; a window manager maximises the
    // main window only after the frames were placed, and the user may toggle
    // the tool bar: neither may change what is stored for a frame nobody moved.
    const QString shipped = QStringLiteral(TONARO_TEST_DATA "/../../resources/Profile/TonaroKomplettProfil.ini");
    const QString target = ProgramPaths::InProgramFolder("Profile/TonaroKomplettProfil.ini");
    QFile::remove(target);
    ASSERT_TRUE(QFile::copy(shipped, target));
    // Run 0 reads the shipped Komplett profile and run 1 the last-used profile written by run 0,
    // each pair once without and once with a tool bar toggle.
    for (const bool bToggleBar : {false, true}) {
        for (int run = 0; run < 2; ++run) {
            m_dialogs.starts = {{run == 0 ? Choice::Predefined : Choice::LastUsed, {}}};
            m_dialogs.predefined = {kProfileKomplett};
            CTonaroApp app;
            app.SetProfileDialogs(&m_dialogs);
            ASSERT_TRUE(app.InitInstance(""));
            // Copy of the placements as read at start, to compare against what exit stores.
            const auto read = app.m_wp;
            app.m_pMainFrame->showNormal();
            // The main window gets a different size in each run, 1000x700 and then 1300x900, and
            // events are processed so the resize arrives before exit.
            app.m_pMainFrame->setGeometry(0, 0, 1000 + 300 * run, 700 + 200 * run);
            QCoreApplication::processEvents();
            if (bToggleBar)
                app.Execute(Res::kCmdToolBarNormal);
            app.m_pMainFrame->close();
            app.ExitInstance();
            // Every frame placement from kPlaceUebersicht up to kPlacementCount must be unchanged,
            // since no frame was moved.
            for (int k = kPlaceUebersicht; k < kPlacementCount; ++k)
                EXPECT_EQ(app.m_wp[k], read[k]) << "placement " << k << " run " << run << " bar " << bToggleBar;
        }
    }
}

// Saving under a user profile file name switches the running app to the user kind and makes the
// name appear in the folder's user profile list.
TEST_F(ShellTest, SavedProfileHoldsTheOpenWindowsAndIsOfferedAtTheNextStart)
{
    CTonaroApp& app = Start();
    app.Execute(Res::kCmdToggleWavelet);
    m_dialogs.saves = {"TonaroUserProfil-Klasse7.ini"};
    app.Execute(Res::kCmdProfileSave);
    EXPECT_EQ(app.m_nProfileKind, kProfileUser);
    const QString folder = ProgramPaths::InProgramFolder("Profile");
    EXPECT_TRUE(CProfileSettings::ListUserProfiles(folder).contains("Klasse7"));

    // Reads the saved file back through a fresh settings object: the wavelet window is stored as
    // open, and the FFT points and play file are those of the started profile.
    CProfileSettings saved;
    saved.m_nProfileKind = kProfileUser;
    saved.m_strUserProfileFile = "TonaroUserProfil-Klasse7.ini";
    ASSERT_TRUE(saved.ReadProfile());
    EXPECT_EQ(saved.IniFensterWavelet, 1);
    EXPECT_EQ(saved.IniDokumentNumFFTPoints, 4096);
    EXPECT_EQ(saved.IniDokumentPlayFile, "Kein File ausgewählt.");
}

// The running app has an FFT window open; the Grundschule profile written here opens only the
// sonogram and carries the school flags.
TEST_F(ShellTest, ProfileChangeClosesTheWindowsAndAppliesTheNewProfile)
{
    CTonaroApp& app = Start();
    app.Execute(Res::kCmdToggleFFT);
    WriteProfile("TonaroGrundschuleProfil.ini", "[Fenster]\nIniFensterSono=1\n", true);
    m_dialogs.starts = {{Choice::Predefined, {}}};
    m_dialogs.predefined = {kProfileGrundschule};
    // School-start answer 0 is expected to leave m_bSchoolStartWithFile false.
    m_dialogs.school = {0};
    app.Execute(Res::kCmdProfileChoice);
    EXPECT_EQ(app.m_pDoc->m_pFFTFrame, nullptr);
    EXPECT_NE(app.m_pDoc->m_pSonoFrame, nullptr);
    // The school profile switches to the short menu, which must still hold the profile choice
    // command.
    EXPECT_TRUE(app.m_pMainFrame->IsShortMenu());
    ASSERT_NE(app.m_pMainFrame->MenuAction(Res::kCmdProfileChoice), nullptr);   // the way back out
    EXPECT_FALSE(app.m_bSchoolStartWithFile);
    // The window menu holds only the two arrange commands, a separator and the open windows.
    EXPECT_EQ(app.m_pMainFrame->WindowMenuTexts(),
              QStringList({"Über&lappend", "&Nebeneinander", "-", "Übersicht", "Sonogramm"}));
}

// RunFftSettingsForm gets the starting size index, the window by reference and a hook for the
// shown dialog; the hook checks what is shown, makes the case's choices and then accepts or
// rejects.
TEST(FftSettingsForm, OpensAtTheCurrentSizeAndWindowAndAnswersTheChoice)
{
    // choose -1: keep what is shown; -2: cancel.  The window list opens at the
    // current window (outside 0 .. 3 at "Rechteck") and answers only on OK.
    struct Case { int open; int expectShown; int choose; int expect; int window; int windowShown; int chooseWindow;
                  int expectWindow; };
    // E.g. the second case opens at -1 and shows index 2, and window 7 lies outside 0..3 and shows
    // index 0; choosing window 3 and OK gives the answer 2 and window 3. The last case cancels, so
    // the answer is -1 and the window stays 2.
    for (const Case c : {Case{5, 5, -1, 5, 1, 1, -1, 1}, Case{-1, 2, -1, 2, 7, 0, 3, 3}, Case{3, 3, 11, 11, 0, 0, 2, 2},
                         Case{3, 3, -2, -1, 2, 2, 1, 2}}) {
        // Static so the lambda, which captures nothing, can still read the current case.
        static Case s_case;
        s_case = c;
        int window = c.window;
        const int answer = RunFftSettingsForm(nullptr, c.open, window, [](QDialog* dialog) {
            auto* list = dialog->findChild<QComboBox*>("c1027");
            auto* windows = dialog->findChild<QComboBox*>("c1028");
            ASSERT_NE(list, nullptr);
            ASSERT_NE(windows, nullptr);
            EXPECT_EQ(list->count(), 12);
            EXPECT_EQ(list->itemText(11), "524288");
            EXPECT_EQ(list->currentIndex(), s_case.expectShown);
            EXPECT_EQ(windows->count(), 4);
            EXPECT_EQ(windows->itemText(3), "Blackman-Harris");
            EXPECT_EQ(windows->currentIndex(), s_case.windowShown);
            EXPECT_EQ(dialog->windowTitle(), "FFT Einstellungen");
            if (s_case.choose >= 0)
                list->setCurrentIndex(s_case.choose);
            if (s_case.chooseWindow >= 0)
                windows->setCurrentIndex(s_case.chooseWindow);
            // Accept or reject is queued with a zero timer so it runs from the dialog's own event
            // loop.
            QTimer::singleShot(0, dialog, s_case.choose == -2 ? &QDialog::reject : &QDialog::accept);
        });
        EXPECT_EQ(answer, c.expect);
        // After a cancel the window passed in keeps the value it had.
        EXPECT_EQ(window, c.expectWindow == 2 && c.choose == -2 ? c.window : c.expectWindow);
    }
}

} // namespace
