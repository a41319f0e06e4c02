// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The line an empty window shows to say what to do to fill it: centred, and
// wrapped onto further lines when the window is too narrow for it.
#pragma once

#include "CanvasTypes.h"

#include <QString>

class Canvas;

void DrawWindowHint(Canvas& dc, const QString& strText, ColourRef colour);
