// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "WaveDataReader.h"

#include "RiffWaveFile.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <new>
#include <string>

namespace WaveDataReader {

namespace {

constexpr std::uint32_t kPieceBytes = 4 * 1024 * 1024;   // bytes read from the file per piece

} // namespace

// Reads /proc/meminfo as key, number and rest of line, and returns MemAvailable (stated in kB)
// times 1024; if the file cannot be read or has no such key, it returns the largest value, so
// Read's memory check never refuses.
std::uint64_t AvailableMemory()
{
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    std::uint64_t nValue = 0;
    std::string unit;
    while (meminfo >> key >> nValue) {
        // Consumes the unit after the number, so the next extraction starts at the next line's
        // key.
        std::getline(meminfo, unit);
        if (key == "MemAvailable:")
            return nValue * 1024;
    }
    return std::numeric_limits<std::uint64_t>::max();
}

Result Read(CRiffWaveFile& file, int nChannels, int nChannel, int nSampleBytes, std::vector<std::uint8_t>& out,
            const Progress& fnProgress)
{
    out = {};
    const std::uint64_t nTotal = file.GetDataSize();
    // For example, 16-bit stereo gives nFrame 4, so 1000 data bytes make 250 frames and nOut 500;
    // mono counts single bytes.
    const std::uint64_t nFrame = nChannels == 2 ? 2 * static_cast<std::uint64_t>(nSampleBytes) : 1;
    const std::uint64_t nOut = nChannels == 2 ? nTotal / nFrame * static_cast<std::uint64_t>(nSampleBytes) : nTotal;
    // Channel 1 (right) starts nSampleBytes into each frame.
    const std::uint64_t nOffset = nChannels == 2 && nChannel == 1 ? static_cast<std::uint64_t>(nSampleBytes) : 0;
    if (nOut > 0xFFFFFFFFu)
        return Result::TooLarge;
    if (nOut > AvailableMemory())
        return Result::NoMemory;
    std::vector<std::uint8_t> piece;
    try {
        out.reserve(nOut);
        // A stereo piece holds whole frames only; a mono piece is no larger than the data, so a
        // short file does not allocate 4 MiB.
        piece.resize(nChannels == 2 ? kPieceBytes - kPieceBytes % nFrame : std::min<std::uint64_t>(kPieceBytes, nTotal));
    } catch (const std::bad_alloc&) {
        out = {};
        return Result::NoMemory;
    }
    if (Failed(file.Rewind()))
        return Result::ReadFailed;
    std::uint64_t nDone = 0;
    bool bLastPiece = false;   // the piece ended in part of a frame: the data's end
    // A read that returns no bytes before out reaches nOut fails the whole load rather than
    // leaving part of a sound.
    while (out.size() < nOut) {
        std::uint32_t nRead = 0;
        if (Failed(file.Read(piece.data(), static_cast<std::uint32_t>(piece.size()), &nRead)) || nRead == 0) {
            out = {};
            return Result::ReadFailed;
        }
        nDone += nRead;
        if (nChannels == 2) {
            // Pieces hold whole frames (the piece size is a multiple of the frame);
            // only the last one may end in part of a frame, which is dropped.
            const std::uint64_t nFrames = nRead / nFrame;
            const std::size_t nAt = out.size();
            out.resize(nAt + nFrames * static_cast<std::uint64_t>(nSampleBytes));   // within the reserve
            std::uint8_t* pOut = out.data() + nAt;
            const std::uint8_t* pIn = piece.data() + nOffset;
            if (nSampleBytes == 1) {
                for (std::uint64_t i = 0; i < nFrames; ++i)
                    pOut[i] = pIn[2 * i];
            } else {
                for (std::uint64_t i = 0; i < nFrames; ++i) {
                    // Copies both bytes of the chosen sample unchanged from each 4-byte frame.
                    pOut[2 * i] = pIn[4 * i];
                    pOut[2 * i + 1] = pIn[4 * i + 1];
                }
            }
            bLastPiece = nFrames * nFrame < nRead;
        } else {
            out.insert(out.end(), piece.data(), piece.data() + nRead);
        }
        // Progress counts the file bytes read, not the bytes kept, so for stereo nDone still ends
        // at nTotal.
        if (fnProgress && !fnProgress(nDone, nTotal)) {
            out = {};
            return Result::Cancelled;
        }
        if (bLastPiece)
            break;
    }
    return Result::Ok;
}

} // namespace WaveDataReader
