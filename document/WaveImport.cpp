// The document's wave import: the open command, reading a wave file into the
// one mono sound, the channel choice of a stereo file, and the reduced-rate
// copy that is played for sound faster than 48 kHz.
#include "TonaroDoc.h"

#include "Converter.h"
#include "DialogBarValues.h"
#include "DocumentHost.h"
#include "ProgramFlags.h"
#include "ProgramPaths.h"
#include "ReplacingFile.h"
#include "RiffWaveFile.h"
#include "SampleConversion.h"
#include "SndFileConverter.h"
#include "SimulatedPlaySoundMaker.h"
#include "UiServices.h"
#include "resource_ids.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <climits>
#include <new>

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

void ReportTempFileFailure(const QString& strPath)
{
    Ui().Message(QStringLiteral("Konnte die temporäre Datei\n%1\nnicht schreiben.").arg(strPath));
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

bool CTonaroDoc::ClearForNewSound()
{
    // The conversion keeps the window usable; a second import must not start inside it.
    if (Converter::IsRunning())
        return false;
    DeleteContents();
    if (g_bWaveLoaded) {
        StopAndRewind();
        RemoveWave();
    }
    return true;
}

void CTonaroDoc::OnOpenWave()
{
    // The conversion keeps the window usable; a second import must not start inside it.
    if (Converter::IsRunning())
        return;

    FileDialogRequest request;
    request.m_strTitle = QStringLiteral("Bitte Musikstück auswählen");
    request.m_strFilter = QStringLiteral(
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
// The copy is written beside "converted.wav" and takes its name only when it
// is complete, so the file a loaded MP3 plays from is never half overwritten.
bool CTonaroDoc::ConvertForImport(const QString& strChosen, const QString& strConverted)
{
    StopAndRewind();
    CReplacingFile copy(strConverted);
    if (copy.TempPath().isEmpty()) {
        Ui().Message(Converter::DestinationText(strConverted, true));
        return false;
    }
    const bool bMp3 = QFileInfo(strChosen).suffix().compare(QLatin1String("mp3"), Qt::CaseInsensitive) == 0;
    const int nConverted = bMp3 ? ConvertMp3ToWave(strChosen, copy.TempPath(), true)
                                : ConvertSoundToWave(strChosen, copy.TempPath(), true);
    if (nConverted != 1)
        return false;
    {
        CRiffWaveFile file;
        if (Failed(file.Open(NativePath(copy.TempPath()), nullptr, CRiffWaveFile::kModeRead)) ||
            !CheckLoadableFormat(*file.GetFormat()))
            return false;
    }
    if (!copy.Commit()) {
        Ui().Message(Converter::DestinationText(strConverted, false));
        return false;
    }
    return true;
}

void CTonaroDoc::OpenSoundFile(const QString& strChosen)
{
    if (Converter::IsRunning())
        return;
    WaitCursorScope wait;
    // The extension is tested in lower case; the file keeps its real name,
    // since the file system tells capitals apart.
    const QString strLowerName = QFileInfo(strChosen).fileName().toLower();
    const bool bCompressed =
        strLowerName.endsWith(QLatin1String(".mp3")) || !SndFileConverter::FormatName(strChosen).isEmpty();
    const bool bAccepted = bCompressed || strLowerName.endsWith(QLatin1String(".wav"));
    const bool bSchool = m_pHost && m_pHost->SchoolProfile();
    QString strWave = strChosen;
    if (bCompressed) {
        Ui().ShowProgressWindow(!bSchool);
        strWave = ProgramPaths::InProgramFolder(QStringLiteral("converted.wav"));
        if (!ConvertForImport(strChosen, strWave)) {
            Ui().CloseProgressWindow();
            UpdateStatus();
            return;
        }
    }
    if (!ClearForNewSound())
        return;
    m_strFileName = strWave;
    m_strShownName = strChosen;   // the import's dialogs name the file the user chose
    if (!bCompressed)
        Ui().ShowProgressWindow(!bSchool);

    m_strProgressText = QStringLiteral("Bitte warten Sie, bis das Wavefile eingelesen ist.");
    Ui().SetProgressText(m_strProgressText);

    if (bAccepted) {
        if (ReadWave(m_strFileName) == kReadNotOpened)
            Ui().Message(QStringLiteral("Die Datei\n%1\nist keine lesbare Wavedatei.").arg(strChosen));
    } else {
        m_strFileName = kNoFile;
        Ui().Message(QStringLiteral("Konnte diese Datei bzw. das Format nicht lesen, weil die Endung nicht .wav, "
                                    ".mp3, .flac, .ogg, .opus oder .aiff lautet."));
    }
    // Title and status name the file the user chose, and nothing when it was refused.
    if (g_bWaveLoaded) {
        SetTitle(QFileInfo(strChosen).fileName());
        if (m_pHost)
            m_pHost->FileOpened(strChosen, false);
    } else {
        m_strShownName.clear();
        SetTitle(kNoFileTitle);
    }
    UpdateStatus();
    Ui().CloseProgressWindow();
}

int CTonaroDoc::ReadWave(const QString& strPath)
{
    WaitCursorScope wait;
    // A sound still loaded (a caller other than the open command) goes first,
    // so the views drop it before anything of the new one arrives.
    if (g_bWaveLoaded) {
        StopAndRewind();
        RemoveWave();
    }

    int nResult = kReadOk;
    const HResult hr = ReadRawData(strPath);
    if (hr != S_OK)
        nResult = Failed(hr) ? kReadNotOpened : kReadFailed;
    else if (ProcessWave(strPath) != 0)
        nResult = kReadFailed;

    if (nResult == kReadOk) {
        g_bWaveLoaded = true;
        SetDialogBarValue(m_pFFTFrame, Res::kCtlDynamicRangeSpin, -6 * m_nBitsPerSample);
        m_strFileName = strPath;
    } else {
        ClearFailedSound();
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
    const std::uint32_t nSize = file.GetDataSize();
    if (file.GetDeclaredDataSize() > nSize) {
        Ui().Message(QStringLiteral("Die Wavedatei ist unvollständig: sie endet vor dem Ende ihrer Daten."));
        return 1;
    }
    if (nSize > static_cast<std::uint32_t>(INT_MAX)) {
        Ui().Message(QStringLiteral("Die Wavedatei ist zu groß, um sie zu laden."));
        return 1;
    }
    std::vector<std::uint8_t> data;
    try {
        data.resize(nSize);
    } catch (const std::bad_alloc&) {
        Ui().Message(QStringLiteral("Nicht genug Speicher, um die Wavedatei zu laden."));
        return 1;
    }
    std::uint32_t nRead = 0;
    if (nSize > 0 && (Failed(file.Read(data.data(), nSize, &nRead)) || nRead != nSize)) {
        Ui().Message(QStringLiteral("Read in AbbildArray failed. IN: DOC."));
        return 1;
    }
    m_waveSummary.Clear();
    m_pRawData = std::move(data);
    m_nRawSize = m_nPlayDataSize = static_cast<int>(nSize);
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
        Ui().Message(QStringLiteral("Die Samplingrate dieser Datei (%1 Hz) kann nicht verarbeitet werden. "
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
            Ui().Message(QStringLiteral("Wavefile ist leer."));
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
        m_strChannels = QStringLiteral("%1 Kanäle").arg(layout.nChannels);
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
        if (MakeMonoFile() != 0)
            return 1;
    }
    if (bMonoCopy)
        m_strChannels = QStringLiteral("Mono");
    if (m_nSampleRate <= kMaxPlayedRate) {
        m_nPlaySampleRate = m_nSampleRate;
        m_nPlayBitsPerSample = m_nBitsPerSample;
        if (!MakePlaySound(bMonoCopy ? TempPath(QStringLiteral("~TempWaveMono.wav")) : strPath))
            return 1;
        m_bStereo = false;
        return 0;
    }
    return ReduceRate(strPath);
}

int CTonaroDoc::MakeMonoFile()
{
    const QString strMono = TempPath(QStringLiteral("~TempWaveMono.wav"));
    const WaveFormat format =
        WaveFormat::Pcm(1, static_cast<std::uint32_t>(m_nSampleRate), static_cast<std::uint16_t>(m_nBitsPerSample));
    {
        CRiffWaveFile file;
        bool bOk = Succeeded(file.Open(NativePath(strMono), &format, CRiffWaveFile::kModeWrite));
        if (bOk) {
            bOk = WriteMonoChannel(file);
            bOk = Succeeded(file.Close()) && bOk;
        }
        if (!bOk) {
            ReportTempFileFailure(strMono);
            return 1;
        }
    }
    // The stereo block goes before the mono one is read, so both never stand in memory together.
    m_pRawData.clear();
    m_pRawData.shrink_to_fit();
    m_nRawSize = m_nPlayDataSize = 0;
    return ReadRawData(strMono) == S_OK ? 0 : 1;
}

// Brings the chosen channel (or the mix) of the wide, float or multichannel
// frames in m_pRawData to a 16-bit mono copy and loads that copy; the status
// bar keeps the width of the file itself.
int CTonaroDoc::MakeMono16File(const SampleConversion::SampleLayout& layout, int nChannel)
{
    const QString strMono = TempPath(QStringLiteral("~TempWaveMono.wav"));
    std::vector<std::int16_t> samples;
    try {
        samples = SampleConversion::ToMono16(m_pRawData.data(), m_pRawData.size(), layout, nChannel);
    } catch (const std::bad_alloc&) {
        Ui().Message(QStringLiteral("Nicht genug Speicher, um die Wavedatei zu laden."));
        return 1;
    }
    if (samples.empty()) {
        Ui().Message(QStringLiteral("Wavefile ist leer."));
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
    m_pRawData.shrink_to_fit();
    m_nRawSize = m_nPlayDataSize = 0;
    const int nFormatBits = m_nFormatBits;
    if (ReadRawData(strMono) != S_OK)
        return 1;
    WriteWaveParametersInVariables(format);
    m_nFormatBits = nFormatBits;
    m_strFormatTag = QStringLiteral("PCM");
    return 0;
}

// Writes the chosen channel of the stereo frames in m_pRawData; an incomplete
// last frame is dropped.
bool CTonaroDoc::WriteMonoChannel(CRiffWaveFile& file)
{
    const std::size_t nBytes = m_nBitsPerSample == 8 ? 1 : 2;   // bytes per sample
    const std::size_t nFrame = 2 * nBytes;
    const std::size_t nOffset = m_nChannelChoice == 1 ? 0 : nBytes;
    const std::size_t nFrames = m_pRawData.size() / nFrame;
    ChunkWriter out(file);
    for (std::size_t i = 0; i < nFrames; ++i)
        for (std::size_t b = 0; b < nBytes; ++b)
            out.Put(m_pRawData[i * nFrame + nOffset + b]);
    return out.Flush();
}

int CTonaroDoc::ReduceRate([[maybe_unused]] const QString& strPath)
{
    const int nFactor = ReductionFactor(m_nSampleRate);
    if (nFactor == 0 || (m_nBitsPerSample != 8 && m_nBitsPerSample != 16))
        return 1;   // refused before; kept as a guard for other callers
    const auto nBits = static_cast<std::uint16_t>(m_nBitsPerSample);
    const WaveFormat format = WaveFormat::Pcm(1, static_cast<std::uint32_t>(m_nSampleRate / nFactor), nBits);
    const QString strReduced = TempPath(QStringLiteral("~TempWave.wav"));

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
    m_pRawData.shrink_to_fit();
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
