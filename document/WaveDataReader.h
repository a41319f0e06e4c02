// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the sample data of a wave file opened for reading into memory, piece
// by piece: all of it, or one channel of a two-channel file, picked out while
// reading so the frames are never held whole.  Memory is asked for once, up
// front, and only when the machine has it available.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

class CRiffWaveFile;

namespace WaveDataReader {

enum class Result { Ok, ReadFailed, NoMemory, TooLarge, Cancelled };

// Called after every piece with the data bytes read so far and in all;
// returning false cancels the read.
using Progress = std::function<bool(std::uint64_t nDone, std::uint64_t nTotal)>;

// nChannels 1: every byte of the data chunk; 2: the bytes of channel nChannel
// (0 = left, 1 = right) of frames of two samples of nSampleBytes (1 or 2)
// each; an incomplete last frame is dropped.  A sound of 4 GiB or more is
// TooLarge (its play positions would not fit).  out is replaced; on any result
// other than Ok it is left empty.
Result Read(CRiffWaveFile& file, int nChannels, int nChannel, int nSampleBytes, std::vector<std::uint8_t>& out,
            const Progress& fnProgress);

// Bytes of memory the system can still hand out without swapping
// (MemAvailable); the largest value when that is not known.
std::uint64_t AvailableMemory();

} // namespace WaveDataReader
