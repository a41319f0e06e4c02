// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The document's wave import: the open command, reading a wave file into the
// one mono sound, the channel choice of a stereo file, and the reduced-rate
// copy that is played for sound faster than 48 kHz.
#include "TonaroDoc.h"

#include "Converter.h"
#include "DialogBarValues.h"
#include "DocumentHost.h"
#include "LoadProgress.h"
#include "LoadedSound.h"
#include "LongWorkGuard.h"
#include "ProgramFlags.h"
#include "ProgramPaths.h"
#include "ReplacingFile.h"
#include "RiffWaveFile.h"
#include "SampleConversion.h"
#include "SndFileConverter.h"
#include "SimulatedPlaySoundMaker.h"
#include "UiServices.h"
#include "WaveDataReader.h"
#include "resource_ids.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <climits>
#include <new>
#include <optional>

namespace {

constexpr int kMaxPlayedRate = 48000;          // Hz; faster sound is played from a reduced copy
constexpr std::size_t kChunkBytes = 64 * 1024;  // bytes written per call to the temporary files

std::string NativePath(const QString& strPath)
{
    return QFile::encodeName(strPath).toStdString();
}

QString TempPath(const QString& strName)
{
    return ProgramPaths::TempFolder() + QLatin1Char('/') + strName;
}

// Path of a temporary file about to be written.  The file is made anew, never
// overwritten in place: a sound set aside during a load may still play from
// the old one, whose data then stay readable for it.
QString FreshTempPath(const QString& strName)
{
    const QString strPath = TempPath(strName);
    QFile::remove(strPath);
    return strPath;
}

// Rate reduction factor of a rate above 48 kHz; 0 when there is none.
int ReductionFactor(int nRate)
{
    switch (nRate) {
    case 192000: return 4;
    case 96000:
    case 88200:
    case 64000: return 2;
    default: return 0;
    }
}

// A two-channel file of 8- or 16-bit integer samples: its chosen channel is
// picked out while the file is read.
bool IsPlainStereo(const WaveFormat& format)
{
    QString strError;
    const std::optional<SampleConversion::SampleLayout> layout = SampleConversion::DescribeSamples(format, &strError);
    return layout && layout->nChannels == 2 && !layout->bFloat && layout->nBytes <= 2;
}

void ReportTempFileFailure(const QString& strPath)
{
    Ui().Message(QCoreApplication::translate("WaveImport", "Konnte die temporäre Datei\n%1\nnicht schreiben.").arg(strPath));
}

// Collects output bytes and hands them to the file in chunks.
class ChunkWriter {
public:
    explicit ChunkWriter(CRiffWaveFile& file) : m_file(file) { m_aBuffer.reserve(kChunkBytes); }
    void Put(std::uint8_t byte)
    {
        m_aBuffer.push_back(byte);
        if (m_aBuffer.size() == kChunkBytes)
            Flush();
    }
    bool Flush()
    {
        if (!m_aBuffer.empty() && Failed(m_file.Write(static_cast<std::uint32_t>(m_aBuffer.size()),
                                                     m_aBuffer.data(), nullptr)))
            m_bOk = false;
        m_aBuffer.clear();
        return m_bOk;
    }

private:
    CRiffWaveFile& m_file;
    std::vector<std::uint8_t> m_aBuffer;
    bool m_bOk = true;
};

} // namespace

void CTonaroDoc::StopAndRewind()
{
    if (g_bPlaying && m_pPlaySound) {
        m_pPlaySound->Stop();
        m_pPlaySound->Reset();
    }
    g_bPlaying = false;
}

void CTonaroDoc::OnOpenWave()
{
    if (CLongWorkGuard::RefuseOpen())
        return;

    FileDialogRequest request;
    request.m_strTitle = QCoreApplication::translate("WaveImport", "Bitte Musikstück auswählen");
    request.m_strFilter = QCoreApplication::translate(
            "WaveImport",
        "Alle Sounddateien|*.wav;*.mp3;*.flac;*.ogg;*.oga;*.opus;*.aif;*.aiff;*.aifc|"
        "WAV - Standardwavefiles|*.wav|MP3 - MPEG Layer 3 Files|*.mp3|FLAC - Free Lossless Audio Codec|*.flac|"
        "Ogg - Vorbis und Opus|*.ogg;*.oga;*.opus|AIFF - Audio Interchange File Format|*.aif;*.aiff;*.aifc|");
    request.m_nFlags = FileDialogFlag::FileMustExist | FileDialogFlag::PathMustExist | FileDialogFlag::Resizable;
    const FileDialogResult chosen = Ui().OpenFileDialog(request);
    // A cancelled dialog keeps the sound that is loaded.
    if (chosen.m_bOk)
        OpenSoundFile(chosen.m_strPath);
}

// A compressed file is converted while the loaded sound stays: a file that
// cannot be converted, or whose copy could not be loaded, leaves it as it was.
// The copy is written beside "converted.wav" and the caller gives it that name
// only once it is loaded, so the file a loaded MP3 was read from (and is saved
// from) is never overwritten by a conversion whose load then fails.
bool CTonaroDoc::ConvertForImport(const QString& strChosen, CReplacingFile& copy)
{
    StopAndRewind();
    if (copy.TempPath().isEmpty()) {
        Ui().Message(Converter::DestinationText(copy.Target(), true));
        return false;
    }
    const bool bMp3 = QFileInfo(strChosen).suffix().compare(QLatin1String("mp3"), Qt::CaseInsensitive) == 0;
    const int nConverted = bMp3 ? ConvertMp3ToWave(strChosen, copy.TempPath(), true)
                                : ConvertSoundToWave(strChosen, copy.TempPath(), true);
    if (nConverted != 1)
        return false;
    CRiffWaveFile file;
    return Succeeded(file.Open(NativePath(copy.TempPath()), nullptr, CRiffWaveFile::kModeRead)) &&
           CheckLoadableFormat(*file.GetFormat());
}

void CTonaroDoc::OpenSoundFile(const QString& strChosen)
{
    if (CLongWorkGuard::RefuseOpen())
        return;
    // The whole open is long work: a file dropped meanwhile waits for its end.
    CLongWorkGuard guard;
    WaitCursorScope wait;
    // The extension is tested in lower case; the file keeps its real name,
    // since the file system tells capitals apart.
    const QString strLowerName = QFileInfo(strChosen).fileName().toLower();
    const bool bCompressed =
        strLowerName.endsWith(QLatin1String(".mp3")) || !SndFileConverter::FormatName(strChosen).isEmpty();
    const bool bAccepted = bCompressed || strLowerName.endsWith(QLatin1String(".wav"));
    const bool bSchool = m_pHost && m_pHost->SchoolProfile();
    QString strWave = strChosen;
    std::optional<CReplacingFile> converted;
    if (bCompressed) {
        // Not while another conversion runs (the window stays usable meanwhile).
        if (Converter::IsRunning())
            return;
        Ui().ShowProgressWindow(!bSchool);
        converted.emplace(ProgramPaths::InProgramFolder(QStringLiteral("converted.wav")));
        if (!ConvertForImport(strChosen, *converted)) {
            Ui().CloseProgressWindow();
            UpdateStatus();
            return;
        }
        strWave = converted->TempPath();
    }
    // A file refused before anything is read leaves the loaded sound, its
    // selection and the windows as they were; the message says why.
    if (!bAccepted)
        Ui().Message(QCoreApplication::translate("WaveImport", "Konnte diese Datei bzw. das Format nicht lesen, weil die Endung nicht .wav, "
                                    ".mp3, .flac, .ogg, .opus oder .aiff lautet."));
    if (!bAccepted || (!bCompressed && RefusedBeforeLoading(strChosen))) {
        if (!g_bWaveLoaded) {
            m_strFileName = kNoFile;
            m_strShownName.clear();
            SetTitle(kNoFileTitle);
            UpdateStatus();
        }
        return;
    }
    if (Converter::IsRunning())
        return;
    // The sound loaded now stays aside until the new one is ready.
    StopAndRewind();
    CLoadedSound previous;
    SwapSound(previous);
    m_strFileName = strWave;
    m_strShownName = strChosen;   // the import's dialogs name the file the user chose
    if (!bCompressed)
        Ui().ShowProgressWindow(!bSchool);

    m_bProgressWindowOpen = true;
    m_strProgressText = QCoreApplication::translate("WaveImport", "Bitte warten Sie, bis das Wavefile eingelesen ist.");
    Ui().SetProgressText(m_strProgressText);

    const int nResult = ReadWaveOver(strWave, std::move(previous));
    if (nResult == kReadNotOpened)
        Ui().Message(QCoreApplication::translate("WaveImport", "Die Datei\n%1\nist keine lesbare Wavedatei.").arg(strChosen));
    if (nResult == kReadOk) {
        // The converted copy takes its name now that it is the loaded sound.
        if (converted) {
            if (converted->Commit())
                m_strFileName = converted->Target();
            else
                Ui().Message(Converter::DestinationText(converted->Target(), false));
        }
        // Title and status name the file the user chose.
        SetTitle(QFileInfo(strChosen).fileName());
        if (m_pHost)
            m_pHost->FileOpened(strChosen, false);
    }
    UpdateStatus();
    Ui().CloseProgressWindow();
    m_bProgressWindowOpen = false;
}

bool CTonaroDoc::RefusedBeforeLoading(const QString& strPath)
{
    CRiffWaveFile file;
    if (Failed(file.Open(NativePath(strPath), nullptr, CRiffWaveFile::kModeRead))) {
        Ui().Message(QCoreApplication::translate("WaveImport", "Die Datei\n%1\nist keine lesbare Wavedatei.").arg(strPath));
        return true;
    }
    if (file.GetDeclaredDataSize() > file.GetDataSize()) {
        Ui().Message(QCoreApplication::translate("WaveImport", "Die Wavedatei ist unvollständig: sie endet vor dem Ende ihrer Daten."));
        return true;
    }
    if (file.GetDataSize() == 0) {
        Ui().Message(QCoreApplication::translate("WaveImport", "Wavefile ist leer."));
        return true;
    }
    return !CheckLoadableFormat(*file.GetFormat());
}

int CTonaroDoc::ReadWave(const QString& strPath)
{
    StopAndRewind();
    CLoadedSound previous;
    SwapSound(previous);
    return ReadWaveOver(strPath, std::move(previous));
}

int CTonaroDoc::ReadWaveOver(const QString& strPath, CLoadedSound previous)
{
    WaitCursorScope wait;
    m_nSetAsideBytes = static_cast<int64_t>(previous.pRawData.size());
    int nResult = kReadOk;
    const HResult hr = ReadRawData(strPath);
    if (hr != S_OK)
        nResult = Failed(hr) ? kReadNotOpened : kReadFailed;
    else if (ProcessWave(strPath) != 0)
        nResult = kReadFailed;
    m_nSetAsideBytes = 0;

    if (nResult == kReadOk) {
        // The old sound goes now, with its hint while its data still exist.
        CLoadedSound loaded;
        SwapSound(loaded);
        SwapSound(previous);
        if (g_bWaveLoaded)
            RemoveWave();
        SwapSound(loaded);
        g_bWaveLoaded = true;
        SetDialogBarValue(m_pFFTFrame, Res::kCtlDynamicRangeSpin, -6 * m_nBitsPerSample);
        m_strFileName = strPath;
    } else {
        // Cancelled, refused or failed: the sound from before is back as it was.
        ClearFailedSound();
        SwapSound(previous);
        SetTitle(m_strTitle);
    }
    UpdateStatus();
    UpdateAllViews(kHintRefresh);
    if (nResult == kReadOk)
        UpdateAllViews(kHintSoundLoaded);
    return nResult;
}

HResult CTonaroDoc::ReadRawData(const QString& strPath)
{
    CRiffWaveFile file;
    const HResult hr = file.Open(NativePath(strPath), nullptr, CRiffWaveFile::kModeRead);
    if (Failed(hr))
        return hr;
    m_nBitsPerSample = file.GetFormat()->bitsPerSample;

    // A file that ends before its data does (a broken download or copy) is
    // refused rather than loaded in part.
    if (file.GetDeclaredDataSize() > file.GetDataSize()) {
        Ui().Message(QCoreApplication::translate("WaveImport", "Die Wavedatei ist unvollständig: sie endet vor dem Ende ihrer Daten."));
        return 1;
    }
    // The chosen channel of a stereo file is read once the user has chosen it.
    if (IsPlainStereo(*file.GetFormat())) {
        m_waveSummary.Clear();
        m_pRawData.clear();
        m_nRawSize = m_nPlayDataSize = 0;
        return S_OK;
    }
    return LoadSamples(file, 1, 0);
}

HResult CTonaroDoc::LoadSamples(CRiffWaveFile& file, int nChannels, int nChannel)
{
    m_waveSummary.Clear();
    m_pRawData.clear();
    m_nRawSize = m_nPlayDataSize = 0;
    const int nSampleBytes = file.GetFormat()->bitsPerSample == 8 ? 1 : 2;
    std::vector<std::uint8_t> data;
    WaveDataReader::Result result;
    {
        CLoadProgress progress(m_bProgressWindowOpen);
        result = WaveDataReader::Read(file, nChannels, nChannel, nSampleBytes, data,
                                      [&progress](std::uint64_t nDone, std::uint64_t nTotal) {
                                          return progress.Step(nDone, nTotal);
                                      });
    }
    switch (result) {
    case WaveDataReader::Result::Ok:
        break;
    case WaveDataReader::Result::NoMemory: {
        const std::uint64_t nNeeded = nChannels == 2 ? file.GetDataSize() / 2 : file.GetDataSize();
        QString strText = QCoreApplication::translate("WaveImport", "Die Wavedatei ist zu groß, um sie zu laden: sie braucht %1 MB "
                                         "Arbeitsspeicher, verfügbar sind %2 MB.")
                              .arg(nNeeded >> 20)
                              .arg(std::min<std::uint64_t>(WaveDataReader::AvailableMemory(), nNeeded) >> 20);
        // The sound loaded before stays in memory until the new one is read.
        if (m_nSetAsideBytes > 0)
            strText += QCoreApplication::translate("WaveImport", "\nDer geladene Klang bleibt erhalten; er belegt %1 MB. Mit \"Wave entfernen\" "
                                      "wird dieser Speicher frei.")
                           .arg(std::max<int64_t>(1, m_nSetAsideBytes >> 20));
        Ui().Message(strText);
        return 1;
    }
    case WaveDataReader::Result::TooLarge:
        Ui().Message(QCoreApplication::translate("WaveImport", "Die Wavedatei ist zu groß, um sie zu laden: der geladene Kanal darf höchstens "
                                    "4 GB umfassen."));
        return 1;
    case WaveDataReader::Result::Cancelled:
        return 1;
    case WaveDataReader::Result::ReadFailed:
        Ui().Message(QCoreApplication::translate("WaveImport", "Die Klangdaten der Datei konnten nicht gelesen werden."));
        return 1;
    }
    m_pRawData = std::move(data);
    m_nRawSize = m_nPlayDataSize = static_cast<std::int64_t>(m_pRawData.size());
    return S_OK;
}

// Refuses, with a message, the formats the import cannot turn into a mono
// sound: neither integer nor float samples, more than eight channels, widths
// that cannot be read, frames that do not match the sample width, and rates
// the rate reduction does not handle.
bool CTonaroDoc::CheckLoadableFormat(const WaveFormat& format)
{
    QString strError;
    if (!SampleConversion::DescribeSamples(format, &strError)) {
        Ui().Message(strError);
        return false;
    }
    const int nRate = static_cast<int>(std::min<std::uint32_t>(format.samplesPerSec, INT_MAX));
    if (nRate <= 0 || (nRate > kMaxPlayedRate && ReductionFactor(nRate) == 0)) {
        Ui().Message(QCoreApplication::translate("WaveImport", "Die Samplingrate dieser Datei (%1 Hz) kann nicht verarbeitet werden. "
                                    "Geladen werden können Dateien bis 48000 Hz sowie mit 64000, 88200, 96000 "
                                    "und 192000 Hz.")
                         .arg(format.samplesPerSec));
        return false;
    }
    return true;
}

int CTonaroDoc::ProcessWave(const QString& strPath)
{
    WaveFormat format;
    {
        CRiffWaveFile file;
        if (Failed(file.Open(NativePath(strPath), nullptr, CRiffWaveFile::kModeRead))) {
            m_nRawSize = 0;
            return 1;
        }
        if (file.GetDataSize() == 0) {
            m_nRawSize = 0;
            Ui().Message(QCoreApplication::translate("WaveImport", "Wavefile ist leer."));
            return 1;
        }
        format = *file.GetFormat();
    }
    if (!CheckLoadableFormat(format))
        return 1;
    QString strError;
    const SampleConversion::SampleLayout layout = *SampleConversion::DescribeSamples(format, &strError);
    WriteWaveParametersInVariables(format);
    m_strFormatTag = SampleConversion::FormatName(format);
    m_bFormatFloat = layout.bFloat;
    if (layout.nChannels > 2)
        m_strChannels = QCoreApplication::translate("WaveImport", "%1 Kanäle").arg(layout.nChannels);
    // Wider samples, float samples and more than two channels are brought to one 16-bit channel.
    const bool bConvert = layout.bFloat || layout.nBytes > 2 || layout.nChannels > 2;

    int nChannel = 0;   // channel kept by the conversion, or the mix of all
    if (m_bStereo || bConvert) {
        const bool bSchool = m_pHost && m_pHost->SchoolProfile();
        if (bSchool) {
            m_nChannelChoice = 1;   // the first (left) channel, without asking
        } else {
            WaveParameterInfo info{m_strShownName.isEmpty() ? m_strFileName : m_strShownName, m_strChannels,
                                   m_nSampleRate, m_nFormatBits, m_strFormatTag};
            if (layout.nChannels > 2)
                info.m_aChannelNames = SampleConversion::ChannelNames(layout);
            const WaveParameterAnswer answer = Ui().WaveParameterDialog(info);
            if (!answer.m_bOk || !info.OkEnabled())
                return 1;
            m_nChannelChoice = answer.m_nChannelChoice == 0 ? 0 : 1;
            if (layout.nChannels > 2)
                nChannel = std::clamp(answer.m_nChannel, SampleConversion::kMixAll, layout.nChannels - 1);
            else if (layout.nChannels == 2)
                nChannel = m_nChannelChoice == 1 ? 0 : 1;
            UpdateAllViews(kHintChannelChosen);
        }
    }
    WaitCursorScope wait;
    const bool bMonoCopy = bConvert || m_bStereo;   // played from ~TempWaveMono.wav
    if (bConvert) {
        if (MakeMono16File(layout, nChannel) != 0)
            return 1;
    } else if (m_bStereo) {
        CRiffWaveFile file;
        if (Failed(file.Open(NativePath(strPath), nullptr, CRiffWaveFile::kModeRead)) ||
            LoadSamples(file, 2, m_nChannelChoice == 1 ? 0 : 1) != S_OK)
            return 1;
    }
    if (bMonoCopy)
        m_strChannels = QCoreApplication::translate("WaveImport", "Mono");
    if (m_nSampleRate <= kMaxPlayedRate) {
        m_nPlaySampleRate = m_nSampleRate;
        m_nPlayBitsPerSample = m_nBitsPerSample;
        if (!MakeSharedPlaySound(bMonoCopy ? TempPath(QStringLiteral("~TempWaveMono.wav")) : strPath,
                                 m_bStereo && !bConvert))
            return 1;
        m_bStereo = false;
        return 0;
    }
    return ReduceRate(strPath);
}

int CTonaroDoc::MakeMonoFile()
{
    const QString strMono = FreshTempPath(QStringLiteral("~TempWaveMono.wav"));
    const WaveFormat format =
        WaveFormat::Pcm(1, static_cast<std::uint32_t>(m_nSampleRate), static_cast<std::uint16_t>(m_nBitsPerSample));
    {
        CRiffWaveFile file;
        bool bOk = Succeeded(file.Open(NativePath(strMono), &format, CRiffWaveFile::kModeWrite));
        for (std::size_t nAt = 0; bOk && nAt < m_pRawData.size(); nAt += kChunkBytes) {
            const auto nCount = static_cast<std::uint32_t>(std::min(kChunkBytes, m_pRawData.size() - nAt));
            bOk = Succeeded(file.Write(nCount, m_pRawData.data() + nAt, nullptr));
        }
        bOk = Succeeded(file.Close()) && bOk;
        if (!bOk) {
            ReportTempFileFailure(strMono);
            return 1;
        }
    }
    return 0;
}

// Brings the chosen channel (or the mix) of the wide, float or multichannel
// frames in m_pRawData to a 16-bit mono copy and loads that copy; the status
// bar keeps the width of the file itself.
int CTonaroDoc::MakeMono16File(const SampleConversion::SampleLayout& layout, int nChannel)
{
    const QString strMono = FreshTempPath(QStringLiteral("~TempWaveMono.wav"));
    std::vector<std::int16_t> samples;
    try {
        samples = SampleConversion::ToMono16(m_pRawData.data(), m_pRawData.size(), layout, nChannel);
    } catch (const std::bad_alloc&) {
        Ui().Message(QCoreApplication::translate("WaveImport", "Nicht genug Speicher, um die Wavedatei zu laden."));
        return 1;
    }
    if (samples.empty()) {
        Ui().Message(QCoreApplication::translate("WaveImport", "Wavefile ist leer."));
        return 1;
    }
    const WaveFormat format = WaveFormat::Pcm(1, static_cast<std::uint32_t>(m_nSampleRate), 16);
    {
        CRiffWaveFile file;
        bool bOk = Succeeded(file.Open(NativePath(strMono), &format, CRiffWaveFile::kModeWrite));
        if (bOk) {
            ChunkWriter out(file);
            for (const std::int16_t v : samples) {
                const auto u = static_cast<std::uint16_t>(v);
                out.Put(static_cast<std::uint8_t>(u & 0xFF));
                out.Put(static_cast<std::uint8_t>(u >> 8));
            }
            bOk = out.Flush();
            bOk = Succeeded(file.Close()) && bOk;
        }
        if (!bOk) {
            ReportTempFileFailure(strMono);
            return 1;
        }
    }
    samples = {};
    m_pRawData.clear();
    m_nRawSize = m_nPlayDataSize = 0;
    const int nFormatBits = m_nFormatBits;
    if (ReadRawData(strMono) != S_OK)
        return 1;
    WriteWaveParametersInVariables(format);
    m_nFormatBits = nFormatBits;
    m_strFormatTag = QStringLiteral("PCM");
    return 0;
}

int CTonaroDoc::ReduceRate([[maybe_unused]] const QString& strPath)
{
    const int nFactor = ReductionFactor(m_nSampleRate);
    if (nFactor == 0 || (m_nBitsPerSample != 8 && m_nBitsPerSample != 16))
        return 1;   // refused before; kept as a guard for other callers
    const auto nBits = static_cast<std::uint16_t>(m_nBitsPerSample);
    const WaveFormat format = WaveFormat::Pcm(1, static_cast<std::uint32_t>(m_nSampleRate / nFactor), nBits);
    const QString strReduced = FreshTempPath(QStringLiteral("~TempWave.wav"));

    m_pWaveFile = std::make_unique<CRiffWaveFile>();
    bool bOk = Succeeded(m_pWaveFile->Open(NativePath(strReduced), &format, CRiffWaveFile::kModeWrite));
    if (bOk) {
        m_nPlayDataSize = m_nRawSize / nFactor;
        bOk = WriteReducedRate(*m_pWaveFile, nFactor);
        bOk = Succeeded(m_pWaveFile->Close()) && bOk;
    }
    m_pWaveFile.reset();
    if (!bOk) {
        ReportTempFileFailure(strReduced);
        return 1;
    }
    g_bConverted = true;
    m_nPlaySampleRate = static_cast<int>(format.samplesPerSec);
    m_nPlayBitsPerSample = nBits;
    if (!MakePlaySound(strReduced))
        return 1;
    m_bStereo = false;
    return 0;
}

// Each group of nFactor samples becomes the floor of its mean (toward minus
// infinity); samples left over after the last complete group are dropped.
bool CTonaroDoc::WriteReducedRate(CRiffWaveFile& file, int nFactor)
{
    const int nShift = nFactor == 4 ? 2 : 1;
    ChunkWriter out(file);
    if (m_nBitsPerSample == 8) {
        const std::size_t nGroups = m_pRawData.size() / static_cast<std::size_t>(nFactor);
        for (std::size_t g = 0; g < nGroups; ++g) {
            int nSum = 0;
            for (int k = 0; k < nFactor; ++k)
                nSum += m_pRawData[g * static_cast<std::size_t>(nFactor) + static_cast<std::size_t>(k)];
            out.Put(static_cast<std::uint8_t>(nSum >> nShift));
        }
        return out.Flush();
    }
    const std::size_t nGroupBytes = 2 * static_cast<std::size_t>(nFactor);
    const std::size_t nGroups = m_pRawData.size() / nGroupBytes;
    for (std::size_t g = 0; g < nGroups; ++g) {
        int nSum = 0;
        for (int k = 0; k < nFactor; ++k) {
            const std::size_t at = g * nGroupBytes + 2 * static_cast<std::size_t>(k);
            nSum += static_cast<std::int16_t>(m_pRawData[at] | (m_pRawData[at + 1] << 8));
        }
        const auto nMean = static_cast<std::uint16_t>(static_cast<std::int16_t>(nSum >> nShift));
        out.Put(static_cast<std::uint8_t>(nMean & 0xFF));
        out.Put(static_cast<std::uint8_t>(nMean >> 8));
    }
    return out.Flush();
}

bool CTonaroDoc::MakeSharedPlaySound(const QString& strPath, bool bWriteMonoFile)
{
    static CSimulatedPlaySoundMaker s_simulated;
    m_pPlaySound.reset();
    CPlaySoundMaker& maker = m_pPlaySoundMaker ? *m_pPlaySoundMaker : s_simulated;
    const HResult hr = maker.CreateShared(m_pRawData.Share(), static_cast<std::uint32_t>(m_nSampleRate),
                                          m_nBitsPerSample, m_pPlaySound);
    if (hr == E_NOTIMPL) {
        if (bWriteMonoFile && MakeMonoFile() != 0)
            return false;
        return MakePlaySound(strPath);
    }
    if (Failed(hr) || !m_pPlaySound) {
        m_pPlaySound.reset();
        return false;
    }
    return true;
}

bool CTonaroDoc::MakePlaySound(const QString& strPath)
{
    static CSimulatedPlaySoundMaker s_simulated;
    m_pPlaySound.reset();
    CPlaySoundMaker& maker = m_pPlaySoundMaker ? *m_pPlaySoundMaker : s_simulated;
    if (Failed(maker.Create(strPath, m_pPlaySound)) || !m_pPlaySound) {
        m_pPlaySound.reset();
        return false;
    }
    return true;
}

// After a failed import nothing of the sound remains: no data, no playback
// object, no format in the status bar.
void CTonaroDoc::ClearFailedSound()
{
    m_strFileName = kNoFile;
    m_pRawData.clear();
    m_nRawSize = m_nPlayDataSize = 0;
    m_pPlaySound.reset();
    m_pWaveFile.reset();
    m_nPlaySampleRate = m_nPlayBitsPerSample = 0;
    m_nSampleRate = 0;
    m_nFormatBits = 0;
    m_bFormatFloat = false;
    m_nBitsPerSample = 16;
    m_bSigned = true;
    m_dFullScale = 0.0;
    m_strChannels.clear();
    m_strFormatTag.clear();
    m_bStereo = false;
    g_bWaveLoaded = false;
    g_bConverted = false;
}
