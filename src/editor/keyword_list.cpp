/*
 * Shows the keyword table as a popup list with a scroll strip drawn by hand. `top` is the table
 * index of the first visible row and `selected` the chosen index, or -1 for none; keys, presses,
 * thumb dragging and the repeat timer change them through Select and ScrollTo, which request the
 * repaints. ShowAt comes first and clears the selection, then Synchronise picks the row for a
 * word. The popup takes no keyboard focus but grabs the mouse while shown, so a press elsewhere
 * reaches it and closes it. Accepting and dismissing are reported as signals.
 */
#include "editor/keyword_list.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimerEvent>
#include <algorithm>
#include <string>

#include "engine/keyword_table.h"
#include "platform/latin1_text.h"
#include "ui/bevel_frame.h"

namespace {

constexpr int kTextLeft = 4;
constexpr int kNameGap = 30;    // between the longest name and the group column
constexpr int kExtraWidth = 33; // the scroll strip and the margins

const QColor kBackground(255, 255, 247);
const QColor kSelectedFill(0, 255, 0);
const QColor kConstantInk(255, 0, 0);
const QColor kHeaderInk(0, 128, 0);
const QColor kGroupInk(96, 96, 96);
const QColor kStripFill(210, 210, 210);
const QColor kBoxFace(192, 192, 192);
const QColor kLightGrey(223, 223, 223);
const QColor kShadowGrey(128, 128, 128);

// A silver box with a raised two-level border: light grey over black outside, white over grey
// inside.
void DrawRaisedBox(QPainter& painter, const QRect& box) {
    painter.fillRect(box, kBoxFace);
    DrawBevelFrame(painter, box, kLightGrey, Qt::black);
    DrawBevelFrame(painter, box.adjusted(1, 1, -1, -1), Qt::white, kShadowGrey);
}

void DrawArrow(QPainter& painter, const QRect& box, bool up) {
    QPointF c = QRectF(box).center();
    // y grows downwards, so a negative tip puts the point 2 above the centre and the base 2 below
    // it.
    qreal tip = up ? -2.0 : 2.0;
    QPolygonF triangle({QPointF(c.x() - 3, c.y() - tip), QPointF(c.x() + 3, c.y() - tip),
                        QPointF(c.x(), c.y() + tip)});
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPolygon(triangle);
}

int WidthOf(const QFontMetrics& metrics, const std::string& text) {
    return metrics.horizontalAdvance(Latin1(text));
}

} // namespace

CKeywordList::CKeywordList(QWidget* owner)
    : QFrame(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setCursor(Qt::ArrowCursor);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kBackground);
    setPalette(palette);
    setAutoFillBackground(true);

    // sized once: the longest name and the longest group word side by side, twelve rows high
    QFontMetrics metrics(font());
    rowHeight = metrics.height() + 1;
    std::string longestName;
    std::string longestGroup;
    g_keywordTable.LongestName(longestName, longestGroup);
    nameWidth = WidthOf(metrics, longestName) + kNameGap;
    // The frame style and line width must be set before this, since both frameWidth() and
    // ClientRect() depend on them.
    int frame = 2 * frameWidth();
    setFixedSize(nameWidth + WidthOf(metrics, longestGroup) + kExtraWidth,
                 kVisibleRows * rowHeight + frame);
    rows = ClientRect().height() / rowHeight;
    // The largest `top` that still fills the list: 100 entries in 12 rows give 88, with entry 99
    // in the last row. A table that fits gives 0.
    maxTop = std::max(g_keywordTable.count - rows, 0);
}

const KeywordEntry* CKeywordList::SelectedEntry() const {
    return selected >= 0 ? g_keywordTable.entries[selected] : nullptr;
}

void CKeywordList::ShowAt(QPoint screenTopLeft) {
    move(screenTopLeft);
    if (!isVisible()) {
        show();
    }
    shown = true;
    Select(-1);
    // Grabbed after show(), because Qt lets only visible widgets grab the mouse.
    grabMouse();
}

void CKeywordList::HideList() {
    // Otherwise the repeat timer would go on scrolling the hidden list.
    StopScrolling();
    if (QWidget::mouseGrabber() == this) {
        releaseMouse();
    }
    hide();
    shown = false;
}

void CKeywordList::Synchronise(std::string_view word) {
    // The length is passed along because a string_view need not end in a null character. A
    // negative index clears the selection and scrolls to the start.
    int index = g_keywordTable.PrefixIndex(word.data(), static_cast<int32_t>(word.size()));
    Select(index);
    ScrollTo(index >= 0 ? index : 0);
}

void CKeywordList::MoveSelection(int qtKey) {
    // With nothing selected this starts from -1: Down goes to 0, and Up gives -2, which the clamp
    // below turns into 0.
    int target = selected;
    switch (qtKey) {
    case Qt::Key_Up:
        target -= 1;
        break;
    case Qt::Key_Down:
        target += 1;
        break;
    case Qt::Key_PageUp:
        target -= rows;
        break;
    case Qt::Key_PageDown:
        target += rows;
        break;
    case Qt::Key_Home:
        target = 0;
        break;
    case Qt::Key_End:
        target = g_keywordTable.count - 1;
        break;
    default:
        return;
    }
    Select(std::clamp(target, 0, g_keywordTable.count - 1));
    ScrollSelectionIntoView();
}

// the least scrolling that shows the selected row
void CKeywordList::ScrollSelectionIntoView() {
    if (selected < top) {
        ScrollTo(selected);
    } else if (selected > top + rows - 1) {
        // Makes the selection the last full row: with 12 rows and top = 0, selecting 12 scrolls to
        // 1.
        ScrollTo(selected - rows + 1);
    }
}

// the rows move by the difference; the uncovered part and the thumb are painted again
void CKeywordList::ScrollTo(int newTop) {
    // Callers may pass values beyond either end, such as top - 1 at the start; they are limited
    // here.
    newTop = std::clamp(newTop, 0, maxTop);
    if (newTop == top) {
        return;
    }
    // Positive when going back: from top 5 to 3 with rows 16 high, the picture moves down by 32.
    int dy = (top - newTop) * rowHeight;
    QRect area = RowsArea().translated(contentsRect().topLeft());
    top = newTop;
    // A shift by the full height or more leaves no painted row to reuse.
    if (std::abs(dy) < area.height()) {
        scroll(0, dy, area);
    } else {
        update(area);
    }
    update(QRect(UpArrowBox().topLeft(), DownArrowBox().bottomRight())
               .translated(contentsRect().topLeft()));
}

// The area inside the frame, with its origin at (0, 0). The boxes and rows below use these
// coordinates, so they are translated by contentsRect().topLeft() before being passed to update()
// or scroll().
QRect CKeywordList::ClientRect() const {
    return QRect(QPoint(0, 0), contentsRect().size());
}

QRect CKeywordList::RowsArea() const {
    QRect client = ClientRect();
    return client.adjusted(0, 0, -kStripWidth, 0);
}

QRect CKeywordList::UpArrowBox() const {
    QRect client = ClientRect();
    // right() is the last pixel inside, hence the + 1: in a client 200 wide, a strip 16 wide
    // starts at 199 - 16 + 1 = 184.
    return {client.right() - kStripWidth + 1, 0, kStripWidth, kStripWidth};
}

QRect CKeywordList::DownArrowBox() const {
    QRect client = ClientRect();
    return {client.right() - kStripWidth + 1, client.bottom() - kStripWidth + 1, kStripWidth,
            kStripWidth};
}

// distance between the two arrow boxes
int CKeywordList::Track() const {
    return DownArrowBox().top() - (UpArrowBox().bottom() + 1);
}

QRect CKeywordList::ThumbBox() const {
    int upBottom = UpArrowBox().bottom() + 1;
    // The thumb travels the track less its own height. With a track of 168, a strip width of 16
    // and maxTop = 88, top = 44 gives 44 * 152 / 88 = 76, and top = 88 gives 152, right against
    // the lower arrow. When maxTop is 0 the thumb stays at the start and the division is avoided.
    int offset = maxTop > 0 ? top * (Track() - kStripWidth) / maxTop : 0;
    return {UpArrowBox().left(), upBottom + offset, kStripWidth, kStripWidth};
}

// `row` counts from the first visible row, not from the start of the table.
QRect CKeywordList::RowRect(int row) const {
    return {0, row * rowHeight, RowsArea().width(), rowHeight};
}

void CKeywordList::Select(int index) {
    if (index == selected) {
        return;
    }
    QPoint origin = contentsRect().topLeft();
    // Both the row losing the selection and the one gaining it are repainted. The bound includes
    // the extra row that PaintRows may draw, and -1 is skipped because `top` is never negative.
    for (int old : {selected, index}) {
        if (old >= top && old <= top + rows) {
            update(RowRect(old - top).translated(origin));
        }
    }
    selected = index;
}

QPoint CKeywordList::ToClient(QPointF widgetPoint) const {
    return widgetPoint.toPoint() - contentsRect().topLeft();
}

void CKeywordList::mousePressEvent(QMouseEvent* event) {
    PressAt(ToClient(event->position()));
}

// A double click in the strip is one more press there; on a row it accepts.
void CKeywordList::mouseDoubleClickEvent(QMouseEvent* event) {
    QPoint point = ToClient(event->position());
    if (RowsArea().contains(point)) {
        // The press selects the row first, since the accept handler takes the selected entry.
        PressAt(point);
        emit acceptRequested();
    } else {
        PressAt(point);
    }
}

void CKeywordList::PressAt(QPoint point) {
    // The frame lies outside ClientRect, so a press on it closes the list too.
    if (!ClientRect().contains(point)) {
        HideList();
        emit dismissed();
        return;
    }
    if (!RowsArea().contains(point)) {
        PressInStrip(point);
        return;
    }
    // With top = 5 and rows 16 high, y = 40 gives 5 + 2 = 7. The check below ignores presses under
    // the last entry of a short table.
    int index = top + point.y() / rowHeight;
    if (index < g_keywordTable.count) {
        Select(index);
    }
}

// An arrow scrolls one row at once and then repeats; the track beside the thumb scrolls a page
// without repeating. The thumb is tested before the track, so what remains is either above or
// below it.
void CKeywordList::PressInStrip(QPoint point) {
    if (UpArrowBox().contains(point)) {
        ScrollTo(top - 1);
        StartRepeat(ScrollMode::UpArrow);
    } else if (DownArrowBox().contains(point)) {
        ScrollTo(top + 1);
        StartRepeat(ScrollMode::DownArrow);
    } else if (ThumbBox().contains(point)) {
        scrollMode = ScrollMode::Thumb;
        // Remembers how far below its top the thumb was taken, so it does not jump when the drag
        // starts.
        dragOffset = point.y() - ThumbBox().top();
    } else if (point.y() < ThumbBox().top()) {
        ScrollTo(top - rows);
    } else {
        ScrollTo(top + rows);
    }
}

void CKeywordList::StartRepeat(ScrollMode mode) {
    scrollMode = mode;
    // Doubles the wait before repeating: with a period of 50 ms, the tick at 50 is dropped and the
    // first repeat comes at 100.
    skipFirstTick = true;
    repeatTimer.start(kRepeatMs, this);
}

void CKeywordList::StopScrolling() {
    scrollMode = ScrollMode::None;
    repeatTimer.stop();
}

// dragging the thumb: its top follows the pointer, less the place where it was taken
void CKeywordList::mouseMoveEvent(QMouseEvent* event) {
    // Without these checks the scale below would divide by zero, or be zero or negative.
    if (scrollMode != ScrollMode::Thumb || maxTop == 0 || Track() <= kStripWidth) {
        return;
    }
    // Pixels of thumb travel for one row, the inverse of ThumbBox. With 152 pixels for 88 rows, a
    // pointer at 101 and a drag offset of 8, (101 - 8 - 16) / 1.727 is about 44.6, so the top
    // becomes 44.
    double scale = double(Track() - kStripWidth) / maxTop;
    int pointerY = ToClient(event->position()).y();
    ScrollTo(static_cast<int>((pointerY - dragOffset - kStripWidth) / scale));
}

void CKeywordList::mouseReleaseEvent(QMouseEvent*) {
    StopScrolling();
}

void CKeywordList::timerEvent(QTimerEvent* event) {
    if (event->timerId() != repeatTimer.timerId()) {
        QFrame::timerEvent(event);
        return;
    }
    if (skipFirstTick) {
        skipFirstTick = false;
        return;
    }
    // The pointer's position is not checked, so scrolling goes on until the button is released,
    // even off the arrow.
    if (scrollMode == ScrollMode::UpArrow) {
        ScrollTo(top - 1);
    } else if (scrollMode == ScrollMode::DownArrow) {
        ScrollTo(top + 1);
    }
}

void CKeywordList::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Drawn before the translation, because the frame is placed in widget coordinates.
    drawFrame(&painter);
    painter.translate(contentsRect().topLeft());
    painter.setClipRect(ClientRect());
    QRect area = event->rect().translated(-contentsRect().topLeft());
    PaintRows(painter, area.intersected(RowsArea()));
    PaintStrip(painter);
}

// at most one row more than fit, from the top one down
void CKeywordList::PaintRows(QPainter& painter, const QRect& area) {
    if (area.isEmpty()) {
        return;
    }
    // The clip set here replaces the one for the whole client; restoring it lets PaintStrip draw
    // outside the rows.
    painter.save();
    painter.setClipRect(area);
    QFontMetrics metrics(font());
    for (int row = 0; row <= rows && top + row < g_keywordTable.count; ++row) {
        QRect rect = RowRect(row);
        if (!rect.intersects(area)) {
            continue;
        }
        int index = top + row;
        const KeywordEntry& entry = *g_keywordTable.entries[index];
        if (index == selected) {
            painter.fillRect(rect, kSelectedFill);
        }
        // drawText takes the baseline of the text, not its top.
        int baseline = rect.top() + metrics.ascent();
        // Constants and headers are told apart by colour alone; other groups get their label in a
        // second column, which starts nameWidth further right.
        switch (entry.group) {
        case kGroupConstant:
            painter.setPen(kConstantInk);
            painter.drawText(kTextLeft, baseline, Latin1(entry.name));
            break;
        case kGroupHeader:
            painter.setPen(kHeaderInk);
            painter.drawText(kTextLeft, baseline, Latin1(entry.name));
            break;
        default:
            painter.setPen(Qt::black);
            painter.drawText(kTextLeft, baseline, Latin1(entry.name));
            painter.setPen(kGroupInk);
            painter.drawText(kTextLeft + nameWidth, baseline,
                             Latin1(KeywordGroupLabel(entry.group)));
            break;
        }
    }
    painter.restore();
}

void CKeywordList::PaintStrip(QPainter& painter) {
    QRect strip(UpArrowBox().left(), 0, kStripWidth, ClientRect().height());
    // The fill covers the whole strip, so it must come before the boxes.
    painter.fillRect(strip, kStripFill);
    DrawRaisedBox(painter, UpArrowBox());
    DrawArrow(painter, UpArrowBox(), true);
    DrawRaisedBox(painter, DownArrowBox());
    DrawArrow(painter, DownArrowBox(), false);
    DrawRaisedBox(painter, ThumbBox());
}
