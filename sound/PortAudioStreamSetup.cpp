// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "PortAudioStreamSetup.h"

PaSampleFormat PortAudioSampleFormat(int nBitsPerSample)
{
    // Any width other than 8 maps to paInt16, so 16 and every other value give signed 16-bit
    // samples, while 8 gives unsigned 8-bit samples.
    return nBitsPerSample == 8 ? paUInt8 : paInt16;
}

PaStreamParameters PortAudioStreamParameters(PaDeviceIndex nDevice, bool bInput, int nChannels,
                                             PaSampleFormat sampleFormat)
{
    PaStreamParameters parameters{};
    parameters.device = nDevice;
    parameters.channelCount = nChannels;
    parameters.sampleFormat = sampleFormat;
    const PaDeviceInfo* info = Pa_GetDeviceInfo(nDevice);
    // With no device info, suggestedLatency keeps the zero set by the value-initialised struct
    // above.
    if (info)
        parameters.suggestedLatency = bInput ? info->defaultLowInputLatency : info->defaultLowOutputLatency;
    parameters.hostApiSpecificStreamInfo = nullptr;
    return parameters;
}

bool PortAudioFormatSupported(PaDeviceIndex nDevice, bool bInput, int nChannels, PaSampleFormat sampleFormat,
                              double dRate)
{
    const PaDeviceInfo* info = Pa_GetDeviceInfo(nDevice);
    // An unknown device, or more channels than the device offers in this direction, returns false
    // before PortAudio is asked.
    if (!info || nChannels > (bInput ? info->maxInputChannels : info->maxOutputChannels))
        return false;
    const PaStreamParameters parameters = PortAudioStreamParameters(nDevice, bInput, nChannels, sampleFormat);
    // Only the requested direction is passed and the other side is null, so the check covers a
    // one-way stream.
    return Pa_IsFormatSupported(bInput ? &parameters : nullptr, bInput ? nullptr : &parameters, dRate)
        == paFormatIsSupported;
}
