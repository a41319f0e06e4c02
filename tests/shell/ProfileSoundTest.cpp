// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The profile's sound file is opened when the profile is applied.
#include "MainFrame.h"
#include "ProgramFlags.h"
#include "RiffWaveFile.h"
#include "ShellTestSupport.h"
#include "TonaroDoc.h"
#include "resource_ids.h"

#include <QFileInfo>

namespace {

// Fixture whose start writes its own user profile, since the play file line must differ per test.
class ProfileSoundTest : public ShellTest {
protected:
    // Writes the user profile "Test" with the given play file and starts with it.
    CTonaroApp& StartWithPlayFile(const QString& strPlayFile)
    {
        QFile f(ProgramPaths::InProgramFolder("Profile/TonaroUserProfil-Test.ini"));
        // EXPECT rather than ASSERT here and at the start call, because gtest's ASSERT macros only
        // work in functions returning void.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // Status bar and normal tool bar on, 4096 FFT points, and the given path as play file.
        f.write("[Allgemein]\nIniAllgemeinStatusbar=1\nIniAllgemeinToolbarNormal=1\n"
                "[Dokument]\nIniDokumentNumFFTPoints=4096\nIniDokumentPlayFile=" +
                strPlayFile.toUtf8() + "\n");
        f.close();
        // Kept in m_app so the base TearDown destroys the app.
        m_app = std::make_unique<CTonaroApp>();
        m_app->SetProfileDialogs(&m_dialogs);
        EXPECT_TRUE(m_app->InitInstance("Test"));
        return *m_app;
    }
    void TearDown() override
    {
        // The app is destroyed in the base teardown before the program flags are reset.
        ShellTest::TearDown();
        ResetProgramFlags();
    }
};

TEST_F(ProfileSoundTest, TheProfilesWaveFileIsLoaded)
{
    // The sound lies in a subfolder, and its file name holds a space.
    const QString path = QPathOf("Klänge/Ton A.wav");
    QDir().mkpath(QFileInfo(path).absolutePath());
    {
        CRiffWaveFile file;
        const WaveFormat format = WaveFormat::Pcm(1, 22050, 16);
        ASSERT_EQ(file.Open(path.toStdString(), &format, CRiffWaveFile::kModeWrite), S_OK);
        // 4410 bytes of 16-bit mono are 2205 samples, 0.1 s at 22050 Hz.
        std::vector<uint8_t> data(4410, 0);
        uint32_t written = 0;
        ASSERT_EQ(file.Write(static_cast<uint32_t>(data.size()), data.data(), &written), S_OK);
        ASSERT_EQ(file.Close(), S_OK);
    }
    // Starting with the profile loads the file, titles the document after it and fills the file
    // and rate panes.
    CTonaroApp& app = StartWithPlayFile(path);
    EXPECT_TRUE(g_bWaveLoaded);
    EXPECT_EQ(app.m_pDoc->m_nSampleRate, 22050);
    EXPECT_EQ(app.m_pDoc->NumSamples(), 2205);
    EXPECT_EQ(app.m_pDoc->GetTitle(), "Ton A.wav");
    EXPECT_EQ(app.m_pMainFrame->PaneText(kPaneFile), "Datei: Ton A.wav");
    EXPECT_EQ(app.m_pMainFrame->PaneText(kPaneRate), "22,05 kHz");
}

TEST_F(ProfileSoundTest, AnotherProfileKeepsTheLoadedSoundAndItsSelection)
{
    // 16000 bytes of 16-bit mono at 8000 Hz give 8000 samples.
    const QString path = QPathOf("Ton B.wav");
    {
        CRiffWaveFile file;
        const WaveFormat format = WaveFormat::Pcm(1, 8000, 16);
        ASSERT_EQ(file.Open(path.toStdString(), &format, CRiffWaveFile::kModeWrite), S_OK);
        std::vector<uint8_t> data(16000, 7);
        uint32_t written = 0;
        ASSERT_EQ(file.Write(static_cast<uint32_t>(data.size()), data.data(), &written), S_OK);
        ASSERT_EQ(file.Close(), S_OK);
    }
    CTonaroApp& app = StartWithPlayFile(path);
    ASSERT_TRUE(g_bWaveLoaded);
    // Start 1000 and end 5096 give the selection length 4096 checked below.
    app.m_pDoc->SelectRange(1000, 5096);
    // The new profile names another file and opens the FFT window with another size.
    {
        // The Musiker profile names another play file, 16384 FFT points and an open FFT window.
        QFile f(ProgramPaths::InProgramFolder("Profile/TonaroMusikerProfil.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Allgemein]\nIniAllgemeinStatusbar=1\nIniAllgemeinToolbarNormal=1\n[Dokument]\n"
                "IniDokumentNumFFTPoints=16384\nIniDokumentPlayFile=anderes.wav\n[Fenster]\nIniFensterFFT=1\n");
    }
    m_dialogs.starts = {{CProfileDialogs::StartChoice::Predefined, {}}};
    m_dialogs.predefined = {kProfileMusiker};
    // Cleared so the final message check covers only the profile change.
    m_ui.ClearCalls();
    app.Execute(Res::kCmdProfileChoice);
    EXPECT_EQ(app.m_nProfileKind, kProfileMusiker);
    EXPECT_TRUE(g_bWaveLoaded);
    // The loaded file stays although the new profile names anderes.wav, while the FFT size and
    // windows follow the new profile.
    EXPECT_EQ(app.m_pDoc->m_strFileName, path);
    EXPECT_EQ(app.m_pDoc->NumSamples(), 8000);
    EXPECT_EQ(app.m_pDoc->GetTitle(), "Ton B.wav");
    EXPECT_EQ(app.m_pDoc->m_nNumFFTPoints, 16384);
    ASSERT_NE(app.m_pDoc->m_pFFTFrame, nullptr);
    EXPECT_EQ(app.m_pDoc->m_nSelectionStart, 1000);
    EXPECT_EQ(app.m_pDoc->m_nSelectionLength, 4096);
    // 2049 is 4096 / 2 + 1, so the spectrum follows the 4096-sample selection rather than the
    // profile's 16384 points.
    EXPECT_EQ(app.m_pDoc->m_aSpectrum.size(), 2049u);   // the open FFT window has the selection's spectrum
    EXPECT_TRUE(m_ui.MessageTexts().isEmpty()) << m_ui.MessageTexts().join("; ").toStdString();
}

TEST_F(ProfileSoundTest, AMissingPlayFileIsReportedAndNothingIsLoaded)
{
    // A play file that does not exist leaves the document without a file and shows the user a
    // message.
    CTonaroApp& app = StartWithPlayFile(QPathOf("weg.wav"));
    EXPECT_FALSE(g_bWaveLoaded);
    EXPECT_EQ(app.m_pDoc->GetTitle(), CTonaroDoc::kNoFileTitle);
    EXPECT_EQ(app.m_pDoc->m_strFileName, CTonaroDoc::kNoFile);
    EXPECT_TRUE(m_ui.MessageTexts().contains(
        "Die in diesem Profil abgelegte Datei konnte nicht gefunden werden.\n"
        "Bitte benutzen Sie den Wave-Öffnen Dialog im Menü Datei."));
}

} // namespace
