/*
 * Paints the pictures of the main menu's commands and joins them into one horizontal strip. A
 * table pairs each command id with a function that draws in a 16 by 15 cell whose top left corner
 * is the origin. MainMenuIcons walks the table once, giving each row its own shifted and clipped
 * painter and collecting the ids in the same order as the cells. That shared order is what ties a
 * picture to its command.
 */
#include "ui/main_menu_icons.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <functional>
#include <vector>

#include "ui/main_commands.h"

namespace {

// The drawing functions spell out their coordinates for this cell size, so changing the two
// constants resizes the cells but not the pictures in them.
constexpr int kIconW = 16;
constexpr int kIconH = 15;

using Draw = std::function<void(QPainter&)>;

struct IconRow {
    int commandId;
    Draw draw;
};

const QColor kInk(40, 40, 40);
const QColor kSentenceBlue(40, 100, 190);
const QColor kFunctionGreen(30, 130, 80);
const QColor kVariableViolet(120, 60, 160);
const QColor kHelpOrange(210, 120, 20);

// a rounded tile with a short white label: the help pages of the language
void Badge(QPainter& p, const QColor& fill, const QString& label) {
    // The half-pixel inset suits the one-pixel outline: a rectangle from 0.5 to 15.5 with half the
    // pen outside it covers exactly 0 to 16 across, and likewise 0 to 15 down.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(fill.darker(140));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 14), 3, 3);
    QFont font;
    // Three characters such as "[ ]" need the smaller font to fit the 16 pixel width; one or two
    // use 9 pixels.
    font.setPixelSize(label.size() > 2 ? 7 : 9);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, kIconW, kIconH), Qt::AlignCenter, label);
}

void TileOnly(QPainter& p, const QColor& fill) {
    // Without a label only the tile is painted, and antialiasing stays on for whatever the caller
    // draws next.
    Badge(p, fill, QString());
}

void Glyph(QPainter& p, const QColor& fill, const QPainterPath& path) {
    TileOnly(p, fill);
    p.setPen(QPen(Qt::white, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Badge leaves its tile brush set and drawPath fills open paths too, so the brush is cleared
    // to get the bare stroke.
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

QPainterPath SigmaPath() {
    QPainterPath path;
    path.moveTo(11, 3.5);
    path.lineTo(4.5, 3.5);
    path.lineTo(8.5, 7.5);
    path.lineTo(4.5, 11.5);
    path.lineTo(11, 11.5);
    return path;
}

QPainterPath PiPath() {
    QPainterPath path;
    path.moveTo(3.5, 4);
    path.lineTo(12.5, 4);
    // Each moveTo starts a separate stroke, so the two legs hang from the bar at y 4 without a
    // line joining their ends.
    path.moveTo(6, 4);
    path.lineTo(6, 11.5);
    path.moveTo(10, 4);
    path.lineTo(10, 11.5);
    return path;
}

QPainterPath IntegralPath() {
    QPainterPath path;
    path.moveTo(10.5, 3);
    path.cubicTo(8.5, 1.5, 7.8, 3.5, 7.8, 5.5);
    path.lineTo(7.8, 9.5);
    path.cubicTo(7.8, 11.5, 7, 13.5, 5, 12);
    return path;
}

QPainterPath WavePath() {
    QPainterPath path;
    path.moveTo(2.5, 8);
    path.cubicTo(4.5, 1.5, 7, 1.5, 8, 7.5);
    // The control points (7, 1.5) and (9, 13.5) lie opposite each other about the joint (8, 7.5),
    // so crest and trough meet without a kink.
    path.cubicTo(9, 13.5, 11.5, 13.5, 13.5, 7);
    return path;
}

void DrawBars(QPainter& p) {
    TileOnly(p, kFunctionGreen);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // Top plus height is 12 for each bar (8 + 4, 4 + 8, 6 + 6), which stands them on one base
    // line.
    p.drawRect(QRectF(3.5, 8, 2, 4));
    p.drawRect(QRectF(7, 4, 2, 8));
    p.drawRect(QRectF(10.5, 6, 2, 6));
}

void DrawPoints(QPainter& p) {
    TileOnly(p, kFunctionGreen);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(4.5, 10.5), 1.6, 1.6);
    p.drawEllipse(QPointF(8, 4.5), 1.6, 1.6);
    p.drawEllipse(QPointF(11.5, 9), 1.6, 1.6);
}

void DrawPalette(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(120, 90, 50));
    p.setBrush(QColor(235, 205, 150));
    p.drawEllipse(QRectF(0.5, 1, 15, 13));
    const QColor dots[] = {QColor(220, 30, 30), QColor(30, 150, 40), QColor(40, 70, 220),
                           QColor(128, 0, 128)};
    const QPointF places[] = {{4.5, 5}, {8, 3.8}, {11.5, 5.5}, {4.8, 9.5}};
    p.setPen(Qt::NoPen);
    // Colours and places are paired by index, so both arrays and this bound must keep the same
    // length.
    for (int i = 0; i < 4; ++i) {
        p.setBrush(dots[i]);
        p.drawEllipse(places[i], 1.7, 1.7);
    }
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(10, 10), 1.8, 1.8);
}

void DrawGear(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    // Moving the origin to the middle of the cell makes rotate turn the teeth about the gear's
    // centre. The shift and the white brush are not undone here, which the separate painter for
    // each icon allows.
    p.translate(8, 7.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 100, 115));
    for (int tooth = 0; tooth < 8; ++tooth) {
        p.drawRect(QRectF(-1.3, -7, 2.6, 3));
        p.rotate(45);
    }
    // The teeth reach from 7 to 4 units off the centre, so a body of radius 5 overlaps their inner
    // ends and leaves no gap.
    p.drawEllipse(QPointF(0, 0), 5, 5);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(0, 0), 2, 2);
}

void DrawBlackOutput(QPainter& p) {
    p.setPen(kInk);
    p.setBrush(Qt::white);
    p.drawRect(0, 1, 15, 13);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawRect(8, 2, 7, 12);
    p.setBrush(QColor(60, 60, 60));
    // Gives text lines at y 4, 7 and 10; the next step, 13, ends the loop above the frame's lower
    // edge.
    for (int y = 4; y < 13; y += 3) {
        p.drawRect(2, y, 4, 1);
    }
    p.setBrush(Qt::white);
    for (int y = 4; y < 13; y += 3) {
        p.drawRect(10, y, 4, 1);
    }
}

void DrawAlwaysOnTop(QPainter& p) {
    p.setPen(kInk);
    p.setBrush(QColor(200, 210, 225));
    p.drawRect(5, 6, 10, 8);
    p.setBrush(QColor(250, 250, 250));
    // Painted second so that it covers the overlap and reads as the window in front.
    p.drawRect(0, 1, 10, 8);
    p.setPen(Qt::NoPen);
    p.setBrush(kSentenceBlue);
    p.drawRect(1, 2, 9, 2);
}

void DrawLocusCurve(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(80, 80, 80));
    p.drawLine(QPointF(1.5, 13.5), QPointF(15, 13.5));
    p.drawLine(QPointF(1.5, 13.5), QPointF(1.5, 0.5));
    p.setPen(QPen(QColor(200, 30, 30), 1.5));
    p.setBrush(Qt::NoBrush);
    QPainterPath path;
    path.moveTo(2.5, 11);
    path.cubicTo(5, 0, 9, 0, 10, 7);
    path.cubicTo(11, 12, 13, 10, 15, 4);
    p.drawPath(path);
}

void DrawBook(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(20, 60, 120));
    p.setBrush(QColor(60, 120, 200));
    p.drawRoundedRect(QRectF(2.5, 0.5, 11, 14), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3.5, 12, 10, 1.5));
    QFont font;
    font.setPixelSize(10);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    // The text box ends at y 12, where the white strip begins, so the mark is centred on the cover
    // above it.
    p.drawText(QRect(2, 0, 12, 12), Qt::AlignCenter, QStringLiteral("?"));
}

void DrawKeywordList(QPainter& p) {
    p.setPen(kInk);
    p.setBrush(Qt::white);
    p.drawRect(1, 0, 13, 14);
    for (int row = 0; row < 4; ++row) {
        int y = 2 + row * 3;
        p.setPen(Qt::NoPen);
        p.setBrush(row % 2 == 0 ? QColor(220, 30, 30) : QColor(30, 130, 40));
        p.drawRect(3, y, 2, 2);
        p.setBrush(QColor(90, 90, 90));
        // The bar lengths alternate 6, 4, 6, 4, since the remainder is doubled before it is
        // subtracted.
        p.drawRect(6, y, 6 - row % 2 * 2, 1);
    }
}

void DrawFolder(QPainter& p) {
    p.setPen(QColor(150, 110, 20));
    p.setBrush(QColor(240, 200, 80));
    p.drawRect(0, 3, 15, 10);
    p.drawRect(0, 1, 6, 2);
    p.setBrush(QColor(250, 225, 130));
    p.drawRect(1, 6, 14, 7);
}

void DrawStar(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    QPolygonF star;
    for (int corner = 0; corner < 10; ++corner) {
        double radius = corner % 2 == 0 ? 7.2 : 3.1;
        // Starts straight up, as y grows downwards, and turns 36 degrees per corner. Even corners
        // are tips and odd ones notches: corner 0 lands at (8, 0.6) and corner 5 at (8, 10.9).
        double angle = -M_PI / 2 + corner * M_PI / 5;
        star << QPointF(8 + radius * std::cos(angle), 7.8 + radius * std::sin(angle));
    }
    p.setPen(QColor(190, 120, 0));
    p.setBrush(QColor(255, 200, 30));
    p.drawPolygon(star);
}

void DrawInfo(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(20, 70, 150));
    p.setBrush(QColor(50, 110, 210));
    p.drawEllipse(QRectF(0.5, 0, 14, 14));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(7.5, 3.8), 1.3, 1.3);
    p.drawRect(QRectF(6.5, 6, 2, 5.5));
}

std::vector<IconRow> IconRows() {
    using namespace MainCommand;
    auto badge = [](const QColor& fill, const char* label) {
        // The colour is copied, but the label is kept as a bare pointer that is read when the icon
        // is drawn, so it must be a string literal or live as long.
        return [fill, label](QPainter& p) { Badge(p, fill, QString::fromLatin1(label)); };
    };
    auto glyph = [](const QColor& fill, QPainterPath (*path)()) {
        return [fill, path](QPainter& p) { Glyph(p, fill, path()); };
    };
    return {
        {TextColors, DrawPalette},
        {GeneralOptions, DrawGear},
        {BlackOutput, DrawBlackOutput},
        {AlwaysOnTop, DrawAlwaysOnTop},
        {Locus, DrawLocusCurve},
        {OutputKeywords, badge(kSentenceBlue, "0h")},
        {Operators, badge(kSentenceBlue, "+-")},
        {Numbers, badge(kSentenceBlue, "12")},
        {NormalFunctions, badge(kFunctionGreen, "fx")},
        {StatisticsFunctions, DrawBars},
        {BitsFunctions, badge(kFunctionGreen, "01")},
        {StringFunctions, badge(kFunctionGreen, "ab")},
        {LogicalFunctions, badge(kFunctionGreen, "&|")},
        {ConditionFunctions, badge(kFunctionGreen, "if")},
        {PointFunctions, DrawPoints},
        {VectorMatrixFunctions, badge(kFunctionGreen, "[ ]")},
        {IntegralFunctions, glyph(kVariableViolet, IntegralPath)},
        {SeriesFunctions, glyph(kVariableViolet, SigmaPath)},
        {ProductFunction, glyph(kVariableViolet, PiPath)},
        {EquationRootFunctions, badge(kVariableViolet, "=0")},
        {DrawLocusFunctions, glyph(kVariableViolet, WavePath)},
        {AllFunctions, badge(kFunctionGreen, "f()")},
        {ComplexFunction, badge(kFunctionGreen, "i")},
        {OperatorFunctions, badge(kFunctionGreen, "*/")},
        {HelpContents, DrawBook},
        {AllKeywords, DrawKeywordList},
        {SoftwareNews, DrawStar},
        {About, DrawInfo},
        {OpenSamples, DrawFolder},
    };
}

} // namespace

IconStrip MainMenuIcons() {
    const std::vector<IconRow> rows = IconRows();
    QImage strip(kIconW * static_cast<int>(rows.size()), kIconH, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, and the pictures leave parts of their cells unpainted.
    strip.fill(Qt::transparent);
    std::vector<int> ids;
    for (size_t i = 0; i < rows.size(); ++i) {
        // A new painter per row starts from default pen, brush, font and transform, and it ends
        // before the next one opens on the same image.
        QPainter painter(&strip);
        painter.translate(static_cast<int>(i) * kIconW, 0);
        // Set after the shift, so the clip is in cell coordinates: row 2 can touch only x 32 to 47
        // of the strip.
        painter.setClipRect(0, 0, kIconW, kIconH);
        rows[i].draw(painter);
        ids.push_back(rows[i].commandId);
    }
    return IconStrip(strip, QSize(kIconW, kIconH), ids);
}
