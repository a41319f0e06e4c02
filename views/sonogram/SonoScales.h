// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The strips beside the sonogram's picture: the vertical piano keyboard on the
// left (keys at the rows of their frequencies, middle C marked "c") and the
// frequency scale on the right with its labels and the window's notice.
#pragma once

#include "Colour.h"

#include <QString>

class Canvas;
class CSonoMapping;

namespace SonoScales {

// Keyboard in x = 0 .. 28 of a window nHeight rows high.
void DrawKeyboard(Canvas& dc, const CSonoMapping& map, int nHeight);

// Scale strip from x = W - 45 to W (W, H: canvas size) filled with clrBack and
// labelled in clrText; the notice centred at the top.  nRate: Hz (tick spacing).
// bSeries: a text series, labelled in cycles per sample under the unit at the top.
void DrawFrequencyAxis(Canvas& dc, const CSonoMapping& map, int nRate, ColourRef clrBack, ColourRef clrText,
                       const QString& strNotice, bool bSeries = false);

// Label of a tick at f Hz: "440 Hz", "2,5 kHz", "12 kHz".
QString FrequencyLabel(int nHz);

// Number of the piano key (0 = A at 27.5 Hz) to its frequency in Hz.
double KeyHz(int nKey);

} // namespace SonoScales
