// ALSA and JACK write dozens of lines to the terminal while PortAudio probes
// devices that do not exist (no sound card 0, no JACK server).  They are not
// meant for the user; real failures reach the user as PortAudio error codes.
#pragma once

namespace AudioLibraryMessages {

// Silences ALSA's and JACK's own messages before PortAudio is initialised,
// unless the environment variable TONARO_DEBUG_AUDIO is set.  Safe to call
// more than once.
void Quiet();

} // namespace AudioLibraryMessages
