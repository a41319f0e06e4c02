// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "PortAudioSoundDevice.h"

#include "PortAudioCaptureBuffer.h"
#include "PortAudioInputKeeper.h"
#include "PortAudioPlaybackBuffer.h"
#include "PortAudioSession.h"
#include "PortAudioStreamSetup.h"

#include <portaudio.h>

#include <map>
#include <mutex>
#include <utility>

namespace {

// A listed entry with the PortAudio index it had when listed; the index holds only until the next
// rescan.
struct ListedDevice {
    SoundDeviceEntry m_entry;
    PaDeviceIndex m_nIndex = paNoDevice;
};

// The devices of one direction, default entry first.  A name that occurs twice
// in one host API gets " #2", " #3", ... so that identifiers stay distinct.
// Caller holds the API lock.
std::vector<ListedDevice> ListDevices(bool bInput)
{
    std::vector<ListedDevice> list;
    const PaDeviceIndex defaultIndex = bInput ? Pa_GetDefaultInputDevice() : Pa_GetDefaultOutputDevice();
    // The default device is listed first with an empty identifier, so FindDevice with an empty
    // identifier finds it; it appears again below under its own identifier, and without a default
    // there is no such entry.
    if (const PaDeviceInfo* info = defaultIndex == paNoDevice ? nullptr : Pa_GetDeviceInfo(defaultIndex))
        list.push_back({{info->name ? info->name : "", ""}, defaultIndex});
    std::map<std::string, int> seen;
    const PaDeviceIndex count = Pa_GetDeviceCount();
    for (PaDeviceIndex i = 0; i < count; ++i) {
        const PaDeviceInfo* info = Pa_GetDeviceInfo(i);
        // Devices without a channel in the wanted direction are skipped, so a device with both
        // appears in both lists.
        if (!info || (bInput ? info->maxInputChannels : info->maxOutputChannels) < 1)
            continue;
        const PaHostApiInfo* host = Pa_GetHostApiInfo(info->hostApi);
        const std::string name = info->name ? info->name : "";
        std::string identifier = std::string(host && host->name ? host->name : "") + "/" + name;
        // E.g. a second "ALSA/USB Audio" becomes "ALSA/USB Audio #2" while the first keeps its
        // plain identifier; the numbers follow PortAudio's device order.
        const int occurrence = ++seen[identifier];
        if (occurrence > 1)
            identifier += " #" + std::to_string(occurrence);
        list.push_back({{name, identifier}, i});
    }
    return list;
}

HResult Enumerate(const std::shared_ptr<PortAudioSession>& pSession, bool bInput, std::vector<SoundDeviceEntry>& aDevices)
{
    aDevices.clear();
    // Without a session PortAudio was not initialised and is not queried.
    if (!pSession)
        return E_FAIL;
    std::lock_guard lock(PortAudioSession::ApiMutex());
    for (ListedDevice& device : ListDevices(bInput))
        aDevices.push_back(std::move(device.m_entry));
    return S_OK;
}

// Lists the devices anew under the API lock on each call, so the index belongs to the current
// PortAudio start; the first match wins and an unknown identifier gives paNoDevice.
PaDeviceIndex FindDevice(bool bInput, const std::string& strIdentifier)
{
    std::lock_guard lock(PortAudioSession::ApiMutex());
    for (const ListedDevice& device : ListDevices(bInput))
        if (device.m_entry.m_strIdentifier == strIdentifier)
            return device.m_nIndex;
    return paNoDevice;
}

bool IsValidBuffer(std::uint32_t nBytes, const SoundFormat& format)
{
    // The buffer must hold at least one whole frame and no more than kMaxSoundBufferBytes.
    return format.IsBufferFormat() && nBytes >= format.m_nBlockAlign && nBytes <= kMaxSoundBufferBytes;
}

// A device as found at one PortAudio start; after a rescan the index is
// looked up again by identifier (paNoDevice when the device is gone).
class DeviceIndex {
public:
    DeviceIndex(bool bInput, std::string strIdentifier, PaDeviceIndex nIndex)
        : m_bInput(bInput), m_strIdentifier(std::move(strIdentifier)), m_nIndex(nIndex),
          m_nGeneration(PortAudioSession::Generation())
    {
    }
    // Rescan raises the generation, so the identifier is looked up only once per restart; a device
    // gone after it yields paNoDevice until a later rescan finds it again.
    PaDeviceIndex Get()
    {
        if (m_nGeneration != PortAudioSession::Generation()) {
            // Taken before the lookup: a rescan between the two leaves them unequal, and the next
            // Get looks up again.
            m_nGeneration = PortAudioSession::Generation();
            m_nIndex = FindDevice(m_bInput, m_strIdentifier);
        }
        return m_nIndex;
    }

private:
    bool m_bInput;
    std::string m_strIdentifier;
    PaDeviceIndex m_nIndex;
    std::uint64_t m_nGeneration;
};

class PortAudioPlaybackDevice : public PlaybackDevice {
public:
    PortAudioPlaybackDevice(std::shared_ptr<PortAudioSession> pSession, DeviceIndex device)
        : m_pSession(std::move(pSession)), m_device(std::move(device))
    {
    }

    // Accepted without effect; nothing in this back-end depends on it.
    HResult SetCooperativeLevel(const void*, int) override { return S_OK; }

    // Only checks that the device would take the format; nothing is opened or kept.
    HResult SetPrimaryFormat(const SoundFormat& format) override
    {
        if (!format.IsConsistent())
            return E_INVALIDARG;
        const PaDeviceIndex nDevice = m_device.Get();
        if (nDevice == paNoDevice)
            return SND_E_NODRIVER;
        std::lock_guard lock(PortAudioSession::ApiMutex());
        return PortAudioFormatSupported(nDevice, false, format.m_nChannels,
                                        PortAudioSampleFormat(format.m_nBitsPerSample), format.m_nSamplesPerSec)
            ? S_OK
            : SND_E_BADFORMAT;
    }

    HResult CreateStaticBuffer(std::uint32_t nBytes, const SoundFormat& format,
                               std::unique_ptr<PlaybackBuffer>& pBuffer) override
    {
        pBuffer.reset();
        if (!IsValidBuffer(nBytes, format))
            return E_INVALIDARG;
        const PaDeviceIndex nDevice = m_device.Get();
        if (nDevice == paNoDevice)
            return SND_E_NODRIVER;
        // Every buffer gets this device's latency record, so Latency returns what the buffers last
        // reported and measured.
        return PortAudioPlaybackBuffer::Create(m_pSession, nDevice, nBytes, format, m_pLatency, pBuffer);
    }

    SoundLatency Latency() const override { return m_pLatency->Get(); }

    HResult CreateSharedBuffer(SharedSoundBytes pData, const SoundFormat& format,
                               std::unique_ptr<PlaybackBuffer>& pBuffer) override
    {
        pBuffer.reset();
        if (!SoundPlaybackStore::IsValidShared(pData, format))
            return E_INVALIDARG;
        const PaDeviceIndex nDevice = m_device.Get();
        if (nDevice == paNoDevice)
            return SND_E_NODRIVER;
        return PortAudioPlaybackBuffer::CreateShared(m_pSession, nDevice, std::move(pData), format, m_pLatency, pBuffer);
    }

private:
    std::shared_ptr<PortAudioSession> m_pSession;
    DeviceIndex m_device;
    std::shared_ptr<SoundLatencyRecord> m_pLatency = std::make_shared<SoundLatencyRecord>();
};

class PortAudioCaptureDevice : public CaptureDevice {
public:
    PortAudioCaptureDevice(std::shared_ptr<PortAudioSession> pSession, DeviceIndex device)
        : m_pSession(std::move(pSession)), m_device(std::move(device)),
          m_pKeeper(std::make_shared<PortAudioInputKeeper>(m_device.Get()))
    {
    }

    HResult CreateCaptureBuffer(std::uint32_t nBytes, const SoundFormat& format,
                                std::unique_ptr<CaptureBuffer>& pBuffer) override
    {
        pBuffer.reset();
        // Capture buffers must also hold whole frames, e.g. with 4-byte frames 4096 bytes pass and
        // 4098 do not.
        if (!IsValidBuffer(nBytes, format) || nBytes % format.m_nBlockAlign != 0)
            return E_INVALIDARG;
        if (!KeeperOnDevice())
            return SND_E_NODRIVER;
        // The keeper is passed on so that the buffer uses the input stream kept between capture
        // runs.
        return PortAudioCaptureBuffer::Create(m_pSession, m_pKeeper, nBytes, format, pBuffer);
    }

    HResult Prepare(const SoundFormat& format) override
    {
        if (!format.IsBufferFormat())
            return E_INVALIDARG;
        if (!KeeperOnDevice())
            return SND_E_NODRIVER;
        std::lock_guard lock(PortAudioSession::ApiMutex());
        // The keeper's Prepare runs under the API lock, like every PortAudio call outside the
        // callbacks.
        return m_pKeeper->Prepare(format);
    }

    void Unprepare() override
    {
        std::lock_guard lock(PortAudioSession::ApiMutex());
        m_pKeeper->Close();
    }

    SoundLatency Latency() const override { return m_pKeeper->Latency()->Get(); }

private:
    // The keeper on the device as PortAudio numbers it now (after a rescan
    // the number may change); false when the device is gone.
    bool KeeperOnDevice()
    {
        // Looked up before the API lock is taken, because Get may call FindDevice, which takes
        // that lock itself, and std::mutex is not recursive.
        const PaDeviceIndex nDevice = m_device.Get();
        if (nDevice == paNoDevice)
            return false;
        std::lock_guard lock(PortAudioSession::ApiMutex());
        m_pKeeper->SetDevice(nDevice);
        return true;
    }

    std::shared_ptr<PortAudioSession> m_pSession;
    DeviceIndex m_device;
    std::shared_ptr<PortAudioInputKeeper> m_pKeeper;   // the input stream kept between capture runs
};

} // namespace

// Acquire gives null when PortAudio does not start; each method below then fails with E_FAIL.
PortAudioSoundSystem::PortAudioSoundSystem() : m_pSession(PortAudioSession::Acquire())
{
}

PortAudioSoundSystem::~PortAudioSoundSystem() = default;

HResult PortAudioSoundSystem::EnumeratePlaybackDevices(std::vector<SoundDeviceEntry>& aDevices)
{
    return Enumerate(m_pSession, false, aDevices);
}

HResult PortAudioSoundSystem::EnumerateCaptureDevices(std::vector<SoundDeviceEntry>& aDevices)
{
    return Enumerate(m_pSession, true, aDevices);
}

HResult PortAudioSoundSystem::CreatePlaybackDevice(const std::string& strIdentifier,
                                                   std::unique_ptr<PlaybackDevice>& pDevice)
{
    pDevice.reset();
    if (!m_pSession)
        return E_FAIL;
    // Looked up now so that an unknown identifier fails here rather than at the first buffer.
    const PaDeviceIndex index = FindDevice(false, strIdentifier);
    if (index == paNoDevice)
        return SND_E_NODRIVER;
    pDevice = std::make_unique<PortAudioPlaybackDevice>(m_pSession, DeviceIndex(false, strIdentifier, index));
    return S_OK;
}

HResult PortAudioSoundSystem::CreateCaptureDevice(const std::string& strIdentifier,
                                                  std::unique_ptr<CaptureDevice>& pDevice)
{
    pDevice.reset();
    if (!m_pSession)
        return E_FAIL;
    const PaDeviceIndex index = FindDevice(true, strIdentifier);
    if (index == paNoDevice)
        return SND_E_NODRIVER;
    pDevice = std::make_unique<PortAudioCaptureDevice>(m_pSession, DeviceIndex(true, strIdentifier, index));
    return S_OK;
}

HResult PortAudioSoundSystem::Rescan()
{
    // Devices already made notice the new generation at their next lookup and find their index
    // again by identifier.
    return m_pSession ? m_pSession->Rescan() : E_FAIL;
}
