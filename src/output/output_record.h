#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One shown sentence on its way into the result text. FormatSentence fills the texts, the layout
// turns them into the finished line.
struct OutputRecord {
    std::string valueText;      // number, diagnostic, not-calculated note, text or rows
    std::string nameColumn;     // "name = " padded to the name width, or blanks, or empty
    std::string note;           // trim, truncate or ignore-format note; usually empty
    std::string line;           // the finished line
    int32_t sentenceIndex = -1; // position of the sentence in the list
    int32_t firstLine = 0;      // where `line` starts in the result text, 0-based
    int32_t lineCount = 1;      // the lines of `line` (a value of rows, a text with breaks)
    bool isNumeric = false;     // valueText is one number written by FormatHeaderNumber
    bool isCalculated = false;  // the sentence is calculable (not a text sentence)
    bool isDiagnostic = false;  // valueText is the sentence's diagnostic
};

using OutputRecords = std::vector<OutputRecord>;
