// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: arbitrary bytes read as a one-column text series, from a
// file (mapped) and from memory, then scaled to 16-bit samples.  Both reads
// must give the same values and bad lines, each value finite, no more values
// than words and the bad lines listed in rising order within the text; the
// scaled series has one sample per value and its largest magnitude lands on
// the top of the range.
#include "TimeSeriesText.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

bool IsSpace(std::uint8_t c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::size_t CountWords(const std::uint8_t* data, std::size_t size)
{
    std::size_t n = 0;
    for (std::size_t i = 0; i < size;) {
        while (i < size && IsSpace(data[i]))
            ++i;
        if (i == size)
            break;
        ++n;
        while (i < size && !IsSpace(data[i]))
            ++i;
    }
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const int fd = [] {
        const int f = ::memfd_create("series", 0);
        if (f < 0)
            std::abort();
        return f;
    }();
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, data, size, 0) != static_cast<ssize_t>(size))
        std::abort();
    const QString path = QString::fromStdString("/proc/self/fd/" + std::to_string(fd));

    TimeSeriesText::SeriesText fromFile;
    if (!TimeSeriesText::ReadFile(path, fromFile))
        std::abort();
    TimeSeriesText::SeriesText text;
    const char* bytes = reinterpret_cast<const char*>(data);
    TimeSeriesText::Parse(bytes, bytes + size, text);
    const std::vector<double>& fromMemory = text.m_aValues;
    if (fromFile.m_aValues != fromMemory || fromFile.m_nBadLines != text.m_nBadLines ||
        fromMemory.size() > CountWords(data, size))
        std::abort();
    if (text.m_aFirstBad.size() != std::min<std::size_t>(static_cast<std::size_t>(text.m_nBadLines),
                                                         TimeSeriesText::kMaxListedBadLines))
        std::abort();
    for (std::size_t i = 0; i < text.m_aFirstBad.size(); ++i) {
        const auto nLine = text.m_aFirstBad[i].m_nLine;
        if (nLine < 1 || nLine > static_cast<std::int64_t>(size) + 1 ||
            (i > 0 && nLine <= text.m_aFirstBad[i - 1].m_nLine))
            std::abort();
    }

    double dMax = 0.0;
    bool bNegative = false;
    for (const double v : fromMemory) {
        if (!std::isfinite(v))
            std::abort();
        dMax = std::max(dMax, std::fabs(v));
        bNegative = bNegative || v < 0.0;
    }
    const std::vector<std::int16_t> samples = TimeSeriesText::ScaleToSamples(fromMemory);
    if (samples.size() != fromMemory.size())
        std::abort();
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double v = fromMemory[i];
        if (dMax == 0.0 && samples[i] != 0)
            std::abort();
        if (dMax > 0.0 && std::fabs(v) == dMax && samples[i] != (v < 0.0 ? -32768 : 32767))
            std::abort();
        // With a negative value the series keeps its sign.
        if (bNegative && ((v > 0.0 && samples[i] < 0) || (v < 0.0 && samples[i] > 0)))
            std::abort();
    }
    return 0;
}
