// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A capture ring buffer filled by a PortAudio input stream: the callback copies
// each block into the ring and signals the notification offsets it passes.
// Start attaches the ring to the device's kept input stream (opened there when
// it is not running in this format yet) and Stop detaches it, so a buffer made
// only to test a format never opens the device, and the device stays started
// between capture runs.  While another buffer holds the kept stream, this one
// opens a stream of its own for its run.
#pragma once

#include "PortAudioInputStream.h"
#include "SoundCaptureRing.h"
#include "SoundDevice.h"

#include <portaudio.h>

#include <atomic>
#include <memory>

class PortAudioInputKeeper;
class PortAudioSession;

class PortAudioCaptureBuffer : public CaptureBuffer {
public:
    // SND_E_BADFORMAT when the device takes the format's rate and width neither
    // as mono nor as stereo (of which the first channel is kept).
    static HResult Create(std::shared_ptr<PortAudioSession> pSession, std::shared_ptr<PortAudioInputKeeper> pKeeper,
                          std::uint32_t nBytes, const SoundFormat& format, std::unique_ptr<CaptureBuffer>& pBuffer);
    ~PortAudioCaptureBuffer() override;

    HResult SetNotificationPositions(const std::vector<std::uint32_t>& aOffsets,
                                     std::shared_ptr<SoundEvent> pEvent) override;
    HResult Start(bool bLooping) override;
    HResult Stop() override;
    HResult GetStatus(bool& bCapturing) override;
    HResult GetCurrentPosition(std::uint32_t& nCaptureBytes, std::uint32_t& nReadBytes) override;
    HResult GetCapturedBytes(std::uint64_t& nBytes) override;
    HResult Lock(std::uint32_t nOffset, std::uint32_t nBytes, SoundLockedRange& range) override;
    HResult Unlock(const SoundLockedRange& range) override;
    std::uint32_t Size() const override;
    SoundFormat Format() const override;

private:
    PortAudioCaptureBuffer(std::shared_ptr<PortAudioSession> pSession, std::shared_ptr<PortAudioInputKeeper> pKeeper,
                           int nChannels, std::uint32_t nBytes, const SoundFormat& format);
    void LeaveStream(); // caller holds the API lock

    std::shared_ptr<PortAudioSession> m_pSession;
    std::shared_ptr<PortAudioInputKeeper> m_pKeeper;
    SoundCaptureRing m_ring;
    int m_nChannels;                                  // channels of a stream of its own; only the first is kept
    std::uint32_t m_nFirstBlockBytes = 0;             // bytes up to the first notification offset
    bool m_bOnKeptStream = false;                     // attached to the device's kept stream
    std::unique_ptr<PortAudioInputStream> m_pOwnStream; // the stream of a run beside the kept one
    std::atomic<const PortAudioInputStream*> m_pStreamInUse{nullptr}; // the stream the ring is attached to
};
