// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The document's time-series import: a one-column text file of numbers becomes
// a mono 16-bit 44100 Hz wave file in the program folder, which is then loaded
// like any other sound.
#include "TonaroDoc.h"

#include "Converter.h"
#include "DialogBarValues.h"
#include "DocumentHost.h"
#include "LongWorkGuard.h"
#include "ProgramFlags.h"
#include "ProgramPaths.h"
#include "RiffWaveFile.h"
#include "TimeSeriesText.h"
#include "UiServices.h"
#include "resource_ids.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <climits>
#include <new>

namespace {

// Every imported series is written at this rate, and WriteSeriesWave builds the wave format from
// it, so a series of 44100 values plays for one second.
constexpr std::uint32_t kSeriesRate = 44100;   // Hz
// Samples per Write call; the byte buffer holds twice as many, two bytes per sample, so 100000
// values go out in four writes: 32768, 32768, 32768 and 1696.
constexpr std::size_t kChunkSamples = 32 * 1024;
// The sample data of a wave file must fit the document's byte count.
constexpr std::size_t kMaxSeriesValues = INT_MAX / 2;

} // namespace

// Returns at once when CLongWorkGuard::RefuseOpen reports true, before any dialog is shown;
// otherwise a chosen path goes on to OpenTimeSeriesFile.
void CTonaroDoc::OnOpenTimeSeries()
{
    if (CLongWorkGuard::RefuseOpen())
        return;

    FileDialogRequest request;
    request.m_strTitle = QCoreApplication::translate("TimeSeriesImport", "1-spaltiges Zeitreihenfile auswählen");
    // Each entry is a label and a pattern separated by '|', and the list ends with '|'; the last
    // entry lets any file be picked.
    request.m_strFilter = QCoreApplication::translate("TimeSeriesImport", "TXT - Textfiles mit 1 Spalte|*.txt|PRN - Mathcadexportfiles mit 1 "
                                         "Spalte|*.prn|DAT - Datenfiles mit 1 Spalte|*.dat|Alle Dateien|*.*|");
    request.m_nFlags = FileDialogFlag::FileMustExist | FileDialogFlag::PathMustExist | FileDialogFlag::Resizable;
    const FileDialogResult chosen = Ui().OpenFileDialog(request);
    // A cancelled dialog keeps the sound that is loaded.
    if (chosen.m_bOk)
        OpenTimeSeriesFile(chosen.m_strPath);
}

void CTonaroDoc::OpenTimeSeriesFile(const QString& strPath)
{
    // The conversion keeps the window usable; a second import must not start inside it.
    if (CLongWorkGuard::RefuseOpen() || Converter::IsRunning())
        return;
    CLongWorkGuard guard;
    // Taken before the read, because ReadTimeSeries may remove the loaded sound or leave it in
    // place, and only the pair of flags tells the cases apart.
    const bool bHadSound = g_bWaveLoaded;
    const int nResult = ReadTimeSeries(strPath);
    // A file that cannot be read leaves the sound that was loaded as it was.
    if (nResult != kReadOk && bHadSound && g_bWaveLoaded)
        return;
    // Reached on success and also when a failed read left no sound. The title is the file's name
    // without its folder, so "C:/data/wind.txt" gives "wind.txt".
    UpdateStatus();
    SetTitle(QFileInfo(strPath).fileName());
    UpdateAllViews(kHintRefresh);
    // Only a successful load is reported to the host.
    if (nResult == kReadOk && m_pHost)
        m_pHost->FileOpened(strPath, true);
}

// Parses the file, then checks in a fixed order: unreadable, too many values, bad lines, no
// values. Only when all checks pass are the values scaled and the old sound replaced. A file whose
// every line is bad therefore meets the bad-lines question first and then "leer". Returns
// kReadFailed on any problem, else the result of WriteSeriesWave.
int CTonaroDoc::ReadTimeSeries(const QString& strPath)
{
    WaitCursorScope wait;
    // The file is read before the loaded sound goes, so a file that cannot be
    // read leaves it as it was.
    QString strProblem;
    // Set when the bad lines end the load; SkipBadSeriesLines has then shown its own message, so
    // no second one follows.
    bool bStopped = false;
    // Filled only by the last branch; it stays empty whenever a problem is found.
    std::vector<std::int16_t> aSamples;
    try {
        TimeSeriesText::SeriesText text;
        if (!TimeSeriesText::ReadFile(strPath, text))
            strProblem = QCoreApplication::translate("TimeSeriesImport", "Konnte die Zeitreihendatei:\n%1\nnicht lesen.").arg(strPath);
        else if (text.m_aValues.size() > kMaxSeriesValues)
            strProblem = QCoreApplication::translate("TimeSeriesImport", "Die Zeitreihe ist mit %1 Werten zu lang; geladen werden können höchstens "
                                        "%2 Werte.")
                             .arg(text.m_aValues.size())
                             .arg(kMaxSeriesValues);
        else if (text.m_nBadLines > 0 && !SkipBadSeriesLines(text, strPath))
            bStopped = true;
        else if (text.m_aValues.empty())
            strProblem = QCoreApplication::translate("TimeSeriesImport", "Wavefile ist leer.");
        else
            aSamples = TimeSeriesText::ScaleToSamples(text.m_aValues);
    } catch (const std::bad_alloc&) {
        // An allocation failure while reading or scaling becomes a message, and the old sound
        // stays loaded.
        strProblem = QCoreApplication::translate("TimeSeriesImport", "Nicht genug Speicher, um die Zeitreihe zu laden.");
    }
    if (!strProblem.isEmpty() || bStopped) {
        if (!strProblem.isEmpty())
            Ui().Message(strProblem);
        // With a sound still loaded, nothing else changes.
        if (g_bWaveLoaded)
            return kReadFailed;
        // Without a sound, the document and views are brought to the no-sound state.
        ClearFailedSound();
        UpdateStatus();
        UpdateAllViews(kHintRefresh);
        return kReadFailed;
    }
    // The old sound is dropped only now, with the samples in hand; playback is stopped and rewound
    // before it is removed.
    DeleteContents();
    if (g_bWaveLoaded) {
        StopAndRewind();
        RemoveWave();
    }
    // Set after RemoveWave, which resets the name to kNoFile; it names the text file, not the
    // temporary wave.
    m_strFileName = strPath;
    return WriteSeriesWave(aSamples);
}

// m_eSeriesBadLines decides: Skip warns and goes on, Stop shows an error and refuses, Ask puts a
// Yes/No question. Returns true only when the load goes on.
bool CTonaroDoc::SkipBadSeriesLines(const TimeSeriesText::SeriesText& text, const QString& strPath)
{
    const QString strLines = TimeSeriesText::BadLinesText(text, strPath);
    switch (m_eSeriesBadLines) {
    case SeriesBadLines::Skip:
        Ui().Message(strLines + QCoreApplication::translate("TimeSeriesImport", "\nDiese Zeilen werden übersprungen."), MsgIcon::Warning);
        return true;
    case SeriesBadLines::Stop:
        Ui().Message(strLines + QCoreApplication::translate("TimeSeriesImport", "\nDie Zeitreihe wird nicht geladen."), MsgIcon::Error);
        return false;
    case SeriesBadLines::Ask: break;
    }
    // Any answer other than IDYES refuses the series.
    return Ui().MessageBox(strLines + QCoreApplication::translate("TimeSeriesImport", "\n\nSollen diese Zeilen übersprungen werden? Mit \u201ENein\u201C "
                                                     "wird die Zeitreihe nicht geladen."),
                           kProgramCaption, MsgIcon::Question, MsgButtons::YesNo) == IDYES;
}

// Writes the samples as a mono 16-bit wave to a fixed temporary file, then loads that file like a
// sound through ReadRawData and ProcessWave. Returns kReadOk only when the write, the close and
// both loading steps succeed; otherwise the sound state is cleared.
int CTonaroDoc::WriteSeriesWave(const std::vector<std::int16_t>& aSamples)
{
    const QString strTemp = ProgramPaths::InProgramFolder(QStringLiteral("~TempWave.wav"));
    const WaveFormat format = WaveFormat::Pcm(1, kSeriesRate, 16);

    m_pWaveFile = std::make_unique<CRiffWaveFile>();
    const bool bOpened = Succeeded(m_pWaveFile->Open(QFile::encodeName(strTemp).toStdString(), &format,
                                                     CRiffWaveFile::kModeWrite));
    bool bOk = bOpened;
    std::vector<std::uint8_t> aBytes;
    aBytes.reserve(2 * kChunkSamples);
    // The loop stops at the first failed Write; bOk then stays false.
    for (std::size_t i = 0; bOk && i < aSamples.size(); i += kChunkSamples) {
        aBytes.clear();
        const std::size_t nEnd = std::min(aSamples.size(), i + kChunkSamples);
        for (std::size_t k = i; k < nEnd; ++k) {
            // Little-endian, low byte first: -2 is 0xFFFE and is written as FE FF.
            const auto v = static_cast<std::uint16_t>(aSamples[k]);
            aBytes.push_back(static_cast<std::uint8_t>(v & 0xFF));
            aBytes.push_back(static_cast<std::uint8_t>(v >> 8));
        }
        // A chunk is at most 65536 bytes, so the size fits the 32-bit count.
        bOk = Succeeded(m_pWaveFile->Write(static_cast<std::uint32_t>(aBytes.size()), aBytes.data(), nullptr));
    }
    // Close runs only after a successful Open; a failed close fails the import even when every
    // Write succeeded.
    if (bOpened)
        bOk = Succeeded(m_pWaveFile->Close()) && bOk;
    m_pWaveFile.reset();

    int nResult = kReadFailed;
    if (!bOk) {
        Ui().Message(QCoreApplication::translate("TimeSeriesImport", "Konnte die temporäre Datei\n%1\nnicht schreiben.").arg(strTemp));
    } else {
        // Set before loading; OnPlayPosition scales play positions by it, and RemoveWave clears
        // it.
        g_bConverted = true;
        if (ReadRawData(strTemp) == S_OK && ProcessWave(strTemp) == 0)
            nResult = kReadOk;
    }
    m_bSeries = nResult == kReadOk;
    if (nResult == kReadOk) {
        g_bWaveLoaded = true;
        // Half the sample rate in kHz, truncated: 44100 gives 22.
        for (QWidget* pFrame : {m_pFFTFrame, m_pSonoFrame, m_pFFT3DFrame})
            SetDialogBarValue(pFrame, Res::kCtlUpperFrequencyKHz, m_nSampleRate / 2000);
        // Six dB per bit: 16 bits give -96.
        SetDialogBarValue(m_pFFTFrame, Res::kCtlDynamicRangeSpin, -6 * m_nBitsPerSample);
    } else {
        ClearFailedSound();
    }
    UpdateStatus();
    UpdateAllViews(kHintRefresh);
    // Sent after the refresh, and only for a sound that loaded.
    if (nResult == kReadOk)
        UpdateAllViews(kHintSoundLoaded);
    return nResult;
}
