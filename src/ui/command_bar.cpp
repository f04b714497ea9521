/*
 * Places, draws and tracks a column of buttons that are not widgets themselves. Press records the
 * button under the pointer; Release clears that record and reports the button only if the pointer
 * is still on it. Paint picks each button's image from the same record. Positions start at zero,
 * so SetLeft and SetTop have to be called before hit tests and painting give useful results.
 */
#include "ui/command_bar.h"

#include <QPainter>
#include <QWidget>

namespace {

// ORDER CCommandBar::Button
constexpr std::array<const char*, CCommandBar::kButtonCount> kCaptions = {
    "New formula", "Save", "Save as", "Open", "Calculate"};

// The pressed caption's rectangle is shifted one pixel right and down, past the button's own edge,
// so the repainted area has to be wider than the button.
constexpr int kRepaintMargin = 2;

} // namespace

CCommandBar::CCommandBar(QWidget* owner) : owner(owner) {}

const char* CCommandBar::Caption(int button) {
    return button >= 0 && button < kButtonCount ? kCaptions[static_cast<size_t>(button)] : "";
}

bool CCommandBar::LoadImages(const std::string& upPath, const std::string& downPath) {
    // Both loads run before the results are combined; joining the calls with && would skip the
    // second image when the first fails.
    bool upLoaded = up.Load(upPath);
    bool downLoaded = down.Load(downPath);
    return upLoaded && downLoaded;
}

QRect CCommandBar::ButtonRect(int button) const {
    return QRect(left, Top(button), kButtonWidth, kButtonHeight);
}

int CCommandBar::HitTest(QPoint point) const {
    for (int button = 0; button < kButtonCount; ++button) {
        int top = Top(button);
        if (point.x() >= left && point.x() <= left + kButtonWidth && point.y() > top &&
            point.y() < top + kButtonHeight) {
            return button;
        }
    }
    return kNone;
}

bool CCommandBar::Press(QPoint point) {
    int button = HitTest(point);
    if (button == kNone) {
        return false;
    }
    pressed = button;
    Repaint(button);
    return true;
}

int CCommandBar::Release(QPoint point) {
    if (pressed == kNone) {
        return kNone;
    }
    // The pressed state ends wherever the pointer is, so dragging off a button before letting go
    // cancels its command.
    int released = pressed;
    pressed = kNone;
    Repaint(released);
    return HitTest(point) == released ? released : kNone;
}

void CCommandBar::Paint(QPainter& painter) const {
    painter.save();
    painter.setPen(owner->palette().color(QPalette::WindowText));
    painter.setFont(owner->font());
    for (int button = 0; button < kButtonCount; ++button) {
        QRect caption = ButtonRect(button);
        if (button == pressed) {
            down.Draw(painter, caption.topLeft());
            caption.translate(1, 1);
        } else {
            up.Draw(painter, caption.topLeft());
        }
        painter.drawText(caption, Qt::AlignCenter | Qt::TextSingleLine,
                         QString::fromLatin1(Caption(button)));
    }
    painter.restore();
}

void CCommandBar::Repaint(int button) const {
    owner->update(ButtonRect(button).adjusted(-kRepaintMargin, -kRepaintMargin, kRepaintMargin,
                                              kRepaintMargin));
}
