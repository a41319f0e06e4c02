// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Opening the devices, the output format choice, the format table, the scan of
// the input formats and the sound card dialog's device table.
#include "AudioFixture.h"

#include "SoundFormats.h"

namespace {

using Op = SimulatedSoundSystem::Operation;

TEST(SoundFormats, TheTableRunsThroughTenRatesAtEightAndSixteenBit)
{
    struct Case {
        int nIndex;
        std::uint32_t nRate;
        std::uint16_t nBits;
    };
    const Case cases[] = {{0, 8000, 8}, {1, 8000, 16}, {8, 44100, 8}, {9, 44100, 16}, {11, 48000, 16},
                          {19, 192000, 16}};
    for (const Case& c : cases) {
        WaveFormat f;
        MakeFormat(c.nIndex, f);
        EXPECT_EQ(f, WaveFormat::Pcm(1, c.nRate, c.nBits)) << c.nIndex;
    }
    WaveFormat f = WaveFormat::Pcm(1, 22050, 8);
    // Index 25 lies past the last entry (19), so MakeFormat leaves the passed format untouched;
    // only its rate is checked here.
    MakeFormat(25, f);   // outside the table: the rate stays
    EXPECT_EQ(f.samplesPerSec, 22050u);
    EXPECT_EQ(FormatLine(WaveFormat::Pcm(1, 44100, 16)), "44100 Hz, 16-bit Mono");
}

class SetupTest : public AudioTest {};

TEST_F(SetupTest, TheOutputGetsTheLastFormatItTakes)
{
    // m_nPrimaryFormat is a table index; when the simulated output takes every format, it ends on
    // 19, the table's last entry.
    EXPECT_EQ(m_pAudio->Interfaces().m_nPrimaryFormat, 19);   // takes all: 192000 Hz, 16 bit
    m_system.SetPrimaryFormats(std::vector<SoundFormat>{SoundFormat::Pcm(1, 8000, 8), SoundFormat::Pcm(1, 48000, 16),
                                                        SoundFormat::Pcm(1, 22050, 16)});
    ASSERT_EQ(m_pAudio->InitDirectSoundInterfaces(), 0);
    // Only the 48000 Hz 16-bit format of the three offered matches index 11; the expectation shows
    // which taken format is kept.
    EXPECT_EQ(m_pAudio->Interfaces().m_nPrimaryFormat, 11);
    // An empty list means no table entry is taken, so the index drops to -1 while the sound
    // manager is still created.
    m_system.SetPrimaryFormats(std::vector<SoundFormat>{});
    ASSERT_EQ(m_pAudio->InitDirectSoundInterfaces(), 0);   // plays with each buffer's own format
    EXPECT_EQ(m_pAudio->Interfaces().m_nPrimaryFormat, -1);
    EXPECT_NE(m_pAudio->Interfaces().m_pSoundManager, nullptr);
}

TEST_F(SetupTest, EachFailingStepIsNamedAndLeavesNothingOpen)
{
    // Each case fails a single setup step, paired with the exact text the user must see for that
    // step.
    const std::pair<Op, QString> cases[] = {
        {Op::CreatePlaybackDevice, "Es wurde kein Soundausgang gefunden: Weder ein Soundserver noch ein Soundgerät hat geantwortet."},
        {Op::CreateCaptureDevice, "Es wurde kein Soundeingang (Mikrofon) gefunden: Weder ein Soundserver noch ein Soundgerät hat geantwortet."},
        {Op::SetCooperativeLevel, "Der Soundausgang ist gefunden, lässt sich aber nicht belegen."},
    };
    for (const auto& [op, text] : cases) {
        m_ui.ClearCalls();
        m_system.SetFailure(op, E_FAIL);
        // InitDirectSoundInterfaces returns 1 on failure and 0 on success.
        EXPECT_EQ(m_pAudio->InitDirectSoundInterfaces(), 1);
        EXPECT_EQ(m_ui.MessageTexts(), QStringList{text});
        CSoundInterfaces& i = m_pAudio->Interfaces();
        EXPECT_TRUE(!i.m_pDirectSound && !i.m_pDirectSoundCapture && !i.m_pSoundManager);
        // CO_E_NOTINITIALIZED shows the failed setup released every interface instead of leaving
        // some half open.
        EXPECT_EQ(i.SetPrimaryBufferFormat(1, 44100, 16), CO_E_NOTINITIALIZED);
        // Clearing the failure makes the next case fail only at its own step.
        m_system.SetFailure(op, S_OK);
    }
}

TEST_F(SetupTest, TheTechnicalStepIsNamedOnlyWhenAskedFor)
{
    m_system.SetFailure(Op::CreatePlaybackDevice, E_FAIL);
    // The same failure runs twice, first with no debug variable and then with TONARO_DEBUG_AUDIO
    // set; only the second message may carry the technical step.
    for (const bool bDebug : {false, true}) {
        if (bDebug)
            qputenv("TONARO_DEBUG_AUDIO", "1");
        m_ui.ClearCalls();
        EXPECT_EQ(m_pAudio->InitDirectSoundInterfaces(), 1);
        ASSERT_EQ(m_ui.MessageTexts().size(), 1);
        const QString text = m_ui.MessageTexts().first();
        EXPECT_TRUE(text.startsWith("Es wurde kein Soundausgang gefunden")) << text.toStdString();
        EXPECT_EQ(text.contains("(Technisch: opening the playback device failed)"), bDebug) << text.toStdString();
        // In both modes the message must not name the sound layer or show the raw error code.
        EXPECT_FALSE(text.contains("DirectSound") || text.contains("FAIL")) << text.toStdString();
    }
    // Removing the variable keeps later tests on the plain messages.
    qunsetenv("TONARO_DEBUG_AUDIO");
    m_system.SetFailure(Op::CreatePlaybackDevice, S_OK);
}

TEST_F(SetupTest, WithoutAnOutputSoundsStillLoadButDoNotPlay)
{
    // With the interfaces released there is no output: loading still succeeds, but playing refuses
    // with a message.
    m_pAudio->Interfaces().ReleaseDirectSoundInterfaces();
    Load(8000, 16, std::vector<int>(800, 5));
    m_pAudio->OnPlay();
    EXPECT_FALSE(g_bPlaying);
    EXPECT_EQ(m_ui.MessageTexts(), QStringList{"Abspielen konnte nicht gestartet werden"});
}

TEST_F(SetupTest, TheFormatDialogListsOnlyWhatTheInputTakesAndStopsListeningFirst)
{
    // The input offers 48000 Hz before 44100 Hz, yet the dialog lists them the other way round.
    m_system.SetCaptureFormats(std::vector<SoundFormat>{SoundFormat::Pcm(1, 48000, 16), SoundFormat::Pcm(1, 44100, 16)});
    ChooseFormat(44100, 16);
    m_pAudio->OnListen();
    ASSERT_TRUE(g_bListening);
    // Answer 1 picks the second listed line, 48000 Hz.
    m_dialogs.formatAnswers.push_back(1);
    // A return of 0 means the choice was taken; the dialog stopped listening first.
    EXPECT_EQ(m_pAudio->OnWaveFormat(), 0);
    EXPECT_FALSE(g_bListening);
    EXPECT_EQ(m_dialogs.formatLines.back(), (QStringList{"44100 Hz, 16-bit Mono", "48000 Hz, 16-bit Mono"}));
    EXPECT_EQ(m_dialogs.formatSelected.back(), 0);   // the format in use
    EXPECT_EQ(*m_pDoc->m_pCaptureFormat, WaveFormat::Pcm(1, 48000, 16));

    // No answer is queued for this call, so the dialog returns 1 and the format stays.
    EXPECT_EQ(m_pAudio->OnWaveFormat(), 1);   // cancelled: the format stays
    // The preselected line is now 1, the 48000 Hz format set by the previous call.
    EXPECT_EQ(m_dialogs.formatSelected.back(), 1);
    EXPECT_EQ(*m_pDoc->m_pCaptureFormat, WaveFormat::Pcm(1, 48000, 16));
    // Without any input formats the list is empty and nothing is preselected (-1).
    m_system.SetCaptureFormats(std::vector<SoundFormat>{});
    EXPECT_EQ(m_pAudio->OnWaveFormat(), 1);
    EXPECT_TRUE(m_dialogs.formatLines.back().isEmpty());
    EXPECT_EQ(m_dialogs.formatSelected.back(), -1);
}

TEST_F(SetupTest, TheSoundCardDialogOpensTheChosenDevicesAndKeepsItsTable)
{
    // Each list starts with the default device (no identifier), then the 12 devices.
    std::vector<SoundDeviceEntry> outputs, inputs;
    // Each device has a display name and an identifier of its own.
    for (int i = 0; i < 12; ++i) {
        outputs.push_back({"Ausgang " + std::to_string(i), "ALSA/out" + std::to_string(i)});
        inputs.push_back({"Eingang " + std::to_string(i), "ALSA/in" + std::to_string(i)});
    }
    m_system.SetPlaybackDevices(outputs);
    m_system.SetCaptureDevices(inputs);

    m_dialogs.cardAnswers.push_back({true, 3, 2});
    // The dialog returns true when the chosen devices open, after which both identifiers and both
    // names match the choice.
    EXPECT_TRUE(m_pAudio->OnSoundCard());
    ASSERT_EQ(m_dialogs.cardLists.size(), 1u);
    // 24 identifiers, 20 entries: the table takes the inputs first.
    EXPECT_EQ(m_dialogs.cardLists[0].first.size(), 13);
    EXPECT_EQ(m_dialogs.cardLists[0].second.size(), 9);
    EXPECT_EQ(m_dialogs.cardLists[0].second[0], "Ausgang 0");
    EXPECT_EQ(m_pAudio->Interfaces().m_strCaptureGuid, "ALSA/in2");
    EXPECT_EQ(m_pAudio->Interfaces().m_strPlaybackGuid, "ALSA/out1");
    EXPECT_EQ(m_pAudio->m_strCaptureDevice, "Eingang 2");
    EXPECT_EQ(m_pAudio->m_strPlaybackDevice, "Ausgang 1");
    EXPECT_NE(m_pAudio->Interfaces().m_pDirectSound, nullptr);

    // Opening it again lists the same devices: known ones keep their entries.
    m_dialogs.cardAnswers.push_back({true, 0, 0});
    EXPECT_TRUE(m_pAudio->OnSoundCard());
    EXPECT_EQ(m_dialogs.cardLists[1], m_dialogs.cardLists[0]);
    // The table still holds 20 identifiers, so scanning the same devices again adds none.
    EXPECT_EQ(m_pAudio->DeviceIds().size(), 20u);
    EXPECT_EQ(m_pAudio->Interfaces().m_strCaptureGuid, "");

    // No answer is queued, so the dialog counts as cancelled and returns false.
    EXPECT_FALSE(m_pAudio->OnSoundCard());   // cancelled
    // If the chosen input cannot be opened, the user gets two messages: the failing step's own,
    // then one saying the chosen devices failed.
    m_system.SetFailure(Op::CreateCaptureDevice, E_FAIL);
    m_ui.ClearCalls();
    m_dialogs.cardAnswers.push_back({true, 0, 0});
    EXPECT_FALSE(m_pAudio->OnSoundCard());
    EXPECT_EQ(m_ui.MessageTexts(), (QStringList{"Es wurde kein Soundeingang (Mikrofon) gefunden: Weder ein Soundserver noch ein Soundgerät hat geantwortet.",
                                                "Die gewählten Soundgeräte konnten nicht geöffnet werden."}));
    // When enumeration fails, exactly one message box appears, captioned with the program name.
    m_system.SetFailure(Op::Enumerate, E_FAIL);
    m_ui.ClearCalls();
    EXPECT_FALSE(m_pAudio->OnSoundCard());
    ASSERT_EQ(m_ui.Calls().size(), 1u);
    EXPECT_EQ(m_ui.Calls()[0].m_strCaption, "Tonaro");
}

} // namespace
