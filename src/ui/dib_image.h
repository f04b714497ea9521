#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>
#include <string>
#include <string_view>

class QPainter;

// A device-independent bitmap as it follows the 14-byte file header of a .bmp file: information
// header, colour table, pixels. A file that is too short, does not start with "BM" or whose
// information header is not the 40-byte kind leaves the image empty.
class CDibImage {
public:
    static constexpr size_t kFileHeaderSize = 14;
    static constexpr uint32_t kInfoHeaderSize = 40;

    // Reads a .bmp file; false (and empty) when it cannot be read or is not accepted.
    bool Load(const std::string& path);
    // The same checks on the bytes of a whole .bmp file.
    bool LoadFileBytes(std::string_view file);
    void Clear();

    bool IsEmpty() const { return dib.empty(); }
    // The stored bytes: information header, colour table and pixels.
    const std::string& Bits() const { return dib; }
    // Entries of the colour table that follows the information header.
    int ColourTableEntries() const { return colourEntries; }
    // Width and height in pixels; empty when the pixels could not be decoded.
    QSize Size() const { return image.size(); }
    const QImage& Image() const { return image; }

    // Copies the pixels with their top-left corner at `at`, clipped to the image's size. An empty
    // image draws nothing.
    void Draw(QPainter& painter, QPoint at) const;

private:
    std::string dib;
    int colourEntries = 0;
    QImage image;
};
