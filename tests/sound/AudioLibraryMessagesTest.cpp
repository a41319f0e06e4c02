// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Starting the sound layer leaves the terminal quiet: the ALSA and JACK probing
// messages PortAudio's start would print are silenced.
#include "PortAudioSession.h"

#include <QTemporaryFile>
#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

namespace {

TEST(AudioLibraryMessagesTest, StartingPortAudioPrintsNothingOnStderr)
{
    QTemporaryFile sink;
    ASSERT_TRUE(sink.open());
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    ASSERT_GE(saved, 0);
    ASSERT_GE(dup2(sink.handle(), STDERR_FILENO), 0);
    {
        auto session = PortAudioSession::Acquire();
        EXPECT_NE(session, nullptr);
    }
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    sink.seek(0);
    const QByteArray printed = sink.readAll();
    EXPECT_FALSE(printed.contains("ALSA lib")) << printed.left(2000).toStdString();
    EXPECT_FALSE(printed.contains("jack")) << printed.left(2000).toStdString();
}

} // namespace
