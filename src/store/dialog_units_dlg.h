#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QFont;

// Converts dialog units of a dialog font into pixels: a horizontal unit is a quarter of the
// font's average letter width, a vertical unit an eighth of its height.
class CDialogUnits {
public:
    explicit CDialogUnits(const QFont& font);

    int X(int units) const { return units * baseX_ / 4; }
    int Y(int units) const { return units * baseY_ / 8; }
    QPoint Point(QPoint units) const { return {X(units.x()), Y(units.y())}; }
    QSize Size(int width, int height) const { return {X(width), Y(height)}; }
    QSize Size(QSize units) const { return Size(units.width(), units.height()); }
    QRect Rect(int left, int top, int width, int height) const {
        return {X(left), Y(top), X(width), Y(height)};
    }

private:
    int baseX_ = 0;
    int baseY_ = 0;
};
