#pragma once

#include <QRect>
#include <array>
#include <string>

#include "ui/dib_image.h"

class QPainter;
class QWidget;

// The five command buttons of the main window's right-hand column, drawn by the window itself
// from an "up" and a "down" image with the caption on top. A press makes a button look pressed;
// its command runs only when the button is released with the pointer still on it.
class CCommandBar {
public:
    enum Button { kNewFormula = 0, kSave, kSaveAs, kOpen, kCalculate };
    static constexpr int kButtonCount = 5;
    static constexpr int kButtonWidth = 111;
    static constexpr int kButtonHeight = 28;
    static constexpr int kNone = -1;

    // `owner` is the window the bar is drawn on; it repaints the buttons that change.
    explicit CCommandBar(QWidget* owner);

    static const char* Caption(int button);

    // Loads both images; an image that cannot be loaded stays empty and its state is drawn as the
    // caption alone. True when both were loaded.
    bool LoadImages(const std::string& upPath, const std::string& downPath);
    const CDibImage& UpImage() const { return up; }
    const CDibImage& DownImage() const { return down; }

    void SetLeft(int left) { this->left = left; }
    void SetTop(int button, int top) { tops[static_cast<size_t>(button)] = top; }
    int Left() const { return left; }
    int Top(int button) const { return tops[static_cast<size_t>(button)]; }
    QRect ButtonRect(int button) const;
    int Pressed() const { return pressed; }

    // The button holding `point`: left <= x <= left + 111 and top < y < top + 28; kNone for none.
    int HitTest(QPoint point) const;

    // A press on a button makes it the pressed one; true when a button was hit.
    bool Press(QPoint point);
    // Releases the pressed button. Returns the button whose command runs (the pointer is still on
    // it), or kNone.
    int Release(QPoint point);

    void Paint(QPainter& painter) const;

private:
    void Repaint(int button) const;

    QWidget* owner;
    CDibImage up;
    CDibImage down;
    int left = 0;
    std::array<int, kButtonCount> tops{};
    int pressed = kNone;
};
