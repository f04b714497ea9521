#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The seven colours of the formula editor's syntax colouring, as 0x00BBGGRR words. The index of a
// category is its place in the stored colour words of the settings file.
enum class ColourCategory : int {
    kHeaderKeyword = 0,
    kCommonKeyword,
    kNormalText,
    kString,
    kNumber,
    kSymbol,
    kComment,
};

inline constexpr int kColourCategoryCount = 7;

constexpr uint32_t ColourWord(uint32_t red, uint32_t green, uint32_t blue) {
    return (blue << 16) | (green << 8) | red;
}

// ORDER ColourCategory
inline constexpr std::array<uint32_t, kColourCategoryCount> kDefaultEditorColours = {
    ColourWord(0, 128, 0),     // header keyword: green
    ColourWord(255, 0, 0),     // common keyword: red
    ColourWord(0, 0, 0),       // normal text: black
    ColourWord(0, 0, 0),       // string: black
    ColourWord(128, 0, 128),   // number: purple
    ColourWord(0, 0, 255),     // symbol: blue
    ColourWord(128, 128, 128), // comment: grey
};

// ORDER ColourCategory
inline constexpr std::array<std::string_view, kColourCategoryCount> kColourCategoryNames = {
    "Header keyword", "Common keyword", "Normal text", "String", "Number", "Symbol", "Comment",
};

static_assert(static_cast<int>(ColourCategory::kComment) + 1 == kColourCategoryCount);

struct EditorColours {
    std::array<uint32_t, kColourCategoryCount> words = kDefaultEditorColours;

    uint32_t& operator[](ColourCategory category) { return words[static_cast<size_t>(category)]; }
    uint32_t operator[](ColourCategory category) const {
        return words[static_cast<size_t>(category)];
    }
    bool operator==(const EditorColours&) const = default;
};
