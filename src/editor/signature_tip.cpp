/*
 * Measures and paints the signature rows of one keyword. ShowFor builds the rows, sizes the window
 * to the widest one and places it; painting then walks the same rows with the same piece widths,
 * so what was measured is what gets drawn. HideTip drops the rows and the entry pointer together,
 * so nothing stale is reported while the window is hidden.
 */
#include "editor/signature_tip.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "engine/keyword_table.h"
#include "platform/latin1_text.h"

namespace {

const QColor kBackground(255, 255, 239);

} // namespace

QColor HintPieceColour(HintPieceKind kind) {
    switch (kind) {
    case HintPieceKind::ReturnType:
        return {128, 128, 128};
    case HintPieceKind::MainParam:
        return {128, 0, 0};
    case HintPieceKind::OptionalParam:
        return {0, 128, 0};
    case HintPieceKind::Lead:
    case HintPieceKind::Name:
    case HintPieceKind::Punctuation:
        break;
    }
    return Qt::black;
}

CSignatureTip::CSignatureTip(QWidget* owner)
    : QFrame(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kBackground);
    setPalette(palette);
    setAutoFillBackground(true);
    // The extra pixel keeps neighbouring rows apart; ShowFor and paintEvent both step by this
    // height.
    rowHeight = QFontMetrics(font()).height() + 1;
}

int CSignatureTip::RowWidth(const HintRow& row) const {
    QFontMetrics metrics(font());
    int width = 0;
    for (const HintPiece& piece : row.pieces) {
        width += metrics.horizontalAdvance(Latin1(piece.text));
    }
    return width;
}

void CSignatureTip::ShowFor(const KeywordEntry& keyword, QPoint screenAnchor) {
    // Only the address is kept, so the entry must outlive the time the hint is shown.
    entry = &keyword;
    rows = BuildSignatureRows(keyword);
    int widest = 0;
    for (const HintRow& row : rows) {
        widest = std::max(widest, RowWidth(row));
    }
    int frame = 2 * frameWidth();
    // Two rows of height 16 with the one-pixel frame give 2 * 16 + 3 + 2 = 37 pixels of height.
    QSize size(widest + kSideMargins + frame,
               static_cast<int>(rows.size()) * rowHeight + kExtraHeight + frame);
    setFixedSize(size);
    // The height is subtracted because move places the top-left corner, while the anchor is the
    // bottom-left one.
    move(screenAnchor.x(), screenAnchor.y() - size.height());
    shown = true;
    show();
    update();
}

void CSignatureTip::HideTip() {
    hide();
    shown = false;
    entry = nullptr;
    rows.clear();
}

// each piece in its colour, a lead only taking its room
void CSignatureTip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawFrame(&painter);
    // From here on coordinates start inside the frame, matching the size that ShowFor computed
    // without it.
    painter.translate(contentsRect().topLeft());
    QFontMetrics metrics(font());
    for (size_t i = 0; i < rows.size(); ++i) {
        int x = kSideMargins / 2;
        int baseline = 1 + static_cast<int>(i) * rowHeight + metrics.ascent();
        for (const HintPiece& piece : rows[i].pieces) {
            QString text = Latin1(piece.text);
            if (piece.kind != HintPieceKind::Lead) {
                painter.setPen(HintPieceColour(piece.kind));
                painter.drawText(x, baseline, text);
            }
            x += metrics.horizontalAdvance(text);
        }
    }
}
