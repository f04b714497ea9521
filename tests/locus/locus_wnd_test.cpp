#include <QtTest>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <cmath>
#include <string>
#include <vector>

#include "locus/curve_csv.h"
#include "locus/locus_curve.h"
#include "locus/locus_wnd.h"
#include "locus/plot_view.h"
#include "platform/message_box.h"
#include "platform/save_file_dialog.h"

namespace {

const QColor kCurve(128, 0, 0);
const QColor kAxis(0, 0, 0);
const QColor kStopped(0, 128, 0);
const QColor kBackground(224, 224, 208);

// x from -2 to 4 and y from -1.5 to 4.5 on a page of 345 x 245 pixels: the plot rectangle is
// [15, 315] x [30, 230], 0.02 units per pixel across and 0.03 down, the origin at (115, 180). The
// curve runs from the bottom-left corner (15, 230) over (165, 130) to the top-right (315, 30).
LocusCurve KnownCurve() {
    LocusCurve curve;
    curve.xMin = -2;
    curve.xMax = 4;
    curve.yMin = -1.5;
    curve.yMax = 4.5;
    curve.points = {{-2, -1.5, true}, {1, 1.5, false}, {4, 4.5, false}};
    return curve;
}

QColor Pixel(const QImage& image, int x, int y) {
    return QColor(image.pixel(x, y));
}

// How many pixels of a rectangle of the image have this colour.
int CountColour(const QImage& image, const QRect& area, const QColor& colour) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += Pixel(image, x, y) == colour;
    }
    return count;
}

// Text is smoothed, so its pixels are counted by their look: dark ones for the black labels,
// clearly green ones for the stopped text.
int CountInk(const QImage& image, const QRect& area, const QColor& ink) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor colour = Pixel(image, x, y);
            if (ink == kStopped)
                count += colour.green() > colour.red() + 40 && colour.green() > colour.blue() + 40;
            else
                count += qGray(colour.rgb()) < 100;
        }
    }
    return count;
}

// Clearly blue pixels: the read-out's text.
int CountBluish(const QImage& image, const QRect& area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor colour = Pixel(image, x, y);
            count += colour.blue() > colour.red() + 40 && colour.blue() > colour.green() + 40;
        }
    }
    return count;
}

void SendWheel(QWidget& widget, QPointF at, int delta) {
    QWheelEvent wheel(at, widget.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&widget, &wheel);
}

// A pointer move without buttons, straight to the widget.
void MoveTo(QWidget& widget, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(widget.mapToGlobal(at)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &move);
}

// A page of the known size showing a curve.
struct ShownPage {
    explicit ShownPage(const LocusCurve& shown, int32_t precision = 2) {
        page.resize(345, 245);
        page.SetCurve(&shown, 3, precision);
    }
    QImage Grab() { return page.grab().toImage().convertToFormat(QImage::Format_RGB32); }
    CLocusWnd page;
};

} // namespace

class LocusWndTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() {
        SetSaveFileResponder({});
        SetMessageResponder({});
    }

    // The page drawn on screen: the curve through three known points, the axes through the
    // origin with their arrowheads, the background, and the frame along the edge.
    void paintsCurveAxesAndFrame() {
        const LocusCurve curve = KnownCurve();
        ShownPage shown(curve);
        const QImage image = shown.Grab();
        QCOMPARE(shown.page.Mapping().ox, 115);
        QCOMPARE(shown.page.Mapping().oy, 180);

        QCOMPARE(Pixel(image, 15, 230), kCurve);
        QCOMPARE(Pixel(image, 165, 130), kCurve);
        QCOMPARE(Pixel(image, 240, 80), kCurve);      // on the line between the last two points
        QCOMPARE(Pixel(image, 315, 30), kBackground); // a line stops short of its last point
        QCOMPARE(Pixel(image, 100, 100), kBackground);

        // X axis from x = 10 up to the arrow's tip at 330, Y axis from its tip at y = 15 to 234
        QCOMPARE(Pixel(image, 10, 180), kAxis);
        QCOMPARE(Pixel(image, 9, 180), kBackground);
        QCOMPARE(Pixel(image, 200, 180), kAxis);
        QCOMPARE(Pixel(image, 330, 180), kAxis);
        QCOMPARE(Pixel(image, 326, 176), kAxis);
        QCOMPARE(Pixel(image, 326, 184), kAxis);
        QCOMPARE(Pixel(image, 115, 15), kAxis);
        QCOMPARE(Pixel(image, 111, 19), kAxis);
        QCOMPARE(Pixel(image, 119, 19), kAxis);
        QCOMPARE(Pixel(image, 115, 234), kAxis);
        QCOMPARE(Pixel(image, 115, 235), kBackground);
        // the ticks of xMax and yMax
        QCOMPARE(Pixel(image, 315, 176), kAxis);
        QCOMPARE(Pixel(image, 315, 184), kAxis);
        QCOMPARE(Pixel(image, 110, 30), kAxis);
        QCOMPARE(Pixel(image, 119, 30), kAxis);

        // five rings of the button face, then the two black and white 3D rings
        const QColor face = QGuiApplication::palette().color(QPalette::Button);
        QCOMPARE(Pixel(image, 0, 0), face);
        QCOMPARE(Pixel(image, 4, 100), face);
        QCOMPARE(Pixel(image, 5, 100), kAxis);
        QCOMPARE(Pixel(image, 6, 6), kAxis);
        QCOMPARE(Pixel(image, 339, 100), QColor(Qt::white));
        QCOMPARE(Pixel(image, 100, 238), QColor(Qt::white));

        // the label of xMax ends at its tick, in the row under the axis
        const int labelHeight = shown.page.fontMetrics().height();
        QVERIFY(CountInk(image, QRect(280, 187, 35, labelHeight), kAxis) > 0);
        QCOMPARE(CountInk(image, QRect(316, 187, 9, labelHeight), kAxis), 0);
        QCOMPARE(CountInk(image, image.rect(), kStopped), 0);

        // the page saves what it shows
        QCOMPARE(shown.page.RenderImage().convertToFormat(QImage::Format_RGB32), image);
    }

    // A polar curve that stopped early shows its last angle in green; a curve without points
    // draws its axes and frame but nothing at the unsound positions of its ticks.
    void stoppedTextAndEmptyCurve() {
        LocusCurve curve = KnownCurve();
        curve.kind = kLocusPolar;
        curve.stoppedEarly = true;
        curve.lastParameter = 1.5707963;
        ShownPage stopped(curve);
        const QImage image = stopped.Grab();
        const int textHeight = stopped.page.fontMetrics().height();
        // centred on x = 215, standing on y = 105
        QVERIFY(CountInk(image, QRect(115, 105 - textHeight, 200, textHeight), kStopped) > 0);
        QCOMPARE(CountInk(image, QRect(0, 106, 345, 139), kStopped), 0);

        const LocusCurve empty;
        ShownPage blank(empty);
        const QImage plain = blank.Grab();
        QCOMPARE(Pixel(plain, 15, 230), kAxis); // the origin sits bottom-left
        QCOMPARE(CountColour(plain, QRect(16, 30, 299, 199), kAxis), 0);
        QCOMPARE(CountColour(plain, plain.rect(), kCurve), 0);

        CLocusWnd none;
        none.resize(100, 80);
        const QImage nothing = none.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(CountColour(nothing, nothing.rect(), kBackground), 100 * 80);
        QVERIFY(!none.RunPageCommand(CLocusWnd::kCopyCsvCommand));
    }

    // A right click (press and release in place) opens the page's menu; its last item copies the
    // points. The menu key opens it too.
    void contextMenuRunsTheChosenItem() {
        const LocusCurve curve = KnownCurve();
        ShownPage shown(curve);
        shown.page.show();
        QGuiApplication::clipboard()->clear();
        QStringList items;
        QList<bool> checked;
        auto chooseLast = [&] {
            QMenu* menu = nullptr;
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* open = qobject_cast<QMenu*>(widget); open && open->isVisible())
                    menu = open;
            }
            QVERIFY(menu != nullptr);
            items.clear();
            checked.clear();
            for (QAction* item : menu->actions()) {
                items << item->text();
                checked << item->isChecked();
            }
            QTest::mouseClick(menu, Qt::LeftButton, {},
                              menu->actionGeometry(menu->actions().last()).center());
        };
        shown.page.SetGrid(true);
        QTimer::singleShot(0, this, chooseLast);
        QTest::mousePress(&shown.page, Qt::RightButton, {}, QPoint(50, 50));
        QTest::mouseRelease(&shown.page, Qt::RightButton, {}, QPoint(51, 50));
        QCOMPARE(items, (QStringList{QStringLiteral("Equal scale"), QStringLiteral("Grid"),
                                     QStringLiteral("Whole curve (Home)"), QString(),
                                     QStringLiteral("Save picture as PNG..."),
                                     QStringLiteral("Save picture as SVG..."), QString(),
                                     QStringLiteral("Copy points as CSV")}));
        QCOMPARE(checked.mid(0, 2), (QList<bool>{false, true}));
        QCOMPARE(QGuiApplication::clipboard()->text().toStdString(), CurveCsvText(curve));
        QVERIFY(shown.page.View().fitted); // a click is no zoom

        items.clear();
        QTimer::singleShot(0, this, chooseLast);
        QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(50, 50),
                              shown.page.mapToGlobal(QPoint(50, 50)));
        QApplication::sendEvent(&shown.page, &key);
        QCOMPARE(items.size(), 8);
    }

    // One notch of the wheel zooms in around the pointer, keeping the value under it; a notch
    // back zooms out again.
    void wheelZoomsAroundThePointer() {
        const LocusCurve curve = KnownCurve();
        ShownPage shown(curve);
        const PlotMapping before = shown.page.CurrentMapping();
        const QPointF at(240, 80);
        SendWheel(shown.page, at, 120);
        const PlotMapping after = shown.page.CurrentMapping();
        QVERIFY(!shown.page.View().fitted);
        QCOMPARE(after.sx, before.sx * kZoomStep);
        QVERIFY(std::fabs(after.PixelX(before.ValueX(240)) - 240) < 1e-9);
        QVERIFY(std::fabs(after.PixelY(before.ValueY(80)) - 80) < 1e-9);
        SendWheel(shown.page, at, -120);
        QVERIFY(std::fabs(shown.page.CurrentMapping().sx - before.sx) < 1e-15);
    }

    // A left drag pans with the pointer; a right-button rectangle, or Shift and the left button,
    // zooms into the rectangle.
    void dragPansAndRectanglesZoom() {
        const LocusCurve curve = KnownCurve();
        ShownPage shown(curve);
        shown.page.show();
        const PlotMapping before = shown.page.CurrentMapping();
        QTest::mousePress(&shown.page, Qt::LeftButton, {}, QPoint(100, 100));
        MoveTo(shown.page, QPoint(120, 110));
        MoveTo(shown.page, QPoint(140, 90));
        QTest::mouseRelease(&shown.page, Qt::LeftButton, {}, QPoint(140, 90));
        const PlotMapping panned = shown.page.CurrentMapping();
        QVERIFY(std::fabs(panned.PixelX(before.ValueX(100)) - 140) < 1e-9);
        QVERIFY(std::fabs(panned.PixelY(before.ValueY(100)) - 90) < 1e-9);

        for (const auto& [button, modifiers] :
             {std::pair{Qt::RightButton, Qt::KeyboardModifiers{}},
              std::pair{Qt::LeftButton, Qt::KeyboardModifiers{Qt::ShiftModifier}}}) {
            shown.page.ShowFittedView();
            QTest::mousePress(&shown.page, button, modifiers, QPoint(65, 80));
            MoveTo(shown.page, QPoint(150, 120));
            MoveTo(shown.page, QPoint(215, 155));
            QTest::mouseRelease(&shown.page, button, modifiers, QPoint(215, 155));
            const PlotView view = shown.page.View();
            QCOMPARE(view.xLow, before.ValueX(65));
            QCOMPARE(view.xHigh, before.ValueX(215));
            QCOMPARE(view.yLow, before.ValueY(155));
            QCOMPARE(view.yHigh, before.ValueY(80));
        }
    }

    // + and - zoom around the middle of the page, Home and a double click bring back the fitted
    // view, and the arrow keys move the view.
    void keysAndDoubleClick() {
        const LocusCurve curve = KnownCurve();
        ShownPage shown(curve);
        shown.page.show();
        const double fitted = shown.page.CurrentMapping().sx;
        QTest::keyClick(&shown.page, Qt::Key_Plus);
        QCOMPARE(shown.page.CurrentMapping().sx, fitted * kZoomStep);
        QTest::keyClick(&shown.page, Qt::Key_Minus);
        QTest::keyClick(&shown.page, Qt::Key_Minus);
        QVERIFY(std::fabs(shown.page.CurrentMapping().sx - fitted / kZoomStep) < 1e-12);
        QTest::keyClick(&shown.page, Qt::Key_Home);
        QVERIFY(shown.page.View().fitted);
        const double left = shown.page.CurrentMapping().ValueX(15);
        QTest::keyClick(&shown.page, Qt::Key_Left);
        QVERIFY(shown.page.CurrentMapping().ValueX(15) < left);
        QTest::mouseDClick(&shown.page, Qt::LeftButton, {}, QPoint(100, 100));
        QVERIFY(shown.page.View().fitted);
    }

    // Over the page the pointer's coordinates are read out; near the curve also its nearest
    // sample. The read-out is drawn at the top but left out of the saved picture.
    void readoutFollowsThePointer() {
        LocusCurve curve = KnownCurve();
        curve.kind = kLocusParametric;
        curve.parameterLeft = 10;
        curve.parameterStep = 1;
        curve.points[1].sample = 1;
        ShownPage shown(curve);
        shown.page.show();
        MoveTo(shown.page, QPoint(100, 100));
        QCOMPARE(shown.page.Readout(), (std::vector<std::string>{"x = -0.3, y = +2.4"}));
        MoveTo(shown.page, QPoint(167, 131)); // two pixels from (1, 1.5)
        QCOMPARE(
            shown.page.Readout(),
            (std::vector<std::string>{"x = +1.04, y = +1.47", "Curve: x = +1, y = +1.5, t = +11"}));
        const QImage image = shown.Grab();
        const int textHeight = shown.page.fontMetrics().height();
        QVERIFY(CountColour(image, QRect(160, 125, 12, 12), kCurve) > 20); // the marker
        QVERIFY(CountBluish(image, QRect(0, 0, 345, 8 + 2 * textHeight)) > 0);
        QCOMPARE(CountBluish(shown.page.RenderImage(), image.rect()), 0);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&shown.page, &leave);
        QVERIFY(shown.page.Readout().empty());
    }

    // Equal scale, the grid and a zoom all reach the saved pictures: they show the current view.
    void savedPicturesShowTheCurrentView() {
        const LocusCurve curve = KnownCurve();
        ShownPage shown(curve);
        const std::string fitted = shown.page.SvgText();
        shown.page.SetEqualScale(true);
        QCOMPARE(shown.page.CurrentMapping().sx, shown.page.CurrentMapping().sy);
        shown.page.SetGrid(true);
        SendWheel(shown.page, QPointF(165, 130), 240);
        const std::string zoomed = shown.page.SvgText();
        QVERIFY(zoomed != fitted);
        QVERIFY(QByteArray::fromStdString(zoomed).contains("#C4C4B4")); // the grid's lines
        QCOMPARE(shown.page.RenderImage().convertToFormat(QImage::Format_RGB32), shown.Grab());
    }

    // The page's context menu: its points as the CSV text of quantora-calc --curves, and the page
    // as a PNG or SVG file at the chosen path.
    void copiesPointsAndSavesPictures() {
        const LocusCurve curve = KnownCurve();
        ShownPage shown(curve);
        QVERIFY(shown.page.RunPageCommand(CLocusWnd::kCopyCsvCommand));
        QCOMPARE(QGuiApplication::clipboard()->text().toStdString(), CurveCsvText(curve));
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("x,y,pen_up\n-2,-1.5,1\n1,1.5,0\n4,4.5,0\n"));

        QTemporaryDir folder;
        std::vector<SaveFileRequest> asked;
        QString answer = folder.filePath(QStringLiteral("page.png"));
        SetSaveFileResponder([&](const SaveFileRequest& request) -> std::optional<QString> {
            asked.push_back(request);
            if (answer.isEmpty())
                return std::nullopt;
            return answer;
        });
        QVERIFY(shown.page.RunPageCommand(CLocusWnd::kSavePngCommand));
        QCOMPARE(asked.back().suggestedName, QStringLiteral("3-xy.png"));
        QImage saved(answer);
        QCOMPARE(saved.convertToFormat(QImage::Format_RGB32),
                 shown.page.RenderImage().convertToFormat(QImage::Format_RGB32));

        answer = folder.filePath(QStringLiteral("page.svg"));
        QVERIFY(shown.page.RunPageCommand(CLocusWnd::kSaveSvgCommand));
        QCOMPARE(asked.back().suggestedName, QStringLiteral("3-xy.svg"));
        QFile svg(answer);
        QVERIFY(svg.open(QIODevice::ReadOnly));
        const QByteArray written = svg.readAll();
        QCOMPARE(written.toStdString(), shown.page.SvgText());
        QVERIFY(written.contains("points=\"15.5,230.5 165.5,130.5 314.5,31.5\""));

        // cancelled: nothing written; unwritable: a message box says so
        answer.clear();
        QVERIFY(!shown.page.RunPageCommand(CLocusWnd::kSavePngCommand));
        std::vector<std::string> messages;
        SetMessageResponder([&](const MessageRequest& request) {
            messages.push_back(request.title + ": " + request.text);
            return MessageAnswer::Ok;
        });
        answer = folder.filePath(QStringLiteral("missing/page.svg"));
        QVERIFY(!shown.page.RunPageCommand(CLocusWnd::kSaveSvgCommand));
        QCOMPARE(messages.size(), size_t(1));
        QCOMPARE(messages[0], std::string("Message: The file could not be written."));
    }
};

QTEST_MAIN(LocusWndTest)
#include "locus_wnd_test.moc"
