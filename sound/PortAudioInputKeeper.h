// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The input stream of one PortAudio capture device, kept running between
// capture runs (and opened ahead by Prepare) for the device's capture buffers:
// one buffer at a time is attached to it.  Every call is made under
// PortAudioSession::ApiMutex, except the destructor, which takes it.
#pragma once

#include "PortAudioInputStream.h"
#include "SoundDevice.h"
#include "SoundLatencyRecord.h"

#include <portaudio.h>

#include <map>
#include <memory>
#include <utility>

class PortAudioInputKeeper {
public:
    explicit PortAudioInputKeeper(PaDeviceIndex nDevice);
    ~PortAudioInputKeeper();
    PortAudioInputKeeper(const PortAudioInputKeeper&) = delete;
    PortAudioInputKeeper& operator=(const PortAudioInputKeeper&) = delete;

    PaDeviceIndex Device() const { return m_nDevice; }
    // The device's number after PortAudio started again: a new number drops
    // what was known of the old one (the stream too, unless a ring is attached).
    void SetDevice(PaDeviceIndex nDevice);
    // Channels of a stream in this format: 1, or 2 when the device takes the
    // format only as stereo; 0 when it takes it neither way.  The running
    // stream answers for its own format without asking the device, and each
    // format the device took is remembered, as asking costs a connection each
    // time.  May close the kept stream while no ring is attached.
    int ChannelsFor(const SoundFormat& format);
    // Opens the stream in this format unless it runs already.  S_OK,
    // SND_E_BADFORMAT, E_FAIL when it does not open, or SND_E_INVALIDCALL
    // while a ring in another format is attached.
    HResult Prepare(const SoundFormat& format);
    // Attaches pRing to the stream in its format (opened when needed); false
    // while another ring is attached or when the stream does not open.
    bool Attach(SoundCaptureRing* pRing, std::uint32_t nFirstBlockBytes);
    void Detach(const SoundCaptureRing* pRing);
    // Closes the stream unless a ring is attached (before PortAudio starts again).
    void Close();

    const std::shared_ptr<SoundLatencyRecord>& Latency() const { return m_pLatency; }
    const PortAudioInputStream* Stream() const { return m_pStream.get(); }

private:
    PaDeviceIndex m_nDevice;
    void CloseStream();
    void OpenStream(int nChannels, const SoundFormat& format, SoundCaptureRing* pRing = nullptr,
                    std::uint32_t nFirstBlockBytes = 0);

    // Counted as a buffer of the session while open, so PortAudio is not
    // started again under it.
    std::unique_ptr<PortAudioInputStream> m_pStream;
    std::map<std::pair<std::uint32_t, int>, int> m_answers;   // (rate, bits) -> channels, as the device answered
    const SoundCaptureRing* m_pAttached = nullptr;
    std::shared_ptr<SoundLatencyRecord> m_pLatency = std::make_shared<SoundLatencyRecord>();
};
