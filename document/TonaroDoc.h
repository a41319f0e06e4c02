// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The one document of the program: the loaded sound, the markers and the
// selected stretch, the spectra and other results the windows share, and the
// commands that act on the sound as a whole.  Lives on the user-interface
// thread; every window is a view of it and learns of changes by update hints.
#pragma once

#include "DocView.h"
#include "PlaySound.h"
#include "SharedSamples.h"
#include "WaveFormat.h"
#include "WaveSummary.h"
#include "WaveletData.h"
#include "WindowFunction.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class CAudioControl;
class CDocumentHost;
class CReplacingFile;
class CRiffWaveFile;
struct CLoadedSound;
namespace SampleConversion { struct SampleLayout; }
namespace TimeSeriesText { struct SeriesText; }
class QWidget;

// Commands of the document whose enable and check state the shell shows.
enum class DocCommand {
    OpenWave, OpenTimeSeries, Play, Stop, Loop, Rewind, RemoveWave, SaveRecording,
    Listen, StartRecording, StopRecording, WaveFormat, FftSize,
};

struct CommandState {
    bool bEnabled = true;
    bool bChecked = false;
};

class CTonaroDoc {
public:
    static constexpr uint32_t kKeepMarker = 0xFFFFFFFFu;   // SetMarkers: leave this marker
    static constexpr int kAutocorrLevels = 11;
    // The largest FFT size offered; a selection's analysis block and spectrum
    // never hold more samples than this, however long the selection is.
    static constexpr int kMaxAnalysisPoints = 524288;
    static inline const QString kNoFile = QStringLiteral("Kein File ausgewählt.");
    static inline const QString kNoFileTitle = QStringLiteral("Keine Datei geöffnet ");

    explicit CTonaroDoc(CDocumentHost* pHost = nullptr);
    ~CTonaroDoc();
    CTonaroDoc(const CTonaroDoc&) = delete;
    CTonaroDoc& operator=(const CTonaroDoc&) = delete;

    // Lifecycle
    bool OnNewDocument();
    void Initialise();
    void DeleteContents();
    void RemoveWave();

    // Views and update hints
    void AddView(CDocView* pView);
    void RemoveView(CDocView* pView);
    void UpdateAllViews(int nHint);
    void SetAudioControl(CAudioControl* pAudio) { m_pAudio = pAudio; }

    // Selection and spectra
    void SetMarkers(uint32_t nLeft, uint32_t nRight);
    void SelectRange(int64_t nStart, int64_t nEnd);
    void ComputeSpectrum(int nPoints);
    // With "Mittelung über die Auswahl" on: m_aSpectrum = the mean power spectrum of all
    // half-overlapping blocks of m_nNumFFTPoints (at most the selection's power of two) of the
    // whole selection, read from the sound; false (nothing changed) when off or impossible.
    bool ComputeAveragedSpectrum();
    // Turns the averaging on or off, keeps it in the profile and analyses the selection again.
    void SetAverageSelection(bool bOn);
    // The wavelet transform of m_aSignal into m_aWavelet with m_pWaveletData;
    // wait cursor, progress after half a second, Esc cancels (result empty).
    void ComputeWavelet();
    // m_aAutocorr levels 0 .. min(nOrder, 10): the normalised autocorrelation
    // (lag 0 = 1) of the first m_nNumFFTPoints samples of m_aSignal, the mean
    // removed, then of each level in turn; m_nAutocorrMinIndex from level 0.
    bool ComputeAutocorrelation(int nOrder);
    void OnCaptureBlock(const std::vector<double>& block, const QString& strFileName);
    void OnPlayPosition(uint32_t nBytePos);
    // What the selection spectrum covers when the selection is longer than
    // kMaxAnalysisPoints ("Analysiert: ..."); empty when it covers the whole selection.
    QString AnalysedStretchText() const;

    // Format and status
    void WriteWaveParametersInVariables(const WaveFormat& format);
    void UpdateStatus();
    // Takes over a loaded mono sound (the raw bytes of its data chunk).
    void SetRawData(std::vector<uint8_t> data);
    int64_t NumSamples() const;
    // FFT length of the spectrum the windows show now (a selection's spectrum
    // can be longer than the chosen size); the chosen size while there is none.
    int ShownSpectrumPoints() const;
    // Min/max summary of the sound for drawing, made on first use after the
    // data changed (once per loaded sound).
    const CWaveSummary& WaveSummary() const;
    double SampleAt(int64_t nIndex) const;

    // Commands
    CommandState GetCommandState(DocCommand cmd) const;
    void OnLoop();
    void OnRemoveWave();
    void OnFftSize();

    // Sound files.  Results of ReadWave, ProcessWave, MakeMonoFile, ReduceRate,
    // ReadTimeSeries and WriteSeriesWave: 0 = sound ready, otherwise failure
    // (kReadNotOpened: the file could not be opened as a wave file; nothing was shown).
    static constexpr int kReadOk = 0;
    static constexpr int kReadFailed = 1;
    static constexpr int kReadNotOpened = 2;
    void SetPlaySoundMaker(CPlaySoundMaker* pMaker) { m_pPlaySoundMaker = pMaker; }
    void OnOpenWave();
    // Opens a sound file as the open command does after its dialog (also for a
    // file named on the command line, dropped or taken from the recent list): WAV
    // directly; MP3, FLAC, Ogg, Opus and AIFF through a converted copy, which
    // replaces the loaded sound only when the conversion succeeded.
    void OpenSoundFile(const QString& strPath);
    // Reads a wave file as the loaded sound.  A sound loaded before stays, set
    // aside, until the new one is ready: a load that is cancelled or fails
    // leaves it, its selection, title and status exactly as they were.
    int ReadWave(const QString& strPath);
    HResult ReadRawData(const QString& strPath);
    int ProcessWave(const QString& strPath);
    int MakeMonoFile();
    int MakeMono16File(const SampleConversion::SampleLayout& layout, int nChannel);
    int ReduceRate(const QString& strPath);
    void OnOpenTimeSeries();
    void OpenTimeSeriesFile(const QString& strPath);
    // Lines of a series file that are no numbers: the user is asked whether to
    // leave them out or not to load the file; a script says so beforehand.
    enum class SeriesBadLines { Ask, Skip, Stop };
    SeriesBadLines m_eSeriesBadLines = SeriesBadLines::Ask;
    int ReadTimeSeries(const QString& strPath);
    int WriteSeriesWave(const std::vector<int16_t>& aSamples);
    // Reports the bad lines of a series file as m_eSeriesBadLines says (asking
    // when it is Ask); true when the series is loaded without them.
    bool SkipBadSeriesLines(const TimeSeriesText::SeriesText& text, const QString& strPath);
    // Conversions to a wave file for the import; 1 = success, 0 = failure
    // (one message that names the file and what is wrong with it) or cancel.
    int ConvertMp3ToWave(const QString& strSource, const QString& strDest, bool bProgressWindow);
    // FLAC, Ogg Vorbis, Ogg Opus, AIFF and the other formats libsndfile reads.
    int ConvertSoundToWave(const QString& strSource, const QString& strDest, bool bProgressWindow);
    int ConvertWaveToMp3(const QString& strDest, const QString& strSource);
    void OnSaveRecording();
    // The save dialog for strSource and the copy or encoding; true when a file was written.
    bool SaveSoundFile(const QString& strSource);
    // true when the copy was written completely (any size, in pieces; Esc cancels).
    bool CopyWaveFile(const QString& strDest, const QString& strSource);
    // The recording "Aufnahme.wav" holds sound the user neither saved nor let go
    // (kept on disk across runs); "Aufnahme speichern" saves it also when it is not loaded.
    bool HasUnsavedRecording() const;
    // Title and status bar name the unsaved recording with its length.
    void ShowUnsavedRecording();

    const QString& GetTitle() const { return m_strTitle; }
    void SetTitle(const QString& strTitle);

    // Format of the loaded or captured sound
    int m_nSampleRate = 0;             // samples per second (status bar)
    int m_nBitsPerSample = 16;         // 8, 16, 24 or 32; readers of m_pRawData tell 8 from the rest
    int m_nFormatBits = 0;             // bits per sample as stated by the format (status bar)
    bool m_bFormatFloat = false;       // the file holds float samples (status bar)
    bool m_bSigned = true;             // samples are signed (width other than 8)
    double m_dFullScale = 0.0;         // largest sample magnitude; 0 when nothing is loaded
    bool m_bStereo = false;            // the file being read is stereo
    int m_nChannelChoice = 1;          // channel kept from a stereo file: 1 left, 0 right
    QString m_strChannels;             // "Mono", "Stereo", "?" or empty
    QString m_strFormatTag;            // "PCM", "?" or empty
    std::unique_ptr<WaveFormat> m_pCaptureFormat;   // 6 channels = no capture format chosen yet

    // Sound data
    CSharedSamples m_pRawData;         // the data chunk of the loaded mono sound, as stored; shared with playback
    int64_t m_nRawSize = 0;            // its size in bytes (below 4 GiB); 0 when nothing is loaded
    mutable CWaveSummary m_waveSummary; // see WaveSummary()
    int64_t m_nPlayDataSize = 0;       // bytes of the sound that is played (less after rate reduction)
    std::unique_ptr<CRiffWaveFile> m_pWaveFile;   // reader of a converted temporary file
    QString m_strFileName = kNoFile;   // the loaded sound file
    bool m_bSeries = false;            // the sound is a text series: its time axes count samples, not seconds
    QString m_strShownName;            // the file the user chose or saved it under, when that is another
                                       // (an MP3's converted copy, a saved recording); names it in title and status
    QString m_strRecordFile = kNoFile; // the recording file handed to and from the capture thread

    // Selection and shared results
    uint32_t m_nMarkerLeft = 0;        // sample index
    uint32_t m_nMarkerRight = 0;       // sample index
    std::vector<double> m_aSignal;     // analysis block: raw sample values (16 bit signed, 8 bit 0..255)
    int64_t m_nSelectionStart = 0;     // first sample of the last selection (m_aSignal starts here)
    int64_t m_nSelectionLength = 0;    // samples in the last selection; m_aSignal holds at most kMaxAnalysisPoints
    int m_nSpectrumPoints = 0;         // FFT length of the last selection spectrum
    std::vector<double> m_aSpectrum;   // N/2+1 magnitudes |X_k|/N in raw sample units
    std::array<std::vector<double>, kAutocorrLevels> m_aAutocorr;
    int m_nAutocorrMinIndex = 0;       // first minimum of the level-0 autocorrelation (lag)
    std::vector<float> m_aWavelet;     // wavelet transform of the selection: F, T, F x T values 0 .. 255
    std::unique_ptr<CWaveletData> m_pWaveletData;   // wavelet settings; the wavelet window edits them
    std::vector<uint32_t> m_palette;   // 1536 colours (red in the low byte) for the FFT bars
    int m_nNumFFTPoints = 1024;        // FFT size chosen by the user: 256 .. 524288
    // Window function of every spectrum of the document, the sonogram and the 3D landscape;
    // chosen in the FFT settings dialog beside the FFT size.
    WindowFunction m_eWindowFunction = WindowFunction::Rechteck;
    // A selection's spectrum is averaged over all its blocks (IniDokumentMittelung).
    bool m_bAverageSelection = false;
    long long m_nAveragedBlocks = 0;   // blocks in the shown selection spectrum; 0: a single block

    // Playback
    std::unique_ptr<CPlaySound> m_pPlaySound;   // exists exactly while a sound is loaded
    uint32_t m_nPlayPos = 0;           // last reported play position, sample index
    uint64_t m_nLiveBlocks = 0;        // blocks taken at the play or capture position so far (each counts once)
    int m_nPlaySampleRate = 0;         // Hz of the played file (less than m_nSampleRate after rate reduction)
    int m_nPlayBitsPerSample = 0;      // 8 or 16: width of the played file

    // Open analysis windows (null when closed)
    QWidget* m_pFFTFrame = nullptr;
    QWidget* m_pFFT3DFrame = nullptr;
    QWidget* m_pSonoFrame = nullptr;
    QWidget* m_pNotenbildFrame = nullptr;
    QWidget* m_pRekoFrame = nullptr;
    QWidget* m_pZeitreiheFrame = nullptr;
    QWidget* m_pAnalyseFrame = nullptr;
    QWidget* m_pWaveletFrame = nullptr;
    bool m_bClose3DRequest = false;

    QString m_strProgressText;         // text of the import progress window

private:
    void ResetResultArrays();
    void StopAndRewind();
    void ClearFailedSound();
    // Exchanges everything of the loaded sound with other (no hints, no title shown).
    void SwapSound(CLoadedSound& other);
    // ReadWave with the sound loaded before already set aside in previous: it
    // is removed (views told) once the new one is ready, and put back otherwise.
    int ReadWaveOver(const QString& strPath, CLoadedSound previous);
    bool CheckLoadableFormat(const WaveFormat& format);
    // What can be told of a wave file before anything of it is loaded: it
    // cannot be opened, ends early, is empty, or has a format the import
    // refuses.  True (after the message) when it is refused.
    bool RefusedBeforeLoading(const QString& strPath);
    // Converts a compressed file into the temporary file of copy (which becomes
    // "converted.wav" once loaded); false (reported) keeps the loaded sound.
    bool ConvertForImport(const QString& strChosen, CReplacingFile& copy);
    bool MakePlaySound(const QString& strPath);
    // The playback object that plays m_pRawData in place; a maker that cannot
    // share plays strPath, written first from m_pRawData when bWriteMonoFile.
    bool MakeSharedPlaySound(const QString& strPath, bool bWriteMonoFile);
    // Reads the data chunk of an open file (all of it, or the chosen channel of
    // a plain stereo file) as the loaded mono sound; S_OK, else 1 after a message
    // (none when the user cancelled).
    HResult LoadSamples(CRiffWaveFile& file, int nChannels, int nChannel);
    bool WriteReducedRate(CRiffWaveFile& file, int nFactor);
    enum class CopyResult { Ok, ReadFailed, WriteFailed, Cancelled };
    static CopyResult CopyWaveData(CRiffWaveFile& source, CRiffWaveFile& dest);
    int SettingNumFFTPoints() const;
    bool SpectrumWindowOpen() const;

    CDocumentHost* m_pHost = nullptr;
    CAudioControl* m_pAudio = nullptr;
    CPlaySoundMaker* m_pPlaySoundMaker = nullptr;   // not owned; null: the simulated one
    bool m_bConversionCancelled = false;            // the last MP3 conversion was cancelled by the user
    bool m_bProgressWindowOpen = false;             // the open command shows its progress window
    int64_t m_nSetAsideBytes = 0;                   // bytes of the sound kept aside while another is read
    std::vector<CDocView*> m_views;
    QString m_strTitle;
};
