// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "TonaroDoc.h"

#include "AveragedSpectrum.h"

#include "AudioControl.h"
#include "Autocorrelation.h"
#include "DialogBarValues.h"
#include "DocumentHost.h"
#include "ProgramFlags.h"
#include "RiffWaveFile.h"
#include "Spectrum.h"
#include "UiServices.h"

#include <algorithm>
#include <new>

#include <QCoreApplication>

namespace {

// Used when the stored setting is not one of the offered sizes.
constexpr int kDefaultFFTPoints = 1024;
constexpr int kSmallestFFTPoints = 256;
// Twelve doublings from 256: 256 << 11 is 524288, the largest choice.
constexpr int kFftSizeChoices = 12;       // 256 .. 524288
// OnFftSize forces this size when the note image window is open under the school profile.
constexpr int kSchoolNoteImagePoints = 32768;

// The colours of the FFT window's bars: six blocks of 256 running from red
// through yellow, green, cyan, blue and magenta to white.
std::vector<uint32_t> MakeBarPalette()
{
    // Red goes in the low byte, green in the next and blue in the third, so rgb(255, 0, 0) is
    // 0x0000FF.
    auto rgb = [](int r, int g, int b) {
        return static_cast<uint32_t>(r) | (static_cast<uint32_t>(g) << 8) |
               (static_cast<uint32_t>(b) << 16);
    };
    std::vector<uint32_t> palette;
    palette.reserve(1536);
    // Each loop ramps one channel while the other two stay fixed: entry 0 is red, 255 yellow, 767
    // cyan, 1535 white.
    for (int i = 0; i < 256; ++i) palette.push_back(rgb(255, i, 0));
    for (int i = 0; i < 256; ++i) palette.push_back(rgb(255 - i, 255, 0));
    for (int i = 0; i < 256; ++i) palette.push_back(rgb(0, 255, i));
    for (int i = 0; i < 256; ++i) palette.push_back(rgb(0, 255 - i, 255));
    for (int i = 0; i < 256; ++i) palette.push_back(rgb(i, 0, 255));
    for (int i = 0; i < 256; ++i) palette.push_back(rgb(255, i, 255));
    return palette;
}

} // namespace

// Result arrays start as single zeros. The capture format starts as format tag 1 with 6 channels,
// and the same values are set again in Initialise.
CTonaroDoc::CTonaroDoc(CDocumentHost* pHost) : m_pHost(pHost)
{
    ResetResultArrays();
    m_pCaptureFormat = std::make_unique<WaveFormat>();
    m_pCaptureFormat->formatTag = 1;
    m_pCaptureFormat->channels = 6;
    m_pWaveletData = std::make_unique<CWaveletData>();
}

// Writes the FFT size, file, window function and averaging flag back to the host's settings before
// the sound is removed. RemoveWave would reset the file name to kNoFile, so the order matters.
CTonaroDoc::~CTonaroDoc()
{
    if (m_pHost) {
        // A setting of 0 means that no profile was read; it stays 0 so that
        // no last-used profile is written at exit.
        if (m_pHost->NumFFTPointsSetting() != 0)
            m_pHost->SetNumFFTPointsSetting(m_nNumFFTPoints);
        m_pHost->SetPlayFileSetting(m_strFileName);
        m_pHost->SetWindowFunctionSetting(static_cast<int>(m_eWindowFunction));
        m_pHost->SetAverageSetting(m_bAverageSelection ? 1 : 0);
    }
    // RemoveWave still sends its view hints while the document exists.
    if (g_bWaveLoaded)
        RemoveWave();
    // Ending here must not load the recording into a document that is going
    // away; the recording stays on disk.
    if (g_bListening && m_pAudio)
        m_pAudio->EndListening();
    DeleteContents();
}

bool CTonaroDoc::OnNewDocument()
{
    Initialise();
    return true;
}

// Brings the document to its no-sound state. The FFT size, window function, averaging and last
// file are read from the host's settings, and every window pointer is cleared.
void CTonaroDoc::Initialise()
{
    m_nMarkerLeft = m_nMarkerRight = 0;
    m_bClose3DRequest = false;
    m_palette = MakeBarPalette();
    m_nRawSize = 0;
    m_nPlayDataSize = 0;
    m_pPlaySound.reset();
    ResetResultArrays();
    // Checked against the offered sizes, so a bad profile value gives 1024.
    m_nNumFFTPoints = SettingNumFFTPoints();
    m_eWindowFunction = WindowFunctions::FromIndex(m_pHost ? m_pHost->WindowFunctionSetting() : 0);
    m_bAverageSelection = m_pHost && m_pHost->AverageSetting() != 0;
    if (m_pHost)
        m_strFileName = m_pHost->PlayFileSetting().isEmpty() ? kNoFile : m_pHost->PlayFileSetting();
    m_dFullScale = 0.0;
    m_nBitsPerSample = 16;
    m_pCaptureFormat = std::make_unique<WaveFormat>();
    m_pCaptureFormat->formatTag = 1;
    m_pCaptureFormat->channels = 6;
    // With every frame pointer null, SpectrumWindowOpen reports false until a window sets one.
    m_pFFTFrame = m_pFFT3DFrame = m_pSonoFrame = m_pNotenbildFrame = nullptr;
    m_pRekoFrame = m_pZeitreiheFrame = m_pAnalyseFrame = m_pWaveletFrame = nullptr;
    m_nFormatBits = 0;
    m_bFormatFloat = false;
    m_strChannels.clear();
    m_strFormatTag.clear();
    m_nSampleRate = 0;
    m_strRecordFile = kNoFile;
    m_pWaveFile.reset();
    m_nSpectrumPoints = 0;
    // UpdateStatus uses none of the fields set after it.
    UpdateStatus();
    m_bStereo = false;
    m_nChannelChoice = 1;
    m_nAutocorrMinIndex = 0;
    m_pRawData.clear();
}

// Each result array, and every autocorrelation level, becomes a single zero rather than empty.
// m_nAveragedBlocks 0 marks the spectrum as not averaged.
void CTonaroDoc::ResetResultArrays()
{
    m_aWavelet.assign(1, 0.0f);
    m_aSignal.assign(1, 0.0);
    m_aSpectrum.assign(1, 0.0);
    m_nAveragedBlocks = 0;
    for (auto& level : m_aAutocorr)
        level.assign(1, 0.0);
}

// Clears results and the selection but keeps the sound and its settings.
void CTonaroDoc::DeleteContents()
{
    ResetResultArrays();
    m_nSelectionStart = m_nSelectionLength = 0;
}

// A host value of 2048 is kept; 1000 or 0 gives kDefaultFFTPoints. Without a host the default is
// returned.
int CTonaroDoc::SettingNumFFTPoints() const
{
    const int n = m_pHost ? m_pHost->NumFFTPointsSetting() : kDefaultFFTPoints;
    // A profile may hold anything; the spectra need one of the offered powers of two.
    for (int i = 0, size = kSmallestFFTPoints; i < kFftSizeChoices; ++i, size *= 2)
        if (n == size)
            return n;
    return kDefaultFFTPoints;
}

// Null and already registered views are ignored.
void CTonaroDoc::AddView(CDocView* pView)
{
    if (pView && std::find(m_views.begin(), m_views.end(), pView) == m_views.end())
        m_views.push_back(pView);
}

void CTonaroDoc::RemoveView(CDocView* pView)
{
    m_views.erase(std::remove(m_views.begin(), m_views.end(), pView), m_views.end());
}

// Works on a copy and checks membership before each call, so a view removed during an earlier call
// is skipped. A view added during the loop misses this hint.
void CTonaroDoc::UpdateAllViews(int nHint)
{
    // A view may close itself (and unregister) while it handles a hint.
    const std::vector<CDocView*> views = m_views;
    for (CDocView* pView : views)
        if (std::find(m_views.begin(), m_views.end(), pView) != m_views.end())
            pView->OnUpdate(nHint);
}

// kKeepMarker leaves that side as it is.
void CTonaroDoc::SetMarkers(uint32_t nLeft, uint32_t nRight)
{
    if (nLeft != kKeepMarker)
        m_nMarkerLeft = nLeft;
    if (nRight != kKeepMarker)
        m_nMarkerRight = nRight;
}

// One byte per sample at 8 bit, two otherwise: 88200 bytes at 16 bit give 44100 samples.
int64_t CTonaroDoc::NumSamples() const
{
    return m_nBitsPerSample == 8 ? m_nRawSize : m_nRawSize / 2;
}

// The summary is cached and rebuilt only when IsFor reports other data, count or depth. Fewer than
// 2 bytes, or raw data shorter than m_nRawSize, give an empty summary.
const CWaveSummary& CTonaroDoc::WaveSummary() const
{
    const bool bSound = m_nRawSize >= 2 && m_pRawData.size() >= static_cast<size_t>(m_nRawSize);
    const int64_t n = bSound ? NumSamples() : 0;
    const bool b8 = m_nBitsPerSample == 8;
    if (n <= 0)
        m_waveSummary.Clear();
    else if (!m_waveSummary.IsFor(m_pRawData.data(), n, b8))
        m_waveSummary.Build(m_pRawData.data(), n, b8);
    return m_waveSummary;
}

// At 8 bit the byte is returned unsigned (0..255). Otherwise two bytes are joined low byte first
// as a signed value: 00 80 gives -32768.
double CTonaroDoc::SampleAt(int64_t nIndex) const
{
    if (m_nBitsPerSample == 8)
        return static_cast<double>(m_pRawData[static_cast<size_t>(nIndex)]);
    const size_t at = 2 * static_cast<size_t>(nIndex);
    const auto value = static_cast<int16_t>(static_cast<uint16_t>(m_pRawData[at]) |
                                            (static_cast<uint16_t>(m_pRawData[at + 1]) << 8));
    return static_cast<double>(value);
}

// Only these four windows make a selection compute the shared spectrum.
bool CTonaroDoc::SpectrumWindowOpen() const
{
    return m_pFFTFrame || m_pSonoFrame || m_pNotenbildFrame || m_pZeitreiheFrame;
}

// Ignored while playing. Clamps and orders the bounds, copies at most kMaxAnalysisPoints samples
// into m_aSignal, computes the averaged or single spectrum, the wavelet and the analysis
// selection, and then notifies views outside the wait-cursor scope.
void CTonaroDoc::SelectRange(int64_t nStart, int64_t nEnd)
{
    if (g_bPlaying)
        return;
    {
        WaitCursorScope wait;
        DeleteContents();
        if (g_bWaveLoaded && !m_pRawData.empty()) {
            // Callers pass mouse-derived indices: keep them inside the sound and in order.
            const int64_t nSamples = NumSamples();
            nStart = std::clamp<int64_t>(nStart, 0, nSamples);
            nEnd = std::clamp<int64_t>(nEnd, 0, nSamples);
            if (nEnd < nStart)
                std::swap(nStart, nEnd);
            // The start is rounded down to an even index, so 7 becomes 6; the length is taken
            // afterwards and grows by one.
            if (m_nBitsPerSample != 8)
                nStart -= nStart % 2;
            m_nSelectionStart = nStart;
            m_nSelectionLength = nEnd - nStart;
            // A long selection is analysed from its start up to the largest FFT
            // size, so the copy and the transform stay bounded whatever is selected.
            const int nCount = static_cast<int>(std::min<int64_t>(m_nSelectionLength, kMaxAnalysisPoints));
            // The largest power of two not above the count: 3000 samples give 2048, while
            // m_aSignal keeps all 3000.
            const int nPoints = LargestPowerOfTwoAtMost(nCount);
            try {
                m_aSignal.resize(static_cast<size_t>(nCount));
                for (int i = 0; i < nCount; ++i)
                    m_aSignal[static_cast<size_t>(i)] = SampleAt(nStart + i);
                g_bSelectionChanged = true;
                m_nSpectrumPoints = nPoints;
                // The averaged spectrum comes first; when averaging is off or yields no block, the
                // single spectrum of nPoints is computed.
                if (SpectrumWindowOpen() && !ComputeAveragedSpectrum())
                    ComputeSpectrum(nPoints);
                if (m_pWaveletFrame)
                    ComputeWavelet();
                SetAnalysisSelection(m_pAnalyseFrame, nCount);
            } catch (const std::bad_alloc&) {
                // With the length set to 0, AnalysedStretchText returns an empty text.
                ResetResultArrays();
                m_nSelectionLength = 0;
                Ui().Message(QCoreApplication::translate("TonaroDoc", "Für die Auswertung der Auswahl reicht der Arbeitsspeicher nicht."),
                             MsgIcon::Warning);
            }
        }
        if (m_pHost)
            m_pHost->ShowMessage(AnalysedStretchText());
        UpdateStatus();
    }
    UpdateAllViews(kHintSelection);
}

// Returns text only when the analysed block is shorter than the selection and the spectrum is not
// averaged; a selection of one sample or less gives none.
QString CTonaroDoc::AnalysedStretchText() const
{
    const auto nAnalysed = static_cast<int64_t>(m_aSignal.size());
    if (m_nAveragedBlocks > 0 || m_nSelectionLength <= nAnalysed || m_nSelectionLength <= 1)
        return {};
    // Minutes, seconds and milliseconds, as the overview's time scale writes them.
    auto time = [this](int64_t nSample) {
        // At 44100 Hz, sample 2646000 is 60000 ms and reads "1:00,000"; a rate of 0 gives
        // "0:00,000".
        const int64_t nMs = m_nSampleRate > 0 ? nSample * 1000 / m_nSampleRate : 0;
        return QStringLiteral("%1:%2,%3")
            .arg(nMs / 60000)
            .arg(nMs / 1000 % 60, 2, 10, QLatin1Char('0'))
            .arg(nMs % 1000, 3, 10, QLatin1Char('0'));
    };
    return QCoreApplication::translate("TonaroDoc", "Analysiert wird der Anfang der Auswahl: %1 bis %2 (%3 von %4 Samples).")
        .arg(time(m_nSelectionStart), time(m_nSelectionStart + nAnalysed))
        .arg(nAnalysed)
        .arg(m_nSelectionLength);
}

// Returns true only when averaging is on, the selection holds at least 2 samples, and Compute
// reports at least one block. m_nSpectrumPoints changes only then.
bool CTonaroDoc::ComputeAveragedSpectrum()
{
    m_nAveragedBlocks = 0;
    if (!m_bAverageSelection || m_nSelectionLength < 2)
        return false;
    // Blocks of the chosen FFT size, or of the selection's own power of two when it is shorter.
    const int nPoints = std::min(m_nNumFFTPoints, LargestPowerOfTwoAtMost(m_nSelectionLength));
    const bool b8 = m_nBitsPerSample == 8;
    const uint8_t* pRaw = m_pRawData.data();
    const int64_t nFirst = m_nSelectionStart;
    // Straight from the sound's bytes: the selection may be far longer than the analysis block.
    const AveragedSpectrum::SampleReader read = [pRaw, nFirst, b8](long long nStart, int nCount, double* pDest) {
        // nStart counts from the selection start; at 16 bit the sample index is doubled to a byte
        // offset.
        const uint8_t* p = pRaw + (b8 ? nFirst + nStart : 2 * (nFirst + nStart));
        if (b8) {
            for (int i = 0; i < nCount; ++i)
                pDest[i] = p[i];
        } else {
            for (int i = 0; i < nCount; ++i)
                pDest[i] = static_cast<int16_t>(static_cast<uint16_t>(p[2 * i] | (p[2 * i + 1] << 8)));
        }
    };
    m_nAveragedBlocks = AveragedSpectrum::Compute(read, m_nSelectionLength, nPoints, m_eWindowFunction, m_aSpectrum);
    if (m_nAveragedBlocks == 0)
        return false;
    m_nSpectrumPoints = nPoints;
    return true;
}

// Stores the flag in the settings and recomputes a current selection so the windows show it at
// once.
void CTonaroDoc::SetAverageSelection(bool bOn)
{
    m_bAverageSelection = bOn;
    if (m_pHost)
        m_pHost->SetAverageSetting(bOn ? 1 : 0);
    if (!g_bPlaying && g_bWaveLoaded && m_nSelectionLength > 0)
        SelectRange(m_nSelectionStart, m_nSelectionStart + m_nSelectionLength);
}

void CTonaroDoc::ComputeSpectrum(int nPoints)
{
    ComputeMagnitudeSpectrum(m_aSignal, nPoints, m_aSpectrum, m_eWindowFunction);
}

bool CTonaroDoc::ComputeAutocorrelation(int nOrder)
{
    // Over the analysis block's own samples, at most the FFT size of them: the
    // same curve for every FFT size that holds the selection.  The shared
    // spectrum stays that of the analysis block, so the spectral windows keep
    // showing what the user selected.
    static_assert(kAutocorrLevels == Autocorrelation::kLevels);
    // Returns the result of Autocorrelation::Levels.
    return Autocorrelation::Levels(m_aSignal, m_nNumFFTPoints, nOrder, m_aAutocorr, m_nAutocorrMinIndex);
}

// A captured block replaces the signal and clears the selection. Its spectrum is computed with the
// full FFT size, and m_nLiveBlocks counts each block.
void CTonaroDoc::OnCaptureBlock(const std::vector<double>& block, const QString& strFileName)
{
    m_aSpectrum.clear();
    // An empty block becomes a single zero, like the reset state.
    m_aSignal = block.empty() ? std::vector<double>(1, 0.0) : block;
    m_nSelectionStart = m_nSelectionLength = 0;
    m_nAveragedBlocks = 0;
    m_strRecordFile = strFileName;
    ComputeSpectrum(m_nNumFFTPoints);
    ++m_nLiveBlocks;
    UpdateAllViews(kHintRefresh);
}

void CTonaroDoc::OnPlayPosition(uint32_t nBytePos)
{
    // The byte position becomes a sample index: half of it unless the sound is 8 bit.
    uint32_t p = m_nBitsPerSample == 8 ? nBytePos : nBytePos / 2;
    m_nPlayPos = p;
    // After a conversion the raw data may be larger than the played data. The index is multiplied
    // by their ratio in integer division, so a ratio of 4 multiplies by 4 and 2.5 by 2.
    if (g_bConverted && m_nPlayDataSize > 0)
        p *= static_cast<uint32_t>(m_nRawSize / m_nPlayDataSize);

    // The selection's end is handled wherever the position stands, also in
    // the last FFT length of the sound.
    const bool bPastRight = m_nPlayPos > m_nMarkerRight && m_nMarkerRight != m_nMarkerLeft;
    if ((bPastRight || m_nPlayPos < m_nMarkerLeft) && m_pAudio)
        m_pAudio->OnSelectionEnd();

    // Near the end (or in a sound shorter than the FFT size) the block holds
    // what is left; the spectrum pads it with zeros.
    const int64_t nLeft = std::max<int64_t>(0, NumSamples() - static_cast<int64_t>(p));
    const int nBlock = static_cast<int>(std::min<int64_t>(nLeft, m_nNumFFTPoints));
    m_nSelectionStart = m_nSelectionLength = 0;
    m_nAveragedBlocks = 0;
    // At least one element, zero-filled, even when no samples remain.
    m_aSignal.assign(static_cast<size_t>(std::max(1, nBlock)), 0.0);
    for (int i = 0; i < nBlock; ++i)
        m_aSignal[static_cast<size_t>(i)] = SampleAt(static_cast<int64_t>(p) + i);
    ComputeSpectrum(m_nNumFFTPoints);
    ++m_nLiveBlocks;
    UpdateAllViews(kHintPlayBlock);
}

// Fills the format fields from the header. An unknown depth shows a message and leaves
// m_nBitsPerSample and m_dFullScale as they were, while m_nFormatBits still takes the header's
// value.
void CTonaroDoc::WriteWaveParametersInVariables(const WaveFormat& format)
{
    m_strChannels = format.channels == 1 ? "Mono" : format.channels == 2 ? "Stereo" : "?";
    m_strFormatTag = format.formatTag == 1 ? "PCM" : "?";
    m_bStereo = m_strChannels == "Stereo";
    m_nSampleRate = static_cast<int>(format.samplesPerSec);
    m_nFormatBits = format.bitsPerSample;
    // Only 8-bit data counts as unsigned.
    m_bSigned = format.bitsPerSample != 8;
    switch (format.bitsPerSample) {
    case 8: m_nBitsPerSample = 8; m_dFullScale = 255.0; break;
    case 16: m_nBitsPerSample = 16; m_dFullScale = 32767.0; break;
    case 24: m_nBitsPerSample = 24; m_dFullScale = 8388607.0; break;
    case 32: m_nBitsPerSample = 32; m_dFullScale = 2147483647.0; break;
    case 64: m_nBitsPerSample = 64; m_dFullScale = 1.0; break;   // float; brought to 16 bit on import
    default:
        Ui().Message(QCoreApplication::translate("TonaroDoc", "Die Bittiefe der Datei ist nicht lesbar."));
        break;
    }
}

// Takes the bytes by move and drops the cached summary. The played size starts equal to the raw
// size.
void CTonaroDoc::SetRawData(std::vector<uint8_t> data)
{
    m_waveSummary.Clear();
    m_pRawData = std::move(data);
    m_nRawSize = static_cast<int64_t>(m_pRawData.size());
    m_nPlayDataSize = m_nRawSize;
}

int CTonaroDoc::ShownSpectrumPoints() const
{
    // A spectrum of n + 1 bins came from 2n points: 1025 bins give 2048. With fewer than 3 bins
    // the FFT setting is shown.
    return m_aSpectrum.size() > 2 ? static_cast<int>(2 * (m_aSpectrum.size() - 1)) : m_nNumFFTPoints;
}

void CTonaroDoc::UpdateStatus()
{
    // Nothing is shown without a host or when its status bar is hidden.
    if (!m_pHost || !m_pHost->StatusBarShown())
        return;
    m_pHost->ShowFFTPoints(ShownSpectrumPoints());
    // A shown name, when set, takes the place of the file name.
    m_pHost->ShowFileName(m_strShownName.isEmpty() ? m_strFileName : m_strShownName);
    m_pHost->ShowBitsPerSample(m_nFormatBits, m_bFormatFloat);
    m_pHost->ShowSampleRate(m_nSampleRate);
    m_pHost->ShowListening(g_bListening);
    m_pHost->ShowRecording(g_bRecording);
}

void CTonaroDoc::SetTitle(const QString& strTitle)
{
    m_strTitle = strTitle;
    if (m_pHost)
        m_pHost->SetDocumentTitle(strTitle);
}

// Views get kHintRemoving before any field changes. Then every sound field is reset, the FFT
// settings are read again from the host, the title becomes kNoFileTitle, and the views are
// refreshed.
void CTonaroDoc::RemoveWave()
{
    UpdateAllViews(kHintRemoving);
    g_bWaveLoaded = false;
    m_bSeries = false;
    g_bLoop = false;
    g_bConverted = false;
    g_bSelectionChanged = false;
    g_bAbort = false;
    DeleteContents();
    m_nSpectrumPoints = 0;
    m_nFormatBits = 0;
    m_bFormatFloat = false;
    m_strChannels.clear();
    m_strFormatTag.clear();
    m_nSampleRate = 0;
    m_strFileName = kNoFile;
    m_strRecordFile = kNoFile;
    // Read from the settings, so only values stored there survive the removal.
    m_nNumFFTPoints = SettingNumFFTPoints();
    m_eWindowFunction = WindowFunctions::FromIndex(m_pHost ? m_pHost->WindowFunctionSetting() : 0);
    m_bAverageSelection = m_pHost && m_pHost->AverageSetting() != 0;
    m_pRawData.clear();
    m_dFullScale = 0.0;
    m_nRawSize = 0;
    m_nPlayDataSize = 0;
    m_pWaveFile.reset();
    m_pPlaySound.reset();
    m_nPlaySampleRate = 0;
    m_nPlayBitsPerSample = 0;
    m_strShownName.clear();
    SetTitle(kNoFileTitle);
    if (m_pHost)
        m_pHost->ShowMessage({});
    UpdateStatus();
    UpdateAllViews(kHintRefresh);
}

// Play and Loop also report their flags. Stop is available while listening, the recording commands
// follow the listening and recording flags, and the open and settings commands are always
// available.
CommandState CTonaroDoc::GetCommandState(DocCommand cmd) const
{
    const bool bLoaded = g_bWaveLoaded;
    switch (cmd) {
    case DocCommand::Play: return {bLoaded, bool(g_bPlaying)};
    case DocCommand::Loop: return {bLoaded, bool(g_bLoop)};
    case DocCommand::Stop: return {bLoaded || g_bListening, false};   // Stop also ends listening
    case DocCommand::Rewind:
    case DocCommand::RemoveWave: return {bLoaded, false};
    case DocCommand::SaveRecording: return {bLoaded || HasUnsavedRecording(), false};
    case DocCommand::Listen: return {true, bool(g_bListening)};
    case DocCommand::StartRecording: return {g_bListening && !g_bRecording, false};
    case DocCommand::StopRecording: return {g_bListening && g_bRecording, false};
    case DocCommand::OpenWave:
    case DocCommand::OpenTimeSeries:
    case DocCommand::WaveFormat:
    case DocCommand::FftSize: return {true, false};
    }
    // Any value outside the listed cases gives a default state.
    return {};
}

void CTonaroDoc::OnLoop()
{
    // The loop flag cannot change while playing.
    if (!g_bPlaying)
        g_bLoop = !g_bLoop;
}

void CTonaroDoc::OnRemoveWave()
{
    RemoveWave();
}

// Stops listening and any playback, shows the settings dialog with the current size, and applies
// the choices unless the dialog was cancelled. Playback is restarted if it ran, and the saved
// selection is computed again.
void CTonaroDoc::OnFftSize()
{
    if (g_bListening && m_pAudio)
        m_pAudio->StopListening();
    bool bWasPlaying = false;
    if (g_bPlaying && m_pAudio) {
        m_pAudio->StopPlayback();
        g_bPlaying = false;
        bWasPlaying = true;
    }

    // Saved because DeleteContents below clears the selection.
    const int64_t nSelectionStart = m_nSelectionStart, nSelectionLength = m_nSelectionLength;
    // Index 2 is 256 << 2 = 1024.
    int nCurrentIndex = 2;   // "1024" when the size is not one of the choices
    for (int i = 0; i < kFftSizeChoices; ++i)
        if ((kSmallestFFTPoints << i) == m_nNumFFTPoints)
            nCurrentIndex = i;
    int nWindow = static_cast<int>(m_eWindowFunction);
    bool bAverage = m_bAverageSelection;
    const int nIndex = Ui().FftSettingsDialog(nCurrentIndex, nWindow, bAverage);
    if (nIndex != kDialogCancelled) {
        m_bAverageSelection = bAverage;
        if (m_pHost)
            m_pHost->SetAverageSetting(bAverage ? 1 : 0);
        // Kept in the settings at once: removing the sound reads the window from there again.
        m_eWindowFunction = WindowFunctions::FromIndex(nWindow);
        if (m_pHost)
            m_pHost->SetWindowFunctionSetting(static_cast<int>(m_eWindowFunction));
        // An index outside the choices falls back to the stored setting.
        m_nNumFFTPoints = nIndex >= 0 && nIndex < kFftSizeChoices ? kSmallestFFTPoints << nIndex
                                                                    : SettingNumFFTPoints();
        // Under the school profile with the note image open, the size is 32768 whatever the dialog
        // chose.
        if (m_pNotenbildFrame && m_pHost && m_pHost->SchoolProfile())
            m_nNumFFTPoints = kSchoolNoteImagePoints;
        if (m_pHost && m_pHost->StatusBarShown())
            m_pHost->ShowFFTPoints(m_nNumFFTPoints);
    }

    // Runs even after a cancelled dialog, so the results are computed afresh.
    DeleteContents();
    // g_bPlaying is set again only when the restart succeeds.
    if (bWasPlaying && m_pAudio && m_pAudio->RestartPlayback())
        g_bPlaying = true;
    UpdateStatus();
    UpdateAllViews(kHintRefresh);
    // The windows show the selection again at once (not only after the next
    // drag), and the status bar the size of the spectrum they draw.
    if (!g_bPlaying && g_bWaveLoaded && nSelectionLength > 0)
        SelectRange(nSelectionStart, nSelectionStart + nSelectionLength);
}
