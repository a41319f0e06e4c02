// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's sound: the opened devices, the sound commands (play, stop,
// loop, rewind, listen, start and stop recording, wave format, sound card),
// the play-position timer and the capture thread.  It is the document's
// playback maker and audio control.  User-interface thread only.
#pragma once

#include "AudioControl.h"
#include "CaptureThread.h"
#include "PlayPositionTimer.h"
#include "PlaySound.h"
#include "SoundInterfaces.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CSoundDialogs;
class CTonaroDoc;

class CTonaroAudio : public CAudioControl, public CPlaySoundMaker {
public:
    static constexpr int kMaxDeviceIds = 20;   // device identifiers kept for the whole run
    // How long the input stays open after listening stops, ms.
    static constexpr int kInputGraceMs = 10000;

    // Nothing is owned; all three outlive this object.  Call InitDirectSoundInterfaces next.
    CTonaroAudio(CTonaroDoc& doc, SoundSystem& system, CSoundDialogs& dialogs);
    ~CTonaroAudio() override;

    // Whether the school profile is in use (asked when listening starts).
    void SetSchoolProfileQuery(std::function<bool()> fnSchool) { m_fnSchool = std::move(fnSchool); }
    // Where notes for the status bar go (empty text: remove the note).
    void SetStatusNote(std::function<void(const QString&)> fnNote) { m_fnStatusNote = std::move(fnNote); }
    // The note on live blocks the analysis skipped while the windows were busy
    // ("" when none were skipped).
    static QString SkippedBlocksText(std::uint64_t nSkipped);
    // The note on sound lost because the input went round the capture ring
    // before it was read ("" when none was lost).
    static QString LostSoundText(double dSeconds);
    // Seconds of input lost so far in this (or the last) listening run.
    double LostSeconds() const;
    // The messages when the input or the output fails or goes away mid-stream.
    static QString CaptureLostText(const QString& strDevice);
    static QString PlaybackLostText(const QString& strDevice);

    CSoundInterfaces& Interfaces() { return m_interfaces; }
    // Opens the devices.  The input itself is opened only while listening
    // (and kept for kInputGraceMs after it, so listening again starts at once).
    int InitDirectSoundInterfaces(bool bQuiet = false);
    // How long the input stays open after listening (kInputGraceMs unless changed).
    void SetInputGraceMs(int nMs) { m_inputGrace.setInterval(nMs); }

    // Commands
    void OnPlay();
    void OnStop();
    void OnRewind();
    void OnLoop();
    void OnListen();
    void StartRecording();
    void StopRecording();
    // 0 = a format was chosen, 1 = cancelled.
    int OnWaveFormat();
    // Device choice; hint 50 and new devices after OK.  Returns true when the
    // devices were taken over and opened.
    bool OnSoundCard();

    // CAudioControl
    void StopListening() override;
    void EndListening() override;
    void StopPlayback() override;
    bool RestartPlayback() override;
    void OnSelectionEnd() override;

    // CPlaySoundMaker: the device's maker, or (without an output device, or
    // when the output refuses) one whose sounds load but never play.
    HResult Create(const QString& strPath, std::unique_ptr<CPlaySound>& out) override;
    HResult CreateShared(std::shared_ptr<const std::vector<std::uint8_t>> pData, std::uint32_t nRate, int nBits,
                         std::unique_ptr<CPlaySound>& out) override;

    CPlayPositionTimer& PlayTimer() { return m_timer; }
    CCaptureThread& Capture() { return m_capture; }
    QString RecordingPath() const;
    // The device identifier table (at most 20 entries for the whole run).
    const std::vector<std::string>& DeviceIds() const { return m_aDeviceIds; }
    // A device failed mid-stream and the devices were not opened again since.
    bool DeviceLost() const { return m_bDeviceLost; }
    QString m_strPlaybackDevice = QStringLiteral("Primärer Soundtreiber");
    QString m_strCaptureDevice = QStringLiteral("Primärer Soundaufnahmetreiber");

private:
    void StartListening();
    // Before listening replaces a recording that was never saved: asks, and
    // saves it when the user wants.  False: do not listen.
    bool MayOverwriteRecording();
    void StartCaptureThread();
    // In the grace period after listening: keeps the input ready in the capture format in use.
    void PrepareInput();
    // Closes the input unless a capture runs (end of the grace period after listening).
    void ReleaseInput();
    // The capture run's counts on stderr, and lost sound told to the user.
    void ReportCaptureEnd();
    // Shows the skipped-block count of the capture run when it changed.
    void ReportSkippedBlocks();
    std::uint32_t LeftMarkerBytes(bool bLowerToEven) const;
    // Table entry of a device (index), -1 for the default device or a full table.
    int DeviceIdEntry(const std::string& strIdentifier);
    void OnCaptureDeviceLost();
    void OnPlaybackDeviceLost();
    // Lets the device layer look for devices again, which it can only do
    // while no buffer lives: the loaded sound's playback object is set aside
    // meanwhile (nothing may play or listen).  With bReopen the devices are
    // opened anew.  False when the devices could not be opened.
    bool RescanDevices(bool bReopen);
    // After a device failed: finds and opens the devices again; false (with a
    // message for bInput) when there is still none.
    bool ReopenAfterDeviceLoss(bool bInput);

    CTonaroDoc& m_doc;
    CSoundDialogs& m_dialogs;
    CSoundInterfaces m_interfaces;
    CPlayPositionTimer m_timer;
    CCaptureThread m_capture;
    QTimer m_inputGrace;                      // runs from the end of listening until the input is let go
    QObject m_receiver;                       // context of the capture hand-over on this thread
    std::function<bool()> m_fnSchool;
    std::function<void(const QString&)> m_fnStatusNote;
    std::uint64_t m_nLostShown = 0;           // lost bytes the status note shows
    std::uint64_t m_nSkippedShown = 0;        // skipped-block count the status note shows
    std::vector<std::string> m_aDeviceIds;    // identifiers of devices listed so far
    // How the loaded sound's playback object was made (a file, or the shared
    // samples of the document), so it can be made again after a rescan.  The
    // samples are not held here: a sound the document let go is not remade.
    QString m_strPlayPath;
    std::weak_ptr<const std::vector<std::uint8_t>> m_pPlayData;
    bool m_bPlayShared = false;
    std::uint32_t m_nPlayRate = 0;
    int m_nPlayBits = 0;
    // Makes the playback object as last asked; a sound the output refuses is
    // still analysed (silent object) and the devices are opened before it plays.
    HResult MakePlaySound(std::unique_ptr<CPlaySound>& out);
    bool m_bDeviceLost = false;               // a device failed; open them again before the next use
};
