// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ViewPicture.h"

#include <QWidget>
#include <cmath>

namespace ViewPicture {

// Pixel size is the unit size times the ratio, rounded up: 301×200 at 1.5 gives 452×300. The
// stored ratio lets painters work in widget units. The pixels are left unfilled.
QImage Make(const QSize& size, const QWidget& widget)
{
    const qreal ratio = widget.devicePixelRatioF();
    QImage image(QSize(static_cast<int>(std::ceil(size.width() * ratio)),
                       static_cast<int>(std::ceil(size.height() * ratio))),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    return image;
}

bool Fits(const QImage& image, const QSize& size, const QWidget& widget)
{
    // A move to a screen with another ratio makes a kept picture no longer fit, even at the same
    // unit size.
    return image.devicePixelRatio() == widget.devicePixelRatioF() && UnitSize(image) == size;
}

QSize UnitSize(const QImage& image)
{
    const qreal ratio = image.devicePixelRatio();
    return {qRound(image.width() / ratio), qRound(image.height() / ratio)};
}

} // namespace ViewPicture
