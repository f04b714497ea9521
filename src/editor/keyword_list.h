#pragma once

#include <QBasicTimer>
#include <QFrame>
#include <string_view>

struct KeywordEntry;

// The keyword completion list: a popup beside the editor's caret that shows every keyword of the
// keyword table in sorted order with its group, and its own scroll strip at the right. It never
// takes the keyboard focus: the editor forwards the list keys to it. While shown it holds the
// mouse, so that a press anywhere else closes it.
class CKeywordList : public QFrame {
    Q_OBJECT

public:
    static constexpr int kStripWidth = 13;
    static constexpr int kVisibleRows = 12;
    static constexpr int kRepeatMs = 150;

    // `owner` is the editor view; the list is a window of its own above it.
    explicit CKeywordList(QWidget* owner);

    bool IsShown() const { return shown; }
    // Index into the keyword table's entries, -1 for none.
    int Selected() const { return selected; }
    const KeywordEntry* SelectedEntry() const;
    int Top() const { return top; }
    int Rows() const { return rows; }
    int MaxTop() const { return maxTop; }
    int RowHeight() const { return rowHeight; }
    int NameWidth() const { return nameWidth; }

    // Shows the list with its top-left corner at a screen point, nothing selected, and takes the
    // mouse.
    void ShowAt(QPoint screenTopLeft);
    void HideList();
    // Selects the first keyword sharing the longest leading part with `word` and scrolls it to the
    // top row; with no such keyword nothing is selected and the list shows its first entry.
    void Synchronise(std::string_view word);
    // Up, Down, Page Up, Page Down, Home and End.
    void MoveSelection(int qtKey);
    void ScrollTo(int newTop);

    // Client areas, in the coordinates of the list's client rectangle.
    QRect ClientRect() const;
    QRect RowsArea() const;
    QRect UpArrowBox() const;
    QRect DownArrowBox() const;
    QRect ThumbBox() const;

signals:
    // A double click on a row.
    void acceptRequested();
    // A press outside the list closed it.
    void dismissed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    enum class ScrollMode { None, UpArrow, Thumb, DownArrow };

    QPoint ToClient(QPointF widgetPoint) const;
    int Track() const;
    void PressAt(QPoint point);
    void PressInStrip(QPoint point);
    void Select(int index);
    void ScrollSelectionIntoView();
    void StartRepeat(ScrollMode mode);
    void StopScrolling();
    QRect RowRect(int row) const;
    void PaintRows(QPainter& painter, const QRect& area);
    void PaintStrip(QPainter& painter);

    bool shown = false;
    int selected = -1;
    int top = 0;
    int rows = 0;
    int maxTop = 0;
    int rowHeight = 0;
    int nameWidth = 0;
    ScrollMode scrollMode = ScrollMode::None;
    bool skipFirstTick = false;
    int dragOffset = 0;
    QBasicTimer repeatTimer;
};
