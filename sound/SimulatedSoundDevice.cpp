// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "SimulatedSoundDevice.h"

#include "SoundCaptureRing.h"
#include "SoundPlaybackStore.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <new>

namespace simulated_sound {

// Declared ahead so that SimulatedSoundState can list live buffers before their classes are
// defined.
class PlaybackBufferImpl;
class CaptureBufferImpl;

} // namespace simulated_sound

// The system, its devices and every buffer share one instance through shared_ptr, so the state
// lives as long as any of them. Every field is read and written under m_mutex.
struct SimulatedSoundState {
    using Operation = SimulatedSoundSystem::Operation;

    // SetFailure stores only failed codes, so a found entry is always negative and a missing one
    // reads as S_OK.
    HResult Failure(Operation operation) const // caller holds m_mutex
    {
        const auto it = m_failures.find(operation);
        return it == m_failures.end() ? S_OK : it->second;
    }

    mutable std::mutex m_mutex;
    std::vector<SoundDeviceEntry> m_aPlaybackDevices;
    std::vector<SoundDeviceEntry> m_aCaptureDevices;
    // nullopt accepts every format that passes the callers' own checks, while an empty vector
    // accepts none.
    std::optional<std::vector<SoundFormat>> m_aPrimaryFormats;
    std::optional<std::vector<SoundFormat>> m_aCaptureFormats;
    SimulatedSoundSystem::SignalSource m_source;
    std::map<Operation, HResult> m_failures;
    // Starts at 0 and moves only in Advance, by whole milliseconds.
    std::int64_t m_nNowMs = 0;
    int m_nRescans = 0;
    // Notifications and played bytes only accumulate: nothing here clears them.
    std::vector<SimulatedSoundSystem::Notification> m_aNotifications;
    std::vector<std::uint8_t> m_aPlayed;
    // Constructors add the buffers and destructors remove them under m_mutex. So Advance and
    // LoseStreams, which iterate under the same lock, see only living buffers.
    std::vector<simulated_sound::PlaybackBufferImpl*> m_aPlaybackBuffers; // live buffers
    std::vector<simulated_sound::CaptureBufferImpl*> m_aCaptureBuffers;
};

namespace simulated_sound {

using Operation = SimulatedSoundSystem::Operation;

// At most this many frames are staged per loop pass, which bounds the scratch block, e.g. 4096 × 4
// bytes for 16-bit stereo.
constexpr std::uint32_t kStepFrames = 4096; // frames rendered or captured per step of Advance

// Frames of a stream at nRate that fall between the clock times nFromMs and nToMs.
std::uint64_t FramesBetween(std::int64_t nFromMs, std::int64_t nToMs, std::uint32_t nRate)
{
    // Frames are counted from absolute clock times rather than from each interval alone, so
    // rounding does not add up. At 22050 Hz, twenty 1 ms steps give at(20) − at(0) = 441 frames in
    // total, while 20 × floor(22.05) would give 440.
    const auto at = [nRate](std::int64_t ms) { return static_cast<std::uint64_t>(ms) * nRate / 1000; };
    return at(nToMs) - at(nFromMs);
}

bool IsValidBuffer(std::uint32_t nBytes, const SoundFormat& format)
{
    // A buffer must use a buffer format and hold at least one frame and at most
    // kMaxSoundBufferBytes.
    return format.IsBufferFormat() && nBytes >= format.m_nBlockAlign && nBytes <= kMaxSoundBufferBytes;
}

bool Accepts(const std::optional<std::vector<SoundFormat>>& aFormats, const SoundFormat& format)
{
    // nullopt accepts anything, otherwise the format must equal one listed entry.
    return !aFormats || std::find(aFormats->begin(), aFormats->end(), format) != aFormats->end();
}

template <typename T>
void Unregister(std::vector<T*>& aList, T* item)
{
    // Erase-remove drops every occurrence of the pointer.
    aList.erase(std::remove(aList.begin(), aList.end(), item), aList.end());
}

// Wraps a SoundPlaybackStore and registers itself in the shared state, so Advance can render it
// and LoseStreams can mark it lost.
class PlaybackBufferImpl : public PlaybackBuffer {
public:
    PlaybackBufferImpl(std::shared_ptr<SimulatedSoundState> pState, std::uint32_t nBytes, const SoundFormat& format)
        : m_pState(std::move(pState)), m_store(nBytes, format)
    {
        // Registration happens after m_store is built, so a constructor that throws leaves nothing
        // registered.
        std::lock_guard lock(m_pState->m_mutex);
        m_pState->m_aPlaybackBuffers.push_back(this);
    }
    PlaybackBufferImpl(std::shared_ptr<SimulatedSoundState> pState, SharedSoundBytes pData, const SoundFormat& format)
        : m_pState(std::move(pState)), m_store(std::move(pData), format)
    {
        std::lock_guard lock(m_pState->m_mutex);
        m_pState->m_aPlaybackBuffers.push_back(this);
    }

    ~PlaybackBufferImpl() override
    {
        std::lock_guard lock(m_pState->m_mutex);
        Unregister(m_pState->m_aPlaybackBuffers, this);
    }

    // Lock and Unlock go straight to the store, without the state lock and without any injected
    // failure.
    HResult Lock(std::uint32_t nOffset, std::uint32_t nBytes, SoundLockedRange& range) override
    {
        return m_store.Lock(nOffset, nBytes, range);
    }
    HResult Unlock(const SoundLockedRange& range) override { return m_store.Unlock(range); }

    HResult Play(bool bLooping) override
    {
        std::lock_guard lock(m_pState->m_mutex);
        // An injected failure takes precedence over a lost buffer.
        if (const HResult hr = m_pState->Failure(Operation::Play); Failed(hr))
            return hr;
        if (m_store.IsLost())
            return SND_E_BUFFERLOST;
        m_store.Play(bLooping);
        return S_OK;
    }

    HResult Stop() override
    {
        m_store.Stop();
        return S_OK;
    }

    HResult GetStatus(bool& bPlaying) override
    {
        bPlaying = m_store.IsPlaying();
        // bPlaying is filled in even when the buffer is lost.
        return m_store.IsLost() ? SND_E_BUFFERLOST : S_OK;
    }

    // Called by LoseStreams with the state lock held.
    void Lose() { m_store.Lose(); }

    HResult GetCurrentPosition(std::uint32_t& nPlayBytes) override
    {
        nPlayBytes = m_store.Position();
        return S_OK;
    }

    HResult SetCurrentPosition(std::uint32_t nBytes) override { return m_store.SetPosition(nBytes); }
    HResult Restore() override { return S_OK; }
    std::uint32_t Size() const override { return m_store.Size(); }
    SoundFormat Format() const override { return m_store.Format(); }

    // Plays the frames between two clock times; caller holds the state lock.
    void Step(std::int64_t nFromMs, std::int64_t nToMs)
    {
        if (!m_store.IsPlaying())
            return;
        const std::uint32_t align = m_store.Format().m_nBlockAlign;
        // For example, 100 ms at 44100 Hz gives 4410 frames, which the loop renders as 4096 and
        // then 314.
        std::uint64_t frames = FramesBetween(nFromMs, nToMs, m_store.Format().m_nSamplesPerSec);
        std::vector<std::uint8_t> block(std::size_t{kStepFrames} * align);
        // The loop ends early once the store stops playing, e.g. a non-looping buffer reaching its
        // end, and the rest of the interval is dropped.
        while (frames > 0 && m_store.IsPlaying()) {
            const auto n = static_cast<std::uint32_t>(std::min<std::uint64_t>(frames, kStepFrames));
            const std::uint32_t taken = m_store.Render(block.data(), n, 1);
            // Only the frames the store actually rendered are appended, so silence after a
            // buffer's end never reaches m_aPlayed.
            m_pState->m_aPlayed.insert(m_pState->m_aPlayed.end(), block.begin(), block.begin() + std::size_t{taken} * align);
            // Time is consumed by n, not by taken, so a short render still uses up its share of
            // the interval.
            frames -= n;
        }
    }

private:
    std::shared_ptr<SimulatedSoundState> m_pState;
    SoundPlaybackStore m_store;
};

// Wraps a SoundCaptureRing and fills it with frames computed from the signal source during
// Advance, recording each notification the ring fires.
class CaptureBufferImpl : public CaptureBuffer {
public:
    CaptureBufferImpl(std::shared_ptr<SimulatedSoundState> pState, std::uint32_t nBytes, const SoundFormat& format)
        : m_pState(std::move(pState)), m_ring(nBytes, format)
    {
        std::lock_guard lock(m_pState->m_mutex);
        m_pState->m_aCaptureBuffers.push_back(this);
    }

    ~CaptureBufferImpl() override
    {
        std::lock_guard lock(m_pState->m_mutex);
        Unregister(m_pState->m_aCaptureBuffers, this);
    }

    HResult SetNotificationPositions(const std::vector<std::uint32_t>& aOffsets,
                                     std::shared_ptr<SoundEvent> pEvent) override
    {
        std::lock_guard lock(m_pState->m_mutex);
        // The injected failure is checked before the ring validates the offsets.
        if (const HResult hr = m_pState->Failure(Operation::SetNotificationPositions); Failed(hr))
            return hr;
        return m_ring.SetNotificationPositions(aOffsets, std::move(pEvent));
    }

    HResult Start(bool bLooping) override
    {
        std::lock_guard lock(m_pState->m_mutex);
        if (const HResult hr = m_pState->Failure(Operation::StartCapture); Failed(hr))
            return hr;
        // A second Start while capturing changes nothing, so the looping mode and position of the
        // running capture are kept.
        if (!m_ring.IsCapturing()) {
            // The ring calls this observer from Write inside Step, where the state lock is already
            // held. For that reason Record touches the state without locking.
            m_ring.SetObserver([this](std::uint32_t nOffset) { Record(nOffset); });
            m_ring.Start(bLooping);
        }
        return S_OK;
    }

    HResult Stop() override
    {
        std::lock_guard lock(m_pState->m_mutex);
        m_ring.Stop();
        return S_OK;
    }

    HResult GetStatus(bool& bCapturing) override
    {
        bCapturing = m_ring.IsCapturing();
        return m_ring.IsLost() ? SND_E_BUFFERLOST : S_OK;
    }

    void Lose() { m_ring.Lose(); }

    HResult GetCurrentPosition(std::uint32_t& nCaptureBytes, std::uint32_t& nReadBytes) override
    {
        {
            // The state lock covers only the failure check and is released before the ring is
            // read.
            std::lock_guard lock(m_pState->m_mutex);
            if (const HResult hr = m_pState->Failure(Operation::GetCapturePosition); Failed(hr))
                return hr;
        }
        m_ring.GetPositions(nCaptureBytes, nReadBytes);
        return S_OK;
    }

    HResult GetCapturedBytes(std::uint64_t& nBytes) override
    {
        // Reports the ring's total written count, not a position within the ring.
        nBytes = m_ring.WrittenTotal();
        return S_OK;
    }

    HResult Lock(std::uint32_t nOffset, std::uint32_t nBytes, SoundLockedRange& range) override
    {
        {
            std::lock_guard lock(m_pState->m_mutex);
            if (const HResult hr = m_pState->Failure(Operation::LockCapture); Failed(hr))
                return hr;
        }
        return m_ring.Lock(nOffset, nBytes, range);
    }

    HResult Unlock(const SoundLockedRange& range) override { return m_ring.Unlock(range); }
    std::uint32_t Size() const override { return m_ring.Size(); }
    SoundFormat Format() const override { return m_ring.Format(); }

    // Captures the frames between two clock times; caller holds the state lock.
    void Step(std::int64_t nFromMs, std::int64_t nToMs)
    {
        if (!m_ring.IsCapturing())
            return;
        const SoundFormat& format = m_ring.Format();
        const std::uint32_t align = format.m_nBlockAlign;
        // A step never wraps the ring more than once, so each offset passed in
        // it maps to one frame.
        const std::uint32_t stepFrames = std::min(kStepFrames, m_ring.Size() / align);
        // The frames come from the same absolute-time rule as playback, at this buffer's own rate.
        std::uint64_t frames = FramesBetween(nFromMs, nToMs, format.m_nSamplesPerSec);
        std::vector<std::uint8_t> block(std::size_t{stepFrames} * align);
        while (frames > 0 && m_ring.IsCapturing()) {
            const auto n = static_cast<std::uint32_t>(std::min<std::uint64_t>(frames, stepFrames));
            for (std::uint32_t i = 0; i < n; ++i)
                PutSample(block.data() + std::size_t{i} * align, m_nFrames + i);
            std::uint32_t unused = 0;
            // The capture position is taken before Write, so Record can measure how far into this
            // write each crossed offset lies.
            m_ring.GetPositions(m_nStepStart, unused);
            m_ring.Write(block.data(), n * align);
            // m_nFrames grows only after Write, so during Record it still counts the frames before
            // this write.
            m_nFrames += n;
            frames -= n;
        }
    }

private:
    void PutSample(std::uint8_t* pOut, std::uint64_t nFrame) const
    {
        const SoundFormat& format = m_ring.Format();
        // Time is frame / rate, e.g. frame 22050 at 22050 Hz is 1.0 s. Without a source the value
        // is silence.
        double value = m_pState->m_source ? m_pState->m_source(static_cast<double>(nFrame) / format.m_nSamplesPerSec) : 0.0;
        // NaN or infinite values become 0, and others are clamped to the range the conversions
        // below expect.
        value = std::isfinite(value) ? std::clamp(value, -1.0, 1.0) : 0.0;
        // 8-bit samples are unsigned and centred on 128, so 1.0 gives 255, 0 gives 128 and −1.0
        // gives 1. 16-bit samples give ±32767, copied in host byte order.
        if (format.m_nBitsPerSample == 8) {
            *pOut = static_cast<std::uint8_t>(128 + std::lround(value * 127.0));
        } else {
            const auto sample = static_cast<std::int16_t>(std::lround(value * 32767.0));
            std::memcpy(pOut, &sample, 2);
        }
    }

    // Called from the ring while Step holds the state lock.
    void Record(std::uint32_t nOffset)
    {
        const std::uint32_t size = m_ring.Size();
        // This is the byte distance from the write start to the offset, taken modulo the size to
        // allow for wrap. With size 1000, a start of 900 and offset 100 it gives 200. With a block
        // align of 4 that is frame 50 of the write, so 51 frames of the write are done.
        const std::uint32_t distance = (nOffset + size - m_nStepStart) % size;
        // m_nNowMs has already been moved to the end of the Advance interval, so the notification
        // carries the clock after the step.
        m_pState->m_aNotifications.push_back(
            {nOffset, m_pState->m_nNowMs, m_nFrames + distance / m_ring.Format().m_nBlockAlign + 1});
    }

    std::shared_ptr<SimulatedSoundState> m_pState;
    SoundCaptureRing m_ring;
    std::uint64_t m_nFrames = 0;     // frames captured since the buffer was made
    std::uint32_t m_nStepStart = 0;  // capture position at the start of the current write, bytes
};

// Holds only the shared state. Buffers it creates share that state and do not depend on the device
// staying alive.
class PlaybackDeviceImpl : public PlaybackDevice {
public:
    explicit PlaybackDeviceImpl(std::shared_ptr<SimulatedSoundState> pState) : m_pState(std::move(pState)) {}

    HResult SetCooperativeLevel(const void*, int) override
    {
        std::lock_guard lock(m_pState->m_mutex);
        // The window and level arguments are ignored, and only an injected failure can make this
        // fail.
        return m_pState->Failure(Operation::SetCooperativeLevel);
    }

    HResult SetPrimaryFormat(const SoundFormat& format) override
    {
        // An inconsistent format is refused as invalid before the accepted list is consulted.
        if (!format.IsConsistent())
            return E_INVALIDARG;
        std::lock_guard lock(m_pState->m_mutex);
        // Nothing is stored: the call reports only whether the format is accepted.
        return Accepts(m_pState->m_aPrimaryFormats, format) ? S_OK : SND_E_BADFORMAT;
    }

    HResult CreateSharedBuffer(SharedSoundBytes pData, const SoundFormat& format,
                               std::unique_ptr<PlaybackBuffer>& pBuffer) override
    {
        // The output is cleared first, so every failure path leaves pBuffer empty.
        pBuffer.reset();
        if (!SoundPlaybackStore::IsValidShared(pData, format))
            return E_INVALIDARG;
        {
            std::lock_guard lock(m_pState->m_mutex);
            // Shared-data buffers use the same injected failure as static buffers.
            if (const HResult hr = m_pState->Failure(Operation::CreateStaticBuffer); Failed(hr))
                return hr;
        }
        pBuffer = std::make_unique<PlaybackBufferImpl>(m_pState, std::move(pData), format);
        return S_OK;
    }

    HResult CreateStaticBuffer(std::uint32_t nBytes, const SoundFormat& format,
                               std::unique_ptr<PlaybackBuffer>& pBuffer) override
    {
        pBuffer.reset();
        if (!IsValidBuffer(nBytes, format))
            return E_INVALIDARG;
        {
            std::lock_guard lock(m_pState->m_mutex);
            if (const HResult hr = m_pState->Failure(Operation::CreateStaticBuffer); Failed(hr))
                return hr;
        }
        // A bad_alloc from the store allocating nBytes becomes E_OUTOFMEMORY.
        try {
            pBuffer = std::make_unique<PlaybackBufferImpl>(m_pState, nBytes, format);
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        }
        return S_OK;
    }

private:
    std::shared_ptr<SimulatedSoundState> m_pState;
};

class CaptureDeviceImpl : public CaptureDevice {
public:
    explicit CaptureDeviceImpl(std::shared_ptr<SimulatedSoundState> pState) : m_pState(std::move(pState)) {}

    HResult CreateCaptureBuffer(std::uint32_t nBytes, const SoundFormat& format,
                                std::unique_ptr<CaptureBuffer>& pBuffer) override
    {
        pBuffer.reset();
        // Capture sizes must also be a whole number of frames, e.g. 1002 bytes with a block align
        // of 4 is refused.
        if (!IsValidBuffer(nBytes, format) || nBytes % format.m_nBlockAlign != 0)
            return E_INVALIDARG;
        {
            std::lock_guard lock(m_pState->m_mutex);
            if (const HResult hr = m_pState->Failure(Operation::CreateCaptureBuffer); Failed(hr))
                return hr;
            // The format is checked after the injected failure, so a failure set for this
            // operation takes precedence over SND_E_BADFORMAT.
            if (!Accepts(m_pState->m_aCaptureFormats, format))
                return SND_E_BADFORMAT;
        }
        try {
            pBuffer = std::make_unique<CaptureBufferImpl>(m_pState, nBytes, format);
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        }
        return S_OK;
    }

private:
    std::shared_ptr<SimulatedSoundState> m_pState;
};

// The caller holds the state lock. The result starts with a default entry that carries the first
// device's description and an empty identifier, followed by every listed device. For example,
// [A/a, B/b] gives [A/"", A/a, B/b], and an empty list gives an empty result with S_OK.
HResult Enumerate(SimulatedSoundState& state, const std::vector<SoundDeviceEntry>& aListed,
                  std::vector<SoundDeviceEntry>& aDevices)
{
    aDevices.clear();
    if (const HResult hr = state.Failure(Operation::Enumerate); Failed(hr))
        return hr;
    if (!aListed.empty())
        aDevices.push_back({aListed.front().m_strDescription, ""});
    aDevices.insert(aDevices.end(), aListed.begin(), aListed.end());
    return S_OK;
}

bool Exists(const std::vector<SoundDeviceEntry>& aListed, const std::string& strIdentifier)
{
    // An empty identifier names the default device, matching the empty-identifier entry from
    // Enumerate. It exists whenever the list is not empty.
    if (strIdentifier.empty())
        return !aListed.empty();
    return std::any_of(aListed.begin(), aListed.end(),
                       [&](const SoundDeviceEntry& entry) { return entry.m_strIdentifier == strIdentifier; });
}

} // namespace simulated_sound

using namespace simulated_sound;

// Each system starts with its own state, holding one playback and one capture device.
SimulatedSoundSystem::SimulatedSoundSystem() : m_pState(std::make_shared<SimulatedSoundState>())
{
    m_pState->m_aPlaybackDevices = {{"Simulierte Ausgabe", "Simulation/Ausgabe"}};
    m_pState->m_aCaptureDevices = {{"Simulierter Eingang", "Simulation/Eingang"}};
}

SimulatedSoundSystem::~SimulatedSoundSystem() = default;

void SimulatedSoundSystem::SetPlaybackDevices(std::vector<SoundDeviceEntry> aDevices)
{
    std::lock_guard lock(m_pState->m_mutex);
    m_pState->m_aPlaybackDevices = std::move(aDevices);
}

void SimulatedSoundSystem::SetCaptureDevices(std::vector<SoundDeviceEntry> aDevices)
{
    std::lock_guard lock(m_pState->m_mutex);
    m_pState->m_aCaptureDevices = std::move(aDevices);
}

void SimulatedSoundSystem::SetPrimaryFormats(std::optional<std::vector<SoundFormat>> aFormats)
{
    std::lock_guard lock(m_pState->m_mutex);
    m_pState->m_aPrimaryFormats = std::move(aFormats);
}

void SimulatedSoundSystem::SetCaptureFormats(std::optional<std::vector<SoundFormat>> aFormats)
{
    std::lock_guard lock(m_pState->m_mutex);
    m_pState->m_aCaptureFormats = std::move(aFormats);
}

void SimulatedSoundSystem::SetSignalSource(SignalSource source)
{
    std::lock_guard lock(m_pState->m_mutex);
    m_pState->m_source = std::move(source);
}

void SimulatedSoundSystem::SetFailure(Operation operation, HResult hr)
{
    std::lock_guard lock(m_pState->m_mutex);
    // Success codes remove the entry, so Failure reads S_OK again for that operation.
    if (Failed(hr))
        m_pState->m_failures[operation] = hr;
    else
        m_pState->m_failures.erase(operation);
}

void SimulatedSoundSystem::LoseStreams()
{
    std::lock_guard lock(m_pState->m_mutex);
    // Marks every registered buffer lost. Buffers created later start with a fresh store or ring
    // and work normally.
    for (PlaybackBufferImpl* buffer : m_pState->m_aPlaybackBuffers)
        buffer->Lose();
    for (CaptureBufferImpl* buffer : m_pState->m_aCaptureBuffers)
        buffer->Lose();
}

int SimulatedSoundSystem::Rescans() const
{
    std::lock_guard lock(m_pState->m_mutex);
    return m_pState->m_nRescans;
}

HResult SimulatedSoundSystem::Rescan()
{
    std::lock_guard lock(m_pState->m_mutex);
    // Any live buffer blocks the rescan, but live devices do not.
    if (!m_pState->m_aPlaybackBuffers.empty() || !m_pState->m_aCaptureBuffers.empty())
        return SND_E_INVALIDCALL;
    // A rescan only counts. The device lists are whatever was set last.
    ++m_pState->m_nRescans;
    return S_OK;
}

void SimulatedSoundSystem::Advance(std::int64_t nMs)
{
    // Zero or negative values leave even the clock untouched.
    if (nMs <= 0)
        return;
    std::lock_guard lock(m_pState->m_mutex);
    const std::int64_t from = m_pState->m_nNowMs;
    // The clock moves before stepping, so Record stamps notifications with the end of the
    // interval.
    m_pState->m_nNowMs += nMs;
    // Each buffer steps through the whole interval on its own. All playback buffers go before all
    // capture buffers.
    for (PlaybackBufferImpl* buffer : m_pState->m_aPlaybackBuffers)
        buffer->Step(from, m_pState->m_nNowMs);
    for (CaptureBufferImpl* buffer : m_pState->m_aCaptureBuffers)
        buffer->Step(from, m_pState->m_nNowMs);
}

std::int64_t SimulatedSoundSystem::NowMs() const
{
    std::lock_guard lock(m_pState->m_mutex);
    return m_pState->m_nNowMs;
}

std::vector<SimulatedSoundSystem::Notification> SimulatedSoundSystem::Notifications() const
{
    std::lock_guard lock(m_pState->m_mutex);
    // A copy taken under the lock gives a consistent snapshot while Advance runs on another
    // thread.
    return m_pState->m_aNotifications;
}

std::vector<std::uint8_t> SimulatedSoundSystem::PlayedBytes() const
{
    std::lock_guard lock(m_pState->m_mutex);
    return m_pState->m_aPlayed;
}

HResult SimulatedSoundSystem::EnumeratePlaybackDevices(std::vector<SoundDeviceEntry>& aDevices)
{
    std::lock_guard lock(m_pState->m_mutex);
    return Enumerate(*m_pState, m_pState->m_aPlaybackDevices, aDevices);
}

HResult SimulatedSoundSystem::EnumerateCaptureDevices(std::vector<SoundDeviceEntry>& aDevices)
{
    std::lock_guard lock(m_pState->m_mutex);
    return Enumerate(*m_pState, m_pState->m_aCaptureDevices, aDevices);
}

HResult SimulatedSoundSystem::CreatePlaybackDevice(const std::string& strIdentifier,
                                                   std::unique_ptr<PlaybackDevice>& pDevice)
{
    // The output is cleared first, so every failure leaves it empty.
    pDevice.reset();
    std::lock_guard lock(m_pState->m_mutex);
    // The injected failure is checked before the device lookup, so it takes precedence over
    // SND_E_NODRIVER.
    if (const HResult hr = m_pState->Failure(Operation::CreatePlaybackDevice); Failed(hr))
        return hr;
    if (!Exists(m_pState->m_aPlaybackDevices, strIdentifier))
        return SND_E_NODRIVER;
    // The device does not keep its identifier. Every device created shares the same state.
    pDevice = std::make_unique<PlaybackDeviceImpl>(m_pState);
    return S_OK;
}

HResult SimulatedSoundSystem::CreateCaptureDevice(const std::string& strIdentifier,
                                                  std::unique_ptr<CaptureDevice>& pDevice)
{
    pDevice.reset();
    std::lock_guard lock(m_pState->m_mutex);
    if (const HResult hr = m_pState->Failure(Operation::CreateCaptureDevice); Failed(hr))
        return hr;
    if (!Exists(m_pState->m_aCaptureDevices, strIdentifier))
        return SND_E_NODRIVER;
    pDevice = std::make_unique<CaptureDeviceImpl>(m_pState);
    return S_OK;
}
