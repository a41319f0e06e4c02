// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A static playback buffer played by a PortAudio output stream whose callback
// reads the sound at the buffer's atomic cursor.  The stream is opened with the
// buffer and closed with it.
#pragma once

#include "SoundDevice.h"
#include "SoundLatencyRecord.h"
#include "SoundPlaybackStore.h"

#include <portaudio.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>

class PortAudioSession;

class PortAudioPlaybackBuffer : public PlaybackBuffer {
public:
    // The stream is opened in the buffer's own format and rate, as mono and
    // else as stereo; a device that refuses the rate gets float samples at its
    // default rate, resampled linearly here.  E_FAIL when no stream opens.
    // The stream's reported latency and the measured one of each Play go to pLatency.
    static HResult Create(std::shared_ptr<PortAudioSession> pSession, PaDeviceIndex nDevice, std::uint32_t nBytes,
                          const SoundFormat& format, std::shared_ptr<SoundLatencyRecord> pLatency,
                          std::unique_ptr<PlaybackBuffer>& pBuffer);
    // The same for a buffer that plays shared bytes in place.
    static HResult CreateShared(std::shared_ptr<PortAudioSession> pSession, PaDeviceIndex nDevice,
                                SharedSoundBytes pData, const SoundFormat& format,
                                std::shared_ptr<SoundLatencyRecord> pLatency,
                                std::unique_ptr<PlaybackBuffer>& pBuffer);
    ~PortAudioPlaybackBuffer() override;

    HResult Lock(std::uint32_t nOffset, std::uint32_t nBytes, SoundLockedRange& range) override;
    HResult Unlock(const SoundLockedRange& range) override;
    HResult Play(bool bLooping) override;
    HResult Stop() override;
    HResult GetStatus(bool& bPlaying) override;
    HResult GetCurrentPosition(std::uint32_t& nPlayBytes) override;
    HResult SetCurrentPosition(std::uint32_t nBytes) override;
    HResult Restore() override;
    std::uint32_t Size() const override;
    SoundFormat Format() const override;

private:
    PortAudioPlaybackBuffer(std::shared_ptr<PortAudioSession> pSession, std::uint32_t nBytes, const SoundFormat& format);
    PortAudioPlaybackBuffer(std::shared_ptr<PortAudioSession> pSession, SharedSoundBytes pData,
                            const SoundFormat& format);
    bool Open(PaDeviceIndex nDevice);
    void MeasureLatency(const PaStreamCallbackTimeInfo* pTime, std::uint32_t nFrames); // callback thread
    static int Callback(const void* pInput, void* pOutput, unsigned long nFrames, const PaStreamCallbackTimeInfo* pTime,
                        PaStreamCallbackFlags flags, void* pUser);
    // PortAudio ends the stream on its own only when the device failed.
    static void Finished(void* pUser);

    std::shared_ptr<PortAudioSession> m_pSession;
    SoundPlaybackStore m_store;
    PaStream* m_pStream = nullptr;
    int m_nChannels = 1;            // channels of the stream (the sound on each)
    bool m_bResampling = false;     // float stream at the device's rate
    double m_dStep = 1.0;           // buffer frames per device frame when resampling
    bool m_bStreamRunning = false;  // started and not yet stopped
    std::atomic<bool> m_bStopping{false};           // the stream is ended on purpose
    std::atomic<std::int64_t> m_nLastCallbackMs{0}; // steady clock of the last callback
    std::shared_ptr<SoundLatencyRecord> m_pLatency;
    double m_dStreamRate = 0.0;     // frames per second of the stream
    // Steady-clock time of the latest Play; 0 once its latency is measured.
    // The callbacks after it count their frames until the device's delay has
    // settled; then the time the first of them is due at the device gives the
    // measured latency.
    std::atomic<std::chrono::steady_clock::rep> m_nPlayedAt{0};
    std::atomic<bool> m_bPlayedAtNew{false};   // set by Play: the callback starts counting again
    std::uint64_t m_nFramesSincePlay = 0;      // callback thread only
};
