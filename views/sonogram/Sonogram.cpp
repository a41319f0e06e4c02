// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Sonogram.h"

#include "SonoMapping.h"
#include "SonoPalette.h"
#include "Spectrum.h"

#include <algorithm>
#include <cmath>

namespace {

// Colour of a palette index (the marker has its own).
std::uint32_t Argb(const SonoPalette::Table& palette, int nIndex)
{
    // Indices at or above the palette size draw the marker colour; negative ones take entry 0.
    if (nIndex >= SonoPalette::kSize)
        return ToArgb(CSonogram::kMarkerColour);
    return ToArgb(palette[static_cast<std::size_t>(std::max(nIndex, 0))]);
}

} // namespace

CSonogram::CSonogram()
{
    // Create raises any size to at least 40 × 8, so a fresh object already has a bitmap.
    Create(40, 8);
}

void CSonogram::SetZoom(int nZoom)
{
    m_nZoom = std::clamp(nZoom, 1, 41);
}

// Every pixel is recoloured from its kept palette index, so the picture keeps its content in the
// other palette. The whole width counts as changed.
void CSonogram::SetPalette(bool bFarbig1)
{
    if (m_settings.m_bIsFarbig1 == bFarbig1)
        return;
    m_settings.m_bIsFarbig1 = bFarbig1;
    const SonoPalette::Table& palette = SonoPalette::Get(bFarbig1);
    m_nChangedFrom = 0;
    m_nChangedTo = m_nWidth;
    for (int y = 0; y < m_nHeight; ++y) {
        auto* line = reinterpret_cast<std::uint32_t*>(m_image.scanLine(y));
        const std::uint16_t* index = m_aIndex.data() + static_cast<std::size_t>(y) * m_nWidth;
        for (int x = 0; x < m_nWidth; ++x)
            line[x] = Argb(palette, index[x]);
    }
}

ColourRef CSonogram::Background() const
{
    // Palette entry 0 is the background, the index Fill uses for empty rows.
    return SonoPalette::Get(m_settings.m_bIsFarbig1)[0];
}

ColourRef CSonogram::TextColour() const
{
    return m_settings.m_bIsFarbig1 ? kWhite : kBlack;
}

void CSonogram::Create(int nWidth, int nHeight)
{
    m_nWidth = std::max(nWidth, 40);
    m_nHeight = std::max(nHeight, 8);
    // Index 0 everywhere matches the background fill of the image.
    m_aIndex.assign(static_cast<std::size_t>(m_nWidth) * m_nHeight, 0);
    m_image = QImage(m_nWidth, m_nHeight, QImage::Format_RGB32);
    m_image.fill(ToQColor(Background()));
    m_nChangedFrom = 0;
    m_nChangedTo = m_nWidth;
    m_aColumns.clear();
    m_nLiveColumns = 0;
    // m_nX = w + 1 is the start mark DrawColumn recognises, and m_bClear makes the next
    // ApplyClearFlag empty the bitmap.
    m_nX = m_settings.m_nLiniendicke + 1;
    m_bClear = true;
}

std::pair<int, int> CSonogram::TakeChangedColumns()
{
    const std::pair<int, int> changed{m_nChangedFrom, m_nChangedTo};
    // A range with from >= to counts as empty, so Fill starts a fresh one.
    m_nChangedFrom = m_nChangedTo = 0;
    return changed;
}

int CSonogram::IndexAt(int x, int y) const
{
    // Outside the bitmap, the background index 0 is returned.
    if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight)
        return 0;
    return m_aIndex[static_cast<std::size_t>(y) * m_nWidth + x];
}

void CSonogram::ApplyClearFlag()
{
    if (!m_bClear)
        return;
    FillBackground(0);
    m_bClear = false;
    // Resetting to the start mark makes the next DrawColumn begin again from the left.
    m_nX = m_settings.m_nLiniendicke + 1;
}

// Records at or right of nFromX are dropped. From x 0 on, the live count also resets, so column
// times start at 0 again.
void CSonogram::FillBackground(int nFromX)
{
    Fill(nFromX, m_nWidth, 0, m_nHeight, 0);
    if (nFromX <= 0) {
        m_aColumns.clear();
        m_nLiveColumns = 0;
    } else {
        std::erase_if(m_aColumns, [nFromX](const Column& c) { return c.m_nX >= nFromX; });
    }
}

void CSonogram::Fill(int x0, int x1, int y0, int y1, int nIndex)
{
    // Clipped to the bitmap; an empty rectangle leaves the changed range as it is.
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, m_nWidth);
    y1 = std::min(y1, m_nHeight);
    if (x0 >= x1 || y0 >= y1)
        return;
    // The changed range grows to cover every rectangle filled since the last TakeChangedColumns.
    if (m_nChangedFrom >= m_nChangedTo) {
        m_nChangedFrom = x0;
        m_nChangedTo = x1;
    } else {
        m_nChangedFrom = std::min(m_nChangedFrom, x0);
        m_nChangedTo = std::max(m_nChangedTo, x1);
    }
    const auto index = static_cast<std::uint16_t>(nIndex);
    const std::uint32_t argb = Argb(SonoPalette::Get(m_settings.m_bIsFarbig1), nIndex);
    for (int y = y0; y < y1; ++y) {
        std::uint16_t* row = m_aIndex.data() + static_cast<std::size_t>(y) * m_nWidth;
        std::fill(row + x0, row + x1, index);
        auto* line = reinterpret_cast<std::uint32_t*>(m_image.scanLine(y));
        std::fill(line + x0, line + x1, argb);
    }
}

void CSonogram::Line(int x, int nIndex)
{
    const int w = m_settings.m_nLiniendicke;
    // Odd widths are centred on x; even ones reach one pixel further right than left.
    const int left = x - (w - 1) / 2;
    // For w = 3 at x = 10 the line covers 9 .. 11; for w = 4 it covers 9 .. 12.
    Fill(left, left + w, 0, m_nHeight, nIndex);
}

bool CSonogram::DrawColumn(const std::vector<double>& S, int nRate, int nBits)
{
    const int w = m_settings.m_nLiniendicke;
    // A column that would pass the right edge, or the start mark w + 1, sends drawing back to x =
    // w + 2 and clears from x 27 on. For w = 2, the first column lands at x 4.
    if (m_nX > m_nWidth - w || m_nX == w + 1) {
        m_nX = w + 2;
        FillBackground(27);
    }
    // The marker goes two widths ahead of the new column, and is drawn even when the spectrum is
    // rejected below.
    Line(m_nX + 2 * w, kMarkerIndex);

    const std::size_t n = S.size();
    if (n <= 2 || nRate <= 0)
        return false;
    const CSonoMapping map(m_settings, nBits, m_nZoom);
    // A spectrum of n entries comes from 2(n - 1) samples: 513 entries mean 1024.
    const long long nFft = 2 * static_cast<long long>(n - 1);
    const RowEntries& rows = EntriesOfRows(map, n, nRate);
    const bool smooth = m_settings.m_bIsSmooth;
    m_aCells.clear();
    for (int y = 0; y < m_nHeight; ++y) {
        const RowEntries::Range range = rows.aRange[static_cast<std::size_t>(y)];
        if (range.nFirst < 0)
            continue;   // no entry reaches this row (above the highest frequency of the spectrum)
        double u = 0.0;
        if (smooth && range.nFirst == range.nLast) {
            // A row inside one entry's band: the value between the two entries around the
            // row's frequency, so wide entries blend into each other.
            const double p = rows.aPosition[static_cast<std::size_t>(y)];
            // For example, p = 12.3 reads entries 12 and 13 with t = 0.3, giving 0.7 · V(S12) +
            // 0.3 · V(S13). The clamps keep the read from going past the last entry.
            const auto e0 = static_cast<std::size_t>(std::clamp(std::floor(p), 0.0, static_cast<double>(n - 1)));
            const std::size_t e1 = std::min(e0 + 1, n - 1);
            const double t = std::clamp(p - static_cast<double>(e0), 0.0, 1.0);
            u = (1.0 - t) * map.Value(S[e0]) + t * map.Value(S[e1]);
        } else {
            // The strongest entry falling on the row.
            double a = S[static_cast<std::size_t>(range.nFirst)];
            for (int e = range.nFirst + 1; e <= range.nLast; ++e)
                a = std::max(a, S[static_cast<std::size_t>(e)]);
            u = map.Value(a);
        }
        // Cells are added in increasing row order, which the run merging below relies on.
        m_aCells.push_back({m_nX, y, map.Index(u)});
    }
    if (m_aCells.empty())
        return false;
    // The last successful call drew its marker at its own x + 2w, which is this x + w, since x has
    // grown by w since then.
    Line(m_nX + w, 0);   // the previous marker goes
    // Rows reached by no entry are background, not an older column; runs of equal
    // colour are filled as one rectangle.
    Fill(m_nX, m_nX + w, 0, m_nHeight, 0);
    // A run ends at a gap in rows or a change of index. For example, rows 5, 6, 7 with index 40
    // and row 8 with 41 take two fills: rows 5 .. 7, then row 8.
    for (std::size_t i = 0; i < m_aCells.size();) {
        std::size_t j = i + 1;
        while (j < m_aCells.size() && m_aCells[j].m_nY == m_aCells[j - 1].m_nY + 1 &&
               m_aCells[j].m_nIndex == m_aCells[i].m_nIndex)
            ++j;
        Fill(m_nX, m_nX + w, m_aCells[i].m_nY, m_aCells[j - 1].m_nY + 1, m_aCells[i].m_nIndex);
        i = j;
    }
    // Live columns are one FFT length apart in time: the column with index 3, at 1024 points and
    // 44100 Hz, sits at about 69.7 ms. Compute replaces this time with the block's start.
    RecordColumn(S, map, nRate, nBits, static_cast<double>(m_nLiveColumns++) * 1000.0 * nFft / nRate);
    m_nX += w;
    return true;
}

// Finds the peak among entries strictly above the lower limit and up to the upper one; ties keep
// the lower entry.
void CSonogram::RecordColumn(const std::vector<double>& S, const CSonoMapping& map, int nRate, int nBits,
                             double dTimeMs)
{
    const long long nFft = 2 * static_cast<long long>(S.size() - 1);
    std::size_t best = 0;
    for (std::size_t e = 1; e < S.size(); ++e) {
        const double f = static_cast<double>(e) * nRate / static_cast<double>(nFft);
        if (f <= map.LowerFrequency() || f > map.UpperFrequency())
            continue;
        if (best == 0 || S[e] > S[best])
            best = e;
    }
    // An older record at the same x, left from before a wrap, is replaced.
    std::erase_if(m_aColumns, [this](const Column& old) { return old.m_nX == m_nX; });
    Column c;
    c.m_nX = m_nX;
    c.m_dTimeMs = dTimeMs;
    c.m_dPeakHz = static_cast<double>(best) * nRate / static_cast<double>(nFft);
    const double a = best > 0 ? S[best] : 0.0;
    // dB are relative to 2^nBits: an amplitude of 32768 at 16 bits gives 20 · log10(0.5) ≈ -6.0
    // dB. No peak in range (best 0) or a zero amplitude gives -999.
    c.m_dPeakDb = a > 0.0 ? 20.0 * std::log10(a / std::ldexp(1.0, nBits)) : -999.0;
    m_aColumns.push_back(c);
}

const CSonogram::RowEntries& CSonogram::EntriesOfRows(const CSonoMapping& map, std::size_t n, int nRate)
{
    // The table is rebuilt only when the spectrum length, rate, height, limits or scale kind
    // change; otherwise the cached one is returned.
    const RowKey key{n, nRate, m_nHeight, m_settings.m_nBottomCutHz, m_settings.m_nTopCutkHz,
                     m_settings.m_bIsFreqLinear};
    if (key == m_rowKey && m_rows.aRange.size() == static_cast<std::size_t>(m_nHeight))
        return m_rows;
    m_rowKey = key;
    const int H = m_nHeight;
    m_rows.aRange.assign(static_cast<std::size_t>(H), RowEntries::Range{});
    m_rows.aPosition.assign(static_cast<std::size_t>(H), 0.0);
    // Entry e stands for the band from (e - 1/2) to (e + 1/2) bin widths; it reaches every
    // row that band touches.  Entries at or below the lower limit reach no row; the first
    // one above it also covers the rows down to the bottom.
    const double dBin = static_cast<double>(nRate) / (2.0 * static_cast<double>(n - 1));
    // The bin width dBin is nRate / (2(n - 1)): 44100 Hz and 513 entries give about 43.07 Hz.
    const double dFmin = map.LowerFrequency();
    // Finds the first entry above fmin. With that width, fmin 20 Hz gives floor(0.46) + 1 = 1, and
    // fmin 100 Hz gives floor(2.32) + 1 = 3.
    auto first = static_cast<std::size_t>(std::floor(dFmin / dBin)) + 1;
    for (std::size_t e = first; e < n; ++e) {
        const double f = static_cast<double>(e) * dBin;
        // yTop is the row of the band's upper edge, clipped at the top; the first entry reaches
        // down to the last row.
        const int yTop = std::max(map.BitmapRow(f + 0.5 * dBin, H), 0);
        const int yBottom = e == first ? H - 1 : std::min(map.BitmapRow(f - 0.5 * dBin, H), H - 1);
        if (yBottom < 0)
            break;   // this and every higher entry lie above the picture
        for (int y = yTop; y <= yBottom; ++y) {
            RowEntries::Range& r = m_rows.aRange[static_cast<std::size_t>(y)];
            // A negative nFirst marks a row no entry has reached yet. Entries rise, so nFirst
            // keeps the lowest entry and nLast the highest.
            if (r.nFirst < 0)
                r.nFirst = static_cast<int>(e);
            r.nLast = static_cast<int>(e);
        }
    }
    // Where the smoothing reads: the frequency in the middle of each row, in bin widths.
    for (int y = 0; y < H; ++y)
        m_rows.aPosition[static_cast<std::size_t>(y)] = map.FrequencyAt(2 * y + 1, 2 * H) / dBin;
    return m_rows;
}

int CSonogram::Hop(long long nCount, int nFft) const
{
    // The columns are spread over the bitmap's width less 25.
    const long long span = std::max(m_nWidth - 25, 1);
    // Each block moves on by as many samples as one column of w pixels stands for. For example,
    // 441000 samples, 1024 points, width 1280 and w = 2 give 439976 · 2 / 1255 = 701.
    const long long hop = (nCount - nFft) * m_settings.m_nLiniendicke / span;
    return static_cast<int>(std::clamp<long long>(hop, 1, 1LL << 30));
}

CSonogram::Result CSonogram::Compute(const std::vector<double>& signal, int nFft, int nRate, int nBits,
                                     const std::function<bool(bool bProgress)>& step)
{
    // Copies each block out of the vector; a block past its end returns false and ends the
    // columns.
    const BlockSource copy = [&signal](long long nStart, int n, std::vector<double>& block) {
        if (nStart < 0 || nStart + n > static_cast<long long>(signal.size()))
            return false;
        block.assign(signal.begin() + nStart, signal.begin() + nStart + n);
        return true;
    };
    return Compute(static_cast<long long>(signal.size()), copy, nFft, nRate, nBits, step);
}

CSonogram::Result CSonogram::Compute(long long nCount, const BlockSource& source, int nFft, int nRate, int nBits,
                                     const std::function<bool(bool bProgress)>& step)
{
    const int w = m_settings.m_nLiniendicke;
    // The pending clear is dropped because FillBackground(0) empties everything now, records
    // included.
    m_bClear = false;
    FillBackground(0);
    m_nX = w + 1;
    // At least one sample more than an FFT length is needed: 1024 samples with 1024 points give
    // TooShort.
    if (nFft < 2 || nCount <= nFft)
        return Result::TooShort;
    const int hop = Hop(nCount, nFft);
    // Starting at w + 2 rather than the start mark keeps DrawColumn from clearing the bitmap
    // again.
    m_nX = w + 2;
    std::vector<double> block;
    std::vector<double> S;
    for (long long start = 0; start <= nCount - nFft; start += hop) {
        // A failed read or spectrum ends the columns, and the result is still Drawn.
        if (!source(start, nFft, block) || !ComputeBlockSpectrum(block, 0, nFft, S, m_eWindow))
            break;
        if (DrawColumn(S, nRate, nBits))
            m_aColumns.back().m_dTimeMs = static_cast<double>(start) * 1000.0 / std::max(nRate, 1);
        // Every tenth block reports progress, at starts 0, 10 · hop, 20 · hop and so on.
        const bool progress = start % (10LL * hop) == 0;
        if (step && !step(progress))
            return Result::Cancelled;
        // Stops once the next column would not fit, before DrawColumn would wrap to the left.
        if (m_nX > m_nWidth - w)
            break;
    }
    return Result::Drawn;
}
