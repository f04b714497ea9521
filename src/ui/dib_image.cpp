/*
 * Reads a bitmap file, keeps everything after its file header and decodes that into an image for
 * drawing. Load reads the file and hands the bytes to LoadFileBytes, which checks the signature
 * and the header size, stores the rest and works out the colour table's length. Decode needs that
 * length to find where the pixels start, because the file header is not kept. Both loading methods
 * clear the old contents first, so a refused file leaves nothing of an earlier image behind.
 */
#include "ui/dib_image.h"

#include <QPainter>
#include <algorithm>
#include <cstdint>
#include <fstream>

namespace {

// A bitmap file larger than this is refused unread: the command bar's images are a few KB.
constexpr std::streamoff kMaxFileSize = 64 * 1024 * 1024;

// offsets inside the information header
constexpr size_t kBitCountOffset = 14;
constexpr size_t kCompressionOffset = 16;
constexpr size_t kColoursUsedOffset = 32;
constexpr uint32_t kBitFields = 3;
constexpr int kBitFieldMaskBytes = 12;

// Gives 0 when the four bytes do not all lie inside the data, so fields of a header cut short read
// as zero.
uint32_t ReadLE32(std::string_view bytes, size_t offset) {
    if (offset + 4 > bytes.size()) {
        return 0;
    }
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | static_cast<uint8_t>(bytes[offset + static_cast<size_t>(i)]);
    }
    return value;
}

uint16_t ReadLE16(std::string_view bytes, size_t offset) {
    if (offset + 2 > bytes.size()) {
        return 0;
    }
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[offset]) |
                                 (static_cast<uint8_t>(bytes[offset + 1]) << 8));
}

void AppendLE32(std::string& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// Palette bitmaps carry 2^bits entries unless the colours-used field names fewer; every other
// depth carries the colours-used count (none for 16, 24 and 32 bits unless the field says so).
int ColourEntriesOf(std::string_view dib) {
    uint16_t bits = ReadLE16(dib, kBitCountOffset);
    uint32_t used = ReadLE32(dib, kColoursUsedOffset);
    if (bits == 1 || bits == 2 || bits == 4 || bits == 8) {
        uint32_t full = 1u << bits;
        // An 8-bit bitmap that names 16 colours has 16 entries; one that names 0 or 300 has 256.
        return static_cast<int>(used != 0 && used < full ? used : full);
    }
    // The cap keeps the table's size, at most 65536 * 4 bytes, well within 32 bits when Decode
    // adds it to the offset.
    return static_cast<int>(std::min<uint32_t>(used, 1u << 16));
}

// The pixels decoded by the toolkit from a file header made anew for the stored bytes.
QImage Decode(const std::string& dib, int colourEntries) {
    // With 256 colour entries the pixels start at 14 + 40 + 1024 = 1078.
    uint32_t pixelOffset = static_cast<uint32_t>(CDibImage::kFileHeaderSize) +
                           CDibImage::kInfoHeaderSize + static_cast<uint32_t>(colourEntries) * 4;
    uint16_t bits = ReadLE16(dib, kBitCountOffset);
    // In this mode three 4-byte channel masks follow the 40-byte header and push the pixels 12
    // bytes further.
    if ((bits == 16 || bits == 32) && ReadLE32(dib, kCompressionOffset) == kBitFields) {
        pixelOffset += kBitFieldMaskBytes;
    }
    std::string file = "BM";
    AppendLE32(file, static_cast<uint32_t>(CDibImage::kFileHeaderSize + dib.size()));
    AppendLE32(file, 0);
    AppendLE32(file, pixelOffset);
    file += dib;
    return QImage::fromData(reinterpret_cast<const uchar*>(file.data()),
                            static_cast<int>(file.size()), "BMP");
}

} // namespace

bool CDibImage::Load(const std::string& path) {
    Clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    in.seekg(0, std::ios::end);
    // tellg gives -1 on failure; the check below refuses that as well as an oversized file before
    // any buffer is allocated.
    std::streamoff size = in.tellg();
    if (size < 0 || size > kMaxFileSize) {
        return false;
    }
    in.seekg(0, std::ios::beg);
    std::string bytes(static_cast<size_t>(size), '\0');
    if (!in.read(bytes.data(), size)) {
        return false;
    }
    return LoadFileBytes(bytes);
}

bool CDibImage::LoadFileBytes(std::string_view file) {
    Clear();
    if (file.size() <= kFileHeaderSize || file[0] != 'B' || file[1] != 'M') {
        return false;
    }
    std::string_view rest = file.substr(kFileHeaderSize);
    if (rest.size() < 4 || ReadLE32(rest, 0) != kInfoHeaderSize) {
        return false;
    }
    dib.assign(rest);
    colourEntries = ColourEntriesOf(dib);
    if (dib.size() >= kInfoHeaderSize) {
        image = Decode(dib, colourEntries);
    }
    // True means that the header was accepted; the image can still be null if the pixels did not
    // decode.
    return true;
}

void CDibImage::Clear() {
    dib.clear();
    colourEntries = 0;
    image = QImage();
}

void CDibImage::Draw(QPainter& painter, QPoint at) const {
    if (!image.isNull()) {
        painter.drawImage(at, image);
    }
}
