#pragma once

#include <string>
#include <string_view>

// How a store is opened: read and written back, or only read.
enum class StoreAccess { kReadWrite, kReadOnly };

// Which stored formula the editor text belongs to.
struct CalcFileState {
    static constexpr int kNotBound = -1;
    static constexpr int kUserFile = 0;
    static constexpr int kSampleFile = 1;

    int fileType = kNotBound;
    std::string savedText; // the editor text as it was when last loaded or saved
    std::string formulaName;
    std::string userFilePath;
    std::string sampleFilePath;
    bool sampleReadOnly = false; // the installed program's sample store: never written

    // Unbinds the text; the store paths stay.
    void Reset() {
        fileType = kNotBound;
        savedText.clear();
        formulaName.clear();
    }
    bool IsModified(std::string_view editorText) const { return editorText != savedText; }
    StoreAccess SampleAccess() const {
        return sampleReadOnly ? StoreAccess::kReadOnly : StoreAccess::kReadWrite;
    }
};
