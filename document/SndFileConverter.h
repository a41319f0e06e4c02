// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Decodes the sound files libsndfile reads (FLAC, Ogg Vorbis, Ogg Opus, AIFF
// and the other formats it knows) into a PCM or float wave file with all
// channels of the source, at its own rate.  Integer sources keep their width
// (8 and 16 bit become 16, 24 and 32 bit stay), float sources stay 32-bit
// float, lossy codecs (Vorbis, Opus) become 16 bit as MP3 does.  The import then brings that file to its one 16-bit channel
// like any wide or multichannel wave file.
#pragma once

#include "Converter.h"
#include "RiffWaveFile.h"

#include <vector>

struct sf_private_tag;

class SndFileConverter : public Converter {
public:
    static constexpr int kMaxChannels = 8;

    SndFileConverter() = default;
    ~SndFileConverter() override;

    // Opens the source; false when it is missing or not a sound file that can
    // be read (the reason is the failure text or has been shown).
    bool SetSourceFile(const QString& strPath);
    void SetOutputFile(const QString& strPath) { m_strOutputFile = strPath; }

    // Name of the file kind for messages, from the extension: "FLAC", "Ogg",
    // "Opus", "AIFF"; empty for an extension this converter does not take.
    static QString FormatName(const QString& strPath);

    // Sample frames written so far.
    std::int64_t FramesDone() const { return m_nFramesDone; }

protected:
    bool BuildGraph() override;
    HResult Step() override;
    HResult StopGraph() override;
    std::int64_t CurrentPosition() const override;
    std::int64_t Duration() const override;

private:
    // How samples are read and written: 16-bit integers; lossy codecs decoded
    // as float and written as 16 bit (as MP3 is); 24 and 32 bit integers; float.
    enum class Sample { Int16, Lossy16, Int24, Int32, Float32 };

    bool OpenSource();
    HResult Fail(const QString& strText);
    void Release();
    bool Refuse(const QString& strText);

    QString m_strSourceFile;
    QString m_strOutputFile;
    QString m_strFormat;                    // for messages ("FLAC")
    sf_private_tag* m_pSource = nullptr;    // libsndfile handle
    int m_nRate = 0;                        // Hz
    int m_nChannels = 0;                    // 1 .. kMaxChannels
    std::int64_t m_nFramesTotal = 0;        // as the source states it; 0 when unknown
    bool m_bExactLength = true;             // m_nFramesTotal is exact, not an estimate
    std::int64_t m_nFramesDone = 0;
    Sample m_eSample = Sample::Int16;
    CRiffWaveFile m_waveOut;
    bool m_bFinished = false;
    HResult m_hrFailure = S_OK;
    std::vector<std::uint8_t> m_aBytes;     // one step of the wave file's data
    std::vector<short> m_aShort;
    std::vector<int> m_aInt;
    std::vector<float> m_aFloat;
};
