/*
 * Checks how a bitmap is loaded from a file or from bytes, what is kept of it and where it is
 * drawn. Most inputs are built in memory by PaletteBitmap, so that a single header field or the
 * file length can be made odd; the drawing test uses a shipped image. Failed loads must leave the
 * image empty, while a file cut short after its header is still accepted.
 */
#include <QtTest>

#include <QPainter>
#include <cstdint>
#include <string>

#include "ui/dib_image.h"

namespace {

std::string ResourcePath(const char* name) {
    return std::string(QUANTORA_TEST_DATA) + "/../../resources/Bitmaps/" + name;
}

void PutLE(std::string& out, uint32_t value, int bytes) {
    // Lowest byte first, as the bitmap format stores its numbers: 70 in four bytes becomes 46 00
    // 00 00 in hex.
    for (int i = 0; i < bytes; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// A whole .bmp file: 8 bits per pixel, `width` x 1, the given palette (colours-used field set to
// its size) and one pixel per palette index in turn.
std::string PaletteBitmap(int width, const std::vector<QRgb>& palette, uint32_t headerSize = 40) {
    // Only the size field takes headerSize; the header written is 40 bytes long whatever it says.
    // The palette must not be empty, because its size divides the pixel index below.
    std::string info;
    PutLE(info, headerSize, 4);
    PutLE(info, static_cast<uint32_t>(width), 4);
    PutLE(info, 1, 4);
    PutLE(info, 1, 2);
    PutLE(info, 8, 2);
    PutLE(info, 0, 4);
    // Rows are padded to a multiple of four bytes: width 3 gives 4, width 4 stays 4.
    int stride = (width + 3) & ~3;
    PutLE(info, static_cast<uint32_t>(stride), 4);
    PutLE(info, 2835, 4);
    PutLE(info, 2835, 4);
    PutLE(info, static_cast<uint32_t>(palette.size()), 4);
    PutLE(info, 0, 4);
    for (QRgb colour : palette) {
        // Palette entries are stored blue, green, red and a zero byte, the reverse of the usual
        // order.
        info += static_cast<char>(qBlue(colour));
        info += static_cast<char>(qGreen(colour));
        info += static_cast<char>(qRed(colour));
        info += '\0';
    }
    for (int x = 0; x < stride; ++x) {
        info += static_cast<char>(x < width ? x % static_cast<int>(palette.size()) : 0);
    }
    // The file header is built last because it needs the finished length. Three pixels with three
    // colours give 40 + 12 + 4 = 56 bytes, so the file size is 70 and the pixels start at 66.
    std::string file = "BM";
    PutLE(file, static_cast<uint32_t>(14 + info.size()), 4);
    PutLE(file, 0, 4);
    PutLE(file, static_cast<uint32_t>(14 + 40 + palette.size() * 4), 4);
    return file + info;
}

} // namespace

class DibImageTest : public QObject {
    Q_OBJECT

private slots:
    void loadsTheCommandBarImages() {
        for (const char* name : {"Base_111up.bmp", "Base_111dn.bmp"}) {
            CDibImage image;
            QVERIFY2(image.Load(ResourcePath(name)), name);
            QCOMPARE(image.Size(), QSize(111, 28));
            QCOMPARE(image.ColourTableEntries(), 0);
            // The kept bits start with the info header, not with "BM": 0x28 is its size of 40. The
            // explicit length is needed because the text holds zero bytes.
            QCOMPARE(image.Bits().substr(0, 4), std::string("\x28\0\0\0", 4));
        }
    }

    void refusesFilesThatAreNoInfoHeaderBitmap_data() {
        QTest::addColumn<QByteArray>("file");
        std::string good = PaletteBitmap(4, {qRgb(255, 0, 0), qRgb(0, 0, 255)});
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("file header only") << QByteArray(good.data(), 14);
        // These 62 bytes also lack the pixel row, but a short file alone is no reason to refuse,
        // as the truncation test below shows. The wrong signature is.
        QTest::newRow("no BM") << QByteArray("XM" + QByteArray(good.data() + 2, 60));
        std::string core = PaletteBitmap(4, {qRgb(1, 2, 3)}, 12);
        QTest::newRow("12-byte core header") << QByteArray(core.data(), qsizetype(core.size()));
        std::string v4 = PaletteBitmap(4, {qRgb(1, 2, 3)}, 108);
        QTest::newRow("108-byte header") << QByteArray(v4.data(), qsizetype(v4.size()));
    }
    void refusesFilesThatAreNoInfoHeaderBitmap() {
        QFETCH(QByteArray, file);
        CDibImage image;
        QVERIFY(!image.LoadFileBytes(std::string_view(file.constData(), size_t(file.size()))));
        QVERIFY(image.IsEmpty());
        QVERIFY(image.Size().isEmpty());
    }

    void missingFileLeavesTheImageEmpty() {
        CDibImage image;
        // A good image is loaded first, so the failed load has to clear it rather than merely
        // leave an empty object empty.
        QVERIFY(image.LoadFileBytes(PaletteBitmap(2, {qRgb(0, 0, 0)})));
        QVERIFY(!image.Load("/nonexistent/Base_111up.bmp"));
        QVERIFY(image.IsEmpty());
    }

    // A palette bitmap whose colours-used field names fewer than 2^bits entries: the pixels start
    // right after those entries.
    void palettePixelsFollowTheColoursUsed() {
        CDibImage image;
        QVERIFY(image.LoadFileBytes(
            PaletteBitmap(3, {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)})));
        QCOMPARE(image.ColourTableEntries(), 3);
        QCOMPARE(image.Size(), QSize(3, 1));
        // Pixel x uses palette index x, so red at 0 and blue at 2 show that neither the palette
        // nor the pixel start is shifted. The mask drops the alpha bits.
        QCOMPARE(image.Image().pixel(0, 0) & 0xFFFFFF, qRgb(255, 0, 0) & 0xFFFFFFu);
        QCOMPARE(image.Image().pixel(2, 0) & 0xFFFFFF, qRgb(0, 0, 255) & 0xFFFFFFu);
    }

    void truncatedPixelsAreStoredButDrawNothingHarmful() {
        std::string file = PaletteBitmap(64, {qRgb(9, 9, 9)});
        // 56 of 122 bytes remain: both headers and half of the only palette entry, with no pixel
        // at all. The draw below only has to return, as no pixel is checked.
        file.resize(14 + 40 + 2);
        CDibImage image;
        QVERIFY(image.LoadFileBytes(file));
        QVERIFY(!image.IsEmpty());
        QImage canvas(8, 8, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        image.Draw(painter, QPoint(0, 0));
    }

    void drawsAtThePointClippedToItsSize() {
        CDibImage image;
        QVERIFY(image.Load(ResourcePath("Base_111up.bmp")));
        QImage canvas(200, 60, QImage::Format_RGB32);
        canvas.fill(Qt::magenta);
        {
            QPainter painter(&canvas);
            image.Draw(painter, QPoint(10, 20));
        }
        // Drawn at (10, 20), the 111 x 28 image covers x 10 to 120 and y 20 to 47. The two inner
        // probes are opposite corners, and the others lie just outside the left, right and bottom
        // edges.
        QCOMPARE(canvas.pixel(9, 25), QColor(Qt::magenta).rgb());
        QVERIFY(canvas.pixel(10, 20) != QColor(Qt::magenta).rgb());
        QVERIFY(canvas.pixel(120, 47) != QColor(Qt::magenta).rgb());
        QCOMPARE(canvas.pixel(121, 30), QColor(Qt::magenta).rgb());
        QCOMPARE(canvas.pixel(50, 48), QColor(Qt::magenta).rgb());
    }
};

QTEST_MAIN(DibImageTest)
#include "dib_image_test.moc"
