/*
 * Gives each StoreStatus its message by using the enum value as an index into a table in the same
 * order.
 */
#include "store/store_status.h"

#include <array>

namespace {

// ORDER StoreStatus
constexpr std::array<std::string_view, 8> kStatusTexts = {
    "",
    "The formula file can not be opened or read.",
    "The file can not be found in the formula file.",
    "Please input a file name.",
    "The file name can not contain the characters \xB6 or \xE6,please input another name.",
    "The file name has been used,please input another name.",
    "The formula file could not be written,the change is not saved.",
    "The formula file is in use by another program, the change is not saved.",
};
// This catches a missing or extra text, but not two swapped ones; a status added after kBusy must
// become the last one named here.
static_assert(static_cast<size_t>(StoreStatus::kBusy) + 1 == kStatusTexts.size());

} // namespace

std::string_view StoreStatusText(StoreStatus status) {
    return kStatusTexts[static_cast<size_t>(status)];
}
