#pragma once

#include <string>
#include <vector>

// One shown sentence on its way into the result text. FormatSentence fills the texts, the layout
// turns them into the finished line.
struct OutputRecord {
    std::string valueText;     // number, diagnostic, not-calculated note, text or rows
    bool isNumeric = false;    // valueText is one number written by FormatHeaderNumber
    bool isCalculated = false; // the sentence is calculable (not a text sentence)
    bool isDiagnostic = false; // valueText is the sentence's diagnostic
    std::string header;        // copy of the sentence header
    std::string nameColumn;    // "name = " padded to the name width, or blanks, or empty
    std::string note;          // trim, truncate or ignore-format note; usually empty
    std::string line;          // the finished line
};

using OutputRecords = std::vector<OutputRecord>;
