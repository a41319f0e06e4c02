// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Files that once crashed or hung the program, made byte by byte in the test:
// an RF64 file whose data size wraps the chunk walk around, and a sparse 8-bit
// sound longer than 2^31 samples that takes a few kilobytes on disk.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <new>
#include <utility>
#include <vector>

#include <unistd.h>

namespace HostileFiles {

inline void Put32(std::vector<std::uint8_t>& b, std::uint32_t v)
{
    for (int shift = 0; shift < 32; shift += 8)
        b.push_back(static_cast<std::uint8_t>(v >> shift));
}

inline void Put64(std::vector<std::uint8_t>& b, std::uint64_t v)
{
    Put32(b, static_cast<std::uint32_t>(v));
    Put32(b, static_cast<std::uint32_t>(v >> 32));
}

inline void PutId(std::vector<std::uint8_t>& b, const char (&id)[5])
{
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>(id[i]));
}

// The 16 bytes of a PCM mono 8-bit 44.1 kHz format.
inline void PutMono8Format(std::vector<std::uint8_t>& b)
{
    for (const std::uint32_t v : {0x00010001u, 44100u, 44100u, 0x00080001u})
        Put32(b, v);
}

// 144 bytes: "ds64" at 12 states a data size of 2^64 - 44, and the "data" chunk
// behind it (at 48, its 32-bit size 0xFFFFFFFF pointing to "ds64") comes before
// "fmt ".  Skipping the data chunk adds 8 + 2^64 - 44 to 48: back to offset 12.
inline std::vector<std::uint8_t> WrappingRf64()
{
    std::vector<std::uint8_t> b;
    PutId(b, "RF64");
    Put32(b, 0xFFFFFFFFu);
    PutId(b, "WAVE");
    PutId(b, "ds64");
    Put32(b, 28);
    Put64(b, 136);                              // RIFF size
    Put64(b, ~std::uint64_t{0} - 43);           // data size 2^64 - 44
    Put64(b, 64);                               // sample count
    Put32(b, 0);                                // no table
    PutId(b, "data");
    Put32(b, 0xFFFFFFFFu);
    PutId(b, "fmt ");
    Put32(b, 16);
    PutMono8Format(b);
    while (b.size() < 144)
        b.push_back(0x80);
    return b;
}

inline bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

// An 8-bit mono 44.1 kHz WAV of nSamples samples that are 0 but for the given
// stretches (first sample index, bytes); the rest is a hole in the file, so it
// needs only the written stretches on disk.
inline bool WriteSparse8Bit(const std::string& path, std::uint32_t nSamples,
                            const std::vector<std::pair<std::uint64_t, std::vector<std::uint8_t>>>& stretches)
{
    std::vector<std::uint8_t> h;
    PutId(h, "RIFF");
    Put32(h, 36 + nSamples + (nSamples & 1u));
    PutId(h, "WAVE");
    PutId(h, "fmt ");
    Put32(h, 16);
    PutMono8Format(h);
    PutId(h, "data");
    Put32(h, nSamples);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(h.data(), 1, h.size(), f) == h.size();
    // The hole reads as bytes 0: a constant, so it has no spectrum but at 0 Hz.
    for (const auto& s : stretches) {
        ok = ok && fseeko(f, static_cast<off_t>(44 + s.first), SEEK_SET) == 0 &&
             std::fwrite(s.second.data(), 1, s.second.size(), f) == s.second.size();
    }
    ok = ok && std::fflush(f) == 0 &&
         ftruncate(fileno(f), static_cast<off_t>(44 + std::uint64_t{nSamples} + (nSamples & 1u))) == 0;
    return std::fclose(f) == 0 && ok;
}

// An 8-bit sound of nSamples samples in memory, silent (128) but for a sine of
// dHz at 44.1 kHz, amplitude 100, over nToneLength samples from nToneStart.
// Empty when the memory cannot be had.
inline std::vector<std::uint8_t> LongEightBitTone(std::int64_t nSamples, std::int64_t nToneStart, int nToneLength,
                                                  double dHz)
{
    std::vector<std::uint8_t> raw;
    try {
        raw.assign(static_cast<std::size_t>(nSamples), 128);
    } catch (const std::bad_alloc&) {
        return {};
    }
    for (int i = 0; i < nToneLength; ++i)
        raw[static_cast<std::size_t>(nToneStart + i)] = static_cast<std::uint8_t>(
            128 + std::lround(100.0 * std::sin(2.0 * 3.14159265358979323846 * dHz * i / 44100.0)));
    return raw;
}

} // namespace HostileFiles
