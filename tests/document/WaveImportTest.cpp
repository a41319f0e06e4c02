// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Opening wave files: mono and stereo, the channel dialog, the reduced-rate
// copy, refused formats and damaged files, and the playback object.
#include "ImportFixture.h"

#include "SimulatedPlaySound.h"

#include <QFileInfo>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

const QString kWait = QStringLiteral("Bitte warten Sie, bis das Wavefile eingelesen ist.");

// A maker standing in for the sound layer: records what it was asked for.
class RecordingMaker : public CPlaySoundMaker {
public:
    QStringList m_aPaths;
    bool m_bFail = false;
    HResult Create(const QString& strPath, std::unique_ptr<CPlaySound>& out) override
    {
        m_aPaths << strPath;
        if (m_bFail)
            return E_FAIL;
        out = std::make_unique<CSimulatedPlaySound>(1);
        return S_OK;
    }
};

} // namespace

using WaveImport = ImportTest;

TEST_F(WaveImport, Mono16BitLoadsWithoutDialogAndPlaysFromTheFileItself)
{
    RecordingMaker maker;
    doc->SetPlaySoundMaker(&maker);
    // The samples include both 16-bit extremes, 32767 and -32768, so the test shows the full range
    // is kept unchanged.
    const QString path = WriteWave("ton.wav", WaveFormat::Pcm(1, 44100, 16), Pcm16({100, -200, 300, 32767, -32768}));
    OpenWave(path);

    EXPECT_TRUE(g_bWaveLoaded);
    EXPECT_FALSE(g_bConverted);
    EXPECT_EQ(DocSamples(), (std::vector<int>{100, -200, 300, 32767, -32768}));
    // Five samples of two bytes each give 10 bytes. The play size is the same because no reduced
    // copy is made at 44100 Hz.
    EXPECT_EQ(doc->m_nRawSize, 10);
    EXPECT_EQ(doc->m_nPlayDataSize, 10);
    EXPECT_EQ(doc->m_nSampleRate, 44100);
    EXPECT_EQ(doc->m_nBitsPerSample, 16);
    EXPECT_EQ(doc->m_strChannels, "Mono");
    EXPECT_EQ(doc->m_strFileName, path);
    EXPECT_EQ(host.m_strTitle, "ton.wav");
    EXPECT_TRUE(ui.CallsOf(UiCallKind::WaveParameters).empty());
    EXPECT_TRUE(ui.MessageTexts().isEmpty());
    // The maker is asked for the opened path itself. A mono file at a playable rate needs no
    // temporary copy.
    EXPECT_EQ(maker.m_aPaths, QStringList{path});
    ASSERT_NE(doc->m_pPlaySound, nullptr);
    // The views redraw, then learn that a new sound is there (to frame and select it).
    ASSERT_GE(hints.m_aHints.size(), 2u);
    EXPECT_EQ(hints.m_aHints.back(), kHintSoundLoaded);
    EXPECT_EQ(hints.m_aHints[hints.m_aHints.size() - 2], kHintRefresh);

    // The progress window: shown (not the school profile), told to wait, closed.
    const auto shows = ui.CallsOf(UiCallKind::ProgressShow);
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_TRUE(shows[0].m_bVisible);
    const auto texts = ui.CallsOf(UiCallKind::ProgressText);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back().m_strText, kWait);
    EXPECT_EQ(ui.CallsOf(UiCallKind::ProgressClose).size(), 1u);
}

// No maker is set here, so Play is expected to fail, yet the sound is still loaded and IsPlaying
// stays false.
TEST_F(WaveImport, WithoutSoundDeviceTheSoundLoadsButDoesNotClaimToPlay)
{
    OpenWave(WriteWave("ton.wav", WaveFormat::Pcm(1, 22050, 8), {1, 2, 3}));
    ASSERT_TRUE(g_bWaveLoaded);
    ASSERT_NE(doc->m_pPlaySound, nullptr);
    EXPECT_TRUE(Failed(doc->m_pPlaySound->Play(false)));
    EXPECT_FALSE(doc->m_pPlaySound->IsPlaying());
    EXPECT_EQ(DocSamples(), (std::vector<int>{1, 2, 3}));
    // Eight-bit samples are kept as their unsigned byte values (1, 2, 3 are not re-centred), so
    // full scale is 255 rather than a signed maximum.
    EXPECT_DOUBLE_EQ(doc->m_dFullScale, 255.0);
}

TEST_F(WaveImport, StereoFileKeepsTheChosenChannel)
{
    // One case is one stereo open: the bit depth, whether the school profile is on, the dialog
    // answer if any, and the mono samples that should be kept.
    struct Case {
        int nBits;
        bool bSchool;
        std::optional<int> answer;   // channel chosen in the dialog; none: default answer
        std::vector<int> expected;
    };
    // Frames (L, R): (1, -1), (2, -2), (3, -3) in 16 bit; (10, 20), (11, 21) in 8 bit.
    const std::vector<Case> cases = {
        {16, false, std::nullopt, {1, 2, 3}},
        {16, false, 0, {-1, -2, -3}},
        {16, false, 1, {1, 2, 3}},
        {16, true, std::nullopt, {1, 2, 3}},
        {8, false, 0, {20, 21}},
        {8, true, std::nullopt, {10, 11}},
    };
    // The same document is reused across cases. Recorded UI calls, hints and the school flag are
    // reset at the start of each pass.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nBits << " bit, school " << c.bSchool);
        ui.ClearCalls();
        hints.m_aHints.clear();
        host.m_bSchool = c.bSchool;
        // Each buffer ends with one stray value (4, or 12) that does not complete a frame. The
        // expected results show that this half frame is dropped. Answer 0 keeps the second value
        // of each frame, answer 1 or the default keeps the first.
        const std::vector<uint8_t> data =
            c.nBits == 16 ? Pcm16({1, -1, 2, -2, 3, -3, 4}) : std::vector<uint8_t>{10, 20, 11, 21, 12};
        RecordingMaker maker;
        doc->SetPlaySoundMaker(&maker);
        // Without a queued answer, the dialog's default is taken. In the school profile no dialog
        // is shown at all, and the first channel is kept.
        if (c.answer)
            ui.QueueWaveParameters(true, *c.answer);
        const QString path = WriteWave("stereo.wav", WaveFormat::Pcm(2, 44100, static_cast<uint16_t>(c.nBits)), data);
        OpenWave(path);

        EXPECT_TRUE(g_bWaveLoaded);
        EXPECT_EQ(DocSamples(), c.expected);
        EXPECT_EQ(doc->m_strChannels, "Mono");
        EXPECT_FALSE(doc->m_bStereo);
        EXPECT_EQ(doc->m_strFileName, path);
        ASSERT_EQ(maker.m_aPaths.size(), 1);
        // The playback object is built from a mono copy in the tmp folder. The document's file
        // name still reports the original stereo path.
        EXPECT_EQ(QFileInfo(maker.m_aPaths[0]).fileName(), "~TempWaveMono.wav");
        EXPECT_EQ(QFileInfo(maker.m_aPaths[0]).absolutePath(), QPathOf("tmp"));
        const auto dialogs = ui.CallsOf(UiCallKind::WaveParameters);
        if (c.bSchool) {
            EXPECT_TRUE(dialogs.empty());
        } else {
            ASSERT_EQ(dialogs.size(), 1u);
            const WaveParameterInfo& info = dialogs[0].m_waveInfo;
            EXPECT_EQ(info.m_strChannels, "Stereo");
            EXPECT_EQ(info.m_nSampleRate, 44100);
            EXPECT_EQ(info.m_nBitsPerSample, c.nBits);
            EXPECT_EQ(info.m_strFormatTag, "PCM");
            EXPECT_EQ(info.m_strFileName, path);
            EXPECT_TRUE(info.HintText().startsWith("Hinweis: Dies ist ein Stereo-File."));
            EXPECT_TRUE(info.OkEnabled());
            // "Links" is preselected: the dialog's default answer is the left channel.
            EXPECT_EQ(std::count(hints.m_aHints.begin(), hints.m_aHints.end(), kHintChannelChosen), 1);
        }
        // The document holds a pointer to this maker, which goes out of scope at the end of the
        // pass. It is detached before that happens.
        doc->SetPlaySoundMaker(nullptr);
    }
}

TEST_F(WaveImport, CancelledChannelDialogLoadsNothing)
{
    // A false answer means the dialog was cancelled, so the channel value 1 plays no part.
    ui.QueueWaveParameters(false, 1);
    OpenWave(WriteWave("stereo.wav", WaveFormat::Pcm(2, 44100, 16), Pcm16({1, 2, 3, 4})));
    ExpectNoSound();
    EXPECT_TRUE(ui.MessageTexts().isEmpty());
}

TEST_F(WaveImport, FastSoundKeepsItsRateAndIsPlayedFromAReducedCopy)
{
    struct Case {
        uint32_t nRate;
        uint16_t nBits;
        std::vector<int> input;
        uint32_t nPlayedRate;
        // Worked example, 96000 Hz to 48000 Hz: the pairs (-3, -4) and (1, 2) have means -3.5 and
        // 1.5, which floor to -4 and 1. The lone 7 is dropped. At 192000 Hz, groups of four give
        // -2.5, which floors to -3, and 32766.75, which floors to 32766.
        std::vector<int> played;   // floor of each group's mean; a short last group is dropped
    };
    const std::vector<Case> cases = {
        {96000, 16, {-3, -4, 1, 2, 7}, 48000, {-4, 1}},
        {192000, 16, {-1, -2, -3, -4, 32767, 32767, 32767, 32766}, 48000, {-3, 32766}},
        {88200, 8, {1, 2, 255, 254}, 44100, {1, 254}},
        {64000, 16, {-32768, -32767}, 32000, {-32768}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nRate);
        std::vector<uint8_t> data;
        if (c.nBits == 16)
            data = Pcm16(c.input);
        else
            data.assign(c.input.begin(), c.input.end());
        OpenWave(WriteWave("fast.wav", WaveFormat::Pcm(1, c.nRate, c.nBits), data));

        ASSERT_TRUE(g_bWaveLoaded);
        EXPECT_TRUE(g_bConverted);
        EXPECT_EQ(doc->m_nSampleRate, static_cast<int>(c.nRate));
        EXPECT_EQ(DocSamples(), c.input);
        EXPECT_EQ(doc->m_nPlaySampleRate, static_cast<int>(c.nPlayedRate));
        // The play size is the raw size divided by the integer rate factor. For example, 10 bytes
        // at 96000/48000 = 2 gives 5.
        EXPECT_EQ(doc->m_nPlayDataSize, doc->m_nRawSize / static_cast<int>(c.nRate / c.nPlayedRate));
        WaveFormat format;
        std::vector<int> played;
        // The reduced copy is written to tmp/~TempWave.wav. It keeps the channel count and bit
        // depth and changes only the rate.
        ASSERT_TRUE(ReadWaveSamples(QPathOf("tmp/~TempWave.wav"), format, played));
        EXPECT_EQ(format, WaveFormat::Pcm(1, c.nPlayedRate, c.nBits));
        EXPECT_EQ(played, c.played);
    }
}

TEST_F(WaveImport, ExtensionIsTestedWithoutRegardToCaseAndTheRealNameIsKept)
{
    ASSERT_TRUE(QDir().mkpath(QPathOf("Klänge mit Leerzeichen")));
    // The folder name has a non-ASCII letter and spaces, and the extension is upper-case .WAV. The
    // title must show the name exactly as written.
    const QString path = WriteWave("Klänge mit Leerzeichen/Mein Ton.WAV", WaveFormat::Pcm(1, 8000, 16), Pcm16({5}));
    OpenWave(path);
    EXPECT_TRUE(g_bWaveLoaded);
    EXPECT_EQ(doc->m_strFileName, path);
    EXPECT_EQ(host.m_strTitle, "Mein Ton.WAV");
    EXPECT_EQ(DocSamples(), std::vector<int>{5});
}

TEST_F(WaveImport, UnusableFilesEndInAMessageAndLeaveNoSound)
{
    // Only the first 30 bytes of this sample file are used, to build a file that breaks off inside
    // its header.
    const QByteArray header = [] {
        QFile f(QString::fromStdString(TestDataPath("riff_pcm8_list.wav")));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // The fill is deterministic, (i·7919 + 13) mod 251, so every run feeds the same non-wave
    // bytes.
    QByteArray random(4096, '\0');
    for (int i = 0; i < random.size(); ++i)
        random[i] = static_cast<char>((i * 7919 + 13) % 251);

    // make writes the file and returns its path. It is called twice per case, so the file is
    // written again the same way.
    struct Case {
        QString name;
        std::function<QString()> make;
        QString message;   // start of the message shown
    };
    const std::vector<Case> cases = {
        {"empty data", [&] { return WriteWave("leer.wav", WaveFormat::Pcm(1, 44100, 16), {}); }, "Wavefile ist leer."},
        {"0 bytes", [&] { return WriteBytes("null.wav", {}); }, "Die Datei\n"},
        {"random bytes", [&] { return WriteBytes("zufall.wav", random); }, "Die Datei\n"},
        {"cut in the header", [&] { return WriteBytes("kurz.wav", header.left(30)); }, "Die Datei\n"},
        {"other extension", [&] { return WriteWave("ton.txt", WaveFormat::Pcm(1, 44100, 16), Pcm16({1})); },
         "Konnte diese Datei bzw. das Format nicht lesen, weil die Endung nicht .wav, .mp3, .flac, .ogg, .opus oder "
         ".aiff lautet."},
        {"rate without reduction",
         [&] { return WriteWave("ton.wav", WaveFormat::Pcm(1, 50000, 16), Pcm16({1})); },
         "Die Samplingrate dieser Datei (50000 Hz)"},
        {"nine channels",
         [&] { return WriteWave("ton.wav", WaveFormat::Pcm(9, 44100, 16), Pcm16({1, 2, 3, 4, 5, 6, 7, 8, 9})); },
         "Diese Wavedatei hat 9 Kanäle. Geladen werden können Dateien mit 1 bis 8 Kanälen."},
        {"12 bit", [&] { return WriteWave("ton.wav", WaveFormat::Pcm(1, 44100, 12), Pcm16({1})); },
         "Die Bittiefe der Datei ist nicht lesbar."},
        {"ADPCM samples",
         [&] {
             // Format tag 2 with 4-bit samples is a compressed layout, so it is refused as not
             // PCM.
             WaveFormat f = WaveFormat::Pcm(1, 44100, 4);
             f.formatTag = 2;
             f.blockAlign = 1;
             return WriteWave("ton.wav", f, std::vector<uint8_t>(8, 0));
         },
         "Diese Wavedatei ist nicht im PCM-Format"},
        {"extensible block too short for its sub-format",
         [&] {
             // Tag 0xFFFE with only 10 extra bytes cannot hold the sub-format it announces, so it
             // falls under the not-PCM message.
             WaveFormat f = WaveFormat::Pcm(1, 44100, 24);
             f.formatTag = 0xFFFE;
             f.extra.assign(10, 0);
             return WriteWave("ton.wav", f, std::vector<uint8_t>(6, 0));
         },
         "Diese Wavedatei ist nicht im PCM-Format"},
        {"16-bit float",
         [&] {
             WaveFormat f = WaveFormat::Pcm(1, 44100, 16);
             // Tag 3 marks floating-point samples. Only the 16-bit width is given its own message
             // here.
             f.formatTag = 3;
             return WriteWave("ton.wav", f, std::vector<uint8_t>(8, 0));
         },
         "Fließkomma-Wavedateien mit 16 Bit können nicht geladen werden."},
        {"24-bit frame size wrong",
         [&] {
             WaveFormat f = WaveFormat::Pcm(2, 44100, 24);
             // A 24-bit stereo frame needs 6 bytes. A block alignment of 4 contradicts the channel
             // count and bit depth.
             f.blockAlign = 4;
             return WriteWave("ton.wav", f, std::vector<uint8_t>(12, 0));
         },
         "Das Format dieser Wavedatei ist fehlerhaft"},
        {"frame size wrong",
         [&] {
             WaveFormat f = WaveFormat::Pcm(2, 44100, 16);
             // A 16-bit stereo frame needs 4 bytes, not 2.
             f.blockAlign = 2;
             return WriteWave("ton.wav", f, Pcm16({1, 2}));
         },
         "Das Format dieser Wavedatei ist fehlerhaft"},
    };
    // Each case runs twice: once with no sound loaded, and once over a loaded sound that must
    // survive the failed open.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // Without a sound loaded before, nothing is loaded after.
        ui.ClearCalls();
        OpenWave(c.make());
        ExpectNoSound();
        QStringList messages = ui.MessageTexts();
        ASSERT_EQ(messages.size(), 1) << messages.join(" | ").toStdString();
        EXPECT_TRUE(messages[0].startsWith(c.message)) << messages[0].toStdString();
        // Every progress window shown must also be closed, including on the error path.
        EXPECT_EQ(ui.CallsOf(UiCallKind::ProgressClose).size(), ui.CallsOf(UiCallKind::ProgressShow).size());

        // A sound loaded before stays as it was.
        const QString before = WriteWave("vorher.wav", WaveFormat::Pcm(1, 44100, 16), Pcm16({9, -9}));
        OpenWave(before);
        ASSERT_TRUE(g_bWaveLoaded);
        // The calls are cleared after the good load, so only the failed attempt's message is
        // counted.
        ui.ClearCalls();
        OpenWave(c.make());
        EXPECT_TRUE(g_bWaveLoaded);
        EXPECT_EQ(doc->m_strFileName, before);
        EXPECT_EQ(DocSamples(), (std::vector<int>{9, -9}));
        EXPECT_NE(doc->m_pPlaySound, nullptr);
        messages = ui.MessageTexts();
        ASSERT_EQ(messages.size(), 1) << messages.join(" | ").toStdString();
        EXPECT_TRUE(messages[0].startsWith(c.message)) << messages[0].toStdString();
        // The sound is removed so the next case again starts empty, as its first half requires.
        doc->RemoveWave();
    }
}

TEST_F(WaveImport, SamplesWiderThan16BitAreAcceptedByTheDialog)
{
    for (const uint16_t nChannels : {uint16_t{1}, uint16_t{2}}) {
        SCOPED_TRACE(nChannels);
        ui.ClearCalls();
        ui.QueueWaveParameters(true, 1);
        // The 12 bytes hold four 24-bit samples. That is four mono samples or two stereo frames,
        // hence 4 / nChannels. The parameter dialog is expected even for mono.
        OpenWave(WriteWave("breit.wav", WaveFormat::Pcm(nChannels, 44100, 24), std::vector<uint8_t>(12, 1)));
        EXPECT_TRUE(g_bWaveLoaded);
        EXPECT_EQ(doc->NumSamples(), 4 / nChannels);
        const auto dialogs = ui.CallsOf(UiCallKind::WaveParameters);
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_TRUE(dialogs[0].m_waveInfo.OkEnabled());
        // A hint that starts with "Problem" would mean the dialog objects to the 24-bit width.
        EXPECT_FALSE(dialogs[0].m_waveInfo.HintText().startsWith("Problem"));
        EXPECT_TRUE(ui.MessageTexts().isEmpty());
    }
}

TEST_F(WaveImport, FileEndingBeforeItsDataIsRefused)
{
    const QString path = WriteWave("ton.wav", WaveFormat::Pcm(1, 44100, 16), Pcm16({1, 2, 3, 4}));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const qint64 nSize = file.size();
    // The file had 8 data bytes and now has 5, so the header promises more data than the file
    // holds.
    ASSERT_TRUE(file.resize(nSize - 3));   // cuts the last sample and a half
    file.close();
    OpenWave(path);
    ExpectNoSound();
    EXPECT_EQ(ui.MessageTexts(),
              QStringList{"Die Wavedatei ist unvollständig: sie endet vor dem Ende ihrer Daten."});
    // Because the load was refused, the title falls back to the no-file title instead of naming
    // the file.
    EXPECT_EQ(host.m_strTitle, CTonaroDoc::kNoFileTitle);   // the refused file is not named
}

TEST_F(WaveImport, PlaybackObjectThatCannotBeMadeLeavesNoSound)
{
    RecordingMaker maker;
    // Create still records the path before failing, so exactly one request is expected.
    maker.m_bFail = true;
    doc->SetPlaySoundMaker(&maker);
    OpenWave(WriteWave("ton.wav", WaveFormat::Pcm(1, 44100, 16), Pcm16({1, 2})));
    ExpectNoSound();
    EXPECT_EQ(maker.m_aPaths.size(), 1);
}

TEST_F(WaveImport, CancelledFileDialogKeepsNothingAndShowsNothing)
{
    ui.QueueFileCancel();
    // The command is called directly here instead of through the helper, so a cancelled file
    // dialog is the first and only step.
    doc->OnOpenWave();
    EXPECT_FALSE(g_bWaveLoaded);
    EXPECT_TRUE(ui.CallsOf(UiCallKind::ProgressShow).empty());
}

TEST_F(WaveImport, CancelledOpenDialogsKeepTheLoadedSound)
{
    OpenWave(WriteWave("ton.wav", WaveFormat::Pcm(1, 44100, 16), Pcm16({5, 6, 7})));
    ASSERT_TRUE(g_bWaveLoaded);
    const auto nSamples = doc->NumSamples();
    // Both open commands are reached through member-function pointers. Cancelling either of them
    // must leave the current sound and its sample count untouched.
    for (void (CTonaroDoc::*open)() : {&CTonaroDoc::OnOpenWave, &CTonaroDoc::OnOpenTimeSeries}) {
        ui.QueueFileCancel();
        (doc.get()->*open)();
        EXPECT_TRUE(g_bWaveLoaded);
        EXPECT_EQ(doc->NumSamples(), nSamples);
    }
}

TEST_F(WaveImport, OpenDialogOffersAllSoundFilesFirst)
{
    ui.QueueFileCancel();
    doc->OnOpenWave();
    const auto opens = ui.CallsOf(UiCallKind::OpenFile);
    ASSERT_EQ(opens.size(), 1u);
    // The filter is a list of label|patterns| pairs, and the combined sound-file entry must come
    // first.
    EXPECT_TRUE(opens[0].m_fileRequest.m_strFilter.startsWith("Alle Sounddateien|*.wav;*.mp3;*.flac;*.ogg;*.oga;*.opus;*.aif;*.aiff;*.aifc|"));
}

TEST_F(WaveImport, ProgressWindowStaysHiddenInTheSchoolProfile)
{
    host.m_bSchool = true;
    OpenWave(WriteWave("ton.wav", WaveFormat::Pcm(1, 44100, 16), Pcm16({1})));
    const auto shows = ui.CallsOf(UiCallKind::ProgressShow);
    ASSERT_EQ(shows.size(), 1u);
    // In the school profile the progress window is still set up once, but it is asked to stay
    // hidden.
    EXPECT_FALSE(shows[0].m_bVisible);
}
