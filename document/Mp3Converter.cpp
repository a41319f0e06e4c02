// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Mp3Converter.h"

#include "UiServices.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <lame/lame.h>
#include <mpg123.h>

#include <algorithm>

namespace {

// Size of one mpg123_read call; about a second of 16-bit stereo sound at 44100 Hz (44100 × 4 =
// 176400 bytes per second).
constexpr std::size_t kDecodeBytes = 64 * 1024;   // PCM bytes decoded per step
// Frames per encoding step; for 16-bit stereo one step reads 8192 × 4 = 32768 source bytes.
constexpr int kEncodeFrames = 8192;               // sample frames encoded per step
// The decoder may return without output several times in a row; after this many empty calls
// DecodeStep ends the stream with S_FALSE instead of looping forever.
constexpr int kMaxIdleReads = 1000;               // decoder calls without output before giving up
constexpr std::uint16_t kTagExtensible = 0xFFFE;

// Both libraries take an 8-bit file name, so the path goes through Qt's local file-name encoding.
std::string NativePath(const QString& strPath)
{
    return QFile::encodeName(strPath).toStdString();
}

// Turns sample frames into Converter units through double, truncating toward zero; for example
// 22050 frames at 44100 Hz give half of kUnitsPerSecond, and a rate of 0 or less gives 0 instead
// of dividing by zero.
std::int64_t ToUnits(std::int64_t nFrames, long nRate)
{
    if (nRate <= 0)
        return 0;
    return static_cast<std::int64_t>(static_cast<double>(nFrames) * Converter::kUnitsPerSecond /
                                     static_cast<double>(nRate));
}

} // namespace

Mp3Converter::~Mp3Converter()
{
    // Frees whatever handles are still open, so a converter destroyed mid-run leaves no decoder,
    // encoder or open file behind.
    Release();
}

// Each handle is nulled after freeing, so Release can run more than once: after a failed open,
// from StopGraph, and again from the destructor.
void Mp3Converter::Release()
{
    if (m_pDecoder) {
        mpg123_delete(m_pDecoder);
        m_pDecoder = nullptr;
    }
    if (m_pEncoder) {
        lame_close(m_pEncoder);
        m_pEncoder = nullptr;
    }
    if (m_pMp3Out) {
        std::fclose(m_pMp3Out);
        m_pMp3Out = nullptr;
    }
    // The temporary MP3 is dropped here without Commit, so the destination is replaced only
    // through FinishEncoder.
    m_pReplacing.reset();
}

void Mp3Converter::SetEncoder(bool bEncode, const QString& strName)
{
    m_bEncode = bEncode;
    // Only an encoder gets the default name; SetEncoder(false, {}) leaves the name empty.
    m_strEncoderName = bEncode && strName.isEmpty() ? kDefaultEncoder : strName;
}

bool Mp3Converter::SetSourceFile(const QString& strPath)
{
    m_strSourceFile = strPath;
    const QFileInfo info(strPath);
    if (Quiet()) {
        // One message that says what is wrong with the file.
        if (!info.exists() || !info.isFile()) {
            SetFailureText(MissingText(strPath));
            return false;
        }
        if (info.size() == 0) {
            SetFailureText(EmptyText(strPath));
            return false;
        }
    } else if (!info.exists()) {
        Ui().Message(QCoreApplication::translate("Mp3Converter", "File existiert nicht! Konvertierung von MP3 fehlgeschlagen."));
        CheckResult(E_FAIL);
    }
    // The direction decides the reader, so SetEncoder must come before SetSourceFile.
    m_bSourceOpen = m_bEncode ? OpenWaveSource() : OpenMp3Source();
    if (!m_bSourceOpen) {
        // Drops a decoder handle that a failed OpenMp3Source may already have created.
        Release();
        if (Quiet())
            SetFailureText(UnreadableText(strPath, m_bEncode ? QCoreApplication::translate("Mp3Converter", "Wave") : QStringLiteral("MP3")));
        else
            Ui().Message(QCoreApplication::translate("Mp3Converter", "Die Datei kann nicht gelesen werden: Sie ist keine gültige %1-Datei.")
                             .arg(m_bEncode ? QCoreApplication::translate("Mp3Converter", "Wave") : QStringLiteral("MP3")));
    }
    return m_bSourceOpen;
}

// Opens the MP3 stream and reads its first frame for the format.  The output
// is fixed to 16-bit samples at the stream's own rate and channel count.
bool Mp3Converter::OpenMp3Source()
{
    int nError = MPG123_OK;
    // A null decoder name lets libmpg123 pick its default decoder.
    m_pDecoder = mpg123_new(nullptr, &nError);
    if (m_pDecoder == nullptr)
        return false;
    // Keeps the library from printing its own messages; failures are reported through the
    // converter's texts.
    mpg123_param(m_pDecoder, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    // Clears all accepted output formats, then allows every rate the library supports, mono or
    // stereo, only as signed 16 bit, so any valid stream decodes to 16-bit samples.
    mpg123_format_none(m_pDecoder);
    const long* pRates = nullptr;
    std::size_t nRates = 0;
    mpg123_rates(&pRates, &nRates);
    for (std::size_t i = 0; i < nRates; ++i)
        mpg123_format(m_pDecoder, pRates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_open(m_pDecoder, NativePath(m_strSourceFile).c_str()) != MPG123_OK)
        return false;
    long nRate = 0;
    int nChannels = 0;
    int nEncoding = 0;
    // mpg123_getformat reads the first frame; a stream whose format is not 16-bit mono or stereo
    // at a positive rate is refused.
    if (mpg123_getformat(m_pDecoder, &nRate, &nChannels, &nEncoding) != MPG123_OK || nRate <= 0 ||
        (nChannels != 1 && nChannels != 2) || nEncoding != MPG123_ENC_SIGNED_16)
        return false;
    // A later frame of another format is converted to this one, so the wave file stays uniform.
    mpg123_format_none(m_pDecoder);
    mpg123_format(m_pDecoder, nRate, nChannels, MPG123_ENC_SIGNED_16);
    m_nRate = nRate;
    m_nChannels = nChannels;
    // mpg123_length can be negative when the length is unknown; Duration then reports 0.
    m_nFramesTotal = mpg123_length(m_pDecoder);
    return true;
}

bool Mp3Converter::OpenWaveSource()
{
    // A null format opens the file for reading, and its format comes from the header.
    if (Failed(m_waveIn.Open(NativePath(m_strSourceFile), nullptr, CRiffWaveFile::kModeRead)))
        return false;
    const WaveFormat& f = *m_waveIn.GetFormat();
    const bool bPcm = f.formatTag == WaveFormat::kTagPcm || f.formatTag == kTagExtensible;
    // The block size must match the sample layout, e.g. stereo 16 bit needs 2 × 16 / 8 = 4 bytes
    // per frame; EncodeStep relies on this when it splits the bytes into frames.
    if (!bPcm || (f.channels != 1 && f.channels != 2) || (f.bitsPerSample != 8 && f.bitsPerSample != 16) ||
        f.blockAlign != f.channels * f.bitsPerSample / 8 || f.samplesPerSec == 0)
        return false;
    m_nRate = static_cast<long>(f.samplesPerSec);
    m_nChannels = f.channels;
    m_nSourceBits = f.bitsPerSample;
    // E.g. 4000 data bytes with a block size of 4 give 1000 frames.
    m_nFramesTotal = static_cast<std::int64_t>(m_waveIn.GetDataSize() / f.blockAlign);
    return true;
}

bool Mp3Converter::BuildGraph()
{
    // Without an open source there is nothing to build, and the failure was already reported.
    if (!m_bSourceOpen)
        return false;   // already reported by SetSourceFile
    return m_bEncode ? BuildEncoder() : BuildDecoder();
}

bool Mp3Converter::BuildDecoder()
{
    // The wave file takes the rate and channel count locked in OpenMp3Source, always at 16 bit.
    const WaveFormat format = WaveFormat::Pcm(static_cast<std::uint16_t>(m_nChannels),
                                              static_cast<std::uint32_t>(m_nRate), 16);
    if (!Check(m_waveOut.Open(NativePath(m_strOutputFile), &format, CRiffWaveFile::kModeWrite),
               DestinationText(m_strOutputFile, true)))
        return false;
    m_aBuffer.resize(kDecodeBytes);
    return true;
}

bool Mp3Converter::BuildEncoder()
{
    // A wave file with no frames is refused before LAME starts.
    if (!CheckResult(m_nFramesTotal > 0 ? S_OK : E_FAIL, QCoreApplication::translate("Mp3Converter", "Die Quelldatei enthält keine Audiodaten.")))
        return false;
    m_pEncoder = lame_init();
    if (!CheckResult(m_pEncoder ? S_OK : E_FAIL, QCoreApplication::translate("Mp3Converter", "Der MP3-Encoder kann nicht gestartet werden.")))
        return false;
    lame_set_in_samplerate(m_pEncoder, static_cast<int>(m_nRate));
    lame_set_num_channels(m_pEncoder, m_nChannels);
    // Two channels are coded as joint stereo, one as mono.
    lame_set_mode(m_pEncoder, m_nChannels == 1 ? MONO : JOINT_STEREO);
    // The info frame at the start tells decoders the exact length (no padding at either end).
    lame_set_bWriteVbrTag(m_pEncoder, 1);
    if (!CheckResult(lame_init_params(m_pEncoder) >= 0 ? S_OK : E_FAIL,
                     QCoreApplication::translate("Mp3Converter", "Der MP3-Encoder kann dieses Format nicht verarbeiten.")))
        return false;
    // The MP3 goes to a temporary path of CReplacingFile; an empty path leaves m_pMp3Out null, and
    // the next check reports it.
    m_pReplacing = std::make_unique<CReplacingFile>(m_strOutputFile);
    if (!m_pReplacing->TempPath().isEmpty())
        m_pMp3Out = std::fopen(NativePath(m_pReplacing->TempPath()).c_str(), "wb");
    if (!CheckResult(m_pMp3Out ? S_OK : E_FAIL, QCoreApplication::translate("Mp3Converter", "Die Zieldatei kann nicht angelegt werden.")))
        return false;
    // Room for one step of interleaved stereo, 8192 × 2 samples; mono uses the first half.
    m_aPcm.resize(static_cast<std::size_t>(kEncodeFrames) * 2);
    // LAME's bound for the output of one call: 1.25 x samples + 7200 bytes.
    m_aBuffer.resize(static_cast<std::size_t>(kEncodeFrames) * 5 / 4 + 7200);
    return true;
}

HResult Mp3Converter::Step()
{
    // S_OK asks for another step, S_FALSE ends the stream, and a failure code stops it.
    return m_bEncode ? EncodeStep() : DecodeStep();
}

HResult Mp3Converter::DecodeStep()
{
    std::size_t nDone = 0;
    const int nResult = mpg123_read(m_pDecoder, m_aBuffer.data(), m_aBuffer.size(), &nDone);
    if (nDone > 0) {
        m_nIdleReads = 0;
        const std::size_t nFrameBytes = 2 * static_cast<std::size_t>(m_nChannels);
        // Cuts a partial frame, e.g. 65535 bytes of stereo (4 bytes a frame) become 65532, so the
        // wave data holds whole frames only.
        nDone -= nDone % nFrameBytes;
        if (Failed(m_waveOut.Write(static_cast<std::uint32_t>(nDone), m_aBuffer.data(), nullptr)))
            return Fail(DestinationText(m_strOutputFile, false));
        m_nFramesDone += static_cast<std::int64_t>(nDone / nFrameBytes);
    } else if (++m_nIdleReads > kMaxIdleReads) {
        return S_FALSE;
    }
    if (nResult == MPG123_DONE)
        return S_FALSE;
    // A format change still yields data in the locked format, so decoding goes on.
    if (nResult == MPG123_OK || nResult == MPG123_NEW_FORMAT)
        return S_OK;
    // Damaged data the decoder cannot get past ends the stream; what came before is kept.
    return E_FAIL;
}

HResult Mp3Converter::EncodeStep()
{
    const std::size_t nBytesPerFrame = static_cast<std::size_t>(m_nChannels) * (m_nSourceBits / 8);
    std::vector<std::uint8_t>& raw = m_aSource;
    raw.resize(kEncodeFrames * nBytesPerFrame);
    std::uint32_t nRead = 0;
    if (Failed(m_waveIn.Read(raw.data(), static_cast<std::uint32_t>(raw.size()), &nRead)))
        return Fail(QCoreApplication::translate("Mp3Converter", "Die Quelldatei kann nicht gelesen werden."));
    // Integer division drops a trailing partial frame; zero whole frames ends the encoding with
    // S_FALSE.
    const int nFrames = static_cast<int>(nRead / nBytesPerFrame);
    if (nFrames == 0)
        return S_FALSE;
    const std::size_t nSamples = static_cast<std::size_t>(nFrames) * static_cast<std::size_t>(m_nChannels);
    for (std::size_t i = 0; i < nSamples; ++i)
        m_aPcm[i] = m_nSourceBits == 8 ? static_cast<short>((raw[i] - 128) * 256)
                                       : static_cast<short>(raw[2 * i] | (raw[2 * i + 1] << 8));
    // Interleaved input is used only for stereo; for mono the same buffer is given as both channel
    // arguments.
    const int nBytes =
        m_nChannels == 2
            ? lame_encode_buffer_interleaved(m_pEncoder, m_aPcm.data(), nFrames, m_aBuffer.data(),
                                             static_cast<int>(m_aBuffer.size()))
            : lame_encode_buffer(m_pEncoder, m_aPcm.data(), m_aPcm.data(), nFrames, m_aBuffer.data(),
                                 static_cast<int>(m_aBuffer.size()));
    if (nBytes < 0)
        return Fail(QCoreApplication::translate("Mp3Converter", "Der MP3-Encoder meldet einen Fehler."));
    if (!WriteMp3(m_aBuffer.data(), nBytes))
        return Fail(QCoreApplication::translate("Mp3Converter", "Die Zieldatei kann nicht geschrieben werden."));
    m_nFramesDone += nFrames;
    return S_OK;
}

bool Mp3Converter::WriteMp3(const unsigned char* pData, int nBytes)
{
    // A count of zero or less writes nothing and counts as success, since LAME may hold back
    // output.
    return nBytes <= 0 ||
           std::fwrite(pData, 1, static_cast<std::size_t>(nBytes), m_pMp3Out) == static_cast<std::size_t>(nBytes);
}

HResult Mp3Converter::Fail(const QString& strText)
{
    // The code stays in m_hrFailure, so StopGraph reports this failure even when finishing
    // succeeds.
    SetFailureText(strText);
    m_hrFailure = E_FAIL;
    return E_FAIL;
}

HResult Mp3Converter::StopGraph()
{
    // Only the first call finishes; later calls return S_OK and do nothing.
    if (m_bFinished)
        return S_OK;
    m_bFinished = true;
    const HResult hr = m_bEncode ? FinishEncoder() : FinishDecoder();
    Release();
    // An earlier failure of a step wins over the result of finishing.
    return Failed(m_hrFailure) ? m_hrFailure : hr;
}

// Closing writes the sizes into the header.  A stream that gave no sample at
// all is a failure: there is nothing to load.
HResult Mp3Converter::FinishDecoder()
{
    if (Failed(m_waveOut.Close()))
        return Fail(DestinationText(m_strOutputFile, false));
    // Zero frames means the stream held no decodable audio, even if the wave file was closed
    // correctly.
    if (m_nFramesDone == 0)
        return Fail(UnreadableText(m_strSourceFile, QStringLiteral("MP3")));
    return S_OK;
}

// Flushes the encoder, puts the final info frame (length, delay and padding)
// in place of the blank one LAME wrote at the start, and lets the finished
// file replace the destination.  After a cancel or a failed piece the
// destination keeps what it held.
HResult Mp3Converter::FinishEncoder()
{
    // A cancel or earlier failure skips the flush and the info frame.
    bool bOk = !Cancelled() && Succeeded(m_hrFailure);
    if (bOk) {
        const int nBytes = lame_encode_flush(m_pEncoder, m_aBuffer.data(), static_cast<int>(m_aBuffer.size()));
        bOk = nBytes >= 0 && WriteMp3(m_aBuffer.data(), nBytes);
    }
    if (bOk) {
        const std::size_t nTag = lame_get_lametag_frame(m_pEncoder, m_aBuffer.data(), m_aBuffer.size());
        // A frame of zero bytes or one larger than the buffer is not written, and the file keeps
        // the blank frame.
        if (nTag > 0 && nTag <= m_aBuffer.size())
            bOk = std::fseek(m_pMp3Out, 0, SEEK_SET) == 0 && WriteMp3(m_aBuffer.data(), static_cast<int>(nTag));
    }
    const bool bClosed = std::fclose(m_pMp3Out) == 0;
    m_pMp3Out = nullptr;
    // On a pure cancel m_hrFailure is still S_OK, so a cancel returns success here and the caller
    // reads Cancelled.
    if (Cancelled() || Failed(m_hrFailure)) {
        m_pReplacing.reset();
        return m_hrFailure;
    }
    // Commit runs only after a complete flush, tag write and close, so a file with a short write
    // never reaches the destination.
    if (!bOk || !bClosed || !m_pReplacing->Commit()) {
        m_pReplacing.reset();
        return Fail(QCoreApplication::translate("Mp3Converter", "Die Zieldatei kann nicht geschrieben werden."));
    }
    return S_OK;
}

std::int64_t Mp3Converter::CurrentPosition() const
{
    // Progress in Converter units, e.g. 88200 frames at 44100 Hz give two seconds' worth.
    return ToUnits(m_nFramesDone, m_nRate);
}

std::int64_t Mp3Converter::Duration() const
{
    // An unknown or empty length gives 0.
    return m_nFramesTotal > 0 ? ToUnits(m_nFramesTotal, m_nRate) : 0;
}
