// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaptureThread.h"
#include "AudioLibraryMessages.h"

#include "ProgramFlags.h"
#include "RecordingMark.h"
#include "RiffWaveFile.h"
#include "SoundCaptureRing.h"
#include "SoundFormats.h"
#include "UiServices.h"
#include "WriteErrorCause.h"

#include <QCoreApplication>
#include <QFile>
#include <QMetaObject>
#include <QObject>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>

namespace {

std::int64_t SteadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Appends the sample values of nBytes of captured sound to aBlock.
void AppendSamples(std::vector<double>& aBlock, const std::uint8_t* pData, std::uint32_t nBytes, bool b8Bit)
{
    if (b8Bit) {
        for (std::uint32_t i = 0; i < nBytes; ++i)
            aBlock.push_back(static_cast<double>(pData[i]));
        return;
    }
    for (std::uint32_t i = 0; i + 1 < nBytes; i += 2) {
        const auto value = static_cast<std::int16_t>(static_cast<std::uint16_t>(pData[i]) |
                                                     (static_cast<std::uint16_t>(pData[i + 1]) << 8));
        aBlock.push_back(static_cast<double>(value));
    }
}

} // namespace

CCaptureThread::CCaptureThread()
{
    m_params.hNotifyEvent = std::make_shared<SoundEvent>(false, false);
    m_params.hBlockEvent = std::make_shared<SoundEvent>(true, false);
    m_params.hStopEvent = std::make_shared<SoundEvent>(true, false);
    m_params.hFinishedEvent = std::make_shared<SoundEvent>(true, false);
}

CCaptureThread::~CCaptureThread()
{
    Stop();
}

std::uint32_t CCaptureThread::NotificationSize(int nFFTPoints, int nBlockAlign)
{
    if (nFFTPoints <= 0 || nBlockAlign <= 0)
        return 0;
    return static_cast<std::uint32_t>(nFFTPoints - nFFTPoints % nBlockAlign);
}

int CCaptureThread::RingNotifications(std::uint32_t nNotifySize, std::uint32_t nBytesPerSec)
{
    if (nNotifySize == 0)
        return kCaptureNotificationCount;
    const auto nWanted = static_cast<std::uint64_t>(std::ceil(kRingSeconds * nBytesPerSec / nNotifySize));
    const std::uint64_t nFit = kMaxSoundBufferBytes / nNotifySize;
    const std::uint64_t n = std::min<std::uint64_t>({nWanted, SoundCaptureRing::kMaxNotifications, nFit});
    return static_cast<int>(std::max<std::uint64_t>(n, kCaptureNotificationCount));
}

void CCaptureThread::StartCaptureThread(std::shared_ptr<CaptureDevice> pDevice, const WaveFormat& format,
                                        int nFFTPoints, const QString& strRecordPath, QObject* pNotify,
                                        CaptureBlockHandler handler)
{
    Stop();
    m_params.pCaptureDevice = std::move(pDevice);
    m_params.format = format;
    m_params.nFFTPoints = nFFTPoints;
    m_params.strRecordPath = strRecordPath;
    m_params.strFileName.clear();
    m_params.pNotify = pNotify;
    m_params.hStopEvent->Reset();
    m_params.hFinishedEvent->Reset();
    m_params.hNotifyEvent->Reset();
    m_params.hBlockEvent->Reset();
    m_handler = std::move(handler);
    m_pAccepting = std::make_shared<std::atomic<bool>>(true);
    m_pWaiting = std::make_shared<std::atomic<int>>(0);
    m_bRecordingFailed = false;
    m_bDeviceLost = false;
    for (auto* counter : {&m_stats.nBlocksHandedOver, &m_stats.nBlocksSkipped, &m_stats.nSamplesInBlocks,
                          &m_stats.nBytesRecorded, &m_stats.nOverruns, &m_stats.nBytesLost, &m_stats.nFlushes, &m_stats.nHandOverMicros,
                          &m_stats.nHandOverMicrosMax})
        counter->store(0);
    m_thread = std::thread([this] { CaptureThread(); });
}

void CCaptureThread::Stop()
{
    if (!m_thread.joinable())
        return;
    if (m_pAccepting)
        m_pAccepting->store(false);
    m_params.hNotifyEvent->Set();
    m_params.hStopEvent->Set();
    m_params.hFinishedEvent->Wait(SoundEvent::kInfinite);
    m_thread.join();
}

void CCaptureThread::PostMessage(const QString& strText)
{
    // Message boxes belong to the GUI thread: the text is shown from there.
    if (QObject* pNotify = m_params.pNotify.data())
        QMetaObject::invokeMethod(pNotify, [strText] { Ui().Message(strText); }, Qt::QueuedConnection);
}

QString CCaptureThread::RecordingFailedText(const QString& strFile, int nErrno)
{
    const QString strCause = WriteErrorCause(nErrno);
    return QCoreApplication::translate("CaptureThread", "Die Aufnahme wurde angehalten: In die Datei \"%1\" konnte nicht geschrieben werden. %2 "
                          "Die Aufnahme bis zur letzten gesicherten Stelle bleibt erhalten.")
        .arg(strFile, strCause);
}

void CCaptureThread::AbandonRecording(int nErrno)
{
    CaptureControlBlock& p = m_params;
    m_bRecordingFailed = true;
    // Close writes the sizes only when the rest of the buffer goes in too;
    // otherwise the header of the last update stands, which describes sound
    // that is on disk, so the file stays a valid WAV file.
    p.pRecordFile->Close();
    p.pRecordFile.reset();
    const QString strText = RecordingFailedText(p.strRecordPath, nErrno);
    if (QObject* pNotify = p.pNotify.data()) {
        auto pAccepting = m_pAccepting;
        QMetaObject::invokeMethod(
            pNotify,
            [handler = m_onRecordingFailed, strText, pAccepting] {
                if (handler)
                    handler(strText);
                else
                    Ui().Message(strText);
            },
            Qt::QueuedConnection);
    }
}

void CCaptureThread::EndAfterDeviceLoss()
{
    m_bDeviceLost = true;
    m_params.aBlock.clear();
    ReadCaptureData();   // the last stretch the input delivered goes into the recording
    if (QObject* pNotify = m_params.pNotify.data()) {
        QMetaObject::invokeMethod(
            pNotify,
            [handler = m_onDeviceLost, pAccepting = m_pAccepting] {
                if (handler && pAccepting->load())
                    handler();
            },
            Qt::QueuedConnection);
    }
}

void CCaptureThread::CaptureThread()
{
    CaptureControlBlock& p = m_params;
    m_nNotifySize = NotificationSize(p.nFFTPoints, p.format.blockAlign);
    const int nNotifications = RingNotifications(m_nNotifySize, p.format.avgBytesPerSec);
    m_nBufferSize = static_cast<std::uint32_t>(nNotifications) * m_nNotifySize;
    m_nNextReadOffset = 0;
    m_nReadTotal = 0;
    p.pRecordFile.reset();

    bool bRingReady = false;
    if (!p.pCaptureDevice || m_nNotifySize == 0 ||
        Failed(p.pCaptureDevice->CreateCaptureBuffer(m_nBufferSize, ToSoundFormat(p.format), p.pCaptureBuffer)) ||
        !p.pCaptureBuffer) {
        PostMessage(AudioLibraryMessages::WithDetail(QCoreApplication::translate("CaptureThread", "Der Soundeingang lässt sich nicht öffnen."),
                                                     "CreateCaptureBuffer failed"));
    } else {
        std::vector<std::uint32_t> aOffsets;
        for (int k = 1; k <= nNotifications; ++k)
            aOffsets.push_back(static_cast<std::uint32_t>(k) * m_nNotifySize - 1);
        if (Failed(p.pCaptureBuffer->SetNotificationPositions(aOffsets, p.hNotifyEvent)))
            PostMessage(AudioLibraryMessages::WithDetail(QCoreApplication::translate("CaptureThread", "Der Soundeingang meldet keine Daten."),
                                                         "SetNotificationPositions failed"));
        else if (Failed(p.pCaptureBuffer->Start(true)))
            PostMessage(AudioLibraryMessages::WithDetail(QCoreApplication::translate("CaptureThread", "Der Soundeingang lässt sich nicht starten."),
                                                         "starting the capture stream failed"));
        else
            bRingReady = true;
    }
    m_bCapturing = bRingReady;

    bool bFirst = true;
    while (g_bListening) {
        if (g_bRecording && bFirst && !m_bRecordingFailed) {
            p.pRecordFile = std::make_unique<CRiffWaveFile>();
            // Made owner-only first: the writer keeps the mode of the file it empties.
            if (!RecordingMark::PrepareRecordingFile(p.strRecordPath) ||
                Failed(p.pRecordFile->Open(QFile::encodeName(p.strRecordPath).toStdString(), &p.format,
                                           CRiffWaveFile::kModeWriteLarge))) {
                p.pRecordFile.reset();
                PostMessage(QCoreApplication::translate("CaptureThread", "Die Aufnahmedatei kann nicht angelegt werden."));
            }
            p.strFileName = p.strRecordPath;
            m_nBytesSinceFlush = 0;
            m_nLastFlushMs = SteadyMs();
            bFirst = false;
        }
        // The wait has a limit so that an input that stops delivering (unplugged,
        // sound server gone) is noticed even when no notification comes any more.
        const bool bNotified = p.hNotifyEvent->Wait(kDeviceCheckMs);
        if (p.hStopEvent->Wait(0))
            break;
        if (!bRingReady)
            continue;
        bool bRunning = false;
        if (p.pCaptureBuffer->GetStatus(bRunning) == SND_E_BUFFERLOST) {
            EndAfterDeviceLoss();
            break;
        }
        if (!bNotified)
            continue;
        const auto woken = std::chrono::steady_clock::now();
        p.aBlock.clear();
        if (!ReadCaptureData())
            continue;
        m_stats.nSamplesInBlocks += p.aBlock.size();

        QObject* pNotify = p.pNotify.data();
        if (!pNotify)
            continue;
        // A few blocks may wait for the GUI thread (a short hiccup loses
        // nothing); while that many wait, the blocks read meanwhile are
        // recorded but not analysed.
        if (m_pWaiting->load() >= kMaxBlocksWaiting) {
            ++m_stats.nBlocksSkipped;
            continue;
        }
        ++*m_pWaiting;
        p.hBlockEvent->Reset();
        // The queued call owns its copy of the block, so it never touches the
        // thread's arrays; after Stop it only counts the block as gone.
        auto pAccepting = m_pAccepting;
        auto pWaiting = m_pWaiting;
        auto pTaken = p.hBlockEvent;
        QMetaObject::invokeMethod(
            pNotify,
            [this, handler = m_handler, block = p.aBlock, file = p.strFileName, pAccepting, pWaiting, pTaken, woken] {
                --*pWaiting;
                if (!pAccepting->load())
                    return;
                if (handler)
                    handler(block, file);
                const auto nMicros = static_cast<std::uint64_t>(
                    std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - woken)
                        .count());
                m_stats.nHandOverMicros += nMicros;
                if (nMicros > m_stats.nHandOverMicrosMax.load())
                    m_stats.nHandOverMicrosMax = nMicros;
                pTaken->Set();
                ++m_stats.nBlocksHandedOver;
            },
            Qt::QueuedConnection);
    }

    m_bCapturing = false;
    if (p.pCaptureBuffer)
        p.pCaptureBuffer->Stop();
    if (p.pRecordFile) {
        p.pRecordFile->Close();
        p.pRecordFile.reset();
    }
    p.pCaptureBuffer.reset();
    p.aBlock.clear();
    p.hFinishedEvent->Set();
}

bool CCaptureThread::WriteRecording(const std::uint8_t* pData, std::uint32_t nBytes)
{
    CRiffWaveFile& file = *m_params.pRecordFile;
    std::uint32_t nWritten = 0;
    errno = 0;
    if (Failed(file.Write(nBytes, pData, &nWritten)) || nWritten != nBytes) {
        AbandonRecording(errno);
        return false;
    }
    // The recording is marked before its bytes are counted: whoever sees sound
    // recorded (closing the program, say) also finds it marked unsaved.
    if (m_stats.nBytesRecorded.load() == 0 && m_onRecorded)
        m_onRecorded();
    m_stats.nBytesRecorded.fetch_add(nBytes);
    // The header is brought up to date at least four times a second (of sound
    // or of time), so a killed program leaves a valid file with nearly all of it.
    m_nBytesSinceFlush += nBytes;
    const std::int64_t nNow = SteadyMs();
    if (m_nBytesSinceFlush * 4 >= m_params.format.avgBytesPerSec || nNow - m_nLastFlushMs >= 250) {
        errno = 0;
        if (Failed(file.Flush())) {
            AbandonRecording(errno);
            return false;
        }
        ++m_stats.nFlushes;
        m_nBytesSinceFlush = 0;
        m_nLastFlushMs = nNow;
    }
    return true;
}

void CCaptureThread::SkipOverrun()
{
    std::uint64_t nCaptured = 0;
    if (Failed(m_params.pCaptureBuffer->GetCapturedBytes(nCaptured)) || nCaptured <= m_nReadTotal)
        return;
    // Two notification periods are given up beyond what was overwritten: the
    // input writes on while the thread reads, and may be a period ahead of
    // the count read here.
    const std::uint64_t nBehind = nCaptured - m_nReadTotal;
    const std::uint64_t nIntact = m_nBufferSize - 2ull * m_nNotifySize;
    if (nBehind <= m_nBufferSize - m_nNotifySize)
        return;
    const std::uint64_t nSkip = (nBehind - nIntact + m_nNotifySize - 1) / m_nNotifySize * m_nNotifySize;
    m_nNextReadOffset = static_cast<std::uint32_t>((m_nNextReadOffset + nSkip) % m_nBufferSize);
    m_nReadTotal += nSkip;
    ++m_stats.nOverruns;
    m_stats.nBytesLost += nSkip;
}

bool CCaptureThread::ReadCaptureData()
{
    CaptureBuffer& ring = *m_params.pCaptureBuffer;
    std::uint32_t nCapture = 0, nRead = 0;
    if (Failed(ring.GetCurrentPosition(nCapture, nRead)))
        return false;
    // The count of bytes written is taken after the position, so it is never
    // behind it: an input that went round the ring past the thread is always seen.
    SkipOverrun();
    std::int64_t nSize = static_cast<std::int64_t>(nRead) - m_nNextReadOffset;
    if (nSize < 0)
        nSize += m_nBufferSize;
    nSize -= nSize % m_nNotifySize;
    if (nSize == 0)
        return false;
    SoundLockedRange range;
    if (Failed(ring.Lock(m_nNextReadOffset, static_cast<std::uint32_t>(nSize), range)))
        return false;

    const bool b8Bit = m_params.format.bitsPerSample == 8;
    const bool bWrite = g_bRecording && m_params.pRecordFile;
    bool bOk = true;
    // Both parts of a range that wraps around the ring's end are analysed, so
    // a block is always the whole stretch captured since the last one.
    AppendSamples(m_params.aBlock, range.m_pFirst, range.m_nFirstBytes, b8Bit);
    if (bWrite && !WriteRecording(range.m_pFirst, range.m_nFirstBytes))
        bOk = false;
    m_nNextReadOffset = (m_nNextReadOffset + range.m_nFirstBytes) % m_nBufferSize;
    m_nReadTotal += range.m_nFirstBytes;
    if (range.m_pSecond && range.m_nSecondBytes > 0) {
        AppendSamples(m_params.aBlock, range.m_pSecond, range.m_nSecondBytes, b8Bit);
        if (bOk && bWrite && m_params.pRecordFile && !WriteRecording(range.m_pSecond, range.m_nSecondBytes))
            bOk = false;
        m_nNextReadOffset = (m_nNextReadOffset + range.m_nSecondBytes) % m_nBufferSize;
        m_nReadTotal += range.m_nSecondBytes;
    }
    return Succeeded(ring.Unlock(range)) && bOk;
}
