// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "AudioLibraryMessages.h"

#include <alsa/asoundlib.h>
#include <jack/jack.h>

#include <cstdio>
#include <cstdlib>

namespace {

void SilentAlsa(const char*, int, const char*, int, const char*, ...) {}
void SilentJack(const char*) {}

} // namespace

namespace AudioLibraryMessages {

void Quiet()
{
    if (std::getenv("TONARO_DEBUG_AUDIO"))
        return;
    // PortAudio's JACK probe would otherwise try to start a JACK server.
    setenv("JACK_NO_START_SERVER", "1", 0);
    snd_lib_error_set_handler(&SilentAlsa);
    jack_set_error_function(&SilentJack);
    jack_set_info_function(&SilentJack);
}

QString WithDetail(const QString& strText, const char* szDetail)
{
    if (!std::getenv("TONARO_DEBUG_AUDIO"))
        return strText;
    std::fprintf(stderr, "tonaro audio: %s\n", szDetail);
    return strText + QStringLiteral("\n(Technisch: ") + QString::fromUtf8(szDetail) + QLatin1Char(')');
}

} // namespace AudioLibraryMessages
