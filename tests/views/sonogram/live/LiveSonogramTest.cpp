// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The live sonogram on the machine's real devices through PortAudio: a
// 1000 Hz tone plays into the default output while the program listens on the
// default input (the test command routes one into the other with a PulseAudio
// null sink and its monitor), and every column made from a block of the tone
// is brightest at the tone's row.  Without devices the test fails, unless
// TONARO_NO_SOUND_DEVICE=1 says the machine has none.
#include "AudioFixture.h"
#include "RealSoundDevices.h"

#include "PlaybackManager.h"
#include "PlaybackSound.h"
#include "PortAudioSoundDevice.h"
#include "SonoHost.h"
#include "SonoView.h"
#include "ToneRows.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

class LiveSonogramTest : public TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        ResetProgramFlags();
        SetUiServices(&m_ui);
        SetViewHost(&m_host);
        ASSERT_TRUE(m_system.IsAvailable()) << "PortAudio could not be initialised";
        if (!HasOutputAndInput(m_system))
            SKIP_OR_FAIL_WITHOUT_SOUND_DEVICE();
        m_pDoc = std::make_unique<CTonaroDoc>();
        m_pDoc->OnNewDocument();
        m_pAudio = std::make_unique<CTonaroAudio>(*m_pDoc, m_system, m_dialogs);
        m_pDoc->SetPlaySoundMaker(m_pAudio.get());
        m_pDoc->SetAudioControl(m_pAudio.get());
        ASSERT_EQ(m_pAudio->InitDirectSoundInterfaces(), 0) << m_ui.MessageTexts().join("; ").toStdString();
    }
    void TearDown() override
    {
        m_pTone.reset();
        m_pView.reset();
        if (m_pDoc)
            m_pDoc->SetAudioControl(nullptr);
        m_pDoc.reset();
        m_pAudio.reset();
        SetViewHost(nullptr);
        SetUiServices(nullptr);
        ResetProgramFlags();
        TempDirTest::TearDown();
    }

    ScriptedUiServices m_ui;
    SonoHost m_host;
    PortAudioSoundSystem m_system;
    ScriptedSoundDialogs m_dialogs;
    std::unique_ptr<CTonaroDoc> m_pDoc;
    std::unique_ptr<CTonaroAudio> m_pAudio;
    std::unique_ptr<CPlaybackSound> m_pTone;
    std::unique_ptr<CSonoView> m_pView;
};

TEST_F(LiveSonogramTest, ColumnsOfAHeardToneLieAtItsRow)
{
    constexpr int kRate = 44100;
    constexpr int kFFT = 2048;
    constexpr double kToneHz = 1000.0;
    const QString tonePath = QPathOf("ton1000.wav");
    std::vector<int> tone(kRate);   // one second, played in a loop
    for (int i = 0; i < kRate; ++i)
        tone[static_cast<std::size_t>(i)] =
            static_cast<int>(std::lround(12000.0 * std::sin(2.0 * std::numbers::pi * kToneHz * i / kRate)));
    WriteWave(tonePath, kRate, 16, tone);

    CProfileSettings& p = m_host.m_settings;
    p.IniSonoBottomCutHz = 20;
    p.IniSonoTopCutkHz = 5;
    p.IniSonoLiniendicke = 2;
    p.IniSonobIsSmooth = 0;   // rows show entries as they are, not blended
    p.IniSonobIsAmpLinear = 1;
    p.IniSonobIsFreqLinear = 1;
    p.IniSonobIsFarbig1 = 1;
    p.IniDokumentNumFFTPoints = kFFT;
    m_pView = std::make_unique<CSonoView>(m_pDoc.get(), nullptr);
    CSonoView* view = m_pView.get();
    view->Sonogram().SetZoom(1);   // the tone does not saturate

    ASSERT_NE(m_pAudio->Interfaces().m_pSoundManager, nullptr);
    ASSERT_EQ(m_pAudio->Interfaces().m_pSoundManager->Create(m_pTone, tonePath, 1), S_OK);
    ASSERT_EQ(m_pTone->Play(true), S_OK);
    *m_pDoc->m_pCaptureFormat = WaveFormat::Pcm(1, kRate, 16);
    m_pDoc->m_nNumFFTPoints = kFFT;

    // Each column while it is the newest: its brightest row, and whether its block
    // was the tone throughout (a busy machine may drop sound, and a block with a
    // silent stretch is smeared).
    // The recorder comes after the window in the document's list of views.
    struct Seen { int x; BrightestBand band; bool whole; };
    std::vector<Seen> seen;
    const CSonogram& sono = view->Sonogram();
    std::size_t nWhole = 0;
    HintRecorder recorder;
    recorder.onHint = [&](int nHint) {
        if (nHint != kHintRefresh || !g_bListening || sono.Columns().empty() || m_pDoc->m_aSpectrum.size() < 3)
            return;
        const auto& block = m_pDoc->m_aSignal;
        int run = 0;
        int longestQuiet = 0;
        double loudest = 0.0;
        for (double v : block) {
            run = std::abs(v) < 200.0 ? run + 1 : 0;
            longestQuiet = std::max(longestQuiet, run);
            loudest = std::max(loudest, std::abs(v));
        }
        const int x = sono.Columns().back().m_nX;
        seen.push_back({x, BrightestOf(sono, x), loudest > 1000.0 && longestQuiet < 32});
        nWhole += seen.back().whole ? 1 : 0;
    };
    m_pDoc->AddView(&recorder);
    m_pAudio->OnListen();
    ASSERT_TRUE(g_bListening);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline && nWhole < 12)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    recorder.onHint = nullptr;
    m_pDoc->RemoveView(&recorder);
    m_pAudio->OnListen();
    m_pTone->Stop();
    EXPECT_FALSE(g_bListening);

    ASSERT_GE(nWhole, 12u) << "the tone was heard whole in " << nWhole << " of " << seen.size() << " blocks";
    // The tone's row on the linear 20 Hz .. 5 kHz axis, from its frequency.
    const int toneRow = ToneRow(kToneHz, 20, 5000, true, sono.BitmapHeight());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        // One column per block, side by side; a block of the tone is brightest at the tone's row.
        if (i > 0) {
            EXPECT_EQ(seen[i].x, seen[i - 1].x + 2) << "column " << i;
        }
        if (seen[i].whole) {
            EXPECT_GE(toneRow, seen[i].band.nTop) << "column " << i;
            EXPECT_LE(toneRow, seen[i].band.nBottom) << "column " << i;
        }
    }
}

} // namespace
