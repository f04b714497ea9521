#include "app/main_layout.h"

#include <algorithm>

#include "ui/main_commands.h"

namespace {

constexpr int kLabelWidth = 70;
constexpr int kLabelHeight = 16;

// The rectangle from (left, top) to (right, bottom); empty when the corners are crossed.
QRect Span(int left, int top, int right, int bottom) {
    return QRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

// The options keep their places from the right edge; a column widened by `extra` moves their
// left edges by it, widens the boxes and the bar by it, and keeps the combo and the edit centred
// in their group boxes.
void PlaceOptions(MainLayout& layout, int right, int top, int extra) {
    const int centred = extra / 2;
    layout.progress = QRect(right - 103 - extra, top + 158, 95 + extra, 12);
    layout.bitsGroup = QRect(right - 107 - extra, top + 222, kGroupBoxWidth + extra, 55);
    layout.bitsCombo = QRect(right - 89 - centred, top + 244, 67, 233);
    layout.precisionGroup = QRect(right - 107 - extra, top + 291, kGroupBoxWidth + extra, 55);
    layout.precisionEdit = QRect(right - 77 - centred, top + 313, 43, 20);
    int x = right - 105 - extra;
    int width = kCheckBoxWidth + extra;
    layout.showSign = QRect(x, top + 361, width, 16);
    layout.positionLine = QRect(x, top + 381, width, 16);
    layout.breakText = QRect(x, top + 405, width, 16);
    layout.formulaBreak = QRect(x, top + 425, width, 16);
}

// The split of a dragged share, kept where both panes stay usable when the height allows it.
int ShareSplit(int top, int bottom, int32_t editorShare) {
    const int split = (bottom - top) * editorShare / 1000 + top - 3;
    const int highest = top + kLabelHeight + kMinPaneHeight;
    const int lowest = bottom - 6 - kLabelHeight - kMinPaneHeight;
    return highest <= lowest ? std::clamp(split, highest, lowest) : split;
}

} // namespace

int LayoutBottomMargin(int statusHeight) {
    return std::max(kLayoutBottom, statusHeight);
}

int HeightEighths(uint32_t calcHeightCmd) {
    const auto& commands = MainCommand::kHeightCommands;
    for (size_t i = 0; i < commands.size(); ++i) {
        if (calcHeightCmd == static_cast<uint32_t>(commands[i])) {
            return static_cast<int>(i) + 1;
        }
    }
    return 4;
}

MainLayout ComputeMainLayout(QSize client, uint32_t calcHeightCmd, int columnExtra,
                             int32_t editorShare, int statusHeight) {
    const int extra = std::max(0, columnExtra);
    const int left = kLayoutLeft;
    const int top = kLayoutTop;
    const int right = client.width() - kLayoutRight;
    const int bottom = client.height() - LayoutBottomMargin(statusHeight);
    const int columnRight = right - kRightColumnWidth - extra;
    // truncating division, as the split has always been computed
    const int split = editorShare >= 0
                          ? ShareSplit(top, bottom, editorShare)
                          : (bottom - top) * HeightEighths(calcHeightCmd) / 8 + top - 3;

    MainLayout layout;
    layout.editorLabel = QRect(left, top, kLabelWidth, kLabelHeight);
    layout.editor = Span(left, top + kLabelHeight, columnRight, split);
    layout.outputLabel = QRect(left, split + 6, kLabelWidth, kLabelHeight);
    layout.output = Span(left, split + 6 + kLabelHeight, columnRight, bottom);

    layout.statusLine = Span(left, bottom, columnRight, client.height());
    layout.splitter = Span(left, split, columnRight, split + 6);

    layout.commandLeft = right - CCommandBar::kButtonWidth - extra;
    layout.commandTops = {top + 16, top + 50, top + 84, top + 118, top + 172};
    PlaceOptions(layout, right, top, extra);
    return layout;
}

int32_t EditorShareAt(QSize client, int y, int32_t low, int32_t high, int statusHeight) {
    const int height = client.height() - LayoutBottomMargin(statusHeight) - kLayoutTop;
    if (height <= 0)
        return low;
    const int64_t share = (static_cast<int64_t>(y) + 3 - kLayoutTop) * 1000 / height;
    return static_cast<int32_t>(std::clamp<int64_t>(share, low, high));
}
