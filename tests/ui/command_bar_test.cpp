/*
 * Drives the command bar and the menu bar without a window on screen: points go straight into hit
 * testing, pressing and releasing, and painting goes into an in-memory image whose pixels are read
 * back. Each test builds its own bar, and the command bar must be placed before its geometry means
 * anything. The expected numbers pin exact edges, because those edges decide which button or title
 * a click belongs to.
 */
#include <QtTest>

#include <QPainter>
#include <QWidget>

#include "ui/command_bar.h"
#include "ui/menu_bar.h"

namespace {

// An origin away from zero, so that a hit test or a paint that forgets the bar's position gives a
// wrong answer.
constexpr int kLeft = 300;
constexpr int kTop = 46;

std::string ResourcePath(const char* name) {
    return std::string(QUANTORA_TEST_DATA) + "/../../resources/Bitmaps/" + name;
}

// Counts the pixels of `rect` that are not `background`.
int InkIn(const QImage& image, const QRect& rect, QRgb background) {
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence <= in
    // both loops. The rectangle must lie within the image, since pixel() is not valid outside it.
    int ink = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            ink += image.pixel(x, y) != background ? 1 : 0;
        }
    }
    return ink;
}

} // namespace

class CommandBarTest : public QObject {
    Q_OBJECT

private:
    QWidget owner;

    void PlaceBar(CCommandBar& bar) {
        bar.SetLeft(kLeft);
        for (int button = 0; button < CCommandBar::kButtonCount; ++button) {
            // The images are 28 high, so a step of 34 leaves a gap of 6 between buttons: tops are
            // 46, 80, 114, 148 and 182.
            bar.SetTop(button, kTop + 34 * button);
        }
    }

    QImage Painted(const CCommandBar& bar) {
        // The last button starts at 182 and ends before 210, so the whole bar fits on the canvas.
        QImage canvas(500, 260, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        bar.Paint(painter);
        return canvas;
    }

private slots:
    void captions() {
        const char* expected[] = {"New formula", "Save", "Save as", "Open", "Calculate"};
        for (int button = 0; button < CCommandBar::kButtonCount; ++button) {
            QCOMPARE(CCommandBar::Caption(button), expected[button]);
        }
    }

    void hitTestEdges_data() {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("button");
        QTest::newRow("right edge, below top") << QPoint(kLeft + 111, kTop + 1) << 0;
        QTest::newRow("right edge on the top line") << QPoint(kLeft + 111, kTop) << -1;
        QTest::newRow("left edge on the bottom line") << QPoint(kLeft, kTop + 28) << -1;
        QTest::newRow("left edge, above bottom") << QPoint(kLeft, kTop + 27) << 0;
        QTest::newRow("left of the bar") << QPoint(kLeft - 1, kTop + 10) << -1;
        QTest::newRow("past the right edge") << QPoint(kLeft + 112, kTop + 10) << -1;
        QTest::newRow("second button") << QPoint(kLeft + 50, kTop + 34 + 14) << 1;
        QTest::newRow("gap between buttons") << QPoint(kLeft + 50, kTop + 30) << -1;
        QTest::newRow("Calculate") << QPoint(kLeft + 1, kTop + 4 * 34 + 1) << 4;
    }
    void hitTestEdges() {
        QFETCH(QPoint, point);
        QFETCH(int, button);
        CCommandBar bar(&owner);
        PlaceBar(bar);
        QCOMPARE(bar.HitTest(point), button);
    }

    void pressMoveOffAndReleaseRunsNothing() {
        CCommandBar bar(&owner);
        PlaceBar(bar);
        QVERIFY(bar.Press(QPoint(kLeft + 10, kTop + 10)));
        QCOMPARE(bar.Pressed(), 0);
        // 40 below the first top is 6 into the second button, so the pointer has left the button
        // that was pressed. The release must also clear the pressed state.
        QCOMPARE(bar.Release(QPoint(kLeft + 10, kTop + 40)), CCommandBar::kNone);
        QCOMPARE(bar.Pressed(), CCommandBar::kNone);
    }

    void releaseOnThePressedButtonRunsIt() {
        CCommandBar bar(&owner);
        PlaceBar(bar);
        QVERIFY(bar.Press(QPoint(kLeft + 10, kTop + 4 * 34 + 10)));
        // The release point differs from the press point but stays within the same button, which
        // is enough to run it.
        QCOMPARE(bar.Release(QPoint(kLeft + 100, kTop + 4 * 34 + 20)), 4);
    }

    void releaseOnAnotherButtonRunsNothing() {
        CCommandBar bar(&owner);
        PlaceBar(bar);
        QVERIFY(bar.Press(QPoint(kLeft + 10, kTop + 10)));
        QCOMPARE(bar.Release(QPoint(kLeft + 10, kTop + 34 + 10)), CCommandBar::kNone);
    }

    void pressOutsideAnyButtonPressesNothing() {
        CCommandBar bar(&owner);
        PlaceBar(bar);
        QVERIFY(!bar.Press(QPoint(10, 10)));
        QCOMPARE(bar.Pressed(), CCommandBar::kNone);
        QCOMPARE(bar.Release(QPoint(10, 10)), CCommandBar::kNone);
    }

    void pressedButtonShowsTheDownImage() {
        CCommandBar bar(&owner);
        PlaceBar(bar);
        QVERIFY(bar.LoadImages(ResourcePath("Base_111up.bmp"), ResourcePath("Base_111dn.bmp")));
        // Three columns and four rows into the first button, the same spot that is read from the
        // down image below.
        QPoint probe(kLeft + 3, kTop + 4);
        QRgb up = Painted(bar).pixel(probe);
        bar.Press(QPoint(kLeft + 10, kTop + 10));
        QRgb down = Painted(bar).pixel(probe);
        QVERIFY(up != down);
        // The canvas is RGB32 and reports an opaque alpha, so the alpha bits are set on the source
        // pixel before comparing.
        QCOMPARE(down, bar.DownImage().Image().pixel(3, 4) | 0xFF000000u);
    }

    void missingImagesStillDrawTheCaptions() {
        CCommandBar bar(&owner);
        PlaceBar(bar);
        QVERIFY(!bar.LoadImages("/nonexistent/up.bmp", "/nonexistent/dn.bmp"));
        QVERIFY(bar.UpImage().IsEmpty());
        QVERIFY(bar.DownImage().IsEmpty());
        QImage canvas = Painted(bar);
        for (int button = 0; button < CCommandBar::kButtonCount; ++button) {
            // With both images empty, the captions must still leave marks inside each button's
            // rectangle.
            QVERIFY(InkIn(canvas, bar.ButtonRect(button), QColor(Qt::white).rgb()) > 0);
        }
        // Nothing may be painted left of the bar, over the full height of the canvas.
        QCOMPARE(InkIn(canvas, QRect(0, 0, kLeft, 260), QColor(Qt::white).rgb()), 0);
    }

    void menuTitleRectangles() {
        CMenuBar bar(&owner);
        // With a text height of 19 the titles run from y 2 up to but not including 23, which is
        // also where the popups open. Neighbouring titles are 10 apart: the first ends at 2 + 50 =
        // 52 and the next starts at 62.
        bar.ComputeRects(19);
        const int lefts[] = {2, 62, 112, 177, 247};
        const int widths[] = {50, 40, 55, 60, 40};
        const char* titles[] = {"Options", "View", "General", "Functions", "Help"};
        for (int title = 0; title < CMenuBar::kTitleCount; ++title) {
            QRect rect = bar.TitleRect(title);
            QCOMPARE(rect.left(), lefts[title]);
            QCOMPARE(rect.width(), widths[title]);
            QCOMPARE(rect.top(), 2);
            QCOMPARE(rect.top() + rect.height(), 4 + 19);
            QCOMPARE(CMenuBar::Title(title), titles[title]);
            QCOMPARE(bar.PopupCorner(title), QPoint(lefts[title], 23));
        }
        // Here the right and bottom edges are outside, unlike the command bar's right edge: x 51
        // and y 22 still hit, x 52 and y 23 do not.
        QCOMPARE(bar.HitTest(QPoint(2, 2)), 0);
        QCOMPARE(bar.HitTest(QPoint(51, 22)), 0);
        QCOMPARE(bar.HitTest(QPoint(52, 10)), CMenuBar::kNone);
        QCOMPARE(bar.HitTest(QPoint(62, 10)), 1);
        QCOMPARE(bar.HitTest(QPoint(100, 23)), CMenuBar::kNone);
    }

    void hoveredTitleGetsARaisedFrame() {
        CMenuBar bar(&owner);
        bar.ComputeRects(19);
        QImage canvas(320, 30, QImage::Format_RGB32);
        canvas.fill(QColor(191, 223, 223));
        bar.SetHover(1);
        {
            // The painter ends with this block, so its drawing is complete before the pixels are
            // read.
            QPainter painter(&canvas);
            bar.Paint(painter);
        }
        QRect view = bar.TitleRect(1);
        // The samples sit 5 pixels along each side, away from the corners where light and dark
        // lines meet.
        QCOMPARE(canvas.pixel(view.left() + 5, view.top()), QColor(Qt::white).rgb());
        QCOMPARE(canvas.pixel(view.left(), view.top() + 5), QColor(Qt::white).rgb());
        QCOMPARE(canvas.pixel(view.left() + 5, view.bottom()), QColor(Qt::black).rgb());
        QCOMPARE(canvas.pixel(view.right(), view.top() + 5), QColor(Qt::black).rgb());
        QRect options = bar.TitleRect(0);
        QCOMPARE(canvas.pixel(options.left() + 1, options.top()), QColor(191, 223, 223).rgb());
    }
};

QTEST_MAIN(CommandBarTest)
#include "command_bar_test.moc"
