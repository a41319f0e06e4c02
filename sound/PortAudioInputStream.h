// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// An input stream of the PortAudio back-end that runs from Open until it is
// destroyed.  Its callback writes each block (the first channel of it) into
// the capture ring attached at that moment and drops the block otherwise, so
// the device can stay started between capture runs and a run's first block is
// there as soon as its sound is.
#pragma once

#include "SoundCaptureRing.h"
#include "SoundDevice.h"
#include "SoundLatencyRecord.h"

#include <portaudio.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>

class PortAudioInputStream {
public:
    // Opens and starts a stream of nChannels (1, or 2 of which the first is
    // kept) in the format's rate and width.  Null when the device refuses.
    // A ring given here is attached before the stream starts, so not even the
    // stream's first block can pass by it.  Caller holds
    // PortAudioSession::ApiMutex, also for the destructor.
    static std::unique_ptr<PortAudioInputStream> Open(PaDeviceIndex nDevice, int nChannels, const SoundFormat& format,
                                                      std::shared_ptr<SoundLatencyRecord> pLatency,
                                                      SoundCaptureRing* pRing = nullptr,
                                                      std::uint32_t nFirstBlockBytes = 0);
    ~PortAudioInputStream();
    PortAudioInputStream(const PortAudioInputStream&) = delete;
    PortAudioInputStream& operator=(const PortAudioInputStream&) = delete;

    // Same rate and sample width, and still running (caller holds the API lock).
    bool Serves(const SoundFormat& format) const;
    int Channels() const { return m_nChannels; }

    // From now on the blocks go into pRing (its format is the stream's).
    // nFirstBlockBytes: ring bytes up to the first notification offset; once
    // they came, the measured latency is recorded.
    void Attach(SoundCaptureRing* pRing, std::uint32_t nFirstBlockBytes);
    void Detach();
    bool IsAttached() const;
    // Steady clock (ms) of the latest callback; 0 before the first.
    std::int64_t LastCallbackMs() const { return m_nLastCallbackMs.load(std::memory_order_relaxed); }

private:
    PortAudioInputStream(int nChannels, const SoundFormat& format, std::shared_ptr<SoundLatencyRecord> pLatency);
    static int Callback(const void* pInput, void* pOutput, unsigned long nFrames, const PaStreamCallbackTimeInfo* pTime,
                        PaStreamCallbackFlags flags, void* pUser);
    // PortAudio ends the stream on its own only when the device failed: the
    // attached ring is then lost.
    static void Finished(void* pUser);
    void Write(const std::uint8_t* pInput, std::uint32_t nFrames); // holds m_ringMutex
    void NoteWritten(std::uint32_t nBytes);                          // holds m_ringMutex

    PaStream* m_pStream = nullptr;
    std::atomic<bool> m_bClosing{false};              // the stream is ended on purpose
    std::atomic<std::int64_t> m_nLastCallbackMs{0};   // steady clock of the last callback
    int m_nChannels;
    SoundFormat m_format;
    std::shared_ptr<SoundLatencyRecord> m_pLatency;
    // Taken briefly by Attach and Detach; the callback only tries it, so it
    // never waits (it drops the block of that moment instead).
    mutable std::mutex m_ringMutex;
    SoundCaptureRing* m_pRing = nullptr;
    std::chrono::steady_clock::time_point m_attached;   // when the ring was attached
    std::uint32_t m_nFirstBlockBytes = 0;                // bytes up to the first notification
    std::uint64_t m_nWrittenSinceAttach = 0;             // bytes since the attach
    bool m_bMeasured = false;                            // this attach's latency is recorded
};
