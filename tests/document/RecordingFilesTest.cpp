// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// "Aufnahme speichern": the loaded sound file copied as WAV or encoded as MP3,
// and the messages of a copy that cannot be made.
#include "ImportFixture.h"

#include "Converter.h"
#include "FileSizeLimit.h"

#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QWidget>


namespace {


// Reads a little-endian 32-bit value from the four bytes starting at at; each byte goes through
// uchar first, so a byte of 0x80 or more is not sign-extended into the higher bits. The caller
// keeps at + 3 inside the array.
uint32_t Le32(const QByteArray& b, int at)
{
    return uint32_t(uchar(b[at])) | uint32_t(uchar(b[at + 1])) << 8 | uint32_t(uchar(b[at + 2])) << 16 |
           uint32_t(uchar(b[at + 3])) << 24;
}

// Returns the whole file, or an empty array when it cannot be opened, so a missing file and an
// empty file look the same to the checks below.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

using RecordingFiles = ImportTest;

// Copies a WAV file with CopyWaveFile, then checks the format, the samples, and both size fields
// in the copy's header.
TEST_F(RecordingFiles, WaveCopyKeepsFormatAndDataAndFillsTheHeaderSizes)
{
    // An odd data size in 8-bit stereo: the copy needs the pad byte as well.
    const WaveFormat format = WaveFormat::Pcm(2, 11025, 8);
    // Seven bytes is not a whole number of 2-byte stereo frames, and because the count is odd a
    // pad byte must follow the data chunk.
    const std::vector<uint8_t> data = {1, 2, 3, 4, 5, 6, 7};
    const QString src = WriteWave("Aufnahme.wav", format, data);
    const QString dest = QPathOf("Kopie.wav");
    ASSERT_TRUE(doc->CopyWaveFile(dest, src));

    WaveFormat copied;
    std::vector<int> samples;
    ASSERT_TRUE(ReadWaveSamples(dest, copied, samples));
    EXPECT_EQ(copied, format);
    EXPECT_EQ(samples, std::vector<int>(data.begin(), data.end()));
    const QByteArray bytes = ReadAll(dest);
    // The RIFF size field counts everything after its own 8-byte header, pad byte included, so it
    // must equal the file length minus 8.
    EXPECT_EQ(Le32(bytes, 4), uint32_t(bytes.size() - 8));
    // The "data" id is searched for rather than read at a fixed offset, so the check holds
    // whatever chunks the writer puts before it.
    const int nData = int(bytes.indexOf("data"));
    ASSERT_GT(nData, 0);
    // The data chunk's size is the 7 sample bytes, without the pad byte.
    EXPECT_EQ(Le32(bytes, nData + 4), data.size());
    EXPECT_TRUE(ui.MessageTexts().isEmpty());
}

// The extension of the chosen name decides the format: ".WAV" matches regardless of case and gives
// a WAV copy, ".mp3" gives MP3, and any other name gets ".wav" appended.
TEST_F(RecordingFiles, SaveCommandChoosesByTheExtensionInLowerCase)
{
    const QString src = WriteWave("Aufnahme.wav", WaveFormat::Pcm(1, 22050, 16), Pcm16(Sine(22050, 22050, 440.0)));
    OpenWave(src);
    ASSERT_TRUE(g_bWaveLoaded);

    struct Case {
        QString name;
        const char* start;   // first bytes of the file written; null: nothing written
    };
    // One case per branch below: "RIFF" for a WAV, an empty string for an MP3 (checked by its
    // start bytes), and null for a name under which no file may appear.
    const std::vector<Case> cases = {
        {"Kopie.WAV", "RIFF"},
        {"Lied.mp3", ""},
        {"Notiz.txt", nullptr},        // saved as "Notiz.txt.wav" (below)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // The queued path is the answer to the save dialog that OnSaveRecording opens.
        ui.QueueFile(QPathOf(c.name));
        doc->OnSaveRecording();
        const QByteArray bytes = ReadAll(QPathOf(c.name));
        if (c.start == nullptr) {
            EXPECT_TRUE(bytes.isEmpty());
        } else if (*c.start) {
            EXPECT_TRUE(bytes.startsWith(c.start));
        } else {
            ASSERT_GE(bytes.size(), 2);
            // An MP3 file starts either with an ID3 tag or with a frame sync: 0xFF followed by a
            // byte whose top three bits are set, which the mask 0xE0 tests.
            EXPECT_TRUE(bytes.startsWith("ID3") || (uchar(bytes[0]) == 0xFF && (uchar(bytes[1]) & 0xE0) == 0xE0));
        }
    }
    // The third case's sound went to the name with ".wav" appended.
    EXPECT_TRUE(ReadAll(QPathOf("Notiz.txt.wav")).startsWith("RIFF"));
    const auto saves = ui.CallsOf(UiCallKind::SaveFile);
    // Three dialogs in all, one for each OnSaveRecording call.
    ASSERT_EQ(saves.size(), 3u);
    EXPECT_EQ(saves[0].m_fileRequest.m_strTitle, "Wavefile auswählen oder neu benennen.");
    // The dialog is asked to confirm before it replaces an existing file.
    EXPECT_TRUE(saves[0].m_fileRequest.m_nFlags & FileDialogFlag::OverwritePrompt);
    EXPECT_TRUE(ui.MessageTexts().isEmpty());
    EXPECT_TRUE(g_bWaveLoaded);
    // The sound is now known under the name it was last saved as.
    EXPECT_EQ(host.m_strTitle, "Notiz.txt.wav");
}

// Each copy that fails returns false and shows exactly one information box; startsWith lets the
// box text carry more after the expected message.
TEST_F(RecordingFiles, CopiesThatCannotBeMadeAreReportedWithTheInformationIcon)
{
    // A text file rather than a WAV file, used as a source that cannot be opened as a sound.
    const QString series = WriteBytes("reihe.txt", "1 2 3");
    const QString wav = WriteWave("ton.wav", WaveFormat::Pcm(1, 8000, 16), Pcm16({1, 2}));
    struct Case {
        QString source;
        QString dest;
        QString message;
    };
    const std::vector<Case> cases = {
        {series, QPathOf("a.wav"), "Konnte die Quelldatei:\n" + series + "\nnicht öffnen, Befehl wird abgebrochen."},
        {QPathOf("fehlt.wav"), QPathOf("a.wav"), "Konnte die Quelldatei:\n" + QPathOf("fehlt.wav") + "\nnicht öffnen"},
        {wav, QPathOf("kein ordner/a.wav"), "Konnte Zieldatei nicht öffnen, Befehl wird abgebrochen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        // Clearing the recorded calls keeps boxes from earlier cases out of the count.
        ui.ClearCalls();
        EXPECT_FALSE(doc->CopyWaveFile(c.dest, c.source));
        const auto boxes = ui.CallsOf(UiCallKind::MessageBox);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_TRUE(boxes[0].m_strText.startsWith(c.message)) << boxes[0].m_strText.toStdString();
        EXPECT_EQ(boxes[0].m_eIcon, MsgIcon::Information);
    }
}

// With a time series loaded instead of a WAV file, a recording save finds no WAV source to open
// and reports that failure once.
TEST_F(RecordingFiles, SavingALoadedTimeSeriesAsWaveFindsNoWaveFile)
{
    const QString series = WriteBytes("reihe.txt", "1 2 3");
    ASSERT_EQ(doc->ReadTimeSeries(series), CTonaroDoc::kReadOk);
    ui.QueueFile(QPathOf("reihe.wav"));
    doc->OnSaveRecording();
    const QStringList messages = ui.MessageTexts();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("nicht öffnen, Befehl wird abgebrochen."));
}

namespace {

// Files in a folder other than the ones named: what a save left behind.
QStringList OtherFiles(const QString& folder, const QStringList& known)
{
    QStringList out;
    // Hidden is included so that a temporary file whose name starts with a dot is found as well.
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        if (!known.contains(name))
            out << name;
    return out;
}

} // namespace

// A name that contains a dot but no known extension ("Aufnahme 12.05.2026") gets the extension of
// the filter picked in the dialog, so "2026" is not taken as the extension.
TEST_F(RecordingFiles, ANameWithADotGetsTheChosenFiltersExtension)
{
    const QString src = WriteWave("Aufnahme.wav", WaveFormat::Pcm(1, 22050, 16), Pcm16(Sine(22050, 22050, 440.0)));
    OpenWave(src);
    ASSERT_TRUE(g_bWaveLoaded);
    struct Case {
        int nFilter;            // 1 WAV, 2 MP3
        QString written;        // the file that must appear
        bool bMp3;
    };
    const Case cases[] = {
        {1, "Aufnahme 12.05.2026.wav", false},
        {2, "Aufnahme 12.05.2026.mp3", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written.toStdString());
        // The second argument is the filter index the dialog reports back: 1 for WAV, 2 for MP3.
        ui.QueueFile(QPathOf("Aufnahme 12.05.2026"), c.nFilter);
        doc->OnSaveRecording();
        const QByteArray bytes = ReadAll(QPathOf(c.written));
        ASSERT_GE(bytes.size(), 4);
        // Same MP3 start check as in the extension cases above.
        if (c.bMp3)
            EXPECT_TRUE(bytes.startsWith("ID3") || (uchar(bytes[0]) == 0xFF && (uchar(bytes[1]) & 0xE0) == 0xE0));
        else
            EXPECT_TRUE(bytes.startsWith("RIFF"));
    }
    // The join puts every message into the failure output.
    EXPECT_TRUE(ui.MessageTexts().isEmpty()) << ui.MessageTexts().join(" | ").toStdString();

    // The name with the extension added was not covered by the dialog's
    // question: an existing file is replaced only when the user agrees.
    const QString existing = WriteBytes("Notiz 1.2.wav", "ALT");
    // IDNO first, which must leave "ALT" in place; then IDYES, which must replace it. The answer
    // is queued before the save, so the one question box takes it.
    for (int answer : {IDNO, IDYES}) {
        ui.ClearCalls();
        ui.QueueMessageAnswer(answer);
        ui.QueueFile(QPathOf("Notiz 1.2"), 1);
        doc->OnSaveRecording();
        const auto boxes = ui.CallsOf(UiCallKind::MessageBox);
        ASSERT_EQ(boxes.size(), 1u);
        // In both rounds exactly one Yes/No box appears, and it names the existing file.
        EXPECT_EQ(boxes[0].m_eButtons, MsgButtons::YesNo);
        EXPECT_TRUE(boxes[0].m_strText.contains(existing));
        EXPECT_EQ(ReadAll(existing).startsWith("RIFF"), answer == IDYES);
    }
}

// Whether the MP3 encoding is cancelled with Esc or the writes fail under a file size limit, the
// file at the destination keeps its old contents, no extra file remains, and only the expected
// message appears.
TEST_F(RecordingFiles, AFailedOrCancelledSaveKeepsTheFileItWasToReplace)
{
    // Ten seconds of tone: far more than the file size limit below, and many
    // pieces for the encoder, so Esc arrives in the middle.
    const QString src =
        WriteWave("Aufnahme.wav", WaveFormat::Pcm(1, 44100, 16), Pcm16(Sine(10 * 44100, 44100, 440.0)));
    // Two million 'A' bytes stand for the file to be replaced; comparing against them shows
    // whether the failed save touched it.
    const QByteArray old(2'000'000, 'A');
    struct Case {
        const char* name;
        bool bMp3;
        bool bEsc;              // Esc during the encoding, else the writes fail
        const char* message;    // expected message (null: none)
    };
    const Case cases[] = {
        {"alt.mp3", true, true, nullptr},
        {"alt.mp3", true, false, "Konvertierung fehlgeschlagen"},
        {"alt.wav", false, false, "Konnte nicht in Quelldatei schreiben, Befehl wird abgebrochen"},
    };
    // The Esc key press is posted to this window before the conversion starts, so it is already
    // waiting in the event queue while the encoding runs.
    QWidget window;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.bEsc ? " Esc" : " full"));
        const QString dest = WriteBytes(c.name, old);
        ui.ClearCalls();
        bool bSaved = true;
        if (c.bEsc) {
            QCoreApplication::postEvent(&window, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
            // ConvertWaveToMp3 counts as a save only when it returns 1.
            bSaved = doc->ConvertWaveToMp3(dest, src) == 1;
        } else {
            // The limit of 64 KiB stays in force until the end of this block; IsSet confirms that
            // it was applied.
            FileSizeLimit limit(64 * 1024);
            ASSERT_TRUE(limit.IsSet());
            bSaved = c.bMp3 ? doc->ConvertWaveToMp3(dest, src) == 1 : doc->CopyWaveFile(dest, src);
        }
        EXPECT_FALSE(bSaved);
        EXPECT_EQ(ReadAll(dest), old);
        // Only the source and the two destination names may remain in the folder, so no temporary
        // file from the failed save survives.
        EXPECT_EQ(OtherFiles(QPathOf(""), {"Aufnahme.wav", "alt.mp3", "alt.wav"}), QStringList());
        if (c.message)
            EXPECT_TRUE(ui.MessageTexts().contains(c.message)) << ui.MessageTexts().join(" | ").toStdString();
        else
            EXPECT_TRUE(ui.MessageTexts().isEmpty()) << ui.MessageTexts().join(" | ").toStdString();
        // Clears the global abort flag so that a cancellation does not carry over into the next
        // case.
        g_bAbort = false;
    }
    // After every case, no conversion is left running.
    EXPECT_FALSE(Converter::IsRunning());
}
