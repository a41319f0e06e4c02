// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The capture thread: runs a looping capture ring of at least 16 notification
// periods and at least kRingSeconds of sound,
// turns every notification's bytes into a block of sample values, appends the
// bytes to the recording file while recording is on, and hands a copy of the
// block to the user-interface thread as a queued call.  It never waits for the
// user-interface thread: the ring is read and recorded at every notification,
// and while kMaxBlocksWaiting blocks are not taken yet the blocks read
// meanwhile are skipped for the analysis (and counted), so a busy window loses
// live blocks but the recording loses no sample.  Start and Stop are called on
// the user-interface thread.
#pragma once

#include "SoundDevice.h"
#include "SoundEvent.h"
#include "WaveFormat.h"

#include <QPointer>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

class CRiffWaveFile;
class QObject;

// Runs on the user-interface thread with the block (raw sample values: 16 bit
// -32768 .. 32767, 8 bit 0 .. 255) and the path of the recording file.
using CaptureBlockHandler = std::function<void(const std::vector<double>& block, const QString& strFileName)>;
// Runs on the user-interface thread when the recording file refused a write:
// the recording has stopped and the text says which file and why.
using RecordingFailedHandler = std::function<void(const QString& strMessage)>;
// Runs on the user-interface thread when the input failed or went away
// mid-stream: the thread has ended and closed the recording file.
using DeviceLostHandler = std::function<void()>;

// What the thread is given and what it keeps while it runs.
struct CaptureControlBlock {
    std::vector<double> aBlock;                      // the block of the latest notification
    std::unique_ptr<CRiffWaveFile> pRecordFile;      // the recording file while it is open
    QString strFileName;                             // its path, once made
    QString strRecordPath;                           // where the recording goes ("Aufnahme.wav")
    QPointer<QObject> pNotify;                       // receiver of the queued hand-over (GUI thread)
    std::shared_ptr<SoundEvent> hNotifyEvent;        // automatic reset: signalled at every notification
    std::shared_ptr<SoundEvent> hBlockEvent;         // manual reset: set when the GUI thread took a block
    std::shared_ptr<SoundEvent> hStopEvent;          // manual reset: set to stop the thread
    std::shared_ptr<SoundEvent> hFinishedEvent;      // manual reset: set by the thread as its last action
    WaveFormat format;                               // the capture format
    int nFFTPoints = 0;                              // FFT size at the start
    std::shared_ptr<CaptureDevice> pCaptureDevice;   // the input the ring is made on
    std::unique_ptr<CaptureBuffer> pCaptureBuffer;   // the ring, while the thread runs
};

// Counters of one run, readable from any thread.
struct CaptureStatistics {
    std::atomic<std::uint64_t> nBlocksHandedOver{0};  // blocks the GUI thread took
    std::atomic<std::uint64_t> nBlocksSkipped{0};     // blocks recorded but not analysed: the GUI thread was busy
    std::atomic<std::uint64_t> nSamplesInBlocks{0};   // samples of all blocks read from the ring
    std::atomic<std::uint64_t> nBytesRecorded{0};     // bytes written to the recording file
    std::atomic<std::uint64_t> nOverruns{0};          // times the input went round the ring past the thread
    std::atomic<std::uint64_t> nBytesLost{0};         // bytes overwritten before the thread read them (lost sound)
    std::atomic<std::uint64_t> nFlushes{0};           // header updates of the recording file
    std::atomic<std::uint64_t> nHandOverMicros{0};    // sum over taken blocks: notification to block taken, us
    std::atomic<std::uint64_t> nHandOverMicrosMax{0}; // the longest of them, us
};

class CCaptureThread {
public:
    // Blocks that may wait for the GUI thread at once.
    static constexpr int kMaxBlocksWaiting = 8;
    // Sound the ring holds at least: how long the thread may go unscheduled on
    // a loaded machine before the input overwrites what it has not read.
    static constexpr double kRingSeconds = 2.0;
    // Longest wait for a notification before the thread asks the input
    // whether it still works, ms.
    static constexpr int kDeviceCheckMs = 500;

    CCaptureThread();
    ~CCaptureThread();
    CCaptureThread(const CCaptureThread&) = delete;
    CCaptureThread& operator=(const CCaptureThread&) = delete;

    // Bytes per notification: the FFT size lowered to a whole number of frames.
    static std::uint32_t NotificationSize(int nFFTPoints, int nBlockAlign);
    // Notification periods of the ring: at least kCaptureNotificationCount and
    // enough for kRingSeconds, within what the sound layer takes.
    static int RingNotifications(std::uint32_t nNotifySize, std::uint32_t nBytesPerSec);

    // Starts the thread.  pNotify lives on the GUI thread; handler runs there.
    void StartCaptureThread(std::shared_ptr<CaptureDevice> pDevice, const WaveFormat& format, int nFFTPoints,
                            const QString& strRecordPath, QObject* pNotify, CaptureBlockHandler handler);
    // Wakes and stops the thread and waits for it without limit.  A block
    // still queued for the GUI thread is then dropped unseen.
    void Stop();
    bool IsRunning() const { return m_thread.joinable(); }
    // The ring of the running thread captures (false before it started and after Stop).
    bool IsCapturing() const { return m_bCapturing.load(); }

    // Called on the GUI thread when the recording file refuses a write (set before the start).
    void SetRecordingFailedHandler(RecordingFailedHandler handler) { m_onRecordingFailed = std::move(handler); }
    // The recording file of this run refused a write; nothing more is recorded in this run.
    bool RecordingFailed() const { return m_bRecordingFailed.load(); }
    // The message of a failed recording: the file and the cause (errno).
    static QString RecordingFailedText(const QString& strFile, int nErrno);
    // Called on the GUI thread when the input fails mid-stream (set before the start).
    void SetDeviceLostHandler(DeviceLostHandler handler) { m_onDeviceLost = std::move(handler); }
    // Called on the capture thread when the first bytes of a run went into the
    // recording file (set before the start); it may only touch the file system.
    void SetRecordedHandler(std::function<void()> handler) { m_onRecorded = std::move(handler); }
    // The input of this run failed; the thread has ended on its own.
    bool DeviceLost() const { return m_bDeviceLost.load(); }

    const CaptureStatistics& Statistics() const { return m_stats; }
    // Byte size of the ring of the running (or last) thread.
    std::uint32_t BufferSize() const { return m_nBufferSize; }
    std::uint32_t NotifySize() const { return m_nNotifySize; }

private:
    void CaptureThread();
    bool ReadCaptureData();
    // When the input went round the ring past the read offset (the thread was
    // held up longer than the ring holds), moves the offset on to the oldest
    // stretch still intact and counts what was overwritten as lost.
    void SkipOverrun();
    bool WriteRecording(const std::uint8_t* pData, std::uint32_t nBytes);
    void PostMessage(const QString& strText);
    // Closes the recording file after a refused write (what was last made
    // valid on disk stays) and tells the GUI thread.
    void AbandonRecording(int nErrno);
    // Records what the failed input captured before, and tells the GUI thread.
    void EndAfterDeviceLoss();

    CaptureControlBlock m_params;
    CaptureBlockHandler m_handler;
    std::shared_ptr<std::atomic<bool>> m_pAccepting;   // false once Stop began: late blocks are dropped
    std::shared_ptr<std::atomic<int>> m_pWaiting;      // blocks sent and not yet taken
    std::thread m_thread;
    std::atomic<bool> m_bCapturing{false};
    std::atomic<bool> m_bRecordingFailed{false};
    RecordingFailedHandler m_onRecordingFailed;
    std::atomic<bool> m_bDeviceLost{false};
    DeviceLostHandler m_onDeviceLost;
    std::function<void()> m_onRecorded;
    std::uint32_t m_nNotifySize = 0;       // bytes per notification (S)
    std::uint32_t m_nBufferSize = 0;       // bytes of the ring (16 x S)
    std::uint32_t m_nNextReadOffset = 0;   // bytes; where the next block starts in the ring
    std::uint64_t m_nReadTotal = 0;        // bytes read (or given up as lost) since the ring started
    std::uint64_t m_nBytesSinceFlush = 0;  // bytes written since the last header update
    std::int64_t m_nLastFlushMs = 0;       // steady clock of the last header update
    CaptureStatistics m_stats;
};
