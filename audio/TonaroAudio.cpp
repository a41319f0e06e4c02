// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "TonaroAudio.h"

#include "DocView.h"
#include "ProgramFlags.h"
#include "ProgramPaths.h"
#include "RecordingMark.h"
#include "SimulatedPlaySoundMaker.h"
#include "SoundDialogs.h"
#include "SoundFormats.h"
#include "TonaroDoc.h"
#include "UiServices.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QtGlobal>
#include <QStringList>

#include <algorithm>

// A playback device loss seen by the position timer is handled here. The grace timer fires once;
// using m_receiver as the connection's context ties the callback to that object's lifetime and
// thread.
CTonaroAudio::CTonaroAudio(CTonaroDoc& doc, SoundSystem& system, CSoundDialogs& dialogs)
    : m_doc(doc), m_dialogs(dialogs), m_interfaces(system), m_timer(doc)
{
    m_timer.SetDeviceLostHandler([this] { OnPlaybackDeviceLost(); });
    m_inputGrace.setSingleShot(true);
    m_inputGrace.setInterval(kInputGraceMs);
    QObject::connect(&m_inputGrace, &QTimer::timeout, &m_receiver, [this] { ReleaseInput(); });
}

void CTonaroAudio::ReleaseInput()
{
    // The timer is stopped, so a direct call also cancels a pending timeout. The input is let go
    // only if no listening began in the meantime.
    m_inputGrace.stop();
    if (!g_bListening && !m_capture.IsRunning() && m_interfaces.m_pDirectSoundCapture)
        m_interfaces.m_pDirectSoundCapture->Unprepare();
}

CTonaroAudio::~CTonaroAudio()
{
    // The timer is stopped first so no tick reaches the document during teardown; the capture
    // thread is stopped next.
    m_timer.Stop();
    m_capture.Stop();
}

int CTonaroAudio::InitDirectSoundInterfaces(bool bQuiet)
{
    // The input is not opened here: the desktop would show the microphone in
    // use for as long as the program runs, and other programs might not get it.
    return m_interfaces.InitDirectSoundInterfaces(bQuiet);
}

// Reopens the input with the capture format so a listen soon after finds it ready. Outside the
// grace period it does nothing.
void CTonaroAudio::PrepareInput()
{
    // The input stays ready only in the grace period after listening.
    if (!m_interfaces.m_pDirectSoundCapture || !m_inputGrace.isActive())
        return;
    WaveFormat format;
    // A capture format with more than five channels, or none at all, is replaced by format 9:
    // 44100 Hz, 16 bit, mono.
    if (m_doc.m_pCaptureFormat && m_doc.m_pCaptureFormat->channels <= 5)
        format = *m_doc.m_pCaptureFormat;
    else
        MakeFormat(kSchoolCaptureFormat, format);
    // A refusal is not reported here: listening reports it when it starts.
    m_interfaces.m_pDirectSoundCapture->Prepare(ToSoundFormat(format));
}

QString CTonaroAudio::RecordingPath() const
{
    return RecordingMark::RecordingPath();
}

// The source is remembered so MakePlaySound can rebuild the same sound after the devices are
// opened again.
HResult CTonaroAudio::Create(const QString& strPath, std::unique_ptr<CPlaySound>& out)
{
    m_strPlayPath = strPath;
    m_pPlayData.reset();
    m_bPlayShared = false;
    return MakePlaySound(out);
}

HResult CTonaroAudio::CreateShared(std::shared_ptr<const std::vector<std::uint8_t>> pData, std::uint32_t nRate,
                                   int nBits, std::unique_ptr<CPlaySound>& out)
{
    m_strPlayPath.clear();
    // Only a weak reference is kept, so the samples are not held alive here. Once the document
    // drops them, rebuilding gives E_FAIL.
    m_pPlayData = pData;
    m_bPlayShared = true;
    m_nPlayRate = nRate;
    m_nPlayBits = nBits;
    return MakePlaySound(out);
}

// The real manager is tried first. Any other failure, or no manager at all, falls back to a silent
// simulated sound. If that fallback is used while a manager exists, the device is marked lost, so
// the next play or listen reopens the devices.
HResult CTonaroAudio::MakePlaySound(std::unique_ptr<CPlaySound>& out)
{
    std::shared_ptr<const std::vector<std::uint8_t>> pData = m_pPlayData.lock();
    // The shared samples are gone, so there is nothing to rebuild.
    if (m_bPlayShared && !pData)
        return E_FAIL;
    const auto make = [&](CPlaySoundMaker& maker) {
        return m_bPlayShared ? maker.CreateShared(pData, m_nPlayRate, m_nPlayBits, out)
                             : maker.Create(m_strPlayPath, out);
    };
    if (m_interfaces.m_pSoundManager) {
        const HResult hr = make(*m_interfaces.m_pSoundManager);
        // A maker that cannot share samples lets the document write a file instead.
        if (Succeeded(hr) || hr == E_NOTIMPL)
            return hr;
    }
    CSimulatedPlaySoundMaker silent;
    const HResult hr = make(silent);
    if (Succeeded(hr) && m_interfaces.m_pSoundManager)
        m_bDeviceLost = true;
    return hr;
}

QString CTonaroAudio::CaptureLostText(const QString& strDevice)
{
    // %1 is the device description chosen in the sound card dialog; before any choice it is empty.
    return QCoreApplication::translate("TonaroAudio", "Das Abhören wurde beendet: Das Eingabegerät \"%1\" ist ausgefallen oder nicht mehr "
                          "erreichbar. Die Aufnahme bis zu diesem Zeitpunkt bleibt erhalten. Sobald wieder ein "
                          "Eingabegerät bereitsteht, kann erneut abgehört werden.")
        .arg(strDevice);
}

QString CTonaroAudio::PlaybackLostText(const QString& strDevice)
{
    return QCoreApplication::translate("TonaroAudio", "Das Abspielen wurde beendet: Das Ausgabegerät \"%1\" ist ausgefallen oder nicht mehr "
                          "erreichbar. Sobald wieder ein Ausgabegerät bereitsteht, kann erneut abgespielt werden.")
        .arg(strDevice);
}

void CTonaroAudio::OnCaptureDeviceLost()
{
    // The flag makes the next listen find and open the devices again before starting.
    m_bDeviceLost = true;
    // The thread has closed the recording; it becomes the loaded sound as after Stop.
    StopListening();
    m_doc.UpdateAllViews(kHintRefresh);
    Ui().Message(CaptureLostText(m_strCaptureDevice));
}

void CTonaroAudio::OnPlaybackDeviceLost()
{
    // Called from the position timer after it stopped itself. Stopping it again also covers a
    // direct call.
    m_bDeviceLost = true;
    g_bPlaying = false;
    m_timer.Stop();
    m_doc.UpdateAllViews(kHintRefresh);
    Ui().Message(PlaybackLostText(m_strPlaybackDevice));
}

bool CTonaroAudio::RescanDevices(bool bReopen)
{
    // Refused while anything uses a device. A false return therefore means either busy or
    // reopening failed.
    if (g_bPlaying || g_bListening || m_capture.IsRunning())
        return false;
    const bool bSound = m_doc.m_pPlaySound != nullptr;
    // The playback object goes before the rescan, so no buffer of the old device survives it; it
    // is rebuilt from the stored source below.
    m_doc.m_pPlaySound.reset();
    // The input kept ready must not stay open while the sound library starts again.
    if (m_interfaces.m_pDirectSoundCapture)
        m_interfaces.m_pDirectSoundCapture->Unprepare();
    m_interfaces.System().Rescan();
    bool bOpened = true;
    // Without bReopen the open interfaces stay as they are and the result is true.
    if (bReopen)
        bOpened = m_interfaces.InitDirectSoundInterfaces(true) == 0;
    if (bSound && Failed(MakePlaySound(m_doc.m_pPlaySound)))
        m_doc.m_pPlaySound.reset();
    PrepareInput();
    return bOpened;
}

bool CTonaroAudio::ReopenAfterDeviceLoss(bool bInput)
{
    // Returns true at once when no device was lost.
    if (!m_bDeviceLost)
        return true;
    // Cleared before the rescan, because MakePlaySound inside it sets the flag again if it has to
    // fall back to a silent sound.
    m_bDeviceLost = false;
    if (!RescanDevices(true)) {
        m_bDeviceLost = true;
        if (bInput)
            Ui().Message(QCoreApplication::translate("TonaroAudio", "Es steht kein Eingabegerät zur Verfügung. Schließen Sie ein Gerät an "
                                        "oder wählen Sie unter \"Soundkarte\" ein anderes."));
        return false;
    }
    return true;
}

// For 8 bit, samples and bytes are the same. For 16 bit the marker is doubled into bytes. Example:
// marker 7 gives 12 bytes when lowered to even (6 × 2), otherwise 14.
std::uint32_t CTonaroAudio::LeftMarkerBytes(bool bLowerToEven) const
{
    if (m_doc.m_nBitsPerSample == 8)
        return m_doc.m_nMarkerLeft;
    const std::uint32_t nLeft = bLowerToEven ? m_doc.m_nMarkerLeft - m_doc.m_nMarkerLeft % 2 : m_doc.m_nMarkerLeft;
    return 2 * nLeft;
}

void CTonaroAudio::OnPlay()
{
    if (g_bComputing || !m_doc.m_pPlaySound)
        return;
    // Reopening may rebuild the sound or leave none, so the sound is checked again.
    ReopenAfterDeviceLoss(false);
    if (!m_doc.m_pPlaySound)
        return;
    const std::uint32_t nPos = m_doc.m_nPlayPos;
    const std::uint32_t nLeft = m_doc.m_nMarkerLeft;
    const std::uint32_t nRight = m_doc.m_nMarkerRight;
    // The position jumps to the left marker when it lies before the selection, or past a non-empty
    // one. Example: markers 100 and 200 with position 250 jump; position 250 with both markers at
    // 100 does not; position 50 jumps.
    if ((nPos > nRight && nRight != nLeft) || nLeft > nPos)
        m_doc.m_pPlaySound->SetPosition(LeftMarkerBytes(true));
    m_doc.m_nSpectrumPoints = 0;
    if (Failed(m_doc.m_pPlaySound->Play(g_bLoop))) {
        // Nothing sounds, so nothing claims to play.
        Ui().Message(QCoreApplication::translate("TonaroAudio", "Abspielen konnte nicht gestartet werden"));
        return;
    }
    // The flag and the timer are only set after Play succeeded.
    g_bPlaying = true;
    g_bSelectionChanged = false;
    m_doc.UpdateAllViews(kHintPlayStarted);
    m_timer.Start();
}

void CTonaroAudio::OnStop()
{
    // Users press Stop to end listening too: it ends like the listen toggle.
    if (g_bListening) {
        StopListening();
        m_doc.UpdateAllViews(kHintRefresh);
        return;
    }
    // Stop is only sent to a sound that is playing; the flag, timer and views are reset in every
    // case.
    if (m_doc.m_pPlaySound && m_doc.m_pPlaySound->IsPlaying())
        m_doc.m_pPlaySound->Stop();
    g_bPlaying = false;
    m_timer.Stop();
    m_doc.UpdateAllViews(kHintRefresh);
}

void CTonaroAudio::OnRewind()
{
    if (m_doc.m_pPlaySound)
        m_doc.m_pPlaySound->Reset();
}

void CTonaroAudio::OnLoop()
{
    m_doc.OnLoop();
}

// Stops without updating the views, for callers that are about to remove or change the sound.
void CTonaroAudio::StopPlayback()
{
    if (m_doc.m_pPlaySound)
        m_doc.m_pPlaySound->Stop();
    g_bPlaying = false;
    m_timer.Stop();
}

// Plays once, without looping, from wherever the sound stands. No position is set here.
bool CTonaroAudio::RestartPlayback()
{
    if (!m_doc.m_pPlaySound || Failed(m_doc.m_pPlaySound->Play(false)))
        return false;
    g_bPlaying = true;
    m_timer.Start();
    return true;
}

void CTonaroAudio::OnSelectionEnd()
{
    // Without looping, playback ends as with Stop. With looping, it jumps back to the left marker
    // without lowering it to an even sample.
    if (!g_bLoop) {
        OnStop();
        return;
    }
    if (m_doc.m_pPlaySound)
        m_doc.m_pPlaySound->SetPosition(LeftMarkerBytes(false));
}

void CTonaroAudio::StartRecording()
{
    // The file of this run refused a write: recording again would need a new
    // file, which would overwrite the part that was kept.
    if (g_bListening && m_capture.RecordingFailed()) {
        Ui().Message(QCoreApplication::translate("TonaroAudio", "Die Aufnahme ist nach einem Schreibfehler angehalten. Beenden Sie das Abhören "
                                    "und sichern Sie die Aufnahme, bevor Sie neu aufnehmen."));
        return;
    }
    // When called from StartListening this runs before listening is switched on, so recording is
    // set first.
    g_bRecording = true;
    g_bSelectionChanged = false;
    m_doc.UpdateStatus();
}

void CTonaroAudio::StopRecording()
{
    // The thread reads the flag once per notification; nothing needs waiting for.
    g_bRecording = false;
    m_doc.UpdateStatus();
}

void CTonaroAudio::OnListen()
{
    // The unsaved-recording question is only asked when listening starts, never when it stops.
    if (!g_bListening && !MayOverwriteRecording())
        return;
    // After a device failed the devices are found and opened again first; the
    // loaded sound stays when there is still no input.
    if (!g_bListening && m_bDeviceLost) {
        if (g_bPlaying)
            StopPlayback();
        if (!ReopenAfterDeviceLoss(true))
            return;
    }
    // Listening replaces the loaded sound. When stopping, this also removes any sound loaded while
    // listening ran.
    if (g_bWaveLoaded) {
        // A playing sound is stopped before its playback object goes away.
        if (g_bPlaying)
            StopPlayback();
        m_doc.RemoveWave();
    }
    if (!g_bListening)
        StartListening();
    else
        StopListening();
    // The views refresh whether listening was started, stopped or not started.
    m_doc.UpdateAllViews(kHintRefresh);
}

bool CTonaroAudio::MayOverwriteRecording()
{
    const QString strRecording = RecordingPath();
    // Without an unsaved mark the recording may be replaced without asking.
    if (!RecordingMark::IsUnsaved(strRecording))
        return true;
    const int nAnswer = Ui().MessageBox(
        QCoreApplication::translate("TonaroAudio", "Die letzte Aufnahme wurde noch nicht gespeichert. Beim Abhören wird sie überschrieben.\n\n"
                       "Möchten Sie die Aufnahme vorher speichern?"),
        kProgramCaption, MsgIcon::Question, MsgButtons::YesNoCancel);
    // Yes continues only if saving succeeds.
    if (nAnswer == IDYES)
        return m_doc.SaveSoundFile(strRecording);
    // Cancel, or any answer other than Yes or No, keeps the recording and does not listen.
    if (nAnswer != IDNO)
        return false;
    RecordingMark::Clear(strRecording);   // the user lets it go
    return true;
}

void CTonaroAudio::StartListening()
{
    m_doc.m_nSpectrumPoints = 0;
    // When m_fnSchool answers true, the capture format is forced to format 9 and the document is
    // set to signed 16-bit samples with full scale 32767. m_pCaptureFormat must not be null here.
    if (m_fnSchool && m_fnSchool()) {
        MakeFormat(kSchoolCaptureFormat, *m_doc.m_pCaptureFormat);
        m_doc.m_dFullScale = 32767.0;
        m_doc.m_bSigned = true;
        m_doc.m_nBitsPerSample = 16;
        m_doc.m_strChannels = QCoreApplication::translate("TonaroAudio", "Mono");
        m_doc.m_strFormatTag = QStringLiteral("PCM");
        m_doc.m_nSampleRate = static_cast<int>(m_doc.m_pCaptureFormat->samplesPerSec);
        m_doc.m_nFormatBits = m_doc.m_pCaptureFormat->bitsPerSample;
        m_doc.UpdateAllViews(kHintRefresh);
        m_doc.UpdateStatus();
    }
    // Recording is switched on once a format is settled, so a cancelled
    // format dialog leaves neither listening nor recording on.
    if (m_doc.m_pCaptureFormat->channels > 5 && OnWaveFormat() != 0)
        return;
    StartRecording();
    m_doc.WriteWaveParametersInVariables(*m_doc.m_pCaptureFormat);
    // Listening is switched on only after a format is settled and recording is on, just before the
    // thread starts.
    g_bListening = true;
    // The grace timer is stopped so the input prepared for this listen stays open.
    m_inputGrace.stop();
    StartCaptureThread();
    m_doc.UpdateStatus();
}

void CTonaroAudio::StartCaptureThread()
{
    // An old note is cleared only if one was shown. The counters are reset so the first report of
    // this run compares against zero.
    if ((m_nSkippedShown != 0 || m_nLostShown != 0) && m_fnStatusNote)
        m_fnStatusNote(QString());
    m_nSkippedShown = 0;
    m_nLostShown = 0;
    // A failed write turns recording off but leaves listening on; StartRecording then refuses to
    // record again.
    m_capture.SetRecordingFailedHandler([this](const QString& strMessage) {
        g_bRecording = false;
        m_doc.UpdateStatus();
        Ui().Message(strMessage);
    });
    m_capture.SetDeviceLostHandler([this] { OnCaptureDeviceLost(); });
    // The mark goes on disk with the first recorded bytes, so neither a load
    // that fails nor a run that ends lets the next listen replace them unasked.
    m_capture.SetRecordedHandler([strRecording = RecordingPath()] { RecordingMark::Set(strRecording); });
    // Blocks are delivered through m_receiver. After each block, the skip and loss counters are
    // reported.
    m_capture.StartCaptureThread(m_interfaces.m_pDirectSoundCapture, *m_doc.m_pCaptureFormat,
                                 m_doc.m_nNumFFTPoints, RecordingPath(), &m_receiver,
                                 [this](const std::vector<double>& block, const QString& strFile) {
                                     m_doc.OnCaptureBlock(block, strFile);
                                     ReportSkippedBlocks();
                                 });
}

QString CTonaroAudio::SkippedBlocksText(std::uint64_t nSkipped)
{
    // Zero gives an empty text, which the status note leaves out.
    if (nSkipped == 0)
        return {};
    return nSkipped == 1 ? QCoreApplication::translate("TonaroAudio", "Live-Analyse: 1 Block übersprungen (Programm war beschäftigt)")
                         : QCoreApplication::translate("TonaroAudio", "Live-Analyse: %1 Blöcke übersprungen (Programm war beschäftigt)")
                               .arg(nSkipped);
}

QString CTonaroAudio::LostSoundText(double dSeconds)
{
    // The negated test also catches NaN. Example: 1.234 gives "1,23".
    if (!(dSeconds > 0.0))
        return {};
    return QCoreApplication::translate("TonaroAudio", "Ton verloren: %1 s (das Programm kam nicht rechtzeitig zum Lesen des Eingangs)")
        .arg(QLocale(QLocale::German).toString(dSeconds, 'f', 2));
}

// Example: 88200 lost bytes at 44100 Hz, 16 bit (88200 bytes/s) give 1.0 s. Without a capture
// format or rate, 0.
double CTonaroAudio::LostSeconds() const
{
    const std::uint64_t nLost = m_capture.Statistics().nBytesLost.load();
    const std::uint32_t nPerSecond = m_doc.m_pCaptureFormat ? m_doc.m_pCaptureFormat->avgBytesPerSec : 0;
    return nPerSecond > 0 ? static_cast<double>(nLost) / nPerSecond : 0.0;
}

void CTonaroAudio::ReportSkippedBlocks()
{
    const std::uint64_t nSkipped = m_capture.Statistics().nBlocksSkipped.load();
    const std::uint64_t nLost = m_capture.Statistics().nBytesLost.load();
    // The note is only rewritten when a counter changed since the last report.
    if (nSkipped == m_nSkippedShown && nLost == m_nLostShown)
        return;
    m_nSkippedShown = nSkipped;
    m_nLostShown = nLost;
    QStringList aTexts;
    // Lost sound comes before skipped blocks, and empty texts are dropped. With neither, the note
    // is cleared with an empty string.
    for (const QString& strText : {LostSoundText(LostSeconds()), SkippedBlocksText(nSkipped)})
        if (!strText.isEmpty())
            aTexts << strText;
    if (m_fnStatusNote)
        m_fnStatusNote(aTexts.join(QStringLiteral("; ")));
}

void CTonaroAudio::ReportCaptureEnd()
{
    // A listen command again soon finds the input still open; later it is let go.
    m_inputGrace.start();
    ReportSkippedBlocks();
    const CaptureStatistics& stats = m_capture.Statistics();
    qInfo("Abhören beendet: %llu Blöcke analysiert, %llu übersprungen, %.3f s Ton verloren",
          static_cast<unsigned long long>(stats.nBlocksHandedOver.load()),
          static_cast<unsigned long long>(stats.nBlocksSkipped.load()), LostSeconds());
    // Sound the input delivered but the program could not read in time is
    // missing from the recording: the user hears of it, not only the status bar.
    if (const double dLost = LostSeconds(); dLost > 0.0) {
        // The overrun count says in how many places sound was lost.
        const std::uint64_t nGaps = m_capture.Statistics().nOverruns.load();
        const QString strWhere = nGaps == 1 ? QCoreApplication::translate("TonaroAudio", "an einer Stelle")
                                            : QStringLiteral("an %1 Stellen").arg(nGaps);
        Ui().Message(QCoreApplication::translate("TonaroAudio", "Beim Abhören ist Ton verloren gegangen: %1 s %2. Das Programm kam nicht "
                                    "rechtzeitig dazu, den Eingang zu lesen (der Rechner war zu stark ausgelastet). "
                                    "Der Aufnahme fehlen diese Stellen.")
                         .arg(QLocale(QLocale::German).toString(dLost, 'f', 2), strWhere));
    }
}

void CTonaroAudio::StopListening()
{
    // Does nothing when neither the flag nor the thread is active, so a second call is harmless.
    if (!g_bListening && !m_capture.IsRunning())
        return;
    StopRecording();
    g_bListening = false;
    // The thread is stopped before the report and the load, so the counters and the file are
    // final.
    m_capture.Stop();
    ReportCaptureEnd();
    // The recording is marked unsaved by the capture thread, whatever the
    // load below does (cancelled with Esc, too large, refused).
    m_doc.ReadWave(RecordingPath());
    if (m_doc.HasUnsavedRecording())
        m_doc.ShowUnsavedRecording();
    m_doc.UpdateStatus();
}

// Ends listening like StopListening but loads no recording and updates no status or views.
void CTonaroAudio::EndListening()
{
    if (!g_bListening && !m_capture.IsRunning())
        return;
    g_bRecording = false;
    g_bListening = false;
    m_capture.Stop();
    ReportCaptureEnd();
}

int CTonaroAudio::OnWaveFormat()
{
    // Listening stops first, because the scan creates buffers on the same input.
    if (g_bListening) {
        StopListening();
        m_doc.UpdateAllViews(kHintRefresh);
    }
    const auto abAvailable = m_interfaces.ScanAvailableInputFormats();
    QStringList aLines;
    std::vector<int> aIndices;
    WaveFormat format;
    for (int i = 0; i < kSoundFormatCount; ++i) {
        if (!abAvailable[static_cast<std::size_t>(i)])
            continue;
        MakeFormat(i, format);
        aLines << FormatLine(format);
        aIndices.push_back(i);
    }
    // The format in use is selected at first; before any was chosen, CD quality.
    int nSelected = -1;
    for (std::size_t k = 0; k < aIndices.size(); ++k) {
        MakeFormat(aIndices[k], format);
        const bool bCurrent = m_doc.m_pCaptureFormat && m_doc.m_pCaptureFormat->channels == format.channels &&
                              m_doc.m_pCaptureFormat->samplesPerSec == format.samplesPerSec &&
                              m_doc.m_pCaptureFormat->bitsPerSample == format.bitsPerSample;
        const bool bCdQuality = format.channels == 1 && format.samplesPerSec == 44100 && format.bitsPerSample == 16;
        if (bCurrent || (nSelected < 0 && bCdQuality))
            nSelected = static_cast<int>(k);
        if (bCurrent)
            break;
    }
    // With neither a match nor CD quality, the first line is offered.
    if (nSelected < 0 && !aIndices.empty())
        nSelected = 0;
    const int nLine = m_dialogs.WaveFormatDialog(aLines, nSelected);
    // Cancelled, or an answer outside the list: nothing changes and 1 is returned.
    if (nLine < 0 || nLine >= static_cast<int>(aIndices.size())) {
        PrepareInput();   // the scan may have closed the input
        return 1;
    }
    WaveFormat chosen;
    chosen.formatTag = WaveFormat::kTagPcm;
    // The dialog line is mapped back through aIndices to the format index.
    MakeFormat(aIndices[static_cast<std::size_t>(nLine)], chosen);
    *m_doc.m_pCaptureFormat = chosen;
    PrepareInput();
    return 0;
}

int CTonaroAudio::DeviceIdEntry(const std::string& strIdentifier)
{
    // An empty identifier means the default device, which gets no entry (-1).
    if (strIdentifier.empty())
        return -1;
    // A device listed before keeps its entry, so opening the dialog again does
    // not use up the table.
    const auto found = std::find(m_aDeviceIds.begin(), m_aDeviceIds.end(), strIdentifier);
    if (found != m_aDeviceIds.end())
        return static_cast<int>(found - m_aDeviceIds.begin());
    // With a full table the device gets -2 and is left out of the list.
    if (static_cast<int>(m_aDeviceIds.size()) >= kMaxDeviceIds)
        return -2;
    m_aDeviceIds.push_back(strIdentifier);
    return static_cast<int>(m_aDeviceIds.size()) - 1;
}

bool CTonaroAudio::OnSoundCard()
{
    std::vector<SoundDeviceEntry> aCaptureDevices, aPlaybackDevices;
    // Devices plugged in since the start are listed too (when nothing plays or listens).
    RescanDevices(m_bDeviceLost);
    SoundSystem& system = m_interfaces.System();
    if (Failed(system.EnumerateCaptureDevices(aCaptureDevices)) ||
        Failed(system.EnumeratePlaybackDevices(aPlaybackDevices))) {
        Ui().MessageBox(QCoreApplication::translate("TonaroAudio", "Die Liste der Soundgeräte konnte nicht gelesen werden. Bitte prüfen Sie, ob "
                                       "PulseAudio oder PipeWire läuft."),
                        kProgramCaption, MsgIcon::Error, MsgButtons::Ok);
        return false;
    }
    // Each list item refers to a table entry, or to no entry for the default device.
    auto list = [this](const std::vector<SoundDeviceEntry>& aDevices, QStringList& aTexts, std::vector<int>& aEntries) {
        for (const SoundDeviceEntry& device : aDevices) {
            // The list and the entries stay the same length. Skipped devices appear in neither, so
            // dialog indices match entry indices.
            const int nEntry = DeviceIdEntry(device.m_strIdentifier);
            if (nEntry == -2)
                continue;
            aTexts << QString::fromStdString(device.m_strDescription);
            aEntries.push_back(nEntry);
        }
    };
    QStringList aCaptureTexts, aPlaybackTexts;
    std::vector<int> aCaptureEntries, aPlaybackEntries;
    list(aCaptureDevices, aCaptureTexts, aCaptureEntries);
    list(aPlaybackDevices, aPlaybackTexts, aPlaybackEntries);

    // A missing device shows default latencies.
    m_dialogs.SetLatencies(m_interfaces.m_pDirectSoundCapture ? m_interfaces.m_pDirectSoundCapture->Latency()
                                                              : SoundLatency{},
                           m_interfaces.m_pDirectSound ? m_interfaces.m_pDirectSound->Latency() : SoundLatency{});
    const SoundCardAnswer answer = m_dialogs.SoundCardDialog(aCaptureTexts, aPlaybackTexts);
    if (!answer.m_bOk)
        return false;
    // An index outside the list, or an entry of -1, gives an empty identifier, which means the
    // default device.
    auto identifier = [this](const std::vector<int>& aEntries, int nItem) {
        if (nItem < 0 || nItem >= static_cast<int>(aEntries.size()) || aEntries[static_cast<std::size_t>(nItem)] < 0)
            return std::string();
        return m_aDeviceIds[static_cast<std::size_t>(aEntries[static_cast<std::size_t>(nItem)])];
    };
    m_interfaces.m_strPlaybackGuid = identifier(aPlaybackEntries, answer.m_nPlayback);
    m_interfaces.m_strCaptureGuid = identifier(aCaptureEntries, answer.m_nCapture);
    // The descriptions are kept for the device-loss messages.
    if (answer.m_nPlayback >= 0 && answer.m_nPlayback < aPlaybackTexts.size())
        m_strPlaybackDevice = aPlaybackTexts[answer.m_nPlayback];
    if (answer.m_nCapture >= 0 && answer.m_nCapture < aCaptureTexts.size())
        m_strCaptureDevice = aCaptureTexts[answer.m_nCapture];
    m_doc.UpdateAllViews(kHintRefresh);
    // The capture thread uses the input being replaced: listening ends first.
    if (g_bListening) {
        StopListening();
        m_doc.UpdateAllViews(kHintRefresh);
    }
    // The interfaces show their own failure message first. Releasing leaves no manager, so later
    // play sounds fall back to silence.
    if (m_interfaces.InitDirectSoundInterfaces() != 0) {
        Ui().Message(QCoreApplication::translate("TonaroAudio", "Die gewählten Soundgeräte konnten nicht geöffnet werden."));
        m_interfaces.ReleaseDirectSoundInterfaces();
        return false;
    }
    // The input is only prepared while the grace period runs.
    PrepareInput();
    return true;
}
