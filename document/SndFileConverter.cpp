// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "SndFileConverter.h"

#include "SampleConversion.h"
#include "UiServices.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Sets the size of every read and of the conversion buffers: 8192 frames of 8 channels of 32 bit
// make 256 KiB of wave data per step.
constexpr sf_count_t kStepFrames = 8192;   // sample frames converted per step
// The data chunk of a RIFF file holds at most 4 GB; a little is left for the header.
constexpr std::uint64_t kMaxDataBytes = 0xFFFFFFFFull - 1024;

// The product is formed in double rather than in int64; a rate of 0 or less gives 0 instead of a
// division by zero.
std::int64_t ToUnits(std::int64_t nFrames, int nRate)
{
    if (nRate <= 0)
        return 0;
    return static_cast<std::int64_t>(static_cast<double>(nFrames) * Converter::kUnitsPerSecond /
                                     static_cast<double>(nRate));
}

// A decoded sample (1.0 = full scale) as 16 bit: rounded half away from
// zero, clipped, NaN as silence.
std::int16_t ToInt16(float fValue)
{
    // fValue == fValue is false only for NaN, which becomes silence.
    if (!(fValue == fValue))
        return 0;
    // 0.5 gives 16384; 1.0 gives 32768 and is clipped to 32767; -1.0 stays -32768.
    const double d = std::round(static_cast<double>(fValue) * 32768.0);
    return static_cast<std::int16_t>(std::clamp(d, -32768.0, 32767.0));
}

void PutLittleEndian(std::uint8_t* pOut, std::uint32_t nValue, int nBytes)
{
    // Lowest byte first whatever the host order; nBytes 3 writes only the low 24 bits.
    for (int b = 0; b < nBytes; ++b)
        pOut[b] = static_cast<std::uint8_t>(nValue >> (8 * b));
}

} // namespace

SndFileConverter::~SndFileConverter()
{
    Release();
}

void SndFileConverter::Release()
{
    // The handle is nulled, so a later call, as from the destructor after StopGraph, closes
    // nothing twice.
    if (m_pSource) {
        sf_close(m_pSource);
        m_pSource = nullptr;
    }
}

QString SndFileConverter::FormatName(const QString& strPath)
{
    // Only the extension is looked at, case-insensitively; the file itself is not opened.
    const QString strSuffix = QFileInfo(strPath).suffix().toLower();
    if (strSuffix == QLatin1String("flac"))
        return QStringLiteral("FLAC");
    if (strSuffix == QLatin1String("ogg") || strSuffix == QLatin1String("oga"))
        return QStringLiteral("Ogg");
    if (strSuffix == QLatin1String("opus"))
        return QStringLiteral("Opus");
    if (strSuffix == QLatin1String("aif") || strSuffix == QLatin1String("aiff") || strSuffix == QLatin1String("aifc"))
        return QStringLiteral("AIFF");
    return {};
}

// Always returns false so callers can return its result; the source is closed before the text is
// kept or shown.
bool SndFileConverter::Refuse(const QString& strText)
{
    Release();
    if (Quiet())
        SetFailureText(strText);
    else
        Ui().Message(strText);
    return false;
}

bool SndFileConverter::SetSourceFile(const QString& strPath)
{
    m_strSourceFile = strPath;
    m_strFormat = FormatName(strPath);
    // An extension without a known name is shown in upper case: "wv" becomes "WV".
    if (m_strFormat.isEmpty())
        m_strFormat = QFileInfo(strPath).suffix().toUpper();
    const QFileInfo info(strPath);
    // Missing and empty files are told apart before libsndfile is asked, which would only call
    // them unreadable.
    if (!info.exists() || !info.isFile())
        return Refuse(MissingText(strPath));
    if (info.size() == 0)
        return Refuse(EmptyText(strPath));
    return OpenSource();
}

bool SndFileConverter::OpenSource()
{
    SF_INFO info{};
    m_pSource = sf_open(QFile::encodeName(m_strSourceFile).constData(), SFM_READ, &info);
    if (m_pSource == nullptr || info.samplerate <= 0 || info.channels < 1)
        return Refuse(UnreadableText(m_strSourceFile, m_strFormat));
    if (info.channels > kMaxChannels)
        return Refuse(QCoreApplication::translate("SndFileConverter", "Die Datei „%1“ hat %2 Kanäle. Geladen werden können Dateien mit bis zu "
                                     "%3 Kanälen.")
                          .arg(QFileInfo(m_strSourceFile).fileName())
                          .arg(info.channels)
                          .arg(kMaxChannels));
    m_nRate = info.samplerate;
    m_nChannels = info.channels;
    // An MPEG stream states only an estimate of its length; every other
    // container gives the exact count, and a file that ends before it is damaged.
    const bool bEstimate = (info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_MPEG;
    // A count of 0 or SF_COUNT_MAX means unknown and is stored as 0, so Duration gives 0 and
    // StopGraph's shortness check cannot fail.
    m_nFramesTotal = info.frames > 0 && info.frames != SF_COUNT_MAX ? info.frames : 0;
    m_bExactLength = !bEstimate;
    // 8-bit and every subtype not listed fall to Int16; double is read as float and written as
    // 32-bit float.
    switch (info.format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_24:
    case SF_FORMAT_ALAC_20:
    case SF_FORMAT_ALAC_24:
    case SF_FORMAT_DWVW_24:
        m_eSample = Sample::Int24;
        break;
    case SF_FORMAT_PCM_32:
    case SF_FORMAT_ALAC_32:
        m_eSample = Sample::Int32;
        break;
    case SF_FORMAT_FLOAT:
    case SF_FORMAT_DOUBLE:
        m_eSample = Sample::Float32;
        break;
    case SF_FORMAT_VORBIS:
    case SF_FORMAT_OPUS:
    case SF_FORMAT_MPEG_LAYER_I:
    case SF_FORMAT_MPEG_LAYER_II:
    case SF_FORMAT_MPEG_LAYER_III:
        m_eSample = Sample::Lossy16;
        break;
    default:
        m_eSample = Sample::Int16;
        break;
    }
    return true;
}

bool SndFileConverter::BuildGraph()
{
    if (m_pSource == nullptr)
        return false;   // already reported by SetSourceFile
    const int nBits = m_eSample == Sample::Int24 ? 24 : m_eSample == Sample::Int32 || m_eSample == Sample::Float32 ? 32 : 16;
    WaveFormat format = WaveFormat::Pcm(static_cast<std::uint16_t>(m_nChannels),
                                        static_cast<std::uint32_t>(m_nRate), static_cast<std::uint16_t>(nBits));
    if (m_eSample == Sample::Float32)
        format.formatTag = SampleConversion::kTagFloat;
    if (!Check(m_waveOut.Open(QFile::encodeName(m_strOutputFile).toStdString(), &format, CRiffWaveFile::kModeWrite),
               DestinationText(m_strOutputFile, true)))
        return false;
    const auto nSamples = static_cast<std::size_t>(kStepFrames) * static_cast<std::size_t>(m_nChannels);
    // blockAlign / channels is the bytes of one sample, e.g. 6 / 2 = 3 for 24-bit stereo, so
    // m_aBytes holds one whole step.
    m_aBytes.resize(nSamples * static_cast<std::size_t>(format.blockAlign / m_nChannels));
    switch (m_eSample) {
    case Sample::Int16: m_aShort.resize(nSamples); break;
    case Sample::Int24:
    case Sample::Int32: m_aInt.resize(nSamples); break;
    case Sample::Lossy16:
    case Sample::Float32: m_aFloat.resize(nSamples); break;
    }
    return true;
}

HResult SndFileConverter::Step()
{
    sf_count_t nFrames = 0;
    switch (m_eSample) {
    case Sample::Int16: nFrames = sf_readf_short(m_pSource, m_aShort.data(), kStepFrames); break;
    case Sample::Int24:
    case Sample::Int32: nFrames = sf_readf_int(m_pSource, m_aInt.data(), kStepFrames); break;
    case Sample::Lossy16:
    case Sample::Float32: nFrames = sf_readf_float(m_pSource, m_aFloat.data(), kStepFrames); break;
    }
    // No frame, at the end of the stream or on a read error, gives S_FALSE without writing; a
    // count above the buffer is taken the same way.
    if (nFrames <= 0 || nFrames > kStepFrames)
        return S_FALSE;
    const auto nSamples = static_cast<std::size_t>(nFrames) * static_cast<std::size_t>(m_nChannels);
    std::size_t nBytes = 0;
    switch (m_eSample) {
    case Sample::Int16:
        for (std::size_t i = 0; i < nSamples; ++i, nBytes += 2)
            PutLittleEndian(&m_aBytes[nBytes], static_cast<std::uint16_t>(m_aShort[i]), 2);
        break;
    case Sample::Lossy16:
        for (std::size_t i = 0; i < nSamples; ++i, nBytes += 2)
            PutLittleEndian(&m_aBytes[nBytes], static_cast<std::uint16_t>(ToInt16(m_aFloat[i])), 2);
        break;
    // Each sample is shifted down unsigned and its low three bytes kept: 0x12345600 gives bytes 56
    // 34 12, and -256 gives FF FF FF, which is -1 in 24 bit.
    case Sample::Int24:
        // libsndfile puts the 24 bits at the top of the int.
        for (std::size_t i = 0; i < nSamples; ++i, nBytes += 3)
            PutLittleEndian(&m_aBytes[nBytes], static_cast<std::uint32_t>(m_aInt[i]) >> 8, 3);
        break;
    case Sample::Int32:
        for (std::size_t i = 0; i < nSamples; ++i, nBytes += 4)
            PutLittleEndian(&m_aBytes[nBytes], static_cast<std::uint32_t>(m_aInt[i]), 4);
        break;
    case Sample::Float32:
        for (std::size_t i = 0; i < nSamples; ++i, nBytes += 4) {
            std::uint32_t nBits = 0;
            // memcpy takes the float's bits without reading the float through an int; they are
            // written little-endian like the integers.
            std::memcpy(&nBits, &m_aFloat[i], sizeof nBits);
            PutLittleEndian(&m_aBytes[nBytes], nBits, 4);
        }
        break;
    }
    // Checked before the write, so a source too long for RIFF is refused with its own message
    // rather than a write error.
    if (m_waveOut.GetDataSize() + nBytes > kMaxDataBytes)
        return Fail(QCoreApplication::translate("SndFileConverter", "Die Datei „%1“ ist zu lang: als Wavedatei wäre sie größer als 4 GB.")
                        .arg(QFileInfo(m_strSourceFile).fileName()));
    if (Failed(m_waveOut.Write(static_cast<std::uint32_t>(nBytes), m_aBytes.data(), nullptr)))
        return Fail(DestinationText(m_strOutputFile, false));
    m_nFramesDone += nFrames;
    return S_OK;
}

HResult SndFileConverter::Fail(const QString& strText)
{
    SetFailureText(strText);
    // StopGraph returns this stored failure even when the output file closes without error.
    m_hrFailure = E_FAIL;
    return E_FAIL;
}

// Closing writes the sizes into the header.  A source that gave no frame, or
// fewer than it states, or whose decoder met an error, is refused: the sound
// would be loaded in part without the user knowing.
HResult SndFileConverter::StopGraph()
{
    // A second call returns S_OK without closing anything again.
    if (m_bFinished)
        return S_OK;
    m_bFinished = true;
    // The decoder's error state is read before Release, as the handle is gone afterwards.
    const bool bDecodeError = m_pSource != nullptr && sf_error(m_pSource) != SF_ERR_NO_ERROR;
    Release();
    // The output is closed before any failure is reported, so its header sizes are written and the
    // file is released in every case.
    if (Failed(m_waveOut.Close()))
        return Fail(DestinationText(m_strOutputFile, false));
    if (Failed(m_hrFailure) || Cancelled())
        return m_hrFailure;
    if (m_nFramesDone == 0)
        return Fail(UnreadableText(m_strSourceFile, m_strFormat));
    if (bDecodeError || (m_bExactLength && m_nFramesDone < m_nFramesTotal))
        return Fail(IncompleteText(m_strSourceFile));
    return S_OK;
}

std::int64_t SndFileConverter::CurrentPosition() const
{
    return ToUnits(m_nFramesDone, m_nRate);
}

std::int64_t SndFileConverter::Duration() const
{
    // 0 when the source stated no length.
    return ToUnits(m_nFramesTotal, m_nRate);
}
