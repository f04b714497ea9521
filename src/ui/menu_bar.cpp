/*
 * Lays out, hit-tests and paints a row of menu titles on its owner widget. ComputeRects supplies
 * the rectangles the other methods read; until it has run they are empty and HitTest finds
 * nothing. SetHover only stores the title and requests updates, and Paint draws the frame.
 */
#include "ui/menu_bar.h"

#include <QPainter>
#include <QWidget>

#include "ui/bevel_frame.h"

namespace {

// ORDER CMenuBar::Title
constexpr std::array<const char*, CMenuBar::kTitleCount> kTitles = {"Options", "View", "General",
                                                                    "Functions", "Help"};
constexpr std::array<int, CMenuBar::kTitleCount> kWidths = {50, 40, 55, 60, 40};

} // namespace

CMenuBar::CMenuBar(QWidget* owner) : owner(owner) {}

const char* CMenuBar::Title(int title) {
    return title >= 0 && title < kTitleCount ? kTitles[static_cast<size_t>(title)] : "";
}

void CMenuBar::ComputeRects(int menuBarHeight) {
    int left = kFirstLeft;
    int bottom = 4 + menuBarHeight;
    for (size_t i = 0; i < rects.size(); ++i) {
        // With a menu bar height of 20 each title is 22 high, and the second starts at 2 + 50 + 10
        // = 62.
        rects[i] = QRect(left, kTop, kWidths[i], bottom - kTop);
        left += kWidths[i] + kGap;
    }
}

QPoint CMenuBar::PopupCorner(int title) const {
    const QRect& rect = TitleRect(title);
    // QRect::bottom() is one less than top plus height, so the sum gives the first row below the
    // title.
    return QPoint(rect.left(), rect.top() + rect.height());
}

int CMenuBar::HitTest(QPoint point) const {
    for (int title = 0; title < kTitleCount; ++title) {
        if (TitleRect(title).contains(point)) {
            return title;
        }
    }
    return kNone;
}

void CMenuBar::SetHover(int title) {
    if (title == hover) {
        return;
    }
    int old = hover;
    hover = title;
    Repaint(old);
    Repaint(title);
}

void CMenuBar::Paint(QPainter& painter) const {
    painter.save();
    painter.setFont(owner->font());
    for (int title = 0; title < kTitleCount; ++title) {
        painter.setPen(owner->palette().color(QPalette::WindowText));
        painter.drawText(TitleRect(title), Qt::AlignCenter | Qt::TextSingleLine,
                         QString::fromLatin1(Title(title)));
        if (title == hover) {
            DrawBevelFrame(painter, TitleRect(title), Qt::white, Qt::black);
        }
    }
    painter.restore();
}

void CMenuBar::Repaint(int title) const {
    // kNone is -1 and must not reach the rectangle array as an index.
    if (title != kNone) {
        owner->update(TitleRect(title).adjusted(-1, -1, 1, 1));
    }
}
