// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// FLAC, Ogg Vorbis, Ogg Opus and AIFF files opened with the open command
// through libsndfile, and damaged compressed files (these and MP3): one clear
// message, the loaded sound kept.  Fixtures are written with libsndfile and
// LAME in the test.
#include "ImportFixture.h"

#include "Converter.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include <lame/lame.h>
#include <sndfile.h>

namespace {

// Writes interleaved samples (fractions of full scale) with libsndfile.
void WriteSndFile(const QString& path, int nFormat, int nRate, int nChannels, const std::vector<double>& samples)
{
    // SF_INFO starts zeroed, and the rate, channel count and format are filled in before sf_open
    // because libsndfile takes them from this struct when it opens a file for writing.
    SF_INFO info{};
    info.samplerate = nRate;
    info.channels = nChannels;
    info.format = nFormat;
    // QFile::encodeName turns the path into the local 8-bit file-name encoding that the C API of
    // libsndfile expects.
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    // An ASSERT inside a void helper only leaves the helper, not the test. sf_strerror(nullptr)
    // reports why the last sf_open failed.
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    // Frames are counted per channel. For example, 6 channels and 12000 interleaved values give
    // 2000 frames. Integer division drops a trailing partial frame.
    const sf_count_t nFrames = static_cast<sf_count_t>(samples.size()) / nChannels;
    // sf_writef_double takes full scale as ±1.0 and returns the number of whole frames written, so
    // a short write shows up here as a mismatch.
    EXPECT_EQ(sf_writef_double(file, samples.data(), nFrames), nFrames);
    // The file is closed before anyone reads it, so that libsndfile has finished writing it.
    sf_close(file);
}

// nFrames of a sine per channel (another frequency in each), amplitude 0.5.
std::vector<double> Tones(int nFrames, int nRate, int nChannels)
{
    // The output is interleaved frame by frame: all channels of frame 0, then all channels of
    // frame 1, and so on. Channel c gets 330 + 110·c Hz, so channels 0, 1 and 4 carry 330, 440 and
    // 770 Hz. Because every channel has its own frequency, loading the wrong channel fails the
    // correlation check.
    std::vector<double> out;
    for (int i = 0; i < nFrames; ++i)
        for (int c = 0; c < nChannels; ++c)
            out.push_back(0.5 * std::sin(2.0 * std::numbers::pi * (330.0 + 110.0 * c) * i / nRate));
    return out;
}

// Takes every nChannels-th value, starting at offset nChannel. With 2 channels, channel 1 yields
// indices 1, 3, 5 and so on.
std::vector<double> Channel(const std::vector<double>& interleaved, int nChannels, int nChannel)
{
    std::vector<double> out;
    for (std::size_t i = static_cast<std::size_t>(nChannel); i < interleaved.size(); i += static_cast<std::size_t>(nChannels))
        out.push_back(interleaved[i]);
    return out;
}

// Correlation of the decoded samples with the source at the best lag of up to
// nMaxLag samples (lossy decoders may shift the signal by their delay).
double BestCorrelation(const std::vector<double>& source, const std::vector<int>& decoded, int nMaxLag)
{
    // The search starts at -1, the lowest correlation possible. It stays -1 if no lag has nonzero
    // energy in both signals.
    double best = -1.0;
    // A positive lag pairs source[i] with decoded[i + lag], which matches a decoder whose output
    // is delayed. A negative lag covers output that comes early.
    for (int lag = -nMaxLag; lag <= nMaxLag; ++lag) {
        double sab = 0, saa = 0, sbb = 0;
        for (std::size_t i = 0; i < source.size(); ++i) {
            const long j = static_cast<long>(i) + lag;
            // Pairs that fall outside the decoded samples are skipped. A shorter decoding
            // therefore only narrows the overlap and does not fail the check.
            if (j < 0 || j >= static_cast<long>(decoded.size()))
                continue;
            sab += source[i] * decoded[static_cast<std::size_t>(j)];
            saa += source[i] * source[i];
            // The square is taken in double because 24-bit values such as 8388607 squared would
            // overflow int.
            sbb += double(decoded[static_cast<std::size_t>(j)]) * decoded[static_cast<std::size_t>(j)];
        }
        // The correlation is normalized, so it ignores scale. Integer samples equal to 16384 times
        // the fractional source give exactly 1.0.
        if (saa > 0 && sbb > 0)
            best = std::max(best, sab / std::sqrt(saa * sbb));
    }
    return best;
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Encodes the mono fractions as 16-bit PCM with LAME. Only the input rate, the channel count and
// the mono mode are set; everything else uses LAME's defaults.
QByteArray Mp3Of(const std::vector<double>& mono, int nRate)
{
    lame_global_flags* gf = lame_init();
    lame_set_in_samplerate(gf, nRate);
    lame_set_num_channels(gf, 1);
    lame_set_mode(gf, MONO);
    // lame_init_params has to come after the setters and before the first encode call, otherwise
    // the settings are not applied.
    lame_init_params(gf);
    std::vector<short> pcm;
    for (double v : mono)
        pcm.push_back(static_cast<short>(std::lround(v * 32767)));
    // The buffer is sized at 1.25 bytes per sample plus 7200. For 22050 samples that is 27562 +
    // 7200 = 34762 bytes.
    std::vector<unsigned char> out(pcm.size() * 5 / 4 + 7200);
    // The same buffer is passed for left and right because the encoder is set to one channel.
    int n = lame_encode_buffer(gf, pcm.data(), pcm.data(), int(pcm.size()), out.data(), int(out.size()));
    QByteArray mp3(reinterpret_cast<const char*>(out.data()), n);
    // The flush reuses the output buffer. This only works because the first chunk has already been
    // copied into mp3, and appending keeps the stream in order.
    n = lame_encode_flush(gf, out.data(), int(out.size()));
    mp3.append(reinterpret_cast<const char*>(out.data()), n);
    lame_close(gf);
    return mp3;
}

// Each constant combines a container major format with a sample subtype, as sf_open expects in
// SF_INFO.format.
constexpr int kFlac16 = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
constexpr int kFlac24 = SF_FORMAT_FLAC | SF_FORMAT_PCM_24;
constexpr int kVorbis = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
constexpr int kOpus = SF_FORMAT_OGG | SF_FORMAT_OPUS;
constexpr int kAiff16 = SF_FORMAT_AIFF | SF_FORMAT_PCM_16;
constexpr int kAiffFloat = SF_FORMAT_AIFF | SF_FORMAT_FLOAT;

} // namespace

using SoundFileImport = ImportTest;

// Each case goes through the same steps: write the fixture, queue the dialog answer the case
// needs, open the file, then check the sound, the status values and the progress texts.
TEST_F(SoundFileImport, EachFormatLoadsTheChosenChannelOfItsSource)
{
    struct Case {
        const char* name;
        int nFormat;
        int nRate;
        int nChannels;
        int nChannel;      // chosen in the dialog (0-based); -1: no dialog (mono 16-bit)
        int nStatusBits;   // the width the status bar shows
    };
    const std::vector<Case> cases = {
        {"Ton.flac", kFlac16, 44100, 1, -1, 16},
        {"Breit.FLAC", kFlac24, 96000, 2, 1, 24},
        {"Raum.flac", kFlac24, 48000, 6, 4, 24},
        {"Vorbis.ogg", kVorbis, 44100, 1, -1, 16},
        {"Sprache.opus", kOpus, 48000, 2, 0, 16},
        {"Apple.aiff", kAiff16, 22050, 1, -1, 16},
        {"Fliess.aif", kAiffFloat, 32000, 1, 0, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Half a second of frames, for example 44100 / 2 = 22050 frames.
        const int nFrames = c.nRate / 2;
        const std::vector<double> source = Tones(nFrames, c.nRate, c.nChannels);
        const QString path = QPathOf(c.name);
        WriteSndFile(path, c.nFormat, c.nRate, c.nChannels, source);
        // More than two channels are answered through the channel dialog. A stereo or mono case
        // that expects a dialog queues the wave-parameters answer with 1 for channel 0 and 0 for
        // channel 1. Cases with -1 queue nothing.
        if (c.nChannels > 2)
            ui.QueueWaveChannel(true, c.nChannel);
        else if (c.nChannel >= 0)
            ui.QueueWaveParameters(true, c.nChannel == 0 ? 1 : 0);
        // The status bar is switched on so that the status bits and the status file are recorded
        // for the checks below.
        host.m_bStatusBar = true;
        // Calls are cleared so that the message and dialog counts cover only this open.
        ui.ClearCalls();
        OpenWave(path);

        ASSERT_TRUE(g_bWaveLoaded);
        EXPECT_TRUE(ui.MessageTexts().isEmpty()) << ui.MessageTexts().join(" | ").toStdString();
        // Every case with nChannel >= 0 expects exactly one WaveParameters call, the six-channel
        // case included.
        EXPECT_EQ(ui.CallsOf(UiCallKind::WaveParameters).size(), c.nChannel >= 0 ? 1u : 0u);
        EXPECT_EQ(doc->m_nSampleRate, c.nRate);
        // The lossy Vorbis and Opus decodings may differ from the written frame count by up to
        // 1000 frames. The lossless formats must match it exactly.
        EXPECT_NEAR(doc->NumSamples(), nFrames, c.nFormat == kOpus || c.nFormat == kVorbis ? 1000 : 0);
        // std::max turns the -1 of the no-dialog cases into channel 0, the only channel these mono
        // files have.
        const std::vector<double> expected = Channel(source, c.nChannels, std::max(0, c.nChannel));
        // A lag of up to 400 samples absorbs the decoder delay of the lossy formats.
        EXPECT_GT(BestCorrelation(expected, DocSamples(), 400), 0.99);
        EXPECT_EQ(host.m_nStatusBits, c.nStatusBits);
        EXPECT_EQ(host.m_strTitle, c.name);
        EXPECT_EQ(host.m_strStatusFile, path);   // the file chosen, not the converted copy
        // The document itself reads the converted copy in the home folder.
        EXPECT_EQ(doc->m_strFileName, QPathOf("home/converted.wav"));
        const auto texts = ui.CallsOf(UiCallKind::ProgressText);
        ASSERT_GE(texts.size(), 2u);
        // At least two progress texts must appear, and the first one reports the start at 0.00%.
        EXPECT_TRUE(texts.front().m_strText.startsWith("Completed 0.00%")) << texts.front().m_strText.toStdString();
    }
}

TEST_F(SoundFileImport, DamagedFilesGiveOneMessageAndKeepTheLoadedSound)
{
    // The tone is half a second of mono 44100 Hz (22050 samples). Every source is written from it,
    // the 48000 Hz Opus file included.
    const std::vector<double> tone = Tones(22050, 44100, 1);
    // The source files get a "quelle-" prefix so they never share a name with the damaged files
    // written later, and the helper returns their bytes.
    const auto make = [&](const char* name, int nFormat, int nRate) {
        const QString path = QPathOf(QStringLiteral("quelle-") + name);
        WriteSndFile(path, nFormat, nRate, 1, tone);
        return ReadAll(path);
    };
    const QByteArray flac = make("a.flac", kFlac16, 44100);
    const QByteArray vorbis = make("a.ogg", kVorbis, 44100);
    const QByteArray opus = make("a.opus", kOpus, 48000);
    const QByteArray aiff = make("a.aiff", kAiff16, 44100);
    const QByteArray mp3 = Mp3Of(tone, 44100);
    // The first bytes stay (so the file still looks like its kind), the rest is noise.
    const auto garbled = [](QByteArray bytes, int nKeep) {
        // Each noise byte depends only on its index, so a failing run can be repeated exactly. The
        // values lie between 0 and 250.
        for (qsizetype i = nKeep; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>((i * 7919 + 13) % 251);
        return bytes;
    };

    struct Case {
        QString name;
        QByteArray bytes;
        QString message;
    };
    // Most damaged files keep 4 header bytes and AIFF keeps 12. halb.flac ends halfway through,
    // mitte.flac turns to noise after its first third, and kopf.opus keeps only 40 bytes. wav.flac
    // holds a real WAV and schnell.flac a valid FLAC at 176400 Hz. leer.mp3 has no bytes at all.
    const std::vector<Case> cases = {
        {"kaputt.mp3", garbled(mp3, 4), "Die Datei „kaputt.mp3“ ist keine lesbare MP3-Datei."},
        {"leer.mp3", {}, "Die Datei „leer.mp3“ ist leer."},
        {"kaputt.flac", garbled(flac, 4), "Die Datei „kaputt.flac“ ist keine lesbare FLAC-Datei."},
        {"halb.flac", flac.left(flac.size() / 2),
         "Die Datei „halb.flac“ ist beschädigt oder unvollständig: sie endet vor dem Ende ihrer Audiodaten."},
        {"mitte.flac", garbled(flac, int(flac.size() / 3)),
         "Die Datei „mitte.flac“ ist beschädigt oder unvollständig: sie endet vor dem Ende ihrer Audiodaten."},
        {"kaputt.ogg", garbled(vorbis, 4), "Die Datei „kaputt.ogg“ ist keine lesbare Ogg-Datei."},
        {"kaputt.opus", garbled(opus, 4), "Die Datei „kaputt.opus“ ist keine lesbare Opus-Datei."},
        {"kopf.opus", opus.left(40), "Die Datei „kopf.opus“ ist keine lesbare Opus-Datei."},
        {"kaputt.aiff", garbled(aiff, 12), "Die Datei „kaputt.aiff“ ist keine lesbare AIFF-Datei."},
        {"wav.flac", ReadAll(WriteWave("echt.wav", WaveFormat::Pcm(1, 8000, 16), Pcm16({}))),
         "Die Datei „wav.flac“ ist keine lesbare FLAC-Datei."},
        {"schnell.flac", make("schnell.flac", kFlac16, 176400),
         "Die Samplingrate dieser Datei (176400 Hz) kann nicht verarbeitet werden. Geladen werden können "
         "Dateien bis 48000 Hz sowie mit 64000, 88200, 96000 und 192000 Hz."},
    };
    // The loaded sound is itself a FLAC file, played from the converted copy,
    // which no refused file may touch.
    const QString previous = QPathOf("vorher.flac");
    // The three fractions come back as the 16-bit integers 5, -7 and 9 that are checked after
    // every refused file.
    WriteSndFile(previous, kFlac16, 8000, 1, {5 / 32768.0, -7 / 32768.0, 9 / 32768.0});
    host.m_bStatusBar = true;
    // The FLAC sound is opened before the damaged files, so every refusal can be checked against
    // it.
    OpenWave(previous);
    ASSERT_TRUE(g_bWaveLoaded);
    const QString converted = QPathOf("home/converted.wav");
    // The bytes of the converted copy are captured now so that any refused file that rewrote it
    // would be caught.
    const QByteArray copy = ReadAll(converted);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        ui.ClearCalls();
        // Each case is written under its own name and opened once.
        OpenWave(WriteBytes(c.name, c.bytes));
        // Exactly one message is expected, and only the one listed for the case.
        EXPECT_EQ(ui.MessageTexts(), QStringList{c.message});
        ASSERT_TRUE(g_bWaveLoaded);
        EXPECT_EQ(DocSamples(), (std::vector<int>{5, -7, 9}));
        EXPECT_EQ(doc->m_strFileName, converted);
        // A byte-for-byte comparison, so even a rewrite with identical samples but a different
        // header would fail.
        EXPECT_EQ(ReadAll(converted), copy);
        EXPECT_EQ(host.m_strTitle, "vorher.flac");
        EXPECT_EQ(host.m_strStatusFile, previous);
        EXPECT_NE(doc->m_pPlaySound, nullptr);
    }
    // After all the refusals, the home folder holds converted.wav and nothing else, hidden files
    // included.
    EXPECT_EQ(QDir(QPathOf("home")).entryList(QDir::Files | QDir::Hidden), QStringList{"converted.wav"});
}

TEST_F(SoundFileImport, EscCancelsAndKeepsTheLoadedSound)
{
    const QString path = QPathOf("lang.flac");
    // Four seconds of stereo at 44100 Hz (176400 frames) gives the conversion time to report
    // progress.
    WriteSndFile(path, kFlac16, 44100, 2, Tones(44100 * 4, 44100, 2));
    // A two-sample WAV is the sound that the cancelled open must leave in place.
    const QString previous = WriteWave("vorher.wav", WaveFormat::Pcm(1, 8000, 16), Pcm16({1, 2}));
    OpenWave(previous);
    ASSERT_TRUE(g_bWaveLoaded);
    QWidget window;
    // Every progress update posts an Escape key press to a local window. The expectations below
    // show that this cancels the conversion.
    ui.SetOnProgressText([&](const QString&) {
        QCoreApplication::postEvent(&window, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    });
    ui.ClearCalls();
    OpenWave(path);
    // The handler is removed again because it captures the window by reference, and the window
    // lives only as long as this test.
    ui.SetOnProgressText({});

    EXPECT_TRUE(ui.MessageTexts().isEmpty()) << ui.MessageTexts().join(" | ").toStdString();
    // No channel question is recorded, because the open is cancelled while the file is being
    // converted.
    EXPECT_TRUE(ui.CallsOf(UiCallKind::WaveParameters).empty());
    EXPECT_TRUE(g_bWaveLoaded);
    EXPECT_EQ(DocSamples(), (std::vector<int>{1, 2}));
    EXPECT_FALSE(Converter::IsRunning());
    // Once cancelled, no converter is left running and no converted copy remains.
    EXPECT_FALSE(QFile::exists(QPathOf("home/converted.wav")));
}

TEST_F(SoundFileImport, Mp3UnderAnotherExtensionLoadsThoughItsLengthIsOnlyEstimated)
{
    // libsndfile reads MPEG too, but states its length only as an estimate:
    // fewer frames than stated is no damage there.
    const std::vector<double> tone = Tones(22050, 44100, 1);
    // MPEG bytes under an .ogg name with a space in it. The content, not the extension, has to be
    // decoded.
    OpenWave(WriteBytes("eigentlich mp3.ogg", Mp3Of(tone, 44100)));
    EXPECT_TRUE(ui.MessageTexts().isEmpty()) << ui.MessageTexts().join(" | ").toStdString();
    ASSERT_TRUE(g_bWaveLoaded);
    // The lag window of 1200 is wider, and the bar of 0.95 lower, than in the lossless cases, to
    // allow for the MP3 encoder's delay and quality.
    EXPECT_GT(BestCorrelation(tone, DocSamples(), 1200), 0.95);   // the tone, behind the encoder's delay
}
