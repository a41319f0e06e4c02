#include "AudioLibraryMessages.h"

#include <alsa/asoundlib.h>
#include <jack/jack.h>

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

} // namespace AudioLibraryMessages
