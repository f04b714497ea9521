/*
 * Searches the editor's text for what is typed in the bar and selects the hit in the view. Enter,
 * the buttons and direct calls all end in Find, which turns the selection's edge into a byte
 * offset, lets FindWrapped search the joined text, and turns the hit back into line and column.
 * The bar keeps no search position of its own: the selection left by one find is where the next
 * begins.
 */
#include "editor/find_bar.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cctype>

#include "editor/formula_view.h"

namespace {

char Folded(char c, bool matchCase) {
    // tolower is undefined for negative values, which a plain char above 127 can be.
    return matchCase ? c : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// The caller must make sure that at + needle.size() stays within the text; there is no check here.
bool StandsAt(const std::string& text, const std::string& needle, std::size_t at, bool matchCase) {
    for (std::size_t i = 0; i < needle.size(); ++i) {
        if (Folded(text[at + i], matchCase) != Folded(needle[i], matchCase))
            return false;
    }
    return true;
}

// The inverse of PositionOfOffset: each line before pos counts its bytes and one LF.
int32_t OffsetOf(const FormulaText& text, TextPos pos) {
    int32_t offset = 0;
    for (int line = 0; line < pos.line; ++line)
        offset += text.LineLength(line) + 1;
    return offset + pos.column;
}

} // namespace

std::size_t FindWrapped(const std::string& text, const std::string& needle, std::size_t from,
                        bool forward, bool matchCase) {
    if (needle.empty() || needle.size() > text.size())
        return std::string::npos;
    const std::size_t last = text.size() - needle.size(); // the last place a hit can start
    const std::size_t count = last + 1;
    // A start beyond the last possible hit becomes count, which wraps to 0 going forward and to
    // the last place going backward.
    from = std::min(from, count);
    for (std::size_t step = 0; step < count; ++step) {
        // Tries each place once. With count 3 and from 2, forward goes 2, 0, 1 and backward 1, 0,
        // 2; adding count - 1 before subtracting keeps the unsigned value from going below zero.
        const std::size_t at = forward ? (from + step) % count : (from + count - 1 - step) % count;
        if (StandsAt(text, needle, at, matchCase))
            return at;
    }
    return std::string::npos;
}

CFindBar::CFindBar(CFormulaView& view, QWidget* parent) : QWidget(parent), view(view) {
    search = new QLineEdit(this);
    search->setPlaceholderText(QStringLiteral("Find"));
    next = new QPushButton(QStringLiteral("Next"), this);
    previous = new QPushButton(QStringLiteral("Previous"), this);
    matchCase = new QCheckBox(QStringLiteral("Match case"), this);
    // Enter in the search text finds; it must not also press a button of the dialog
    next->setAutoDefault(false);
    previous->setAutoDefault(false);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 1, 0, 1);
    row->addWidget(search, 1);
    row->addWidget(next);
    row->addWidget(previous);
    row->addWidget(matchCase);
    connect(search, &QLineEdit::returnPressed, this, &CFindBar::FindNext);
    connect(next, &QPushButton::clicked, this, &CFindBar::FindNext);
    connect(previous, &QPushButton::clicked, this, &CFindBar::FindPrevious);
    hide();
}

int CFindBar::PreferredHeight() const {
    return sizeHint().height();
}

void CFindBar::Open() {
    show();
    search->setFocus();
    search->selectAll();
}

void CFindBar::Close() {
    hide();
    view.setFocus();
    emit closed();
}

bool CFindBar::FindNext() {
    return Find(true);
}

bool CFindBar::FindPrevious() {
    return Find(false);
}

// Forward from the end of the selection, backward from its start, so repeated finds move on.
bool CFindBar::Find(bool forward) {
    const std::string needle = search->text().toLatin1().toStdString();
    const FormulaEditModel& model = view.Model();
    const std::string text = model.GetText();
    const TextPos from = forward ? model.SelectionEnd() : model.SelectionStart();
    const std::size_t hit =
        FindWrapped(text, needle, static_cast<std::size_t>(OffsetOf(model.Text(), from)), forward,
                    matchCase->isChecked());
    if (hit == std::string::npos)
        return false;
    const int32_t start = static_cast<int32_t>(hit);
    view.SelectAndShow(PositionOfOffset(model.Text(), start),
                       PositionOfOffset(model.Text(), start + static_cast<int32_t>(needle.size())));
    return true;
}

void CFindBar::keyPressEvent(QKeyEvent* event) {
    // Returning without the base call leaves the event accepted, so Escape does not travel on to
    // the parent widget.
    if (event->key() == Qt::Key_Escape) {
        Close();
        return;
    }
    QWidget::keyPressEvent(event);
}
