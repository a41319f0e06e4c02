// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "SoundInterfaces.h"

#include "AudioLibraryMessages.h"
#include "UiServices.h"

#include <QCoreApplication>

// Releases first, so a repeated call starts without old devices. Order of steps: output, input,
// claiming the output, the best output format, and finally the playback manager. Any failure
// releases everything and returns 1.
int CSoundInterfaces::InitDirectSoundInterfaces(bool bQuiet)
{
    ReleaseDirectSoundInterfaces();
    m_strLastFailure.clear();
    // The lambda returns 1, so each failure is a single return statement. The message is stored
    // even when bQuiet suppresses showing it.
    auto fail = [this, bQuiet](const QString& strText, const char* szDetail) {
        m_strLastFailure = AudioLibraryMessages::WithDetail(strText, szDetail);
        if (!bQuiet)
            Ui().Message(m_strLastFailure);
        return 1;
    };
    std::unique_ptr<PlaybackDevice> pPlayback;
    if (Failed(m_system.CreatePlaybackDevice(m_strPlaybackGuid, pPlayback)) || !pPlayback)
        return fail(QCoreApplication::translate("SoundInterfaces", "Es wurde kein Soundausgang gefunden: Weder ein Soundserver noch ein Soundgerät hat "
                                   "geantwortet."),
                    "opening the playback device failed");
    // The output is stored before the input is tried, so a failed input releases the output too.
    m_pDirectSound = std::move(pPlayback);
    std::unique_ptr<CaptureDevice> pCapture;
    if (Failed(m_system.CreateCaptureDevice(m_strCaptureGuid, pCapture)) || !pCapture) {
        ReleaseDirectSoundInterfaces();
        return fail(QCoreApplication::translate("SoundInterfaces", "Es wurde kein Soundeingang (Mikrofon) gefunden: Weder ein Soundserver noch ein "
                                   "Soundgerät hat geantwortet."),
                    "opening the capture device failed");
    }
    m_pDirectSoundCapture = std::move(pCapture);
    if (Failed(m_pDirectSound->SetCooperativeLevel(nullptr, 2))) {
        ReleaseDirectSoundInterfaces();
        return fail(QCoreApplication::translate("SoundInterfaces", "Der Soundausgang ist gefunden, lässt sich aber nicht belegen."),
                    "taking the playback device for this program failed");
    }
    // The last format the output takes is the best (highest rate and width).
    int nBest = 0;
    WaveFormat format;
    // Each accepted format overwrites nBest, so the highest accepted index wins. That means the
    // highest rate, and 16 bit when that rate takes both.
    for (int i = 0; i < kSoundFormatCount; ++i) {
        MakeFormat(i, format);
        if (SetPrimaryBufferFormat(1, format.samplesPerSec, format.bitsPerSample) == 0)
            nBest = i;
    }
    // The loop left the last format it tried (index 19) on the device, so the best one is set
    // again. With none accepted, nBest stays 0 and this attempt decides the -1.
    MakeFormat(nBest, format);
    // An output that takes none of them still plays: every playback buffer
    // carries its own format.
    m_nPrimaryFormat = SetPrimaryBufferFormat(1, format.samplesPerSec, format.bitsPerSample) == 0 ? nBest : -1;
    // The manager shares the output device, so it keeps the device alive while it exists.
    m_pSoundManager = std::make_unique<CPlaybackManager>(m_pDirectSound);
    return 0;
}

void CSoundInterfaces::ReleaseDirectSoundInterfaces()
{
    // The manager goes first, then input and output, so no member still points at a released
    // device.
    m_nPrimaryFormat = -1;
    m_pSoundManager.reset();
    m_pDirectSoundCapture.reset();
    m_pDirectSound.reset();
}

HResult CSoundInterfaces::SetPrimaryBufferFormat(int nChannels, std::uint32_t nRateHz, int nBits)
{
    if (!m_pDirectSound)
        return CO_E_NOTINITIALIZED;
    const SoundFormat format = SoundFormat::Pcm(static_cast<std::uint16_t>(nChannels), nRateHz,
                                                static_cast<std::uint16_t>(nBits));
    // Only an exact S_OK counts as accepted; any other success code or failure gives 1.
    return m_pDirectSound->SetPrimaryFormat(format) == S_OK ? 0 : 1;
}

std::array<bool, kSoundFormatCount> CSoundInterfaces::ScanAvailableInputFormats()
{
    // Value-initialized to all false, which is also the answer when no input is open.
    std::array<bool, kSoundFormatCount> abAvailable{};
    if (!m_pDirectSoundCapture)
        return abAvailable;
    WaitCursorScope wait;
    WaveFormat format;
    for (int i = 0; i < kSoundFormatCount; ++i) {
        MakeFormat(i, format);
        std::unique_ptr<CaptureBuffer> pBuffer;
        // A one-second ring tells whether the input takes the format; it is dropped at once.
        abAvailable[static_cast<std::size_t>(i)] =
            Succeeded(m_pDirectSoundCapture->CreateCaptureBuffer(format.avgBytesPerSec, ToSoundFormat(format), pBuffer))
            && pBuffer;
    }
    return abAvailable;
}
