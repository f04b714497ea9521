/*
 * Paints the program's icon in code, so that no image file is needed and any size can be made.
 * DrawAppIcon scales the painter once, and the three helpers then draw in grid units, from back to
 * front: tile, page, equals sign.
 */
#include "ui/app_icon.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

// The drawing is laid out on a 64 x 64 grid and scaled.
constexpr double kGrid = 64.0;

void DrawTile(QPainter& p) {
    QLinearGradient fill(0, 0, 0, kGrid);
    fill.setColorAt(0, QColor(64, 150, 160));
    fill.setColorAt(1, QColor(22, 88, 102));
    p.setPen(QPen(QColor(14, 60, 70), 1.5));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
}

void DrawPage(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(191, 223, 223));
    p.drawRoundedRect(QRectF(10, 9, 44, 30), 4, 4);
    p.setBrush(Qt::white);
    // The white sheet lies 1.5 units inside the tinted one on each side, which leaves a thin
    // border.
    p.drawRoundedRect(QRectF(11.5, 10.5, 41, 27), 3, 3);
    // three sentences: a header keyword, a function name, numbers
    const struct {
        double y;
        double width;
        QColor colour;
    } bars[] = {{15, 12, QColor(0, 128, 0)}, {15, 18, QColor(40, 40, 40)},
                {22, 16, QColor(220, 0, 0)}, {22, 10, QColor(128, 0, 128)},
                {29, 8, QColor(40, 40, 40)}, {29, 20, QColor(0, 0, 255)}};
    double x = 15;
    for (size_t i = 0; i < std::size(bars); ++i) {
        // Two bars make a row, so every even index goes back to the left edge. In the first row
        // the bars start at 15 and at 15 + 12 + 3 = 30.
        if (i % 2 == 0) {
            x = 15;
        }
        p.setBrush(bars[i].colour);
        p.drawRoundedRect(QRectF(x, bars[i].y, bars[i].width, 4), 1.5, 1.5);
        x += bars[i].width + 3;
    }
}

void DrawEquals(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 170, 40));
    p.drawRoundedRect(QRectF(18, 44, 28, 5), 2.5, 2.5);
    p.drawRoundedRect(QRectF(18, 52, 28, 5), 2.5, 2.5);
}

} // namespace

QImage DrawAppIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the area outside the tile's rounded corners is
    // never painted.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / kGrid, size / kGrid);
    DrawTile(painter);
    DrawPage(painter);
    DrawEquals(painter);
    return image;
}

QIcon AppIcon() {
    QIcon icon;
    // Each size is drawn afresh from the shapes, which stays sharper than scaling one bitmap.
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        icon.addPixmap(QPixmap::fromImage(DrawAppIcon(size)));
    }
    return icon;
}
