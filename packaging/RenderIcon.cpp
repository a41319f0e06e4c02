// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Build tool: renders the program's SVG icon as a square PNG of the given size
// for the icon theme folders ("tonaro_render_icon in.svg out.png 48").
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "Aufruf: tonaro_render_icon <svg> <png> <Kantenlänge>\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");   // no display during the build
    QGuiApplication app(argc, argv);
    const int size = QString::fromLocal8Bit(argv[3]).toInt();
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    if (!svg.isValid() || size <= 0 || size > 4096) {
        std::fprintf(stderr, "tonaro_render_icon: %s ist kein lesbares SVG oder die Größe %s passt nicht\n", argv[1],
                     argv[3]);
        return 1;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        svg.render(&painter, QRectF(0, 0, size, size));
    }
    const QString out = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(QFileInfo(out).absolutePath());
    if (!image.save(out, "PNG")) {
        std::fprintf(stderr, "tonaro_render_icon: konnte %s nicht schreiben\n", argv[2]);
        return 1;
    }
    return 0;
}
