/*
 * Builds the editor's context menu as a template of labels and command ids, and paints its icons
 * in code into one transparent strip. Each drawing function works in a 16 x 15 cell with its
 * origin at the top left, and EditorMenuIcons moves the painter from cell to cell. The finished
 * strip goes out with the command ids in the same order, so an icon belongs to its command only by
 * its place in kButtons.
 */
#include "editor/editor_menu.h"

#include <QPainter>
#include <QPainterPath>
#include <array>
#include <iterator>

namespace {

constexpr int kIconW = 16;
constexpr int kIconH = 15;

// The order of the buttons and of the images in the strip.
const std::array<int, 7> kButtons = {
    EditorCommand::Cut,  EditorCommand::Copy, EditorCommand::Paste,    EditorCommand::Delete,
    EditorCommand::Undo, EditorCommand::Redo, EditorCommand::SelectAll};

const QColor kInk(40, 40, 40);
const QColor kPaper(255, 255, 255);
const QColor kArrowBlue(30, 90, 200);

// The text lines keep clear of the border: for QRect(1, 0, 8, 10) bottom() is 9, so they fall at y
// = 3, 5 and 7.
void DrawPage(QPainter& p, QRect page) {
    p.setPen(kInk);
    p.setBrush(kPaper);
    p.drawRect(page);
    p.setPen(QColor(120, 140, 170));
    for (int y = page.top() + 3; y < page.bottom() - 1; y += 2) {
        p.drawLine(page.left() + 2, y, page.right() - 2, y);
    }
}

void DrawCut(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 90, 100), 1.4));
    p.drawLine(QPointF(4.5, 1), QPointF(10, 9.5));
    p.drawLine(QPointF(11.5, 1), QPointF(6, 9.5));
    p.setPen(QPen(QColor(200, 30, 30), 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(4.5, 11.5), 2.5, 2.5);
    p.drawEllipse(QPointF(11.5, 11.5), 2.5, 2.5);
}

void DrawCopy(QPainter& p) {
    DrawPage(p, QRect(1, 0, 8, 10));
    // Drawn second, so its white fill covers the corner of the first page.
    DrawPage(p, QRect(6, 4, 8, 10));
}

void DrawPaste(QPainter& p) {
    p.setPen(QColor(110, 70, 20));
    p.setBrush(QColor(190, 140, 70));
    p.drawRect(1, 1, 11, 13);
    p.setPen(kInk);
    p.setBrush(QColor(170, 170, 180));
    p.drawRect(4, 0, 5, 2);
    DrawPage(p, QRect(6, 5, 8, 9));
}

void DrawDelete(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(210, 20, 20), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(3.5, 3), QPointF(12.5, 12));
    p.drawLine(QPointF(12.5, 3), QPointF(3.5, 12));
}

// a curved arrow whose head points left; mirrored for redo
void DrawTurnArrow(QPainter& p, bool mirrored) {
    // Translating before the flip keeps the arrow in its cell: x becomes 16 - x, so the tip at 1
    // lands at 15.
    if (mirrored) {
        p.translate(kIconW, 0);
        p.scale(-1, 1);
    }
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath bend;
    bend.moveTo(4.5, 6);
    bend.cubicTo(9, 2.5, 15, 4.5, 13.5, 9.5);
    bend.cubicTo(12.8, 12, 10.5, 13, 8, 13);
    p.setPen(QPen(kArrowBlue, 2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(bend);
    QPolygonF head({QPointF(1, 7.5), QPointF(6.5, 2.5), QPointF(7, 9.5)});
    p.setPen(Qt::NoPen);
    p.setBrush(kArrowBlue);
    p.drawPolygon(head);
}

void DrawSelectAll(QPainter& p) {
    p.setPen(QPen(kInk, 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    // A one-pixel outline reaches one pixel further right and down than the size given, so 15 x 14
    // fills the 16 x 15 cell.
    p.drawRect(0, 0, 15, 14);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 200, 60));
    p.drawRect(3, 3, 10, 3);
    p.drawRect(3, 8, 7, 3);
}

} // namespace

std::vector<MenuTemplateItem> EditorMenuTemplate() {
    using Item = MenuTemplateItem;
    return {Item{0,
                 "Edit",
                 {Item{EditorCommand::Cut, "Cut\tCtrl+X", {}},
                  Item{EditorCommand::Copy, "Copy\tCtrl+C", {}},
                  Item{EditorCommand::Paste, "Paste\tCtrl+V", {}},
                  Item{EditorCommand::Delete, "Delete\tDel", {}}, Item{},
                  Item{EditorCommand::Undo, "Undo\tCtrl+Z", {}},
                  Item{EditorCommand::Redo, "Redo\tCtrl+Y", {}}, Item{},
                  Item{EditorCommand::SelectAll, "Select all\tCtrl+A", {}}}}};
}

IconStrip EditorMenuIcons() {
    QImage strip(kIconW * static_cast<int>(kButtons.size()), kIconH, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so the background must be cleared before drawing.
    strip.fill(Qt::transparent);
    // ORDER kButtons
    void (*const draw[])(QPainter&) = {DrawCut,
                                       DrawCopy,
                                       DrawPaste,
                                       DrawDelete,
                                       [](QPainter& p) { DrawTurnArrow(p, false); },
                                       [](QPainter& p) { DrawTurnArrow(p, true); },
                                       DrawSelectAll};
    // Catches a missing or extra function, but not two in the wrong order.
    static_assert(std::size(draw) == kButtons.size());
    for (size_t i = 0; i < kButtons.size(); ++i) {
        // A fresh painter for each icon keeps pens, antialiasing and the mirroring of redo out of
        // the next one.
        QPainter painter(&strip);
        painter.translate(static_cast<int>(i) * kIconW, 0);
        // Set after the translate, so it is in cell coordinates and stops thick strokes from
        // spilling into the neighbouring icon.
        painter.setClipRect(0, 0, kIconW, kIconH);
        draw[i](painter);
    }
    return IconStrip(strip, QSize(kIconW, kIconH), {kButtons.begin(), kButtons.end()});
}
