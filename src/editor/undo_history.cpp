/*
 * Appends edits to the bounded history: the 200th record drops the oldest 50, leaving 150 and the
 * cursor at 149.
 */
#include "editor/undo_history.h"

void UndoHistory::Push(UndoRecord record) {
    records.resize(static_cast<size_t>(cursor + 1));
    records.push_back(std::move(record));
    cursor = Count() - 1;
    if (Count() >= kLimit) {
        records.erase(records.begin(), records.begin() + kDropped);
        cursor -= kDropped;
    }
}
