/*
 * Builds a coloured text pane on QTextEdit that is filled by the program while the event overrides
 * swallow typed, composed, pasted and dropped text. Text enters as Latin-1 bytes, gets its line
 * ends normalised and is inserted through the text cursor; it leaves by the reverse conversion.
 * The context menu and the Ctrl shortcuts end in the same copy and select-all methods. Initialise
 * has to run before the context menu can open.
 */
#include "ui/output_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include "editor/editor_menu.h"
#include "platform/clipboard_text.h"
#include "platform/latin1_text.h"
#include "ui/icon_menu.h"
#include "ui/icon_strip.h"

namespace {

// Plain text for the document: every CR LF and every lone CR ends a line as LF.
QString DocumentText(const std::string& bytes) {
    std::string lines;
    lines.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r') {
            // In "a CR LF b CR" the first CR is dropped because its LF follows, and the last
            // becomes an LF. The size test comes first so that a final CR does not read past the
            // end.
            lines += bytes[i];
        } else if (i + 1 >= bytes.size() || bytes[i + 1] != '\n') {
            lines += '\n';
        }
    }
    return Latin1(lines);
}

std::string Latin1Bytes(QString text) {
    // Qt's separator characters have no Latin-1 code, so they must become LF before the
    // conversion.
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    QByteArray bytes = text.toLatin1();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

// The keys that move through the text: Page Up, Page Down, End, Home and the four arrows.
bool IsNavigationKey(int key) {
    switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        return true;
    default:
        return false;
    }
}

std::vector<MenuTemplateItem> OutputMenuTemplate() {
    using Item = MenuTemplateItem;
    return {Item{0,
                 "Output",
                 {Item{OutputCommand::Copy, "Copy\tCtrl+C", {}},
                  Item{OutputCommand::SelectAll, "Select all\tCtrl+A", {}}}}};
}

// The pane's two icons are the editor's pictures of the same actions, under the pane's ids.
IconStrip OutputMenuIcons() {
    const IconStrip editorIcons = EditorMenuIcons();
    const std::pair<int, int> wanted[] = {{EditorCommand::Copy, OutputCommand::Copy},
                                          {EditorCommand::SelectAll, OutputCommand::SelectAll}};
    QSize size = editorIcons.ImageSize();
    QImage strip(size.width() * 2, size.height(), QImage::Format_ARGB32);
    strip.fill(Qt::transparent);
    std::vector<int> ids;
    for (const auto& [editorId, outputId] : wanted) {
        // Counts pictures, not buttons, because an entry with id 0 has none. With ids 5, 0, 7 the
        // button for 7 has index 2 but picture 1.
        int image = 0;
        for (int button = 0; button < editorIcons.ButtonCount(); ++button) {
            int id = editorIcons.ButtonId(button);
            if (id == editorId) {
                QPainter painter(&strip);
                painter.drawPixmap(static_cast<int>(ids.size()) * size.width(), 0,
                                   editorIcons.Image(image));
                break;
            }
            image += id != 0 ? 1 : 0;
        }
        // Added even when the editor has no such button; the cell then stays transparent and later
        // pictures still line up with their ids.
        ids.push_back(outputId);
    }
    return IconStrip(strip, size, ids);
}

} // namespace

OutputColours OutputColoursFor(bool blackOutput) {
    if (blackOutput) {
        return {QColor(0, 0, 0), QColor(192, 192, 192), QColor(255, 255, 255)};
    }
    return {QColor(255, 255, 255), QColor(128, 128, 128), QColor(0, 0, 0)};
}

COutputView::COutputView(QWidget* parent) : QTextEdit(parent) {
    setAcceptRichText(false);
    setAcceptDrops(false);
    setLineWrapMode(QTextEdit::NoWrap);
    setUndoRedoEnabled(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // An input method could otherwise insert composed text without passing through keyPressEvent.
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

void COutputView::Initialise() {
    CIconMenu* root = CIconMenu::FromTemplate(this, OutputMenuTemplate(), true);
    // The template's single top entry only wraps the two commands, so its submenu is what pops up.
    contextMenu = root->SubMenu(0);
    root->AddIcons(OutputMenuIcons());
}

void COutputView::SetColouredText(const std::string& text, const QColor& colour) {
    // Comes before the insert, so an empty text leaves the pane blank.
    clear();
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::Start);
    setTextCursor(cursor);
    InsertAtCursor(text, colour);
}

void COutputView::AppendColouredText(const std::string& text, const QColor& colour) {
    if (text.empty()) {
        return;
    }
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    // InsertAtCursor writes at the widget's own cursor and would replace a selection there, so the
    // cursor is first moved to the end, which also drops the user's selection.
    setTextCursor(cursor);
    InsertAtCursor(text, colour);
}

// the control's default format with the colour set and bold and underline off
void COutputView::InsertAtCursor(const std::string& text, const QColor& colour) {
    QTextCharFormat format;
    format.setForeground(colour);
    format.setFontWeight(QFont::Normal);
    format.setFontUnderline(false);
    QTextCursor cursor = textCursor();
    cursor.insertText(DocumentText(text), format);
    setTextCursor(cursor);
}

// The caret takes the text colour, so that it shows on either background while the pane has the
// focus.
void COutputView::SetBackground(const QColor& colour) {
    QPalette colours = palette();
    colours.setColor(QPalette::Base, colour);
    colours.setColor(QPalette::Text, colour.lightness() < 128 ? Qt::white : Qt::black);
    setPalette(colours);
}

void COutputView::ScrollToFirstLine() {
    QTextCursor cursor = textCursor();
    cursor.movePosition(QTextCursor::Start);
    setTextCursor(cursor);
    // Setting the cursor scrolls only as far as needed to show it, so both bars are reset
    // explicitly.
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
}

void COutputView::ScrollLineIntoView(int line) {
    // Each LF starts a new block on insertion, so block numbers equal 0-based line numbers. A
    // negative number is also answered with an invalid block.
    QTextBlock block = document()->findBlockByNumber(line);
    if (!block.isValid()) {
        return;
    }
    setTextCursor(QTextCursor(block));
    ensureCursorVisible();
}

std::string COutputView::Bytes() const {
    return Latin1Bytes(toPlainText());
}

std::string COutputView::SelectedBytes() const {
    // Going through the fragment yields LF between lines, where selectedText() would give
    // paragraph separators.
    return Latin1Bytes(textCursor().selection().toPlainText());
}

void COutputView::CopySelection() {
    if (textCursor().hasSelection()) {
        PutClipboardText(SelectedBytes());
    }
}

void COutputView::SelectAllText() {
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::Start);
    // KeepAnchor holds the start fixed while the caret moves, which selects everything in between.
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void COutputView::UpdateMenuItems() {
    if (contextMenu != nullptr) {
        contextMenu->EnableItem(OutputCommand::Copy, textCursor().hasSelection());
    }
}

void COutputView::RunCommand(int commandId) {
    switch (commandId) {
    case OutputCommand::Copy:
        CopySelection();
        break;
    case OutputCommand::SelectAll:
        SelectAllText();
        break;
    default:
        break;
    }
}

// Navigation keys move and select; Ctrl+C copies; Escape goes on to the window, which ends the
// dialog with it. Every other key changes nothing.
void COutputView::keyPressEvent(QKeyEvent* event) {
    if (IsNavigationKey(event->key())) {
        QTextEdit::keyPressEvent(event);
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        // An ignored key event is passed on to the parent widget.
        event->ignore();
        return;
    }
    // This test lets further modifiers through, so Ctrl+Shift+C copies too, while select-all below
    // needs Ctrl alone.
    if (event->key() == Qt::Key_C && (event->modifiers() & Qt::ControlModifier)) {
        CopySelection();
    }
    // Ctrl+A is the select-all shortcut wherever the focus is
    if (event->key() == Qt::Key_A && event->modifiers() == Qt::ControlModifier) {
        SelectAllText();
    }
    // Accepting the event stops the key here, so it does not travel on to the parent as Escape
    // does.
    event->accept();
}

void COutputView::inputMethodEvent(QInputMethodEvent* event) {
    event->accept();
}

void COutputView::contextMenuEvent(QContextMenuEvent* event) {
    if (contextMenu == nullptr) {
        return;
    }
    // The selection may have changed since the menu was last open, so "Copy" is refreshed just
    // before it is shown.
    UpdateMenuItems();
    RunCommand(contextMenu->TrackPopup(event->globalPos()));
}

bool COutputView::canInsertFromMimeData(const QMimeData*) const {
    // Refusing all data makes QTextEdit treat pasting as unavailable; the empty insert below also
    // covers calls that skip this check.
    return false;
}

void COutputView::insertFromMimeData(const QMimeData*) {}

// The control's own handling selects the word; the window then follows the line to its sentence.
void COutputView::mouseDoubleClickEvent(QMouseEvent* event) {
    QTextEdit::mouseDoubleClickEvent(event);
    // The position is matched to the nearest text, so a double click below the last line reports
    // the last line.
    if (event->button() == Qt::LeftButton)
        emit lineDoubleClicked(cursorForPosition(event->position().toPoint()).blockNumber());
}
