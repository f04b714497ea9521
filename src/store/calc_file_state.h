#pragma once

#include <string>
#include <string_view>

// Which stored formula the editor text belongs to.
struct CalcFileState {
    static constexpr int kNotBound = -1;
    static constexpr int kUserFile = 0;
    static constexpr int kSampleFile = 1;

    int fileType = kNotBound;
    std::string savedText;     // the editor text as it was when last loaded or saved
    std::string formulaName;
    std::string userFilePath;
    std::string sampleFilePath;

    // Unbinds the text; the store paths stay.
    void Reset() {
        fileType = kNotBound;
        savedText.clear();
        formulaName.clear();
    }
    bool IsModified(std::string_view editorText) const { return editorText != savedText; }
};
