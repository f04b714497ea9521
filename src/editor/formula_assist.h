#pragma once

// What the formula view asks of the keyword completion list and the parameter hint. The view works
// without one; when one is attached, the view forwards the list keys to it while the list is open
// and tells it about every edit and caret move.
class FormulaAssist {
public:
    virtual ~FormulaAssist() = default;

    virtual bool IsListOpen() const = 0;
    // F1 and F2; true when the key was used.
    virtual bool HandleFunctionKey(int qtKey) = 0;
    // Enter, Escape, Page Up, Page Down, Home, End, Up and Down while the list is open.
    virtual void HandleListKey(int qtKey) = 0;
    // A typed character while the list is open: true when the list took it.
    virtual bool AcceptTypedChar(char c) = 0;
    // After a character was inserted by typing.
    virtual void CharInserted(char c) = 0;
    // After every edit and every caret move.
    virtual void CaretOrTextChanged() = 0;
    // The left button was pressed in the text.
    virtual void MousePressed() = 0;
};
