/*
 * Converts a window placement to one line of ten slash-ended numbers and back. FormatPlacement and
 * ParsePlacement have to keep the same field order, with the two unsigned fields first. Parsing is
 * all or nothing: ReadField moves a shared position from field to field, and the first bad one
 * rejects the whole text.
 */
#include "store/window_placement.h"

#include <array>
#include <charconv>
#include <limits>

namespace {

constexpr int kFieldCount = 10;

// Reads one decimal field ended by '/' at position, moving position past the slash.
bool ReadField(std::string_view text, size_t& position, bool isUnsigned, int64_t& value) {
    size_t start = position;
    if (!isUnsigned && start < text.size() && (text[start] == '-' || text[start] == '+'))
        ++start;
    size_t digitsEnd = start;
    while (digitsEnd < text.size() && text[digitsEnd] >= '0' && text[digitsEnd] <= '9')
        ++digitsEnd;
    // The slash is required even after the last field, so "12/" is read but "12", "/" and "-/" are
    // refused.
    if (digitsEnd == start || digitsEnd >= text.size() || text[digitsEnd] != '/')
        return false;
    uint64_t magnitude = 0;
    auto [end, error] = std::from_chars(text.data() + start, text.data() + digitsEnd, magnitude);
    // A run of digits too long for 64 bits ends here with an error instead of wrapping.
    if (error != std::errc() || end != text.data() + digitsEnd)
        return false;
    bool negative = text[position] == '-';
    // The negative limit is one larger than the positive: "-2147483648/" is accepted,
    // "2147483648/" is not. The minimum is widened to 64 bits before it is negated, as its
    // positive value does not fit in 32.
    int64_t limit = isUnsigned ? int64_t{std::numeric_limits<uint32_t>::max()}
                    : negative ? -int64_t{std::numeric_limits<int32_t>::min()}
                               : int64_t{std::numeric_limits<int32_t>::max()};
    if (magnitude > static_cast<uint64_t>(limit))
        return false;
    value = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
    position = digitsEnd + 1;
    return true;
}

} // namespace

std::string FormatPlacement(const WindowPlacement& placement) {
    std::string text =
        std::to_string(placement.showCommand) + "/" + std::to_string(placement.flags) + "/";
    for (int32_t field : {placement.normal.left, placement.normal.top, placement.normal.right,
                          placement.normal.bottom, placement.minPosition.x, placement.minPosition.y,
                          placement.maxPosition.x, placement.maxPosition.y}) {
        text += std::to_string(field);
        text += '/';
    }
    return text;
}

std::optional<WindowPlacement> ParsePlacement(std::string_view text) {
    std::array<int64_t, kFieldCount> fields{};
    size_t position = 0;
    for (int index = 0; index < kFieldCount; ++index) {
        if (!ReadField(text, position, index < 2, fields[static_cast<size_t>(index)]))
            return std::nullopt;
    }
    if (position != text.size())
        return std::nullopt;
    // ReadField has already checked the range, so these narrowing casts lose nothing.
    auto at = [&](int index) { return static_cast<int32_t>(fields[static_cast<size_t>(index)]); };
    WindowPlacement placement;
    placement.showCommand = static_cast<uint32_t>(fields[0]);
    placement.flags = static_cast<uint32_t>(fields[1]);
    placement.normal = {at(2), at(3), at(4), at(5)};
    placement.minPosition = {at(6), at(7)};
    placement.maxPosition = {at(8), at(9)};
    return placement;
}
