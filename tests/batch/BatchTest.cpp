// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// tonaro-batch against the windows: the table it writes is the window's data
// copy and the picture the window's saved picture, for the same file and
// parameters; bad input and unwritable output give their exit codes.
#include "BatchFixture.h"
#include "HostileFiles.h"
#include "WaveDataReader.h"

#include <cmath>
#include "FFTView.h"
#include "NotenbildView.h"
#include "SonoView.h"

namespace {

// Each case runs the spectrum command once and opens an FFT window with the case's size, start and
// length. The written table must equal that window's data copy byte for byte.
TEST_F(BatchTest, SpectrumTableIsTheFftWindowsDataCopy)
{
    // nStart and nLength are the samples the comparison window is opened with. An nLength of 0
    // marks a call the tool must reject instead, so no window is opened for it.
    struct Case { QStringList args; int nFft; long long nStart, nLength; };
    // Start and length in samples or in time; a length that is no power of two
    // gives the spectrum of the largest power of two in it, as a selection does.
    const Case cases[] = {
        {{"--fft-size", "4096", "--start", "1000"}, 4096, 1000, 4096},
        {{"--fft-size", "1024", "--start", "0.5s", "--length", "3000"}, 1024, 22050, 3000},
        {{"--fft-size", "2048", "--start", "30000ms", "--length", "250ms"}, 2048, 0, 0},
        // Without --fft-size the profile's size (4096 in the standard profile).
        {{"--start", "0.25s", "--profile", "standard"}, 4096, 11025, 4096},
        {{"--start", "20000"}, 4096, 20000, 4096},
        // 0.7 s x 44100 is 30869.999... in binary: the nearest sample, 30870, not 30869 (then 30868).
        {{"--fft-size", "1024", "--start", "0.7s"}, 1024, 30870, 1024},
    };
    // The sample positions follow from 44100 samples a second: 0.5 s is 22050 and 0.25 s is 11025.
    // A start of 30000 ms lies past the sound's end, which is why that case expects a rejection.
    for (const Case& c : cases) {
        // Failures are labelled with the case's arguments, since all cases share one test.
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        // The fixed part names the command, the input and the output, and the case adds its
        // options after it.
        const BatchResult r = Run(QStringList{"spectrum", m_strWave, "-o", Out("s.tsv")} + c.args);
        if (c.nLength == 0) {
            // A start behind the end of the sound is a wrong call.
            EXPECT_EQ(r.nExit, 1);
            EXPECT_TRUE(r.strErr.contains(QStringLiteral("hinter dem Ende"))) << r.strErr.toStdString();
            continue;
        }
        // An ASSERT here ends the whole test, so later cases do not run after a failed call.
        ASSERT_EQ(r.nExit, 0) << r.strErr.toStdString();
        auto* view = Window<CFFTView>(WindowKind::FFT, c.nFft, c.nStart, c.nLength);
        const QString copy = view->DataText();
        // Requiring more than 500 lines keeps two empty tables from passing as equal. Even the
        // 1024-point spectrum gives 513 rows.
        EXPECT_GT(copy.count(QStringLiteral("\r\n")), 500);
        EXPECT_EQ(Read(Out("s.tsv")), copy);
    }
}

// The batch tool's --window names are compared with a window opened under the matching setting
// index. A different function must give a different table, and an unknown name must fail.
TEST_F(BatchTest, WindowOptionChoosesTheWindowFunctionOfTheSpectra)
{
    // The standard profile uses Hann; --window overrides it, as the FFT settings dialog would.
    ASSERT_EQ(m_host.m_settings.IniDokumentFensterfunktion, 1);
    // The name is passed on the command line and the index goes into the settings. The names use
    // mixed spellings ("rechteck", "Blackman-Harris", "hann"), and all of them must be accepted.
    struct Case { const char* name; int window; };
    for (const Case c : {Case{"rechteck", 0}, Case{"Blackman-Harris", 3}, Case{"hann", 1}}) {
        SCOPED_TRACE(c.name);
        const BatchResult r = Run({"spectrum", m_strWave, "--fft-size", "4096", "--window", c.name, "-o", Out("w.tsv")});
        ASSERT_EQ(r.nExit, 0) << r.strErr.toStdString();
        // The setting is changed before the window opens, so that the window uses the same
        // function as the batch run.
        m_host.m_settings.IniDokumentFensterfunktion = c.window;
        auto* view = Window<CFFTView>(WindowKind::FFT, 4096, 0, 4096);
        EXPECT_EQ(Read(Out("w.tsv")), view->DataText());
        // The setting is put back to 1 so the next window and the next case start from the
        // standard profile again.
        m_host.m_settings.IniDokumentFensterfunktion = 1;
        // Another window gives another table.
        auto* other = Window<CFFTView>(WindowKind::FFT, 4096, 0, 4096, {900, 500}, [&](CFFTView*) {
            // (index + 1) % 4 always picks one of the other three functions: 0 becomes 1, 1
            // becomes 2, and 3 wraps to 0.
            m_doc->m_eWindowFunction = WindowFunctions::FromIndex((c.window + 1) % 4);
        });
        EXPECT_NE(Read(Out("w.tsv")), other->DataText());
    }
    // Here "kaiser" is an unknown name. It is a wrong call (exit 1), and the error text must name
    // the option.
    const BatchResult bad = Run({"spectrum", m_strWave, "--window", "kaiser", "-o", Out("w.tsv")});
    EXPECT_EQ(bad.nExit, 1);
    EXPECT_TRUE(bad.strErr.contains(QStringLiteral("--window"))) << bad.strErr.toStdString();
}

TEST_F(BatchTest, Mp3IsDecodedAsTheOpenCommandDecodesIt)
{
    {
        CTonaroDoc encoder;
        // ConvertWaveToMp3 reports success as 1.
        ASSERT_EQ(encoder.ConvertWaveToMp3(Out("ton.mp3"), m_strWave), 1);
    }
    // m_strInput is set before the window opens, so the comparison window reads the same MP3 as
    // the batch run.
    m_strInput = Out("ton.mp3");
    // A start of 0.6 s is 0.6 × 44100 = 26460 samples, the start the window below is given.
    const BatchResult r = Run({"spectrum", m_strInput, "--fft-size", "4096", "--start", "0.6s", "-o", Out("s.tsv")});
    ASSERT_EQ(r.nExit, 0) << r.strErr.toStdString();
    // The decoded copy stays in the run's own folder, away from the program's.
    const QString converted = ProgramPaths::InProgramFolder(QStringLiteral("converted.wav"));
    EXPECT_FALSE(QFile::exists(converted));
    auto* view = Window<CFFTView>(WindowKind::FFT, 4096, 26460, 4096);
    // The table must hold rows, so an empty copy cannot match an empty file.
    EXPECT_TRUE(view->DataText().contains(QStringLiteral("\r\n")));
    EXPECT_EQ(Read(Out("s.tsv")), view->DataText());
}

TEST_F(BatchTest, StereoChannelIsTheOneChosenInTheParameterDialog)
{
    // 440 Hz on the left, 880 Hz on the right.
    m_strInput = Out("stereo.wav");
    // The file has 20000 frames on 2 channels at amplitude 8000. Channel index 0 is the left
    // channel (440 Hz) and 1 is the right channel (880 Hz).
    WriteWave(m_strInput, 20000, 2,
              [](int c, int i) { return 8000.0 * std::sin(2 * M_PI * (c ? 880.0 : 440.0) * i / 44100.0); });
    // Choice 1 goes with "links" and 0 with "rechts". The same number is then queued as the
    // dialog's answer.
    for (const int nChoice : {1, 0}) {
        const QString channel = nChoice ? QStringLiteral("links") : QStringLiteral("rechts");
        SCOPED_TRACE(channel.toStdString());
        const BatchResult r = Run({"notes", m_strInput, "--fft-size", "8192", "--channel", channel, "-o", Out("n.tsv")});
        ASSERT_EQ(r.nExit, 0) << r.strErr.toStdString();
        // The queued answer stands in for the choice the parameter dialog asks for when the window
        // opens the stereo file.
        m_ui.QueueWaveParameters(true, nChoice);
        auto* view = Window<CNotenbildView>(WindowKind::Notenbild, 8192, 0, 8192);
        // grab() has the widget paint itself before its data copy is read.
        view->grab();
        EXPECT_EQ(Read(Out("n.tsv")), view->DataText());
        // a' = 48 on the left, a'' = 60 on the right.
        EXPECT_TRUE(view->DataText().contains(nChoice ? QStringLiteral("\t48\r\n") : QStringLiteral("\t60\r\n")));
    }
}

TEST_F(BatchTest, SpectraEverySecondAreColumnsOfSingleSpectra)
{
    // The sound is three whole seconds plus 100 samples. Spectra start at 0, 1000 and 2000 ms. One
    // at 3000 ms would need 1024 samples but only 100 remain, so the header has three amplitude
    // columns.
    WriteToneWave(m_strWave, 3 * 44100 + 100);
    // Without -o and with -q, the quiet run must still succeed.
    const BatchResult r = Run({"spectrum", m_strWave, "--every", "1s", "--fft-size", "1024", "-q"});
    ASSERT_EQ(r.nExit, 0) << r.strErr.toStdString();
    QProcess p;
    // This run has neither -o nor -q, and the test reads the table it writes to standard output.
    p.start(QStringLiteral(TONARO_BATCH_EXE), {"spectrum", m_strWave, "--every", "1s", "--fft-size", "1024"});
    // The run may take up to 60 s before the test gives up.
    ASSERT_TRUE(p.waitForFinished(60000));
    const QStringList rows = QString::fromUtf8(p.readAllStandardOutput()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // A 1024-point spectrum has 1024 / 2 + 1 = 513 frequency rows, plus one header row.
    ASSERT_EQ(rows.size(), 513 + 1);
    EXPECT_EQ(rows[0], QStringLiteral("Frequenz[Hz]\tAmplitude[dB] ab 0 ms\tAmplitude[dB] ab 1000 ms\t"
                                      "Amplitude[dB] ab 2000 ms"));
    // Column 3 is the spectrum from second 2 on.
    auto* view = Window<CFFTView>(WindowKind::FFT, 1024, 2 * 44100, 1024);
    const QStringList single = view->DataText().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(single.size(), rows.size());
    // Every 37th row is checked, which spreads the samples over the whole frequency range.
    for (qsizetype i = 1; i < rows.size(); i += 37) {
        const QStringList cells = rows[i].split(u'\t');
        ASSERT_EQ(cells.size(), 4);
        // The frequency cell plus the fourth cell (index 3) must rebuild the single window's row
        // exactly.
        EXPECT_EQ(cells[0] + u'\t' + cells[3], single[i]);
    }
}

// The sonogram is drawn under a user profile whose settings differ from the shipped ones. The
// batch picture must equal the window's saved picture pixel for pixel.
TEST_F(BatchTest, SonogramPictureIsTheWindowsSavedPicture)
{
    // A profile of the user's own with sonogram settings unlike the shipped ones.
    QString profile = Read(ProgramPaths::InProgramFolder(QStringLiteral("Profile/TonaroStandardProfil.ini")));
    // The key must be present, or the replace calls below would silently change nothing.
    ASSERT_TRUE(profile.contains(QStringLiteral("IniSonoTopCutkHz=5")));
    profile.replace(QStringLiteral("IniSonoTopCutkHz=5"), QStringLiteral("IniSonoTopCutkHz=12"))
        .replace(QStringLiteral("IniSonoLiniendicke=2"), QStringLiteral("IniSonoLiniendicke=5"))
        .replace(QStringLiteral("IniSonobIsFarbig1=1"), QStringLiteral("IniSonobIsFarbig1=0"));
    // The profile name contains a space, so the name must survive the --profile option and the
    // profile's file name.
    QFile user(ProgramPaths::InProgramFolder(QStringLiteral("Profile/TonaroUserProfil-Klasse 7b.ini")));
    ASSERT_TRUE(user.open(QIODevice::WriteOnly));
    user.write(profile.toUtf8());
    user.close();
    // The host reads the same user profile, so the window is drawn with the same settings as the
    // batch run.
    m_host.m_settings.m_nProfileKind = kProfileUser;
    m_host.m_settings.m_strUserProfileFile = CProfileSettings::UserProfileFile(QStringLiteral("Klasse 7b"));
    ASSERT_TRUE(m_host.m_settings.ReadProfile());
    // This confirms that the edited profile really took effect.
    ASSERT_EQ(m_host.m_settings.IniSonoTopCutkHz, 12);

    const BatchResult r = Run({"sonogram", m_strWave, "--fft-size", "1024", "--width", "700", "--height", "400",
                               "--profile", "Klasse 7b", "-o", Out("sono.png")});
    ASSERT_EQ(r.nExit, 0) << r.strErr.toStdString();
    // The window covers samples 0 to 44100 at the same 700 × 400 size as the batch picture.
    auto* view = Window<CSonoView>(WindowKind::Sono, 1024, 0, 44100, {700, 400});
    ASSERT_TRUE(ViewExport::WritePicture(*view, Out("window.png"), ViewExport::PictureFormat::Png));
    // Both pictures are converted to RGB32, so a difference in stored format cannot make equal
    // pixels compare unequal.
    const QImage batch = QImage(Out("sono.png")).convertToFormat(QImage::Format_RGB32);
    const QImage window = QImage(Out("window.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(batch.size(), QSize(700, 400));
    EXPECT_TRUE(batch == window);
    // The picture shows the two tones, not an empty sonogram.
    EXPECT_GT(window.convertToFormat(QImage::Format_Indexed8).colorCount(), 8);
}

// The tool must read a stretch that starts beyond sample 2^31 − 1 = 2,147,483,647 of a huge sparse
// 8-bit file. Its sonogram must equal the one from the same samples at the start of a short file.
TEST_F(BatchTest, SonogramOfAStretchBeyondSampleTwoToThe31OfAnEightBitSound)
{
    // A sparse 8-bit file of 2.2e9 samples: a 1500 Hz tone of 16384 samples from
    // sample 2,200,000,000 on, zeros (the file's hole) elsewhere.
    constexpr std::uint64_t kStart = 2'200'000'000;
    // The tone is 16384 samples long, enough for four 4096-point spectra.
    std::vector<std::uint8_t> tone(16384);
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<std::uint8_t>(128 + std::lround(100.0 * std::sin(2.0 * M_PI * 1500.0 * i / 44100.0)));
    // The test is skipped rather than failed when the machine lacks memory.
    if (WaveDataReader::AvailableMemory() < 3 * (std::uint64_t{1} << 30))
        GTEST_SKIP() << "less than 3 GiB of memory available for the 2.2 GB sound";
    // The file has 2,201,100,000 samples. The stretch asked for ends at 2,200,000,000 + 1,000,000
    // = 2,201,000,000, so it lies inside the file.
    ASSERT_TRUE(HostileFiles::WriteSparse8Bit(Out("long8.wav").toStdString(), 2'201'100'000, {{kStart, tone}}));
    const BatchResult r = Run({"sonogram", Out("long8.wav"), "--start", "2200000000", "--length", "1000000",
                               "--fft-size", "4096", "-o", Out("long8.png")});
    ASSERT_EQ(r.nExit, 0) << r.strErr.toStdString();
    // The same samples at the start of a short file give the same picture.
    ASSERT_TRUE(HostileFiles::WriteSparse8Bit(Out("short8.wav").toStdString(), 1'000'000, {{0, tone}}));
    const BatchResult rShort = Run({"sonogram", Out("short8.wav"), "--fft-size", "4096", "-o", Out("short8.png")});
    ASSERT_EQ(rShort.nExit, 0) << rShort.strErr.toStdString();
    const QImage picture = Image(Out("long8.png"));
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture == Image(Out("short8.png")));
    EXPECT_GT(picture.convertToFormat(QImage::Format_Indexed8).colorCount(), 8);
}

TEST_F(BatchTest, ExitCodesSayWhatFailed)
{
    // The file has no RIFF header, so it must be refused as an unreadable wave file.
    QFile bad(Out("kaputt.wav"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("kein RIFF, nur Text");
    bad.close();
    // The exit codes used are 1 for a wrong call or option, 2 for input that cannot be read, 3 for
    // an analysis with no result, and 4 for output that cannot be written. An empty message
    // matches any error text.
    struct Case { QStringList args; int nExit; std::string szMessage; };
    const Case cases[] = {
        {{"spectrum"}, 1, "Eingabedatei"},
        {{"spektral", m_strWave}, 1, "Unbekannte Auswertung"},
        {{"spectrum", m_strWave, "--fft-size", "1000"}, 1, "--fft-size"},
        {{"spectrum", m_strWave, "--profile", "Gibtsnicht"}, 1, "Profil"},
        {{"spectrum", m_strWave, "--set", "IniGibtsNicht=3"}, 1, "kennt den Schlüssel \"IniGibtsNicht\" nicht"},
        {{"spectrum", m_strWave, "--set", "wp->showCmd=1"}, 1, "mehrmals"},
        {{"spectrum", m_strWave, "--set", "IniFFTDelay"}, 1, "--set"},
        {{"spectrum", m_strWave, "--set", "IniFFTDelay=3\nIniFFTBottomCutHz=5"}, 1, "--set enthält ein Steuerzeichen"},
        {{"spectrum", m_strWave, "--setze", "IniFFT\tDelay=3"}, 1, "--setze enthält ein Steuerzeichen"},
        {{"spectrum", m_strWave, "--set=IniFFTDelay=3\r"}, 1, "--set enthält ein Steuerzeichen"},
        {{"spectrum", Out("rf64.wav")}, 2, "ist keine lesbare Wavedatei"},
        {{"sonogram", m_strWave, "-o", Out("sono.tsv")}, 1, "Bilddatei"},
        {{"spectrum", Out("fehlt.wav")}, 2, "Die Eingabedatei „" + Out("fehlt.wav").toStdString() + "“ gibt es nicht."},
        {{"spectrum", Out("")}, 2, "ist ein Ordner, keine Datei"},
        {{"spectrum", Out("kaputt.wav")}, 2, "ist keine lesbare Wavedatei"},
        {{"spectrum", Out("kaputt.ogg")}, 2, "kaputt.ogg"},
        {{"spectrum", Out("kaputt.xyz")}, 2, "Endung nicht .wav"},
        {{"zeitreihe", Out("fehlt.txt")}, 2, "fehlt.txt“ gibt es nicht."},
        {{"lyapunov", m_strWave, "--length", "10", "-o", Out("l.tsv")}, 3, "kein Ergebnis"},
        {{"lyapunov", m_strWave, "--length", "3000", "-o", Out("l.png")}, 0, ""},
        {{"spectrum", m_strWave, "--start", "44099", "-o", Out("l.tsv")}, 3, "zu kurz"},
        {{"sonogram", m_strWave, "--length", "100", "-o", Out("kurz.png")}, 3, "kein Ergebnis"},
        {{"spectrum", m_strWave, "-o", Out("fehlt/s.tsv")}, 4, "konnte nicht geschrieben werden"},
        {{"sonogram", m_strWave, "-o", Out("fehlt/s.png")}, 4, "konnte nicht geschrieben werden"},
    };
    // This file is written before the loop. The cases array only holds its path.
    ASSERT_TRUE(HostileFiles::WriteBytes(Out("rf64.wav").toStdString(), HostileFiles::WrappingRf64()));
    // The same broken bytes are saved under other extensions. An .ogg file is refused with its
    // name, and an unknown extension is refused with a message about the extension.
    QFile::copy(Out("kaputt.wav"), Out("kaputt.ogg"));
    QFile::copy(Out("kaputt.wav"), Out("kaputt.xyz"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const BatchResult r = Run(c.args);
        EXPECT_EQ(r.nExit, c.nExit);
        // contains() with an empty message is always true, so the case with exit 0 checks only the
        // code.
        EXPECT_TRUE(r.strErr.contains(QString::fromStdString(c.szMessage))) << r.strErr.toStdString();
        if (c.nExit == 2) {
            // Exit 2 must report the file and the reason on one line.
            EXPECT_EQ(r.strErr.count(u'\n'), 1) << r.strErr.toStdString();   // one line: file and reason
        }
    }
    // With no --width or --height given, the lyapunov picture is 900 × 500.
    EXPECT_EQ(Image(Out("l.png")).size(), QSize(900, 500));
    // Failed runs must not leave output behind. This covers the wrong extension for a picture, the
    // too-short spectrum and the sonogram with no result.
    for (const char* szNone : {"sono.tsv", "l.tsv", "kurz.png"})
        EXPECT_FALSE(QFile::exists(Out(QString::fromUtf8(szNone)))) << szNone;
}

} // namespace
