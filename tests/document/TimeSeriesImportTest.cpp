// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Text time series: parsing, scaling to 16-bit samples and loading the
// intermediate wave file as the sound.
#include "ImportFixture.h"

#include "TimeSeriesText.h"

#include <QFileInfo>
#include <QSpinBox>
#include <QWidget>

#include <charconv>
#include <cmath>
#include <string>

using TimeSeriesImport = ImportTest;

// Parse takes the byte range [begin, end) and fills a SeriesText with the values, the decimal
// notation it settled on, the bad-line count and the first bad lines with their numbers.
TEST(TimeSeriesText, NumbersInTheFilesOwnDecimalNotationAndBadLinesNamed)
{
    struct Case {
        std::string text;
        std::vector<double> values;
        bool bComma;
        std::vector<std::int64_t> badLines;   // listed line numbers
        std::int64_t nBad;
    };
    const std::vector<Case> cases = {
        {"1\n2\n3\n", {1, 2, 3}, false, {}, 0},
        {"  1.5\t-2e3\r\n+4 .25", {1.5, -2000, 4, 0.25}, false, {}, 0},
        // As a German spreadsheet writes it.
        {"0,2500\n-1,5\n3\n1,5e2\n", {0.25, -1.5, 3, 150}, true, {}, 0},
        // The notation most numbers use decides; a number in the other one is a bad line, never 1.
        {"1,5\n2.5\n3.5\n", {2.5, 3.5}, false, {1}, 1},
        {"1,5\n2,5\n3.5\n", {1.5, 2.5}, true, {3}, 1},
        // CRLF, blank lines and blanks before the line end; a lone CR ends a line too.
        {"1,5 \r\n\r\n\r\n2,25\t\r\n \r\n-3 \r\n", {1.5, 2.25, -3}, true, {}, 0},
        {"1\r2\rx\r3", {1, 2, 3}, false, {3}, 1},
        // "#" comments run to the line end, words included.
        {"# Messung vom 3. Mai\n7 # Ende 8\n#x\n", {7}, false, {}, 0},
        // A bad word takes its whole line out.
        {"1 2 Wort 3\n4", {4}, false, {1}, 1},
        {"3abc\n+-1\n1e999\nnan\n-x\n++2\n4", {4}, false, {1, 2, 3, 4, 5}, 6},
        {"\xEF\xBB\xBF" "0,5\n1,5", {0.5, 1.5}, true, {}, 0},
        {"", {}, false, {}, 0},
        {" \n\t ", {}, false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TimeSeriesText::SeriesText text;
        // The end pointer is data() + size(). For the empty string, begin equals end and nothing
        // is read.
        TimeSeriesText::Parse(c.text.data(), c.text.data() + c.text.size(), text);
        EXPECT_EQ(text.m_aValues, c.values);
        EXPECT_EQ(text.m_bDecimalComma, c.bComma);
        EXPECT_EQ(text.m_nBadLines, c.nBad);
        std::vector<std::int64_t> lines;
        // Only the line numbers of the listed bad lines are compared here. Their text is checked
        // in the import test further down.
        for (const TimeSeriesText::BadLine& bad : text.m_aFirstBad)
            lines.push_back(bad.m_nLine);
        EXPECT_EQ(lines, c.badLines);
    }
}

// Traced from the table: in {-3, 1}, -3 has the largest magnitude and becomes -32768, while 1
// becomes 10922, a third of the way up. In {-1, 0, 2}, 2 becomes 32767 and -1 becomes -16384. All
// zeros stay zero, and an empty list stays empty.
TEST(TimeSeriesText, LargestMagnitudeReachesTheTopOfThe16BitRange)
{
    struct Case {
        std::vector<double> values;
        std::vector<int16_t> samples;
    };
    const std::vector<Case> cases = {
        {{0, 1, 2}, {-32768, 0, 32767}},
        {{-1, 0, 2}, {-16384, 0, 32767}},
        {{1, 3}, {-10923, 32767}},
        {{-3, 1}, {-32768, 10922}},
        {{0, 0, 0}, {0, 0, 0}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        // The values are printed into the trace so that a failing case names its input.
        SCOPED_TRACE(testing::PrintToString(c.values));
        EXPECT_EQ(TimeSeriesText::ScaleToSamples(c.values), c.samples);
    }
}

// OnOpenTimeSeries gets its path from the queued file-dialog answer and then loads the series as a
// 44100 Hz mono sound.
TEST_F(TimeSeriesImport, SeriesLoadsAsA44100HzMonoSound)
{
    // The values 0, 1 and 2 scale to -32768, 0 and 32767, as in the ScaleToSamples table.
    const QString path = WriteBytes("reihe.txt", "0\n1\n2\n");
    ui.QueueFile(path);
    doc->OnOpenTimeSeries();

    ASSERT_TRUE(g_bWaveLoaded);
    EXPECT_TRUE(g_bConverted);
    EXPECT_EQ(DocSamples(), (std::vector<int>{-32768, 0, 32767}));
    EXPECT_EQ(doc->m_nSampleRate, 44100);
    EXPECT_EQ(doc->m_nBitsPerSample, 16);
    // The raw size and the play-data size are the same for this 16-bit mono sound.
    EXPECT_EQ(doc->m_nRawSize, doc->m_nPlayDataSize);
    // The document keeps the text file's path as its file name, not the path of the intermediate
    // wave.
    EXPECT_EQ(doc->m_strFileName, path);
    EXPECT_EQ(host.m_strTitle, "reihe.txt");
    EXPECT_NE(doc->m_pPlaySound, nullptr);
    EXPECT_TRUE(ui.MessageTexts().isEmpty());
    const auto opens = ui.CallsOf(UiCallKind::OpenFile);
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_EQ(opens[0].m_fileRequest.m_strTitle, "1-spaltiges Zeitreihenfile auswählen");

    WaveFormat format;
    std::vector<int> samples;
    // The intermediate wave is read back from the home folder to check its header and its samples
    // separately from the document.
    ASSERT_TRUE(ReadWaveSamples(QPathOf("home/~TempWave.wav"), format, samples));
    EXPECT_EQ(format, WaveFormat::Pcm(1, 44100, 16));
    EXPECT_EQ(samples, (std::vector<int>{-32768, 0, 32767}));
}

TEST_F(TimeSeriesImport, OpenSpectralWindowsShowHalfTheRateAndTheDynamicRange)
{
    // Stand-ins for the dialog bars of the FFT and sonogram windows: the FFT
    // bar's lower level edit 1083 carries the dynamic-range spin 1089.
    QWidget fft;
    QWidget sono;
    auto spin = [](QWidget& bar, const char* szName, int nSpinId) {
        auto* box = new QSpinBox(&bar);
        box->setObjectName(szName);
        box->setRange(-99, 100);
        box->setProperty("spinId", nSpinId);
        return box;
    };
    QSpinBox* fftTop = spin(fft, "c1069", 1077);
    QSpinBox* fftRange = spin(fft, "c1083", 1089);
    QSpinBox* sonoTop = spin(sono, "c1069", 1077);
    doc->m_pFFTFrame = &fft;
    doc->m_pSonoFrame = &sono;
    ASSERT_EQ(doc->ReadTimeSeries(WriteBytes("reihe.txt", "0\n1\n2\n")), CTonaroDoc::kReadOk);
    // 22 is half of 44100 Hz given in whole kHz: 22050 Hz truncates to 22.
    EXPECT_EQ(fftTop->value(), 22);
    EXPECT_EQ(sonoTop->value(), 22);
    // The range spin on the FFT bar gets -96 for the 16-bit samples of the series.
    EXPECT_EQ(fftRange->value(), -96);
    // The bars are local widgets, so the document's pointers to them are cleared before the test
    // returns.
    doc->m_pFFTFrame = doc->m_pSonoFrame = nullptr;
}

TEST_F(TimeSeriesImport, FilesWithoutUsableNumbersKeepTheLoadedSoundOrLeaveNone)
{
    struct Case {
        QString name;
        bool bCreate;
        QByteArray text;
        QString message;
    };
    // Both files without any numbers give the empty-file message. For the missing file only the
    // start of the message is compared, because the path follows it.
    const std::vector<Case> cases = {
        {"leer.txt", true, "", "Wavefile ist leer."},
        {"nur kommentare.dat", true, "#a\n#b\n#2\n", "Wavefile ist leer."},
        {"fehlt.txt", false, "", "Konnte die Zeitreihendatei:\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // Each case starts from a fresh one-sample sound to check that the refusal keeps it.
        OpenWave(WriteWave("vorher.wav", WaveFormat::Pcm(1, 8000, 16), Pcm16({1})));
        ASSERT_TRUE(g_bWaveLoaded);
        ui.ClearCalls();
        const QString path = c.bCreate ? WriteBytes(c.name, c.text) : QPathOf(c.name);
        // The same file is read twice: first with a sound loaded, then after RemoveWave with none.
        doc->ReadTimeSeries(path);
        const QStringList messages = ui.MessageTexts();
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith(c.message)) << messages[0].toStdString();
        // Refused before its numbers are taken over: the loaded sound stays;
        // without one, nothing is loaded.
        EXPECT_TRUE(g_bWaveLoaded);
        EXPECT_EQ(DocSamples(), std::vector<int>{1});
        doc->RemoveWave();
        ui.ClearCalls();
        doc->ReadTimeSeries(path);
        // With no sound before, the refusal leaves no sound at all, and there is still exactly one
        // message.
        ExpectNoSound();
        EXPECT_EQ(ui.MessageTexts().size(), 1);
    }
}

TEST_F(TimeSeriesImport, TenMillionNumbersLoad)
{
    constexpr int kCount = 10'000'000;
    std::string text;
    // Eight bytes are reserved per number; the longest line, "-1000\n", needs six.
    text.reserve(static_cast<size_t>(kCount) * 8);
    char buf[32];
    for (int i = 0; i < kCount; ++i) {
        const int v = i % 2001 - 1000;   // -1000 .. 1000
        const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
        text.append(buf, end);
        text.push_back('\n');
    }
    const QString path = WriteBytes("gross.prn", QByteArray::fromStdString(text));
    // The text is released before the read so that the large string and the loaded sound are not
    // held at the same time.
    text = {};
    ASSERT_EQ(doc->ReadTimeSeries(path), CTonaroDoc::kReadOk);
    EXPECT_TRUE(g_bWaveLoaded);
    ASSERT_EQ(doc->NumSamples(), kCount);
    // Index 0 holds -1000, index 1000 holds 0 and index 2000 holds 1000, which map to -32768, 0
    // and 32767.
    EXPECT_EQ(doc->SampleAt(0), -32768);
    EXPECT_EQ(doc->SampleAt(1000), 0);
    EXPECT_EQ(doc->SampleAt(2000), 32767);
    // 9999999 mod 2001 is 1002, so the last value is 1002 - 1000 = 2.
    EXPECT_EQ(doc->SampleAt(kCount - 1), 65);   // value 2 of 1000: trunc(65.536)
}

TEST_F(TimeSeriesImport, GermanSeriesFileLoadsAsTheSameSeriesWithPoints)
{
    QByteArray german;
    QByteArray points;
    for (int i = 0; i < 400; ++i) {
        // 400 values between -0.25 and 0.75 at four decimals. The German text uses commas and
        // CRLF; the other uses points and LF.
        const double v = 0.25 + 0.5 * std::sin(i / 7.0);
        german += QByteArray::number(v, 'f', 4).replace('.', ',') + "\r\n";
        points += QByteArray::number(v, 'f', 4) + "\n";
    }
    ui.QueueFile(WriteBytes("punkte.txt", points));
    doc->OnOpenTimeSeries();
    ASSERT_TRUE(g_bWaveLoaded);
    // The samples loaded from the point file are the reference for the comma file.
    const std::vector<int> expected = DocSamples();
    ASSERT_EQ(expected.size(), 400u);

    ui.QueueFile(WriteBytes("komma.txt", german));
    doc->OnOpenTimeSeries();
    ASSERT_TRUE(g_bWaveLoaded);
    EXPECT_EQ(DocSamples(), expected);
    EXPECT_TRUE(ui.MessageTexts().isEmpty());
}

TEST_F(TimeSeriesImport, BadLinesAreNamedAndTheUserChoosesToSkipThemOrStop)
{
    const QString path = WriteBytes("messung.txt", "0\n1\nzwei\n2\n\n3,5x\n");
    struct Case {
        const char* name;
        CTonaroDoc::SeriesBadLines ePolicy;
        int nAnswer;                // answer to the question when asked
        bool bLoaded;
    };
    // An answer of 0 queues nothing. The Skip and Stop policies still show one message box, but
    // without Yes and No.
    const Case cases[] = {
        {"asked, skip", CTonaroDoc::SeriesBadLines::Ask, IDYES, true},
        {"asked, stop", CTonaroDoc::SeriesBadLines::Ask, IDNO, false},
        {"told to skip", CTonaroDoc::SeriesBadLines::Skip, 0, true},
        {"told to stop", CTonaroDoc::SeriesBadLines::Stop, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenWave(WriteWave("vorher.wav", WaveFormat::Pcm(1, 8000, 16), Pcm16({1})));
        ui.ClearCalls();
        doc->m_eSeriesBadLines = c.ePolicy;
        if (c.nAnswer)
            ui.QueueMessageAnswer(c.nAnswer);
        const int nResult = doc->ReadTimeSeries(path);
        const auto boxes = ui.CallsOf(UiCallKind::MessageBox);
        // Every policy shows exactly one box that names the count and each bad line with its
        // quoted text.
        ASSERT_EQ(boxes.size(), 1u);
        const QString text = boxes[0].m_strText;
        EXPECT_TRUE(text.contains(QStringLiteral("stehen 2 Zeilen, die keine Zahlen sind"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Zeile 3: \u201Ezwei\u201C"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Zeile 6: \u201E3,5x\u201C"))) << text.toStdString();
        // Yes and No buttons appear only when the policy is Ask.
        EXPECT_EQ(boxes[0].m_eButtons == MsgButtons::YesNo, c.ePolicy == CTonaroDoc::SeriesBadLines::Ask);
        if (c.bLoaded) {
            EXPECT_EQ(nResult, CTonaroDoc::kReadOk);
            EXPECT_EQ(DocSamples(), (std::vector<int>{-32768, 0, 32767}));
        } else {
            EXPECT_EQ(nResult, CTonaroDoc::kReadFailed);
            // The sound loaded before stays as it was.
            ASSERT_TRUE(g_bWaveLoaded);
            EXPECT_EQ(DocSamples(), (std::vector<int>{1}));
        }
    }
    // The policy is set back to Ask so the last case's Stop does not carry over.
    doc->m_eSeriesBadLines = CTonaroDoc::SeriesBadLines::Ask;
}
