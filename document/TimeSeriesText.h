// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a one-column text series and scaling it to 16-bit samples.  Works on
// a memory buffer so that series of millions of values load in a moment.
#pragma once

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

namespace TimeSeriesText {

// A line that holds something other than numbers: its number (from 1) and the
// first word there that is no number (at most kMaxQuotedBytes bytes of it).
struct BadLine {
    std::int64_t m_nLine = 0;
    std::string m_strWord;
};

inline constexpr std::size_t kMaxListedBadLines = 5;
inline constexpr std::size_t kMaxQuotedBytes = 40;

struct SeriesText {
    std::vector<double> m_aValues;     // the numbers of the good lines, in file order
    std::int64_t m_nBadLines = 0;      // lines left out because a word on them is no number
    std::vector<BadLine> m_aFirstBad;  // the first kMaxListedBadLines of those lines
    bool m_bDecimalComma = false;      // the file writes "0,25" for a quarter
};

// Reads the numbers of the text [pFirst, pLast) into text (appending).  Numbers
// are separated by blanks, tabs and line ends (LF, CRLF or CR); "#" begins a
// comment that runs to the end of its line; a UTF-8 byte-order mark at the start
// is passed over.  The decimal separator is the one the file's numbers use: a
// comma when more numbers are written with a comma than with a point ("0,25"
// as a German spreadsheet writes it), else a point.  A word that is not a whole
// number in that notation ("abc", "3abc", "1.5" in a comma file, "1,5" in a
// point file, "nan", "1e999") makes its line a bad line: the line gives no value
// and is counted and listed, independent of the locale.
void Parse(const char* pFirst, const char* pLast, SeriesText& text);

// Reads the file; false when it cannot be opened or read.
bool ReadFile(const QString& strPath, SeriesText& text);

// The German description of the bad lines of the file strPath, naming the
// first of them by their line numbers and words ("In Zeile 3 ...").
QString BadLinesText(const SeriesText& text, const QString& strPath);

// Scales the largest magnitude to the top of the 16-bit range.  Without a
// negative value the series spans -32768 .. 32767 (0 becomes -32768); with one
// it keeps its sign (0 stays 0).  The top value 32768 is stored as 32767.  A
// series of zeros becomes silence (all 0).
std::vector<std::int16_t> ScaleToSamples(const std::vector<double>& aValues);

} // namespace TimeSeriesText
