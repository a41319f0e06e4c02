// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A steady tone heard through the microphone path of the running program (the
// capture thread on the simulated input, blocks as the input delivers them)
// gives the note image's live row the note a selection of the same sound
// gives: at each capture rate and under each window function.
#include "ChildFrame.h"
#include "NoteMath.h"
#include "NotenbildView.h"
#include "ProgramFlags.h"
#include "RecordingMark.h"
#include "ShellTestSupport.h"
#include "SimulatedSoundDevice.h"
#include "SoundDialogs.h"
#include "TonaroAudio.h"
#include "TonaroDoc.h"
#include "resource_ids.h"

#include <cmath>
#include <numbers>

namespace {

struct NoSoundDialogs : CSoundDialogs {
    SoundCardAnswer SoundCardDialog(const QStringList&, const QStringList&) override { return {}; }
    int WaveFormatDialog(const QStringList&, int) override { return -1; }
};

class LiveNoteTest : public ShellTest {
protected:
    void TearDown() override
    {
        ShellTest::TearDown();
        ResetProgramFlags();
    }

    NoSoundDialogs m_soundDialogs;
};

std::vector<int> Numbers(const std::vector<RecordedNote>& row)
{
    std::vector<int> out;
    for (const RecordedNote& r : row)
        out.push_back(NoteMath::NoteFromFrequency(r.m_peak.m_dFrequency));
    return out;
}

TEST_F(LiveNoteTest, ASteadyToneGivesTheLiveRowTheNoteOfASelection)
{
    // A4 = 440 Hz is note 48; A#4 (466 Hz) would be 49, G#4 (415 Hz) 47.
    constexpr int kA4 = 48;
    struct Case { std::uint32_t nRate; WindowFunction eWindow; int nFft; };
    const Case cases[] = {
        {44100, WindowFunction::Hann, 8192},  {48000, WindowFunction::Hann, 8192},
        {44100, WindowFunction::Rechteck, 8192}, {48000, WindowFunction::Rechteck, 8192},
        {44100, WindowFunction::Hann, 32768}, {48000, WindowFunction::BlackmanHarris, 4096},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nRate << " Hz, " << WindowFunctions::Name(c.eWindow) << ", FFT "
                                        << c.nFft);
        // As the shipped profiles: partials 5 entries apart; the note row shown.
        WriteProfile("TonaroUserProfil-Test.ini", "[FFT]\nIniFFTMinAbstandNachbarMin=5\n[Notenbild]\nIniNotenbildWhatIs=2\n");
        m_app = std::make_unique<CTonaroApp>();
        m_app->SetProfileDialogs(&m_dialogs);
        auto system = std::make_unique<SimulatedSoundSystem>();
        SimulatedSoundSystem& input = *system;
        input.SetSignalSource([](double t) { return 0.5 * std::sin(2.0 * std::numbers::pi * 440.0 * t); });
        m_app->SetSoundSystem(std::move(system));
        m_app->SetSoundDialogs(&m_soundDialogs);
        ASSERT_TRUE(m_app->InitInstance("Test"));
        CTonaroDoc& doc = *m_app->m_pDoc;
        *doc.m_pCaptureFormat = WaveFormat::Pcm(1, c.nRate, 16);
        m_app->Execute(Res::kCmdToggleNotenbild);
        auto* view = dynamic_cast<CNotenbildView*>(m_app->Frame(WindowKind::Notenbild)->View());
        ASSERT_NE(view, nullptr);
        doc.m_nNumFFTPoints = c.nFft;
        doc.m_eWindowFunction = c.eWindow;
        RecordingMark::Clear(RecordingMark::RecordingPath());

        m_app->Execute(Res::kCmdListen);
        ASSERT_TRUE(g_bListening);
        CCaptureThread& capture = m_app->m_pSoundManager->Capture();
        ASSERT_TRUE(PumpUntil([&] { return capture.IsCapturing(); }));
        // Two seconds of the tone, a block at a time as the input delivers them
        // (a 16-bit block holds half the FFT length of samples).
        const auto& stats = capture.Statistics();
        const int nStepMs = static_cast<int>(std::ceil(500.0 * c.nFft / c.nRate));
        for (int t = 0; t < 2000; t += nStepMs) {
            const auto nBefore = stats.nBlocksHandedOver.load();
            input.Advance(nStepMs);
            PumpUntil([&] { return stats.nBlocksHandedOver.load() > nBefore; }, std::chrono::milliseconds(500));
        }
        ASSERT_TRUE(PumpUntil([&] { return !view->Detector().RecordedNotes().empty(); }));
        ASSERT_EQ(doc.m_nSampleRate, static_cast<int>(c.nRate));
        const std::vector<int> live = Numbers(view->Detector().RecordedNotes());
        m_app->Execute(Res::kCmdListen);
        ASSERT_FALSE(g_bListening);
        EXPECT_EQ(live, std::vector<int>{kA4});

        // The recording, loaded when listening stops: a selection of one FFT length of it.
        ASSERT_TRUE(g_bWaveLoaded);
        doc.SelectRange(c.nRate / 2, c.nRate / 2 + static_cast<std::int64_t>(c.nFft));
        ASSERT_FALSE(view->Detector().RecordedNotes().empty());
        EXPECT_EQ(Numbers(view->Detector().RecordedNotes()).back(), kA4);
        g_bSelectionChanged = false;
        m_app.reset();
        ResetProgramFlags();
    }
}

} // namespace
