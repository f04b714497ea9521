#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <vector>

// A row of equal-sized images together with the command id of every button (0 for a separator,
// which has no image): the image source of menu icons. Image index n is the n-th button that is
// not a separator.
class IconStrip {
public:
    IconStrip(const QImage& images, QSize imageSize, std::vector<int> buttonIds);

    int ButtonCount() const { return static_cast<int>(buttonIds.size()); }
    int ButtonId(int button) const { return buttonIds[button]; }
    int ImageCount() const { return static_cast<int>(normal.size()); }
    QSize ImageSize() const { return imageSize; }

    QPixmap Image(int index) const { return normal[index]; }
    // The same image washed out to grey, for disabled items.
    QPixmap DisabledImage(int index) const { return disabled[index]; }

private:
    QSize imageSize;
    std::vector<int> buttonIds;
    std::vector<QPixmap> normal;
    std::vector<QPixmap> disabled;
};
