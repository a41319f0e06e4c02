// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "RiffWaveFile.h"

#include <algorithm>
#include <cstring>
#include <unistd.h>

namespace {

constexpr std::size_t kBufferSize = 64 * 1024; // bytes of the write buffer
constexpr std::uint32_t kFactWriting = 0xFFFFFFFFu;

constexpr std::uint32_t FourCc(const char (&s)[5])
{
    return static_cast<std::uint32_t>(static_cast<std::uint8_t>(s[0]))
        | static_cast<std::uint32_t>(static_cast<std::uint8_t>(s[1])) << 8
        | static_cast<std::uint32_t>(static_cast<std::uint8_t>(s[2])) << 16
        | static_cast<std::uint32_t>(static_cast<std::uint8_t>(s[3])) << 24;
}

constexpr std::uint32_t kIdRiff = FourCc("RIFF");
constexpr std::uint32_t kIdWave = FourCc("WAVE");
constexpr std::uint32_t kIdFmt = FourCc("fmt ");
constexpr std::uint32_t kIdFact = FourCc("fact");
constexpr std::uint32_t kIdData = FourCc("data");
constexpr std::uint32_t kIdRf64 = FourCc("RF64");
constexpr std::uint32_t kIdDs64 = FourCc("ds64");
constexpr std::uint32_t kIdJunk = FourCc("JUNK");
constexpr std::uint32_t kDs64Size = 28;        // bytes of a "ds64" chunk without a table
constexpr std::uint32_t kSizeInDs64 = 0xFFFFFFFFu;   // a 32-bit size that stands in "ds64"

std::uint16_t Get16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

std::uint32_t Get32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8
        | static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

void Put16(std::vector<std::uint8_t>& out, std::uint16_t v)
{
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void Put64(std::vector<std::uint8_t>& out, std::uint64_t v)
{
    for (int shift = 0; shift < 64; shift += 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

std::uint64_t Get64(const std::uint8_t* p)
{
    return static_cast<std::uint64_t>(Get32(p)) | static_cast<std::uint64_t>(Get32(p + 4)) << 32;
}

std::vector<std::uint8_t> Bytes32(std::uint32_t v)
{
    std::vector<std::uint8_t> out;
    Put32(out, v);
    return out;
}

} // namespace

CRiffWaveFile::CRiffWaveFile() = default;

CRiffWaveFile::~CRiffWaveFile()
{
    if (m_nMode != 0)
        Close();
}

HResult CRiffWaveFile::Open(const std::string& path, const WaveFormat* fmt, int mode)
{
    if (path.empty())
        return E_INVALIDARG;
    if (mode != kModeRead && mode != kModeWrite && mode != kModeWriteLarge)
        return E_INVALIDARG;
    if (mode != kModeRead && (fmt == nullptr || fmt->extra.size() > WaveFormat::kMaxExtraSize))
        return E_INVALIDARG;
    if (m_nMode != 0)
        Close();
    m_pFormat.reset();
    m_ckData = {};
    m_ckRiff = {};
    m_qwDataSize = 0;
    m_qwDeclaredSize = 0;
    m_qwRf64DataSize = 0;
    m_qwDataLeft = 0;
    m_qwFileSize = 0;
    m_qwFactOffset = 0;
    m_qwWritten = 0;
    m_nBuffered = 0;
    m_bLarge = mode == kModeWriteLarge;
    return mode == kModeRead ? OpenForReading(path) : OpenForWriting(path, *fmt);
}

HResult CRiffWaveFile::OpenForReading(const std::string& path)
{
    m_pFile = std::fopen(path.c_str(), "rb");
    if (m_pFile == nullptr)
        return E_FAIL;
    std::setvbuf(m_pFile, nullptr, _IOFBF, kBufferSize);
    m_nMode = kModeRead;
    // Every size in the file is checked against the real end of the file.
    off_t end = -1;
    if (fseeko(m_pFile, 0, SEEK_END) == 0)
        end = ftello(m_pFile);
    m_qwFileSize = end < 0 ? 0 : static_cast<std::uint64_t>(end);
    std::uint8_t head[12];
    if (!ReadAt(0, head, sizeof head) || (Get32(head) != kIdRiff && Get32(head) != kIdRf64) ||
        Get32(head + 8) != kIdWave) {
        ReleaseFile();
        return E_FAIL;
    }
    // RF64: the 64-bit sizes stand in the "ds64" chunk that comes first.
    if (Get32(head) == kIdRf64) {
        std::uint8_t ds64[8 + 16];
        if (!ReadAt(12, ds64, sizeof ds64) || Get32(ds64) != kIdDs64 || Get32(ds64 + 4) < 16) {
            ReleaseFile();
            return E_FAIL;
        }
        m_qwRf64DataSize = Get64(ds64 + 16);
    }
    std::uint8_t first[8];
    m_bLarge = ReadAt(12, first, sizeof first) && (Get32(first) == kIdDs64 || Get32(first) == kIdJunk) &&
               Get32(first + 4) == kDs64Size;
    // The RIFF size is kept for reference only: a writer that died before
    // patching it leaves 0 or a stale value, so chunks are searched up to the
    // real file end instead.
    m_ckRiff.dwId = kIdRiff;
    m_ckRiff.dwSize = Get32(head + 4);
    m_ckRiff.qwDataOffset = 8;

    RiffChunk fmtChunk;
    if (!FindChunk(kIdFmt, 12, &fmtChunk) || Failed(ReadFormat(fmtChunk)) || Failed(Rewind())) {
        m_pFormat.reset();
        ReleaseFile();
        return E_FAIL;
    }
    return S_OK;
}

HResult CRiffWaveFile::ReadFormat(const RiffChunk& ck)
{
    if (ck.dwSize < 16)
        return E_FAIL;
    std::uint8_t b[18];
    if (!ReadAt(ck.qwDataOffset, b, 16))
        return E_FAIL;
    auto format = std::make_unique<WaveFormat>();
    format->formatTag = Get16(b);
    format->channels = Get16(b + 2);
    format->samplesPerSec = Get32(b + 4);
    format->avgBytesPerSec = Get32(b + 8);
    format->blockAlign = Get16(b + 12);
    format->bitsPerSample = Get16(b + 14);
    // Samples cannot be taken apart without a channel count and a frame size.
    if (format->channels == 0 || format->blockAlign == 0)
        return E_FAIL;
    // A non-PCM format whose chunk ends after 16 bytes has no extra size field;
    // it counts as 0 instead of being taken from the next chunk's bytes.
    if (format->formatTag != WaveFormat::kTagPcm && ck.dwSize >= 18) {
        if (!ReadAt(ck.qwDataOffset + 16, b + 16, 2))
            return E_FAIL;
        const std::uint16_t extraSize = Get16(b + 16);
        if (extraSize > ck.dwSize - 18u)
            return E_FAIL;
        format->extra.resize(extraSize);
        if (extraSize > 0 && !ReadAt(ck.qwDataOffset + 18, format->extra.data(), extraSize))
            return E_FAIL;
    }
    m_pFormat = std::move(format);
    return S_OK;
}

bool CRiffWaveFile::FindChunk(std::uint32_t id, std::uint64_t from, RiffChunk* found)
{
    std::uint64_t pos = from;
    std::uint8_t header[8];
    while (pos + 8 <= m_qwFileSize) {
        if (!ReadAt(pos, header, sizeof header))
            return false;
        const std::uint32_t size = Get32(header + 4);
        if (Get32(header) == id) {
            found->dwId = id;
            found->dwSize = size;
            found->qwDataOffset = pos + 8;
            return true;
        }
        const std::uint64_t real = Get32(header) == kIdData && size == kSizeInDs64 && m_qwRf64DataSize > 0
            ? m_qwRf64DataSize
            : size;
        // A chunk that claims more than the file holds ends the walk: there is
        // nothing behind it to find, and a 64-bit size from "ds64" added to the
        // position could wrap it around to an earlier offset and loop for ever.
        if (real > m_qwFileSize - pos - 8)
            return false;
        const std::uint64_t next = pos + 8 + real + (real & 1u);
        if (next <= pos)
            return false;
        pos = next;
    }
    return false;
}

HResult CRiffWaveFile::OpenForWriting(const std::string& path, const WaveFormat& fmt)
{
    m_pFile = std::fopen(path.c_str(), "w+b");
    if (m_pFile == nullptr)
        return E_FAIL;
    // The object's own buffer collects the samples; the stream adds none.
    std::setvbuf(m_pFile, nullptr, _IONBF, 0);
    m_nMode = kModeWrite;
    m_pFormat = std::make_unique<WaveFormat>(fmt);

    const bool pcm = fmt.formatTag == WaveFormat::kTagPcm;
    const std::uint32_t fmtSize = pcm ? 16u : static_cast<std::uint32_t>(18 + fmt.extra.size());
    std::vector<std::uint8_t> h;
    Put32(h, kIdRiff);
    Put32(h, 0); // patched below once the header's length is known
    Put32(h, kIdWave);
    if (m_bLarge) {
        // Room for "ds64", should the file pass 4 GiB; readers skip it until then.
        Put32(h, kIdJunk);
        Put32(h, kDs64Size);
        h.insert(h.end(), kDs64Size, 0);
    }
    Put32(h, kIdFmt);
    Put32(h, fmtSize);
    Put16(h, fmt.formatTag);
    Put16(h, fmt.channels);
    Put32(h, fmt.samplesPerSec);
    Put32(h, fmt.avgBytesPerSec);
    Put16(h, fmt.blockAlign);
    Put16(h, fmt.bitsPerSample);
    if (!pcm) {
        Put16(h, static_cast<std::uint16_t>(fmt.extra.size()));
        h.insert(h.end(), fmt.extra.begin(), fmt.extra.end());
        if (fmtSize & 1u)
            h.push_back(0);
    }
    Put32(h, kIdFact);
    Put32(h, 4);
    m_qwFactOffset = h.size();
    Put32(h, kFactWriting);
    Put32(h, kIdData);
    Put32(h, 0);
    m_ckRiff = {kIdRiff, 0, 8};
    m_ckData = {kIdData, 0, h.size()};
    // Valid (empty) from the start, so even a file cut off before the first
    // Flush can be opened.
    const std::vector<std::uint8_t> riffSize = Bytes32(static_cast<std::uint32_t>(h.size() - 8));
    std::copy(riffSize.begin(), riffSize.end(), h.begin() + 4);
    if (!WriteAt(0, h.data(), h.size())) {
        ReleaseFile();
        return E_FAIL;
    }
    m_aBuffer.resize(kBufferSize);
    return S_OK;
}

HResult CRiffWaveFile::Close()
{
    if (m_nMode == 0)
        return CO_E_NOTINITIALIZED;
    HResult hr = S_OK;
    if (m_nMode == kModeWrite) {
        if (!WriteBuffered() || !PatchSizes(0) || std::fflush(m_pFile) != 0)
            hr = E_FAIL;
    }
    // A file that could not be finished is released all the same: the handle
    // would otherwise outlive the object.
    if (std::fclose(m_pFile) != 0)
        hr = E_FAIL;
    m_pFile = nullptr;
    m_nMode = 0;
    m_aBuffer.clear();
    m_aBuffer.shrink_to_fit();
    m_nBuffered = 0;
    return hr;
}

HResult CRiffWaveFile::Rewind()
{
    if (m_nMode == 0)
        return CO_E_NOTINITIALIZED;
    if (m_nMode == kModeWrite)
        return E_FAIL;
    RiffChunk data;
    if (!FindChunk(kIdData, 12, &data))
        return E_FAIL;
    // A data size beyond the file end (a recording cut off by a crash, or a
    // damaged header) is clamped to the bytes really present.
    const std::uint64_t present = m_qwFileSize - data.qwDataOffset;
    m_ckData = data;
    m_qwDeclaredSize = data.dwSize == kSizeInDs64 && m_qwRf64DataSize > 0 ? m_qwRf64DataSize : data.dwSize;
    m_qwDataSize = std::min(m_qwDeclaredSize, present);
    m_qwDataLeft = m_qwDataSize;
    if (fseeko(m_pFile, static_cast<off_t>(data.qwDataOffset), SEEK_SET) != 0)
        return E_FAIL;
    return S_OK;
}

HResult CRiffWaveFile::Read(std::uint8_t* buf, std::uint32_t wanted, std::uint32_t* read)
{
    if (read != nullptr)
        *read = 0;
    if (m_nMode == 0)
        return CO_E_NOTINITIALIZED;
    if (buf == nullptr)
        return E_INVALIDARG;
    if (m_nMode != kModeRead)
        return E_FAIL;
    const auto count = static_cast<std::uint32_t>(std::min<std::uint64_t>(wanted, m_qwDataLeft));
    if (count == 0)
        return S_OK;
    const std::size_t got = std::fread(buf, 1, count, m_pFile);
    // The file may have shrunk since it was opened; what arrived is reported.
    m_qwDataLeft -= got;
    if (read != nullptr)
        *read = static_cast<std::uint32_t>(got);
    return got == 0 ? E_FAIL : S_OK;
}

HResult CRiffWaveFile::Write(std::uint32_t count, const std::uint8_t* data, std::uint32_t* written)
{
    if (written != nullptr)
        *written = 0;
    if (m_nMode == 0)
        return CO_E_NOTINITIALIZED;
    if (count == 0)
        return S_OK;
    if (data == nullptr)
        return E_INVALIDARG;
    if (m_nMode != kModeWrite)
        return E_FAIL;
    // The RIFF size field must hold the header, the samples and a pad byte;
    // RF64 sizes have 64 bits.
    const std::uint64_t limit = m_bLarge ? (std::uint64_t{1} << 62) : 0xFFFFFFFFull - (m_ckData.qwDataOffset - 8) - 1;
    const std::uint64_t room = limit - std::min(limit, m_qwWritten);
    const std::uint32_t take = static_cast<std::uint32_t>(std::min<std::uint64_t>(count, room));
    std::uint32_t done = 0;
    while (done < take) {
        if (m_nBuffered == m_aBuffer.size() && !WriteBuffered())
            break;
        const std::size_t n = std::min<std::size_t>(take - done, m_aBuffer.size() - m_nBuffered);
        std::memcpy(m_aBuffer.data() + m_nBuffered, data + done, n);
        m_nBuffered += n;
        m_qwWritten += n;
        done += static_cast<std::uint32_t>(n);
    }
    m_qwDataSize = m_qwWritten;
    if (written != nullptr)
        *written = done;
    return done == count ? S_OK : E_FAIL;
}

HResult CRiffWaveFile::Flush()
{
    if (m_nMode == 0)
        return CO_E_NOTINITIALIZED;
    if (m_nMode != kModeWrite)
        return E_FAIL;
    if (!WriteBuffered() || !PatchSizes(kFactWriting) || std::fflush(m_pFile) != 0)
        return E_FAIL;
    return S_OK;
}

HResult CRiffWaveFile::SkipData(std::uint64_t nBytes)
{
    if (m_nMode == 0)
        return CO_E_NOTINITIALIZED;
    if (m_nMode != kModeWrite || !WriteBuffered())
        return E_FAIL;
    m_qwWritten += nBytes;
    m_qwDataSize = m_qwWritten;
    return S_OK;
}

// Writes the buffered samples, the last m_nBuffered of the m_qwWritten bytes taken.
bool CRiffWaveFile::WriteBuffered()
{
    if (m_nBuffered == 0)
        return true;
    const std::uint64_t at = m_ckData.qwDataOffset + m_qwWritten - m_nBuffered;
    if (!WriteAt(at, m_aBuffer.data(), m_nBuffered))
        return false;
    m_nBuffered = 0;
    return true;
}

// Writes the pad byte after an odd data size and the true sizes into the header.
// Must follow WriteBuffered; a later Write overwrites the pad byte.
bool CRiffWaveFile::PatchSizes(std::uint32_t factValue)
{
    const std::uint64_t dataEnd = m_ckData.qwDataOffset + m_qwWritten;
    const std::uint64_t pad = m_qwWritten & 1u;
    if (pad != 0) {
        const std::uint8_t zero = 0;
        if (!WriteAt(dataEnd, &zero, 1))
            return false;
    }
    const std::uint64_t riffSize = dataEnd + pad - 8;
    const std::vector<std::uint8_t> fact = Bytes32(factValue);
    // A repaired file may have no "fact" chunk (offset 0).
    const bool bFact = m_qwFactOffset != 0;
    if (riffSize > 0xFFFFFFFFull) {
        // Write allows this only in the large mode: the file becomes RF64,
        // its "JUNK" chunk the "ds64" chunk with the true sizes.
        m_ckData.dwSize = kSizeInDs64;
        m_ckRiff.dwSize = kSizeInDs64;
        std::vector<std::uint8_t> head;
        Put32(head, kIdRf64);
        Put32(head, kSizeInDs64);
        Put32(head, kIdWave);
        Put32(head, kIdDs64);
        Put32(head, kDs64Size);
        Put64(head, riffSize);
        Put64(head, m_qwWritten);
        Put64(head, m_pFormat->blockAlign > 0 ? m_qwWritten / m_pFormat->blockAlign : 0);
        Put32(head, 0);   // no table of further sizes
        const std::vector<std::uint8_t> data = Bytes32(kSizeInDs64);
        return WriteAt(0, head.data(), head.size()) && WriteAt(m_ckData.qwDataOffset - 4, data.data(), 4)
            && (!bFact || WriteAt(m_qwFactOffset, fact.data(), 4));
    }
    m_ckData.dwSize = static_cast<std::uint32_t>(m_qwWritten);
    m_ckRiff.dwSize = static_cast<std::uint32_t>(riffSize);
    const std::vector<std::uint8_t> riff = Bytes32(m_ckRiff.dwSize);
    const std::vector<std::uint8_t> data = Bytes32(m_ckData.dwSize);
    return WriteAt(4, riff.data(), 4) && WriteAt(m_ckData.qwDataOffset - 4, data.data(), 4)
        && (!bFact || WriteAt(m_qwFactOffset, fact.data(), 4));
}

HResult CRiffWaveFile::RepairSizes(const std::string& path)
{
    if (Failed(Open(path, nullptr, kModeRead)))
        return E_FAIL;
    const std::uint64_t frame = std::max<std::uint16_t>(1, m_pFormat->blockAlign);
    std::uint64_t present = m_qwFileSize - m_ckData.qwDataOffset;
    present -= present % frame;
    // Only the chunks before the data are trusted; a "fact" chunk among them
    // is marked finished.
    RiffChunk fact;
    const bool bFact = FindChunk(kIdFact, 12, &fact) && fact.dwSize == 4 && fact.qwDataOffset < m_ckData.qwDataOffset;
    const RiffChunk data = m_ckData;
    const bool bLarge = m_bLarge;
    ReleaseFile();
    // Sizes a RIFF header cannot hold are left alone unless there is room for "ds64".
    if (!bLarge && data.qwDataOffset + present + (present & 1u) - 8 > 0xFFFFFFFFull)
        return E_FAIL;
    m_pFile = std::fopen(path.c_str(), "r+b");
    if (m_pFile == nullptr)
        return E_FAIL;
    m_nMode = kModeWrite;
    m_ckData = data;
    m_qwWritten = m_qwDataSize = present;
    m_qwFactOffset = bFact ? fact.qwDataOffset : 0;
    m_bLarge = bLarge;
    bool bOk = ::ftruncate(fileno(m_pFile), static_cast<off_t>(data.qwDataOffset + present)) == 0;
    bOk = bOk && PatchSizes(0) && std::fflush(m_pFile) == 0;
    ReleaseFile();
    return bOk ? S_OK : E_FAIL;
}

bool CRiffWaveFile::ReadAt(std::uint64_t offset, void* buf, std::size_t size)
{
    if (offset > m_qwFileSize || size > m_qwFileSize - offset)
        return false;
    return fseeko(m_pFile, static_cast<off_t>(offset), SEEK_SET) == 0
        && std::fread(buf, 1, size, m_pFile) == size;
}

bool CRiffWaveFile::WriteAt(std::uint64_t offset, const void* buf, std::size_t size)
{
    return fseeko(m_pFile, static_cast<off_t>(offset), SEEK_SET) == 0
        && std::fwrite(buf, 1, size, m_pFile) == size;
}

void CRiffWaveFile::ReleaseFile()
{
    if (m_pFile != nullptr)
        std::fclose(m_pFile);
    m_pFile = nullptr;
    m_nMode = 0;
}
