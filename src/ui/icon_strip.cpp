/*
 * Cuts one wide image into equal pieces and keeps each as a normal and a greyed pixmap. The
 * constructor fills both lists together, so one index is valid for both.
 */
#include "ui/icon_strip.h"

#include <QColor>

namespace {

// Grey shade of every visible pixel, lightened so that it reads as unavailable.
QImage Washed(const QImage& image) {
    // This format makes each row an array of QRgb values, which the cast below relies on.
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            int alpha = qAlpha(row[x]);
            if (alpha == 0) {
                continue;
            }
            int grey = qGray(row[x]);
            // Squeezes the range 0 to 255 into 128 to 228, so black becomes mid grey and white is
            // dimmed.
            int shade = 128 + grey * 100 / 255;
            row[x] = qRgba(shade, shade, shade, alpha);
        }
    }
    return out;
}

} // namespace

IconStrip::IconStrip(const QImage& images, QSize imageSize, std::vector<int> buttonIds)
    : imageSize(imageSize), buttonIds(std::move(buttonIds)) {
    // A remainder narrower than one image is dropped, and a width of zero or less gives no images.
    int count = imageSize.width() > 0 ? images.width() / imageSize.width() : 0;
    for (int i = 0; i < count; ++i) {
        QImage one = images.copy(i * imageSize.width(), 0, imageSize.width(), imageSize.height());
        normal.push_back(QPixmap::fromImage(one));
        disabled.push_back(QPixmap::fromImage(Washed(one)));
    }
}
