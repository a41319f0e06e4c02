// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Comparison spectra as tab-separated text in the layout of "Daten kopieren" (a header line, then
// frequency and level per line, decimal comma, CRLF), so a table prepared in a spreadsheet loads
// and a saved curve opens in one; and the data copy of the spectrum beside its comparison curves.
#pragma once

#include <QString>

class CReferenceCurves;
class CTonaroDoc;
struct CReferenceCurve;

namespace ReferenceTable {

// Files larger than this are refused before they are read (a table of a 524288-point FFT
// holds about 7 MB).
inline constexpr qint64 kMaxFileBytes = 64LL * 1024 * 1024;

// "Frequenz[Hz]\tAmplitude[dB]\r\n" and one line per entry of the curve.
QString Text(const CReferenceCurve& curve);
// The first two columns of every line that holds numbers (decimal comma or point; lines before
// the first such line are headers).  False, with a German reason in strError, when a later line
// is no pair of numbers, the frequencies do not rise, or no line holds numbers.
bool Parse(const QString& text, CReferenceCurve& curve, QString& strError);
// Reads the file named strPath; the curve is named after the file.  False with a German message.
bool Load(const QString& strPath, CReferenceCurve& curve, QString& strError);
// Writes the curve's table to strPath, replacing the file only once it is complete.
bool Save(const QString& strPath, const CReferenceCurve& curve, QString& strError);

// The data copy of the FFT window: frequency and level of the spectrum, then the level of each
// shown comparison curve at the spectrum's frequencies, then spectrum minus the difference curve
// when there is one.  A curve that does not reach a frequency leaves its cell empty.
QString ComparisonText(const CTonaroDoc& doc, const CReferenceCurves& curves);

} // namespace ReferenceTable
