#pragma once

#include <QColor>
#include <QTextEdit>
#include <string>

class CIconMenu;

// Command ids of the output pane's context menu.
namespace OutputCommand {
inline constexpr int Copy = 32803;
inline constexpr int SelectAll = 32815;
} // namespace OutputCommand

// The colours of the output pane in one of its two looks.
struct OutputColours {
    QColor background;
    QColor ruler;
    QColor result;
};
OutputColours OutputColoursFor(bool blackOutput);

// The "Result output" pane: shows the text of the last calculation, optionally after the position
// ruler, each in its own colour. The user can scroll, select and copy but not change the text:
// every typed character is swallowed, and only the navigation keys and Ctrl+C reach the control.
class COutputView : public QTextEdit {
    Q_OBJECT

public:
    explicit COutputView(QWidget* parent = nullptr);

    // Builds the context menu ("Copy", "Select all") with its icons.
    void Initialise();

    // Replaces the whole content by `text` in `colour` (plain text, bytes as Latin-1; CR LF and a
    // lone CR end a line as LF does).
    void SetColouredText(const std::string& text, const QColor& colour);
    // Adds `text` in `colour` at the end; an empty text adds nothing.
    void AppendColouredText(const std::string& text, const QColor& colour);
    void SetBackground(const QColor& colour);
    // Makes the first line the top visible line, with the caret at the start.
    void ScrollToFirstLine();
    // Scrolls by the least amount that shows line `line` (0-based), with the caret at its start;
    // a line past the end does nothing.
    void ScrollLineIntoView(int line);

    // The content, lines joined by LF, and the selected part of it.
    std::string Bytes() const;
    std::string SelectedBytes() const;
    // Puts the selected text on the clipboard; nothing happens without a selection.
    void CopySelection();
    void SelectAllText();

    CIconMenu* ContextMenu() const { return contextMenu; }
    // Enables "Copy" only while something is selected.
    void UpdateMenuItems();
    void RunCommand(int commandId);

signals:
    // A double click on line `line` (0-based, the ruler's lines counted) of the content.
    void lineDoubleClicked(int line);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void InsertAtCursor(const std::string& text, const QColor& colour);

    CIconMenu* contextMenu = nullptr;
};
