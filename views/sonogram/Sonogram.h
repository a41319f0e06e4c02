// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The sonogram's picture without the widget: an off-screen bitmap of palette
// indexes (so the picture follows a change of palette) with its colour image,
// the position of the next column, the clear flag, and the two ways columns
// are made: one column from a spectrum (live), and the columns of the blocks
// of a whole selection.  Columns are painted once and never recomputed.
#pragma once

#include "Colour.h"
#include "SonoSettings.h"
#include "WindowFunction.h"

#include <QImage>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class CSonoMapping;

class CSonogram {
public:
    // Palette index of the marker line that shows where the picture is written.
    static constexpr std::uint16_t kMarkerIndex = 1280;
    // Colour of the marker.
    static constexpr ColourRef kMarkerColour = MakeColour(204, 55, 114);

    // One column of the bitmap: its x, the time of its block and its strongest
    // entry between fmin and fmax (for the data copy).
    struct Column {
        int m_nX = 0;
        double m_dTimeMs = 0.0;     // start of the block, ms (live: blocks since the picture began)
        double m_dPeakHz = 0.0;     // frequency of the strongest entry, Hz
        double m_dPeakDb = 0.0;     // its level, dB relative to 2^bits
    };
    // One cell of the column being built: its row and palette index.
    struct Cell {
        int m_nX = 0;
        int m_nY = 0;
        int m_nIndex = 0;
    };
    // How a whole-selection computation ended.
    enum class Result { Drawn, TooShort, Cancelled };

    CSonogram();

    CSonoSettings& Settings() { return m_settings; }
    const CSonoSettings& Settings() const { return m_settings; }
    int Zoom() const { return m_nZoom; }
    void SetZoom(int nZoom);
    // Chooses the palette; the whole picture takes the new colours at once.
    void SetPalette(bool bFarbig1);
    ColourRef Background() const;   // black with "Farbig1", white with "Farbig2"
    ColourRef TextColour() const;   // white with "Farbig1", black with "Farbig2"

    // Makes an empty bitmap of nWidth x nHeight pixels (at least 40 x 8).
    void Create(int nWidth, int nHeight);
    int BitmapWidth() const { return m_nWidth; }
    int BitmapHeight() const { return m_nHeight; }
    // The bitmap in the colours of the current palette.
    const QImage& Image() const { return m_image; }
    // Bitmap columns [first, second) changed since the last TakeChangedColumns
    // (empty when first >= second), so a view scales only those again.
    std::pair<int, int> ChangedColumns() const { return {m_nChangedFrom, m_nChangedTo}; }
    std::pair<int, int> TakeChangedColumns();
    // Palette index at (x, y) (kMarkerIndex for the marker); 0 outside the bitmap.
    int IndexAt(int x, int y) const;
    int ColumnX() const { return m_nX; }
    const std::vector<Column>& Columns() const { return m_aColumns; }
    const std::vector<Cell>& Cells() const { return m_aCells; }

    // Setting changes ask for a fresh picture at the next drawing.
    void SetClearFlag() { m_bClear = true; }
    bool ClearFlag() const { return m_bClear; }
    // At a drawing: a set clear flag empties the bitmap and restarts the columns.
    void ApplyClearFlag();
    // Fills the bitmap from column nFromX to its right end with the background.
    void FillBackground(int nFromX);

    // Adds one column made from the spectrum S (n entries from an FFT of
    // 2 (n - 1) points) at the column position: each row shows the strongest
    // entry whose band (half a bin either side of its frequency) touches it, so
    // every entry between the limits reaches a row and a tone lies at the row of
    // its frequency; with smoothing, rows inside one wide entry blend between it
    // and its neighbour.  Spectra of at most 2 entries make no cells.  nRate: Hz; nBits: bits per sample.  True when the
    // column was painted and the position moved on.
    bool DrawColumn(const std::vector<double>& S, int nRate, int nBits);

    // Window function of the block spectra of Compute (the live columns come
    // with their spectra).
    void SetWindowFunction(WindowFunction eWindow) { m_eWindow = eWindow; }

    // Hop between the blocks of a selection of nCount samples at FFT length nFft.
    int Hop(long long nCount, int nFft) const;
    // Hands out nFft samples of a selection from sample nStart on; false when it cannot.
    using BlockSource = std::function<bool(long long nStart, int nFft, std::vector<double>& block)>;
    // The columns of the blocks of a selection of nCount samples: one per block
    // of nFft samples, nHop apart, until the bitmap is full or the selection is
    // used up.  step(bProgress) runs after each column (bProgress every tenth
    // hop); returning false stops.
    Result Compute(long long nCount, const BlockSource& source, int nFft, int nRate, int nBits,
                   const std::function<bool(bool bProgress)>& step);
    // The same over the samples of signal.
    Result Compute(const std::vector<double>& signal, int nFft, int nRate, int nBits,
                   const std::function<bool(bool bProgress)>& step);

private:
    void Fill(int x0, int x1, int y0, int y1, int nIndex);
    // A vertical line of the column width centred on x over the whole height.
    void Line(int x, int nIndex);
    // For each bitmap row, the entries of an n-entry spectrum at nRate that reach it, and the
    // row's middle frequency in bin widths; kept while the geometry stays.
    struct RowEntries {
        struct Range {
            int nFirst = -1;   // -1: no entry reaches the row
            int nLast = -1;
        };
        std::vector<Range> aRange;
        std::vector<double> aPosition;
    };
    const RowEntries& EntriesOfRows(const CSonoMapping& map, std::size_t n, int nRate);
    void RecordColumn(const std::vector<double>& S, const CSonoMapping& map, int nRate, int nBits, double dTimeMs);

    struct RowKey {
        std::size_t n = 0;
        int nRate = 0;
        int nHeight = 0;
        int nFmin = 0;
        int nTopKHz = 0;
        bool bLinear = false;
        bool operator==(const RowKey&) const = default;
    };

    CSonoSettings m_settings;
    RowKey m_rowKey;                      // geometry of m_rows
    RowEntries m_rows;
    int m_nZoom = 32;                     // colour-scale divisor Z, 1 .. 41
    WindowFunction m_eWindow = WindowFunction::Rechteck;
    int m_nWidth = 0;                     // bmpW
    int m_nHeight = 0;                    // bmpH
    std::vector<std::uint16_t> m_aIndex;  // palette index of every pixel, row by row
    QImage m_image;                       // the same in colours
    int m_nX = 0;                         // bitmap x of the next column
    int m_nChangedFrom = 0;               // columns changed since TakeChangedColumns: [from, to)
    int m_nChangedTo = 0;
    bool m_bClear = true;
    std::vector<Cell> m_aCells;           // cells of the last column
    std::vector<Column> m_aColumns;       // the columns painted since the picture began
    long long m_nLiveColumns = 0;         // live columns since the picture began
};
