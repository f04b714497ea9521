#pragma once

#include <QFrame>
#include <vector>

#include "lang/signature_rows.h"

struct KeywordEntry;

// The parameter hint: a small window just above the line that shows the signature of the call
// the caret is in, one row per alternative form. It never takes the focus.
class CSignatureTip : public QFrame {
    Q_OBJECT

public:
    static constexpr int kSideMargins = 6;
    static constexpr int kExtraHeight = 3;

    // `owner` is the editor view; the hint is a window of its own above it.
    explicit CSignatureTip(QWidget* owner);

    bool IsShown() const { return shown; }
    const KeywordEntry* Entry() const { return entry; }
    const std::vector<HintRow>& Rows() const { return rows; }
    int RowHeight() const { return rowHeight; }

    // Shows the rows of `keyword` with the window's bottom-left corner at a screen point.
    void ShowFor(const KeywordEntry& keyword, QPoint screenAnchor);
    void HideTip();

    // Width of a row as drawn.
    int RowWidth(const HintRow& row) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool shown = false;
    const KeywordEntry* entry = nullptr;
    std::vector<HintRow> rows;
    int rowHeight = 0;
};

// The colour of a piece of a hint row.
QColor HintPieceColour(HintPieceKind kind);
