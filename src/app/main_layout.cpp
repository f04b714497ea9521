#include "app/main_layout.h"

#include <algorithm>

#include "ui/main_commands.h"

namespace {

constexpr int kLabelWidth = 70;
constexpr int kLabelHeight = 16;
// the editor and the output pane end this far left of the right margin
constexpr int kColumnWidth = 123;

// The rectangle from (left, top) to (right, bottom); empty when the corners are crossed.
QRect Span(int left, int top, int right, int bottom) {
    return QRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

void PlaceOptions(MainLayout& layout, int right, int top) {
    layout.progress = QRect(right - 103, top + 158, 95, 12);
    layout.bitsGroup = QRect(right - 107, top + 222, 103, 55);
    layout.bitsCombo = QRect(right - 89, top + 244, 67, 233);
    layout.precisionGroup = QRect(right - 107, top + 291, 103, 55);
    layout.precisionEdit = QRect(right - 77, top + 313, 43, 20);
    int x = right - 105;
    layout.showSign = QRect(x, top + 361, 101, 16);
    layout.positionLine = QRect(x, top + 381, 101, 16);
    layout.breakText = QRect(x, top + 405, 101, 16);
    layout.formulaBreak = QRect(x, top + 425, 101, 16);
}

} // namespace

int HeightEighths(uint32_t calcHeightCmd) {
    const auto& commands = MainCommand::kHeightCommands;
    for (size_t i = 0; i < commands.size(); ++i) {
        if (calcHeightCmd == static_cast<uint32_t>(commands[i])) {
            return static_cast<int>(i) + 1;
        }
    }
    return 4;
}

MainLayout ComputeMainLayout(QSize client, uint32_t calcHeightCmd, int32_t editorShare) {
    const int left = kLayoutLeft;
    const int top = kLayoutTop;
    const int right = client.width() - kLayoutRight;
    const int bottom = client.height() - kLayoutBottom;
    const int columnRight = right - kColumnWidth;
    // truncating division, as the split has always been computed
    const int split = editorShare >= 0
                          ? (bottom - top) * editorShare / 1000 + top - 3
                          : (bottom - top) * HeightEighths(calcHeightCmd) / 8 + top - 3;

    MainLayout layout;
    layout.editorLabel = QRect(left, top, kLabelWidth, kLabelHeight);
    layout.editor = Span(left, top + kLabelHeight, columnRight, split);
    layout.outputLabel = QRect(left, split + 6, kLabelWidth, kLabelHeight);
    layout.output = Span(left, split + 6 + kLabelHeight, columnRight, bottom);

    layout.statusLine = Span(left, bottom, columnRight, client.height());
    layout.splitter = Span(left, split, columnRight, split + 6);

    layout.commandLeft = right - CCommandBar::kButtonWidth;
    layout.commandTops = {top + 16, top + 50, top + 84, top + 118, top + 172};
    PlaceOptions(layout, right, top);
    return layout;
}

int32_t EditorShareAt(QSize client, int y, int32_t low, int32_t high) {
    const int height = client.height() - kLayoutBottom - kLayoutTop;
    if (height <= 0)
        return low;
    const int64_t share = (static_cast<int64_t>(y) + 3 - kLayoutTop) * 1000 / height;
    return static_cast<int32_t>(std::clamp<int64_t>(share, low, high));
}
