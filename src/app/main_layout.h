#pragma once

#include <QRect>
#include <QSize>
#include <array>
#include <cstdint>

#include "ui/command_bar.h"

// Where every child of the main window goes for one client size. The editor takes k eighths of
// the height between the top and bottom margins, the output pane the rest; the command bar and
// the options keep a fixed distance from the right edge (W - 121 for the buttons' left edge, less
// what a wider font makes the column grow by).
struct MainLayout {
    QRect editorLabel;
    QRect editor;
    QRect outputLabel;
    QRect output;
    int commandLeft = 0;
    std::array<int, CCommandBar::kButtonCount> commandTops{};
    QRect progress;
    QRect bitsGroup;
    QRect bitsCombo; // its height includes the drop-down list
    QRect precisionGroup;
    QRect precisionEdit;
    QRect showSign;
    QRect positionLine;
    QRect breakText;
    QRect formulaBreak;
    QRect statusLine; // in the bottom margin, under the output pane
    QRect splitter; // the gap between the editor and the output label, where a drag moves the split
};

// The margins of the client area that the layout keeps free.
inline constexpr int kLayoutLeft = 12;
inline constexpr int kLayoutTop = 30;
inline constexpr int kLayoutRight = 10;
inline constexpr int kLayoutBottom = 12;

// The eighths of the height that a "Calculation height" command gives the editor; any other
// value gives 4.
int HeightEighths(uint32_t calcHeightCmd);

// The widths the right-hand column gives its check boxes and group boxes when the font needs no
// more; the column widens by `columnExtra` pixels to the left when it does.
inline constexpr int kCheckBoxWidth = 101;
// the editor and the output pane end this far left of the right margin, at the standard width
inline constexpr int kRightColumnWidth = 123;
inline constexpr int kGroupBoxWidth = 103;
// The height from the top margin down to the last check box's bottom edge.
inline constexpr int kOptionsColumnHeight = 441;

// A split the user dragged leaves each pane at least this high: two lines above a scroll bar.
inline constexpr int kMinPaneHeight = 48;

// The bottom margin holds the status line: kLayoutBottom, or the height of a line of its font
// when that is more.
int LayoutBottomMargin(int statusHeight);

// An editor share (thousandths of the height between the margins) splits like the eighths do, but
// never closer than kMinPaneHeight to either end; a negative share leaves the split to
// calcHeightCmd.
MainLayout ComputeMainLayout(QSize client, uint32_t calcHeightCmd, int columnExtra = 0,
                             int32_t editorShare = -1, int statusHeight = 0);

// The editor share that puts the split at height y of the client area, held within low..high.
int32_t EditorShareAt(QSize client, int y, int32_t low, int32_t high, int statusHeight = 0);
