// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Off-screen pictures of the windows in the screen's own pixels: on a HiDPI
// screen (device pixel ratio 2) a picture has twice the pixels in each
// direction and is drawn in the widget's units, so it stays sharp and keeps
// the layout it has at ratio 1.
#pragma once

#include <QImage>
#include <QSize>

class QWidget;

namespace ViewPicture {

// A picture of size (widget units) for widget's screen, not yet filled.
QImage Make(const QSize& size, const QWidget& widget);

// True when image is a picture of size (widget units) for widget's screen.
bool Fits(const QImage& image, const QSize& size, const QWidget& widget);

// Size of a picture in widget units.
QSize UnitSize(const QImage& image);

} // namespace ViewPicture
