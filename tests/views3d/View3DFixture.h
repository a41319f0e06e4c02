// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Shared set-up of the 3D window tests: a frame-like widget holding a window's
// real dialog bar and the view, shown under Xvfb so the view's OpenGL surface
// exists, and helpers that read the rendered picture.
#pragma once

#include "ViewFixture.h"

#include <QHBoxLayout>
#include <QImage>
#include <QElapsedTimer>
#include <QOpenGLWidget>

#include <functional>

// The content of a child frame: the view on the left, the dialog bar on its right.
class Frame3D : public QWidget {
public:
    // makeBar builds the bar into the widget given; makeView makes the view with this frame as parent.
    Frame3D(const std::function<void(QWidget*)>& makeBar, const std::function<QWidget*(QWidget*)>& makeView)
    {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        m_pBar = new QWidget(this);
        makeBar(m_pBar);
        m_pView = makeView(this);
        layout->addWidget(m_pView, 1);
        layout->addWidget(m_pBar);
        resize(1100, 820);
    }
    QWidget* Bar() const { return m_pBar; }
    template <class T> T* Control(int nId) const { return m_pBar->findChild<T*>(QStringLiteral("c%1").arg(nId)); }

private:
    QWidget* m_pBar = nullptr;
    QWidget* m_pView = nullptr;
};

// Shows w and lets the events run until view has its OpenGL surface (at most 20 s on a busy machine).
inline bool ShowAndWait(QWidget* w, QOpenGLWidget* view)
{
    w->show();
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 20000 && !(view->isValid() && view->isVisible()))
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    return view->isValid();
}

// Pixels of image that differ from the background colour by more than a little.
inline int CountNonBackground(const QImage& image, QRgb background, const QRect& area)
{
    int n = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (std::abs(qRed(p) - qRed(background)) + std::abs(qGreen(p) - qGreen(background)) +
                    std::abs(qBlue(p) - qBlue(background)) > 24)
                ++n;
        }
    return n;
}

// Centre of the pixels that are not background (the picture's weight); (-1, -1) when none.
inline QPointF Centroid(const QImage& image, QRgb background, const QRect& area)
{
    double sx = 0, sy = 0;
    int n = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (std::abs(qRed(p) - qRed(background)) + std::abs(qGreen(p) - qGreen(background)) +
                    std::abs(qBlue(p) - qBlue(background)) > 24) {
                sx += x;
                sy += y;
                ++n;
            }
        }
    return n ? QPointF(sx / n, sy / n) : QPointF(-1, -1);
}
