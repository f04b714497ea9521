#pragma once

#include <QPoint>
#include <QRect>
#include <array>

class QPainter;
class QWidget;

// The five menu titles drawn along the top of the main window's client area. The window opens
// the popup of a title itself; the bar keeps the title rectangles and which title the pointer is
// over, and draws the titles with a raised frame around the hovered one.
class CMenuBar {
public:
    enum Title { kOptions = 0, kView, kGeneral, kFunctions, kHelp };
    static constexpr int kTitleCount = 5;
    static constexpr int kNone = -1;
    static constexpr int kTop = 2;
    static constexpr int kFirstLeft = 2;
    static constexpr int kGap = 10;

    explicit CMenuBar(QWidget* owner);

    static const char* Title(int title);

    // Lays the titles out from the left edge: top 2, bottom 4 + the height of a menu bar.
    void ComputeRects(int menuBarHeight);
    QRect TitleRect(int title) const { return rects[static_cast<size_t>(title)]; }
    // The corner a title's popup opens at, in the owner's coordinates.
    QPoint PopupCorner(int title) const;

    // The title whose rectangle holds `point`, or kNone.
    int HitTest(QPoint point) const;
    int Hover() const { return hover; }
    // Changes the hovered title, repainting the old and the new title when it changes.
    void SetHover(int title);

    void Paint(QPainter& painter) const;

private:
    void Repaint(int title) const;

    QWidget* owner;
    std::array<QRect, kTitleCount> rects{};
    int hover = kNone;
};
