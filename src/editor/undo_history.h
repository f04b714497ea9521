#pragma once

#include <string>
#include <vector>

#include "editor/formula_text.h"

// One edit: at `pos`, `removedText` was taken out and `insertedText` put in (either may be empty).
struct UndoRecord {
    TextPos pos;
    std::string removedText;
    std::string insertedText;
};

// The bounded list of edits with a cursor on the last applied one. Records are never merged.
class UndoHistory {
public:
    static constexpr int kLimit = 200;
    static constexpr int kDropped = 50;

    // Discards the records above the cursor and appends; at kLimit records the oldest kDropped go.
    void Push(UndoRecord record);

    bool CanUndo() const { return cursor >= 0; }
    bool CanRedo() const { return cursor < Count() - 1; }
    const UndoRecord& UndoTarget() const { return records[cursor]; }
    const UndoRecord& RedoTarget() const { return records[cursor + 1]; }
    void StepBack() { --cursor; }
    void StepForward() { ++cursor; }

    int Count() const { return static_cast<int>(records.size()); }
    int Cursor() const { return cursor; }

private:
    std::vector<UndoRecord> records;
    int cursor = -1;
};
