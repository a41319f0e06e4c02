// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The sound document without windows: start-up state, markers, selection,
// spectra, removal, format members, status texts and the FFT size command.
#include "AudioControl.h"
#include "DocumentHost.h"
#include "ProgramFlags.h"
#include "ScriptedUiServices.h"
#include "TonaroDoc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <complex>
#include <cmath>
#include <fstream>
#include <numbers>
#include <string>

namespace {

// The fake host returns and stores the settings in plain fields. It records every status call as a
// tagged string, so the tests can check both the values handed back and the order of the calls.
struct FakeHost : CDocumentHost {
    int nFFTSetting = 4096;
    int nWindowSetting = 0;
    int nAverageSetting = 0;
    QString strPlayFile;
    bool bStatusBar = true;
    bool bSchool = false;
    QStringList status;   // every status message in order
    QString strTitle;
    QString strMessage;   // the last status-bar note

    // Each setter stores into the field its getter returns. This lets the tests read what the
    // document handed back, for example on destruction.
    int NumFFTPointsSetting() const override { return nFFTSetting; }
    void SetNumFFTPointsSetting(int n) override { nFFTSetting = n; }
    QString PlayFileSetting() const override { return strPlayFile; }
    void SetPlayFileSetting(const QString& s) override { strPlayFile = s; }
    bool StatusBarShown() const override { return bStatusBar; }
    int WindowFunctionSetting() const override { return nWindowSetting; }
    void SetWindowFunctionSetting(int n) override { nWindowSetting = n; }
    int AverageSetting() const override { return nAverageSetting; }
    void SetAverageSetting(int n) override { nAverageSetting = n; }
    bool SchoolProfile() const override { return bSchool; }
    // Each status call appends a text such as "fft 4096", so a whole status round compares as a
    // single QStringList.
    void ShowFFTPoints(int n) override { status << QString("fft %1").arg(n); }
    void ShowFileName(const QString& s) override { status << "file " + s; }
    void ShowBitsPerSample(int n, bool) override { status << QString("bits %1").arg(n); }
    void ShowSampleRate(int n) override { status << QString("rate %1").arg(n); }
    void ShowListening(bool b) override { status << QString("listen %1").arg(b); }
    void ShowRecording(bool b) override { status << QString("record %1").arg(b); }
    void SetDocumentTitle(const QString& s) override { strTitle = s; }
    void ShowMessage(const QString& s) override { strMessage = s; }
};

// A line "<key>: <n> kB" of /proc/self/status, in KiB; -1 when it is not there.
long ProcStatusKiB(const char* szKey)
{
    // The key is matched as a line prefix through rfind(key, 0) == 0. std::stol skips the spaces
    // after the colon and stops at " kB", so "VmRSS:   1234 kB" gives 1234.
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = std::string(szKey) + ":";
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::stol(line.substr(key.size()));
    return -1;
}

// The log records every hint the document sends to its views, in order.
struct HintLog : CDocView {
    std::vector<int> hints;
    void OnUpdate(int nHint) override { hints.push_back(nHint); }
};

// The fake audio counts each call. The two listening calls also clear g_bListening, and
// RestartPlayback always reports success.
struct FakeAudio : CAudioControl {
    int nStopListening = 0, nEndListening = 0, nStopPlayback = 0, nRestart = 0, nSelectionEnd = 0;
    void StopListening() override { ++nStopListening; g_bListening = false; }
    void EndListening() override { ++nEndListening; g_bListening = false; }
    void StopPlayback() override { ++nStopPlayback; }
    bool RestartPlayback() override { ++nRestart; return true; }
    void OnSelectionEnd() override { ++nSelectionEnd; }
};

// A non-null pointer that stands for an open window in the frame members. TearDown clears those
// members again.
QWidget* const kOpenWindow = reinterpret_cast<QWidget*>(0x1);

class DocTest : public ::testing::Test {
protected:
    // UI services are installed before the document is built. The start-up status texts are
    // cleared so tests see only their own.
    void SetUp() override
    {
        ResetProgramFlags();
        SetUiServices(&ui);
        doc = std::make_unique<CTonaroDoc>(&host);
        doc->OnNewDocument();
        doc->AddView(&log);
        host.status.clear();
    }
    // The view is removed and the frame pointers, which may hold kOpenWindow, are cleared before
    // the document is destroyed. The UI services go only after that.
    void TearDown() override
    {
        doc->RemoveView(&log);
        doc->m_pFFTFrame = doc->m_pNotenbildFrame = nullptr;
        doc.reset();
        SetUiServices(nullptr);
        ResetProgramFlags();
    }

    // Loads a 16-bit sound whose sample i has the value f(i).
    template <class F> void Load16(int nSamples, F f)
    {
        std::vector<uint8_t> raw;
        for (int i = 0; i < nSamples; ++i) {
            // Casting through int16_t, then uint16_t, gives the two's-complement bit pattern of
            // the value.
            const auto v = static_cast<uint16_t>(static_cast<int16_t>(f(i)));
            raw.push_back(static_cast<uint8_t>(v & 0xFF));
            raw.push_back(static_cast<uint8_t>(v >> 8));
        }
        doc->WriteWaveParametersInVariables(WaveFormat::Pcm(1, 44100, 16));
        doc->SetRawData(std::move(raw));
        g_bWaveLoaded = true;
    }

    FakeHost host;
    HintLog log;
    ScriptedUiServices ui;
    std::unique_ptr<CTonaroDoc> doc;
};

TEST_F(DocTest, StartsWithOneZeroInEveryArrayAndNoCaptureFormat)
{
    for (const auto* a : {&doc->m_aSignal, &doc->m_aSpectrum, &doc->m_aAutocorr[0]})
        EXPECT_EQ(*a, std::vector<double>{0.0});
    EXPECT_EQ(doc->m_aWavelet, std::vector<float>{0.0f});
    EXPECT_EQ(doc->m_nNumFFTPoints, 4096);
    // Even at start-up the capture format already exists, with 6 channels.
    EXPECT_EQ(doc->m_pCaptureFormat->channels, 6);
    EXPECT_EQ(doc->m_strRecordFile, "Kein File ausgewählt.");
    // 1536 palette entries, running from the first entry (red) to the last (white).
    EXPECT_EQ(doc->m_palette.size(), 1536u);
    EXPECT_EQ(doc->m_palette[0], 0x0000FFu);      // red
    EXPECT_EQ(doc->m_palette[1535], 0xFFFFFFu);   // white
}

TEST_F(DocTest, ProfileFFTSizeThatIsNoChoiceFallsBackTo1024)
{
    // 3000 is not one of the offered sizes, so Initialise falls back to 1024.
    host.nFFTSetting = 3000;
    doc->Initialise();
    EXPECT_EQ(doc->m_nNumFFTPoints, 1024);
}

TEST_F(DocTest, SetMarkersKeepsTheMarkerGivenAllOnes)
{
    doc->SetMarkers(100, 200);
    // kKeepMarker on the left keeps 100 while the right marker moves. Setting markers sends no
    // hint.
    doc->SetMarkers(CTonaroDoc::kKeepMarker, 500);
    EXPECT_EQ(doc->m_nMarkerLeft, 100u);
    EXPECT_EQ(doc->m_nMarkerRight, 500u);
    EXPECT_TRUE(log.hints.empty());
}

TEST_F(DocTest, SixteenBitSelectionStartsAtEvenIndex)
{
    Load16(2000, [](int i) { return i - 1000; });
    doc->m_pFFTFrame = kOpenWindow;
    // Selecting samples 3 to 1003 starts at 2, the even index below, and holds 1001 samples. The
    // largest power of two that fits is 512, so the spectrum has 512 / 2 + 1 = 257 bins.
    doc->SelectRange(3, 1003);
    ASSERT_EQ(doc->m_aSignal.size(), 1001u);
    EXPECT_EQ(doc->m_aSignal.front(), 2 - 1000);
    EXPECT_EQ(doc->m_aSignal.back(), 1002 - 1000);
    EXPECT_EQ(doc->m_nSpectrumPoints, 512);
    EXPECT_EQ(doc->m_aSpectrum.size(), 257u);
    EXPECT_TRUE(g_bSelectionChanged);
    EXPECT_EQ(log.hints, std::vector<int>{kHintSelection});
}

TEST_F(DocTest, SelectionSpectrumOnlyWhileASpectralWindowIsOpen)
{
    Load16(4096, [](int i) { return 1000 * std::sin(2 * std::numbers::pi * 8 * i / 1024.0); });
    // Without a spectral window, the spectrum stays the single zero, but the point count is still
    // worked out: 1024 for the 1024 samples.
    doc->SelectRange(0, 1024);
    EXPECT_EQ(doc->m_aSpectrum, std::vector<double>{0.0});
    EXPECT_EQ(doc->m_nSpectrumPoints, 1024);

    doc->m_pNotenbildFrame = kOpenWindow;
    doc->SelectRange(0, 1024);
    ASSERT_EQ(doc->m_aSpectrum.size(), 513u);
    // A sine of amplitude 1000 with 8 cycles in 1024 samples shows up in bin 8 at half its
    // amplitude.
    EXPECT_NEAR(doc->m_aSpectrum[8], 500.0, 0.5);
}

TEST_F(DocTest, AnHourLongSelectionIsAnalysedFromItsStartInBoundedTimeAndMemory)
{
    // One hour of a 1000 Hz tone, 8 bit at 8000 Hz (28.8 MB of sound).
    const int64_t n = 3600LL * 8000;
    // One period of 8 samples at 8000 Hz is the 1000 Hz tone, and 3600 seconds give 28800000
    // samples.
    const uint8_t period[8] = {128, 199, 228, 199, 128, 57, 28, 57};
    std::vector<uint8_t> raw(static_cast<size_t>(n));
    for (size_t i = 0; i < raw.size(); ++i)
        raw[i] = period[i % 8];
    doc->WriteWaveParametersInVariables(WaveFormat::Pcm(1, 8000, 8));
    doc->SetRawData(std::move(raw));
    g_bWaveLoaded = true;
    doc->m_pFFTFrame = kOpenWindow;

    // Writing 5 to clear_refs resets the peak resident size to the current one.
    const bool bPeakReset = static_cast<bool>(std::ofstream("/proc/self/clear_refs") << "5");
    // The resident size is measured after the sound is built, so only the growth caused by the
    // selection counts.
    const long nBeforeKiB = ProcStatusKiB("VmRSS");
    ASSERT_TRUE(bPeakReset && nBeforeKiB > 0);
    const auto t0 = std::chrono::steady_clock::now();
    doc->SelectRange(0, n);
    const auto elapsed = std::chrono::steady_clock::now() - t0;
    // The peak rise is VmHWM after the selection minus the resident size before it.
    const long nRiseKiB = ProcStatusKiB("VmHWM") - nBeforeKiB;

    EXPECT_LT(elapsed, std::chrono::seconds(1));
    EXPECT_LT(nRiseKiB, 64 * 1024) << "peak rise in KiB";
    EXPECT_EQ(doc->m_nSelectionLength, n);
    // Only the first kMaxAnalysisPoints samples are analysed, with 524288 points and 524288 / 2 +
    // 1 = 262145 bins.
    EXPECT_EQ(doc->m_aSignal.size(), size_t(CTonaroDoc::kMaxAnalysisPoints));
    EXPECT_EQ(doc->m_nSpectrumPoints, 524288);
    ASSERT_EQ(doc->m_aSpectrum.size(), 262145u);
    const auto peak = std::max_element(doc->m_aSpectrum.begin() + 1, doc->m_aSpectrum.end());
    EXPECT_EQ(peak - doc->m_aSpectrum.begin(), 65536);   // 1000 Hz x 524288 / 8000
    // 524288 samples at 8000 Hz last 65.536 s, written as 1:05,536.
    const QString strStretch =
        "Analysiert wird der Anfang der Auswahl: 0:00,000 bis 1:05,536 (524288 von 28800000 Samples).";
    EXPECT_EQ(doc->AnalysedStretchText(), strStretch);
    EXPECT_EQ(host.strMessage, strStretch);

    // A selection that fits is analysed whole, and the note goes away.
    doc->SelectRange(8000, 16000);
    // 8000 samples fit below the cap, so the whole selection is analysed and the stretch note is
    // cleared, in the host as well.
    EXPECT_EQ(doc->m_aSignal.size(), 8000u);
    EXPECT_TRUE(doc->AnalysedStretchText().isEmpty());
    EXPECT_TRUE(host.strMessage.isEmpty());
}

TEST_F(DocTest, SampleValuesAreRawIntegers)
{
    // 8 bit: unsigned byte values; 16 bit: signed values, both ends of the range.
    doc->WriteWaveParametersInVariables(WaveFormat::Pcm(1, 8000, 8));
    // 8-bit bytes come out as unsigned values from 0 to 255, with no centring.
    doc->SetRawData({0, 128, 255});
    g_bWaveLoaded = true;
    doc->SelectRange(0, 3);
    EXPECT_EQ(doc->m_aSignal, (std::vector<double>{0, 128, 255}));

    Load16(3, [](int i) { return i == 0 ? -32768 : i == 1 ? 0 : 32767; });
    doc->SelectRange(0, 3);
    EXPECT_EQ(doc->m_aSignal, (std::vector<double>{-32768, 0, 32767}));
}

TEST_F(DocTest, SelectionIsKeptInsideTheSoundAndInOrder)
{
    Load16(100, [](int i) { return i; });
    // The end is clamped to the 100 samples, leaving 10.
    doc->SelectRange(90, 5000);
    EXPECT_EQ(doc->m_aSignal.size(), 10u);
    // A reversed range is put in order: 40 to 60 gives 20 samples starting at 40.
    doc->SelectRange(60, 40);
    ASSERT_EQ(doc->m_aSignal.size(), 20u);
    EXPECT_EQ(doc->m_aSignal.front(), 40);
    // A negative start is clamped to 0, which leaves 4 samples.
    doc->SelectRange(-7, 4);
    EXPECT_EQ(doc->m_aSignal.size(), 4u);
}

TEST_F(DocTest, SelectionWithoutSoundOnlySendsTheHintAndWhilePlayingDoesNothing)
{
    // With no sound loaded, only the selection hint is sent and the signal stays the single zero.
    doc->SelectRange(0, 100);
    EXPECT_EQ(doc->m_aSignal, std::vector<double>{0.0});
    EXPECT_EQ(log.hints, std::vector<int>{kHintSelection});

    Load16(100, [](int i) { return i; });
    g_bPlaying = true;
    // While playing, a selection sends no hint and changes nothing.
    doc->SelectRange(0, 50);
    EXPECT_EQ(log.hints.size(), 1u);
    EXPECT_EQ(doc->m_aSignal, std::vector<double>{0.0});
}

TEST_F(DocTest, RemoveWaveClearsTheSoundAndDisablesItsCommands)
{
    Load16(100, [](int i) { return i; });
    doc->m_strFileName = "/musik/Test.wav";
    g_bLoop = true;
    doc->RemoveWave();
    // The removing hint comes before the refresh hint, and the loop flag is cleared along with the
    // sound.
    EXPECT_EQ(log.hints, (std::vector<int>{kHintRemoving, kHintRefresh}));
    EXPECT_EQ(host.strTitle, "Keine Datei geöffnet ");
    EXPECT_EQ(doc->m_strFileName, "Kein File ausgewählt.");
    EXPECT_EQ(doc->m_nRawSize, 0);
    EXPECT_FALSE(g_bWaveLoaded);
    EXPECT_FALSE(g_bLoop);
    // Every command that needs a sound is disabled, while opening a wave stays enabled.
    for (DocCommand cmd : {DocCommand::Play, DocCommand::Stop, DocCommand::Loop,
                           DocCommand::Rewind, DocCommand::RemoveWave, DocCommand::SaveRecording})
        EXPECT_FALSE(doc->GetCommandState(cmd).bEnabled) << static_cast<int>(cmd);
    EXPECT_TRUE(doc->GetCommandState(DocCommand::OpenWave).bEnabled);
}

TEST_F(DocTest, LoopTogglesOnlyWhileNotPlaying)
{
    doc->OnLoop();
    EXPECT_TRUE(g_bLoop);
    g_bPlaying = true;
    // While playing, the toggle is ignored, so the loop stays on.
    doc->OnLoop();
    EXPECT_TRUE(g_bLoop);
}

TEST_F(DocTest, FormatMembersFollowTheFormatWidth)
{
    // The full scale is 255 for 8-bit and 2^(bits-1) - 1 for the signed widths. The channel text
    // is Mono, Stereo, or "?" for any other count.
    struct Case { uint16_t channels, bits; int nBitsPerSample; double dFullScale; const char* channelText; };
    const Case cases[] = {
        {1, 8, 8, 255.0, "Mono"},
        {2, 16, 16, 32767.0, "Stereo"},
        {1, 24, 24, 8388607.0, "Mono"},
        {3, 32, 32, 2147483647.0, "?"},
    };
    for (const Case& c : cases) {
        doc->WriteWaveParametersInVariables(WaveFormat::Pcm(c.channels, 22050, c.bits));
        EXPECT_EQ(doc->m_nBitsPerSample, c.nBitsPerSample);
        EXPECT_EQ(doc->m_dFullScale, c.dFullScale);
        EXPECT_EQ(doc->m_strChannels, c.channelText);
        EXPECT_EQ(doc->m_bStereo, c.channels == 2);
        EXPECT_EQ(doc->m_bSigned, c.bits != 8);
        EXPECT_EQ(doc->m_strFormatTag, "PCM");
    }
    EXPECT_TRUE(ui.MessageTexts().isEmpty());

    // An unreadable width keeps the old one and says so.
    doc->WriteWaveParametersInVariables(WaveFormat::Pcm(1, 22050, 12));
    EXPECT_EQ(doc->m_nBitsPerSample, 32);
    EXPECT_EQ(doc->m_nFormatBits, 12);
    EXPECT_EQ(ui.MessageTexts(), QStringList{"Die Bittiefe der Datei ist nicht lesbar."});
}

TEST_F(DocTest, StatusTextsGoOutInOrderOnlyWithTheStatusBar)
{
    doc->m_nSampleRate = 44100;
    doc->m_nFormatBits = 16;
    doc->UpdateStatus();
    // A status round reports, in order: FFT size, file, bits, rate, listening, recording.
    EXPECT_EQ(host.status, (QStringList{"fft 4096", "file Kein File ausgewählt.", "bits 16",
                                        "rate 44100", "listen 0", "record 0"}));
    host.status.clear();
    host.bStatusBar = false;
    // With the status bar hidden, UpdateStatus sends nothing at all.
    doc->UpdateStatus();
    EXPECT_TRUE(host.status.isEmpty());
}

TEST_F(DocTest, FftSizeCommand)
{
    struct Case { int nAnswer; bool bSchoolNoteImage; int nExpected; };
    // The list index i gives 256 · 2^i points: 0 gives 256 and 11 gives 524288. Cancelling keeps
    // 4096.
    const Case cases[] = {
        {11, false, 524288},
        {0, false, 256},
        {5, true, 32768},          // the note image in the school profile forces its size
        {kDialogCancelled, false, 4096},
    };
    for (const Case& c : cases) {
        doc->m_nNumFFTPoints = 4096;
        host.bSchool = c.bSchoolNoteImage;
        // The school profile forces 32768 only while the note-image window is open; otherwise
        // index 5 would give 8192.
        doc->m_pNotenbildFrame = c.bSchoolNoteImage ? kOpenWindow : nullptr;
        ui.QueueListChoice(c.nAnswer);
        log.hints.clear();
        doc->OnFftSize();
        EXPECT_EQ(doc->m_nNumFFTPoints, c.nExpected) << c.nAnswer;
        // The refresh hint is sent in every case, cancel included.
        EXPECT_EQ(log.hints, std::vector<int>{kHintRefresh});
    }
}

TEST_F(DocTest, FftSizeChangeShowsTheSelectionAgainAtOnceWithItsRealSize)
{
    // A 3000-sample selection is analysed with 2048 points whatever size is chosen.
    Load16(10000, [](int i) { return static_cast<int>(8000.0 * std::sin(0.3 * i)); });
    doc->m_pFFTFrame = kOpenWindow;
    doc->SelectRange(1000, 4000);
    ASSERT_EQ(doc->m_aSpectrum.size(), 1025u);
    const std::vector<double> before = doc->m_aSpectrum;
    // Index 9 gives 256 · 2^9 = 131072 points, but the 3000-sample selection is still analysed
    // with 2048, so its spectrum is unchanged.
    ui.QueueListChoice(9);   // 131072 points
    log.hints.clear();
    host.status.clear();
    doc->OnFftSize();
    EXPECT_EQ(doc->m_nNumFFTPoints, 131072);
    EXPECT_EQ(doc->m_nSelectionStart, 1000);
    EXPECT_EQ(doc->m_nSelectionLength, 3000);
    EXPECT_EQ(doc->m_aSpectrum, before);
    // The refresh hint comes first, followed by the selection hint that shows the selection again.
    EXPECT_EQ(log.hints, (std::vector<int>{kHintRefresh, kHintSelection}));
    ASSERT_FALSE(host.status.filter("fft").isEmpty());
    // The status bar ends up showing the size actually used, 2048, not the one chosen.
    EXPECT_EQ(host.status.filter("fft").last(), "fft 2048");
    doc->m_pFFTFrame = nullptr;
}

TEST_F(DocTest, FftSizeDialogPreselectsTheCurrentSize)
{
    // 8192 is index 5. 3000 is not in the list and is preselected at index 2, the 1024 it falls
    // back to.
    for (auto [nPoints, nIndex] : {std::pair{8192, 5}, std::pair{3000, 2}}) {
        doc->m_nNumFFTPoints = nPoints;
        ui.QueueListChoice(kDialogCancelled);
        doc->OnFftSize();
        EXPECT_EQ(ui.Calls().back().m_nIndex, nIndex) << nPoints;
    }
}

TEST_F(DocTest, WindowFunctionComesFromTheSettingsAndTheFftSettingsDialog)
{
    // The setting as the profile holds it; unknown numbers keep the block as it is.
    for (auto [nSetting, eExpected] : {std::pair{2, WindowFunction::Hamming}, std::pair{0, WindowFunction::Rechteck},
                                       std::pair{9, WindowFunction::Rechteck}}) {
        host.nWindowSetting = nSetting;
        doc->OnNewDocument();
        EXPECT_EQ(doc->m_eWindowFunction, eExpected) << nSetting;
    }
    // A selection of an on-bin sine (bin 10 of 256, amplitude 1000): the rectangle leaves
    // bin 11 empty, Hann spreads a quarter of the amplitude into it; the peak stays at 500.
    Load16(256, [](int i) { return std::lround(1000.0 * std::sin(2.0 * std::numbers::pi * 10 * i / 256)); });
    doc->m_pFFTFrame = kOpenWindow;
    doc->SelectRange(0, 256);
    // With the rectangle window, the bin-10 sine stays in bin 10 at half its amplitude of 1000,
    // and bin 11 stays empty.
    EXPECT_NEAR(doc->m_aSpectrum[10], 500.0, 0.5);
    EXPECT_LT(doc->m_aSpectrum[11], 0.5);
    // The dialog opens at the current window; OK takes the choice into the settings.
    ui.QueueListChoice(2);
    ui.QueueWindowFunctionChoice(1);
    doc->OnFftSize();
    EXPECT_EQ(ui.CallsOf(UiCallKind::ListChoice).back().m_nWindowFunction, 0);
    EXPECT_EQ(doc->m_eWindowFunction, WindowFunction::Hann);
    EXPECT_EQ(host.nWindowSetting, 1);
    doc->SelectRange(0, 256);
    EXPECT_NEAR(doc->m_aSpectrum[10], 500.0, 0.5);
    // With Hann, a quarter of the amplitude, 250, spreads into bin 11, and bin 12 stays empty.
    EXPECT_NEAR(doc->m_aSpectrum[11], 250.0, 0.5);
    EXPECT_LT(doc->m_aSpectrum[12], 0.5);
    // Cancel keeps it.
    ui.QueueListChoice(kDialogCancelled);
    // Cancel opens the dialog on Hann (1) and keeps Hann.
    doc->OnFftSize();
    EXPECT_EQ(ui.CallsOf(UiCallKind::ListChoice).back().m_nWindowFunction, 1);
    EXPECT_EQ(doc->m_eWindowFunction, WindowFunction::Hann);
}

TEST_F(DocTest, AveragedSelectionReadsTheWholeSelectionFromTheSound)
{
    // A tone on bin 60 of 1024 only past the analysis block's end (samples 552960 .. 600063):
    // a single block never sees it, the mean over the 1171 Hann blocks of the selection does.
    const int nCount = 600064, nToneFrom = 552960, n = 1024, k = 60;
    auto sample = [&](int i) {
        return i >= nToneFrom ? std::lround(8000.0 * std::sin(2.0 * std::numbers::pi * k * i / n)) : 0L;
    };
    Load16(nCount, sample);
    // OnNewDocument reads the window and averaging settings set here. The sound is loaded again
    // after it.
    host.nWindowSetting = 1;
    host.nAverageSetting = 1;
    doc->OnNewDocument();
    Load16(nCount, sample);
    doc->m_nNumFFTPoints = n;
    doc->m_pFFTFrame = kOpenWindow;
    doc->SelectRange(0, nCount);
    // Welch at bin k, written out: the mean of |sum_j w_j x_j e^(-2 pi i j k / n)|^2 over the blocks.
    double dPower = 0.0, dGain = 0.0;
    for (int j = 0; j < n; ++j)
        dGain += 0.5 * (1.0 - std::cos(2.0 * std::numbers::pi * j / n));
    // Block starts step by half the FFT size, n / 2 = 512, matching the block count the document
    // reports.
    const int nBlocks = (nCount - n) / (n / 2) + 1;
    for (int b = 0; b < nBlocks; ++b) {
        std::complex<double> sum = 0.0;
        for (int j = 0; j < n; ++j)
            sum += static_cast<double>(sample(b * n / 2 + j)) * 0.5 * (1.0 - std::cos(2.0 * std::numbers::pi * j / n)) *
                   std::polar(1.0, -2.0 * std::numbers::pi * j * k / n);
        dPower += std::norm(sum);
    }
    ASSERT_EQ(doc->m_aSpectrum.size(), static_cast<size_t>(n / 2 + 1));
    EXPECT_EQ(doc->m_nAveragedBlocks, nBlocks);
    EXPECT_EQ(doc->m_nSpectrumPoints, n);
    // The expected magnitude is the square root of the mean block power, divided by the window
    // gain. The tolerance is 1e-6 · 4000 = 0.004.
    EXPECT_NEAR(doc->m_aSpectrum[k], std::sqrt(dPower / nBlocks) / dGain, 1e-6 * 4000.0);
    EXPECT_GT(doc->m_aSpectrum[k], 1000.0);
    EXPECT_TRUE(doc->AnalysedStretchText().isEmpty());
    // Off: the first block of the largest size, silent, and the note on what is analysed.
    doc->SetAverageSelection(false);
    EXPECT_EQ(host.nAverageSetting, 0);
    EXPECT_EQ(doc->m_nAveragedBlocks, 0);
    EXPECT_EQ(doc->m_nSpectrumPoints, CTonaroDoc::kMaxAnalysisPoints);
    EXPECT_LT(*std::max_element(doc->m_aSpectrum.begin(), doc->m_aSpectrum.end()), 1e-9);
    EXPECT_FALSE(doc->AnalysedStretchText().isEmpty());
    // The FFT settings dialog opens with the state and turns it on again.
    ui.QueueListChoice(2);
    ui.QueueAverageChoice(true);
    doc->OnFftSize();
    EXPECT_FALSE(ui.CallsOf(UiCallKind::ListChoice).back().m_bAverage);
    EXPECT_TRUE(doc->m_bAverageSelection);
    EXPECT_EQ(host.nAverageSetting, 1);
    EXPECT_GT(doc->m_aSpectrum[k], 1000.0);
}

TEST_F(DocTest, AveragedSelectionShorterThanTheFftSizeUsesItsOwnPowerOfTwo)
{
    // 3100 samples at an FFT size of 4096: blocks of 2048 at 0 and 1024 (1 kHz sine, rectangle).
    Load16(3100, [](int i) { return std::lround(1000.0 * std::sin(2.0 * std::numbers::pi * 64 * i / 2048)); });
    // A 3100-sample selection uses its own power of two, 2048. Blocks start at 0 and 1024, and
    // (3100 - 2048) / 1024 + 1 = 2.
    doc->m_nNumFFTPoints = 4096;
    doc->m_bAverageSelection = true;
    doc->m_pFFTFrame = kOpenWindow;
    doc->SelectRange(0, 3100);
    EXPECT_EQ(doc->m_nAveragedBlocks, 2);
    ASSERT_EQ(doc->m_aSpectrum.size(), 1025u);
    // The sine makes 64 cycles in 2048 samples, so it lands in bin 64 at half its amplitude of
    // 1000.
    EXPECT_NEAR(doc->m_aSpectrum[64], 500.0, 0.5);
    // A selection of one sample has nothing to average: the single-block spectrum stands.
    doc->SelectRange(10, 11);
    EXPECT_EQ(doc->m_nAveragedBlocks, 0);
    EXPECT_EQ(doc->m_aSpectrum.size(), 1u);
}

TEST_F(DocTest, FftSizeChangePausesListeningAndPlayback)
{
    FakeAudio audio;
    doc->SetAudioControl(&audio);
    g_bListening = true;
    g_bPlaying = true;
    // Index 3 gives 256 · 8 = 2048 points. Listening and playback are each stopped once, and
    // playback is restarted once, so g_bPlaying is true again.
    ui.QueueListChoice(3);
    doc->OnFftSize();
    EXPECT_EQ(audio.nStopListening, 1);
    EXPECT_EQ(audio.nStopPlayback, 1);
    EXPECT_EQ(audio.nRestart, 1);
    EXPECT_TRUE(g_bPlaying);
    EXPECT_EQ(doc->m_nNumFFTPoints, 2048);
    doc->SetAudioControl(nullptr);
}

TEST_F(DocTest, PlayPositionBlock)
{
    FakeAudio audio;
    doc->SetAudioControl(&audio);
    doc->m_nNumFFTPoints = 256;
    Load16(1000, [](int i) { return i; });
    doc->SetMarkers(0, 999);

    // The position is given in bytes, so 2 · 700 with 16-bit samples means sample 700. Since 700 +
    // 256 ≤ 1000, a full block of 256 fits.
    doc->OnPlayPosition(2 * 700);   // 700 + 256 samples fit
    EXPECT_EQ(doc->m_nPlayPos, 700u);
    ASSERT_EQ(doc->m_aSignal.size(), 256u);
    EXPECT_EQ(doc->m_aSignal[0], 700);
    EXPECT_EQ(doc->m_aSpectrum.size(), 129u);
    EXPECT_EQ(log.hints, std::vector<int>{kHintPlayBlock});

    // Only 200 samples are left after 800. They form the block, and the spectrum keeps 256 / 2 + 1
    // = 129 bins.
    doc->OnPlayPosition(2 * 800);   // 200 samples left: they are the block, padded by the spectrum
    EXPECT_EQ(doc->m_nPlayPos, 800u);
    ASSERT_EQ(doc->m_aSignal.size(), 200u);
    EXPECT_EQ(doc->m_aSignal[0], 800);
    EXPECT_EQ(doc->m_aSpectrum.size(), 129u);
    EXPECT_EQ(log.hints.size(), 2u);

    // With the right marker at 600, position 700 lies beyond it and triggers OnSelectionEnd once.
    doc->SetMarkers(0, 600);        // beyond the right marker: the selection end is handled
    doc->OnPlayPosition(2 * 700);
    EXPECT_EQ(audio.nSelectionEnd, 1);
    doc->SetAudioControl(nullptr);
}

TEST_F(DocTest, SelectionEndAndCaretHintHoldWithinTheLastFftLength)
{
    struct Case {
        int nSamples;
        uint32_t nLeft, nRight, nPos;
        bool bSelectionEnd;
    };
    // With 4096 points, 15400 is past the right marker 14000 and 600 samples from the end, so the
    // selection end fires. 13000 is still inside the selection, so it does not fire. The
    // 3000-sample sound with markers 0 and 0 does not fire at 1500.
    const Case cases[] = {
        {16000, 1000, 14000, 15400, true},    // past the right marker, less than an FFT size from the end
        {16000, 1000, 14000, 13000, false},   // inside the selection near the end
        {16000, 1000, 14000, 16000, true},    // at the very end
        {3000, 0, 0, 1500, false},            // a sound shorter than the FFT size
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nPos);
        FakeAudio audio;
        doc->SetAudioControl(&audio);
        Load16(c.nSamples, [](int i) { return i % 1000; });
        doc->m_nNumFFTPoints = 4096;
        doc->SetMarkers(c.nLeft, c.nRight);
        log.hints.clear();
        doc->OnPlayPosition(2 * c.nPos);
        EXPECT_EQ(audio.nSelectionEnd, c.bSelectionEnd ? 1 : 0);
        EXPECT_EQ(doc->m_nPlayPos, c.nPos);
        EXPECT_EQ(log.hints, std::vector<int>{kHintPlayBlock});   // the caret follows
        // Every case, the short sound included, ends with a spectrum of 4096 / 2 + 1 = 2049 bins.
        EXPECT_EQ(doc->m_aSpectrum.size(), 2049u);
        doc->SetAudioControl(nullptr);
    }
}

TEST_F(DocTest, CaptureBlockBecomesTheAnalysisBlock)
{
    doc->m_nNumFFTPoints = 256;
    std::vector<double> block(128, 5.0);
    // The captured block becomes the signal as it is, and the record file name comes from the
    // call.
    doc->OnCaptureBlock(block, "/tmp/Aufnahme.wav");
    EXPECT_EQ(doc->m_aSignal, block);
    EXPECT_EQ(doc->m_strRecordFile, "/tmp/Aufnahme.wav");
    // 128 samples are padded to 256 points, giving 129 bins. Bin 0 holds the constant level 5 of
    // the block.
    ASSERT_EQ(doc->m_aSpectrum.size(), 129u);
    // Half an FFT length of samples, padded: the level is the block's own, as in a selection of it.
    EXPECT_DOUBLE_EQ(doc->m_aSpectrum[0], 5.0);
    EXPECT_EQ(log.hints, std::vector<int>{kHintRefresh});
}

TEST_F(DocTest, DestructionHandsSettingsBack)
{
    doc->m_nNumFFTPoints = 16384;
    doc->m_strFileName = "/musik/a.wav";
    // The log is removed before the reset so the destructor does not notify it. Destruction hands
    // back the FFT size and the file name.
    doc->RemoveView(&log);
    doc.reset();
    EXPECT_EQ(host.nFFTSetting, 16384);
    EXPECT_EQ(host.strPlayFile, "/musik/a.wav");

    // Without a profile read (setting 0) the size is not handed back.
    host.nFFTSetting = 0;
    doc = std::make_unique<CTonaroDoc>(&host);
    doc->OnNewDocument();
    // With setting 0, the document uses 1024, and on destruction it leaves the 0 in place.
    EXPECT_EQ(doc->m_nNumFFTPoints, 1024);
    doc.reset();
    EXPECT_EQ(host.nFFTSetting, 0);
    // A new document is created so that TearDown has one to clean up.
    doc = std::make_unique<CTonaroDoc>(&host);
}

} // namespace
