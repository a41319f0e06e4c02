// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "PortAudioInputKeeper.h"

#include "PortAudioSession.h"
#include "PortAudioStreamSetup.h"

PortAudioInputKeeper::PortAudioInputKeeper(PaDeviceIndex nDevice) : m_nDevice(nDevice)
{
}

PortAudioInputKeeper::~PortAudioInputKeeper()
{
    std::lock_guard lock(PortAudioSession::ApiMutex());
    CloseStream();
}

void PortAudioInputKeeper::SetDevice(PaDeviceIndex nDevice)
{
    if (nDevice == m_nDevice || m_pAttached)
        return;
    CloseStream();
    m_answers.clear();
    m_nDevice = nDevice;
}

void PortAudioInputKeeper::Close()
{
    if (!m_pAttached)
        CloseStream();
}

void PortAudioInputKeeper::CloseStream()
{
    if (!m_pStream)
        return;
    m_pStream.reset();
    PortAudioSession::BufferGone();
}

void PortAudioInputKeeper::OpenStream(int nChannels, const SoundFormat& format, SoundCaptureRing* pRing,
                                      std::uint32_t nFirstBlockBytes)
{
    m_pStream = PortAudioInputStream::Open(m_nDevice, nChannels, format, m_pLatency, pRing, nFirstBlockBytes);
    if (m_pStream)
        PortAudioSession::BufferMade();
}

int PortAudioInputKeeper::ChannelsFor(const SoundFormat& format)
{
    if (m_pStream && m_pStream->Serves(format))
        return m_pStream->Channels();
    const std::pair<std::uint32_t, int> key{format.m_nSamplesPerSec, format.m_nBitsPerSample};
    if (const auto known = m_answers.find(key); known != m_answers.end())
        return known->second;
    const PaSampleFormat sampleFormat = PortAudioSampleFormat(format.m_nBitsPerSample);
    auto ask = [&] {
        for (int candidate : {1, 2})
            if (PortAudioFormatSupported(m_nDevice, true, candidate, sampleFormat, format.m_nSamplesPerSec))
                return candidate;
        return 0;
    };
    int nChannels = ask();
    // A device that takes one stream at a time refuses every other format
    // while the kept stream runs: unless a capture runs on it, it is closed
    // for the question (Prepare opens it again).
    if (nChannels == 0 && m_pStream && !m_pAttached) {
        CloseStream();
        nChannels = ask();
    }
    // A refusal may come from a device busy with another program: asked again next time.
    if (nChannels != 0)
        m_answers[key] = nChannels;
    return nChannels;
}

HResult PortAudioInputKeeper::Prepare(const SoundFormat& format)
{
    if (m_pStream && m_pStream->Serves(format))
        return S_OK;
    if (m_pAttached)
        return SND_E_INVALIDCALL;
    // A device that takes one stream at a time is free for the question below.
    CloseStream();
    const int nChannels = ChannelsFor(format);
    if (nChannels == 0)
        return SND_E_BADFORMAT;
    OpenStream(nChannels, format);
    return m_pStream ? S_OK : E_FAIL;
}

bool PortAudioInputKeeper::Attach(SoundCaptureRing* pRing, std::uint32_t nFirstBlockBytes)
{
    if (m_pAttached)
        return false;
    if (m_pStream && m_pStream->Serves(pRing->Format())) {
        m_pStream->Attach(pRing, nFirstBlockBytes);
    } else {
        // A stream opened for this run takes the ring before it starts: the
        // recording holds everything the input delivers from its first block.
        CloseStream();
        const int nChannels = ChannelsFor(pRing->Format());
        if (nChannels == 0)
            return false;
        OpenStream(nChannels, pRing->Format(), pRing, nFirstBlockBytes);
        if (!m_pStream)
            return false;
    }
    m_pAttached = pRing;
    return true;
}

void PortAudioInputKeeper::Detach(const SoundCaptureRing* pRing)
{
    if (!pRing || pRing != m_pAttached)
        return;
    if (m_pStream)
        m_pStream->Detach();
    m_pAttached = nullptr;
}
