#pragma once

#include <string_view>

// The outcome of one formula store operation, so that the window can tell the user why nothing
// changed.
enum class StoreStatus {
    kOk,
    kUnreadable,       // the store file could not be opened or read
    kNotFound,         // no record carries the name
    kNameEmpty,        // the name is empty
    kNameHasDelimiter, // the name holds a record delimiter byte
    kNameUsed,         // another record already carries the name
    kWriteFailed,      // the change could not be written to the file
    kBusy,             // another program kept the file locked; nothing was changed
};

// The message box text for a status; empty for kOk.
std::string_view StoreStatusText(StoreStatus status);
