#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Where a window stands, as the settings file keeps it: how it is shown, its restored (normal)
// rectangle and the positions it takes when minimized and maximized. The window fills it from its
// toolkit and applies it back. The show command and flag values keep the numbers that settings
// files already hold.
struct WindowPlacement {
    static constexpr uint32_t kShowNormal = 1;
    static constexpr uint32_t kShowMinimized = 2;
    static constexpr uint32_t kShowMaximized = 3;
    static constexpr uint32_t kFlagRestoreToMaximized = 2;

    struct Point {
        int32_t x = 0;
        int32_t y = 0;
        bool operator==(const Point&) const = default;
    };
    struct Rect {
        int32_t left = 0;
        int32_t top = 0;
        int32_t right = 0;
        int32_t bottom = 0;
        bool operator==(const Rect&) const = default;
    };

    uint32_t showCommand = kShowNormal;
    uint32_t flags = 0;
    Rect normal;
    Point minPosition;
    Point maxPosition;

    bool operator==(const WindowPlacement&) const = default;
};

// "show/flags/left/top/right/bottom/minX/minY/maxX/maxY/", each field followed by a slash.
std::string FormatPlacement(const WindowPlacement& placement);
// Accepted only when all ten fields are present as 32-bit numbers (the first two unsigned) and
// nothing follows the tenth slash.
std::optional<WindowPlacement> ParsePlacement(std::string_view text);
