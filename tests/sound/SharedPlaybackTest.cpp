// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A playback buffer that plays a shared sound in place: the same bytes come
// out, nothing is copied (the buffer keeps the block alive), and its bytes
// cannot be locked for writing.
#include "SimulatedSoundDevice.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

TEST(SharedPlayback, PlaysTheSharedBytesInPlaceAndRefusesToLockThem)
{
    SimulatedSoundSystem system;
    std::unique_ptr<PlaybackDevice> pDevice;
    ASSERT_EQ(system.CreatePlaybackDevice({}, pDevice), S_OK);

    // One second at 1000 Hz, 16 bit, plus half a frame that is never played.
    std::vector<std::uint8_t> bytes(2001);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
    auto pShared = std::make_shared<const std::vector<std::uint8_t>>(bytes);
    const std::uint8_t* pAddress = pShared->data();
    const SoundFormat format = SoundFormat::Pcm(1, 1000, 16);

    std::unique_ptr<PlaybackBuffer> pBuffer;
    ASSERT_EQ(pDevice->CreateSharedBuffer(pShared, format, pBuffer), S_OK);
    EXPECT_EQ(pBuffer->Size(), 2000u);
    EXPECT_EQ(pShared.use_count(), 2);
    EXPECT_EQ(pShared->data(), pAddress);
    SoundLockedRange range;
    EXPECT_EQ(pBuffer->Lock(0, 2, range), SND_E_INVALIDCALL);

    ASSERT_EQ(pBuffer->Play(false), S_OK);
    system.Advance(1500);
    const std::vector<std::uint8_t> played = system.PlayedBytes();
    EXPECT_EQ(played, std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 2000));
    bool bPlaying = true;
    pBuffer->GetStatus(bPlaying);
    EXPECT_FALSE(bPlaying);

    // The block outlives its other holders while the buffer plays it.
    pShared.reset();
    ASSERT_EQ(pBuffer->SetCurrentPosition(1998), S_OK);
    ASSERT_EQ(pBuffer->Play(false), S_OK);
    system.Advance(10);
    EXPECT_EQ(system.PlayedBytes().size(), 2002u);

    // Shared blocks that cannot be played.
    std::unique_ptr<PlaybackBuffer> pNone;
    EXPECT_EQ(pDevice->CreateSharedBuffer(nullptr, format, pNone), E_INVALIDARG);
    EXPECT_EQ(pDevice->CreateSharedBuffer(std::make_shared<const std::vector<std::uint8_t>>(1), format, pNone),
              E_INVALIDARG);
    EXPECT_EQ(pDevice->CreateSharedBuffer(std::make_shared<const std::vector<std::uint8_t>>(4),
                                          SoundFormat::Pcm(2, 1000, 16), pNone),
              E_INVALIDARG);
    EXPECT_EQ(pNone, nullptr);
}
