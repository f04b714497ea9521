#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "store/settings_bindings.h"
#include "store/settings_text.h"
#include "store/window_placement.h"

// The settings file: keys are found, replaced or inserted inside the existing text, the rest of
// the file stays as it is. The file must exist; it is never created. Sections are "{NAME}" lines
// followed by "<KEY>", key lines "[KEY]value" and "<LIST>". Every operation takes section and key
// names without braces or brackets; a write returns true only when its bytes reached the file.
// The text is read once when the file is opened; every change replaces the whole file at once
// (in a batch: once, at its end), so a crash or a full disk leaves the old or the new text,
// never a mix.
class CSettingsFile {
public:
    struct LinePositions {
        int64_t begin = 0;
        int64_t next = 0;
    };

    CSettingsFile() = default;
    CSettingsFile(const CSettingsFile&) = delete;
    CSettingsFile& operator=(const CSettingsFile&) = delete;
    // A batch still open is written.
    ~CSettingsFile();

    // Opens the existing file for reading and writing and reads it, closing any file opened
    // before.
    bool Open(const std::string& path);
    bool IsOpen() const { return open_; }

    // Between these two, changes stay in memory; the end writes them all as one replacement of
    // the file. False when they could not be written: the file then keeps the text it had when
    // the batch began, and so does this object.
    void BeginBatch();
    bool EndBatch();

    // Appends "\r\n\r\n{name}\r\n<KEY>\r\n<LIST>\r\n" when the section is missing.
    bool EnsureSection(std::string_view name);
    // On success the file position is just after the header line.
    bool FindSection(std::string_view name, SectionRange* range = nullptr);
    // Reads the line at the file position and moves past it.
    bool ReadSettingLine(std::string& line, LinePositions* positions = nullptr);

    // The leading decimal number of the value; false when the key is missing or the number does
    // not fit the type (a damaged file), so that the caller takes its default. An unsigned value
    // may also be written as a negative 32-bit number ("-1" for all bits).
    bool ReadInt(std::string_view section, std::string_view key, int32_t& value);
    bool ReadUnsigned(std::string_view section, std::string_view key, uint32_t& value);
    bool ReadText(std::string_view section, std::string_view key, std::string& value);
    // Gives every bound word its default, then the stored groups of 8 hex digits, as many complete
    // groups as the value holds (at most 32). False when the key is missing.
    bool ReadHexWords(std::string_view section, std::string_view key, HexWordBinding& words);
    // False when the key is missing or its value is malformed.
    bool ReadPlacement(std::string_view section, std::string_view key, WindowPlacement& placement);

    // Replaces the first key line of the section, or inserts one before "<LIST>" (or at the end)
    // when create is set. False when the section is missing, the key is missing without create,
    // the value holds a CR (it could not be read back) or the write fell short.
    bool WriteKey(std::string_view section, std::string_view key, std::string_view value,
                  bool create);
    bool WriteHexWords(std::string_view section, std::string_view key, const HexWordBinding& words);
    bool WritePlacement(std::string_view section, std::string_view key,
                        const WindowPlacement& placement);

    // Puts text in place of the bytes [start, end) and cuts the file at the new end. Appending to a
    // file whose last line has no line end (CR LF, or a lone CR) starts a new line first.
    bool ReplaceRange(int64_t start, int64_t end, std::string_view text);

private:
    bool FindValue(std::string_view section, std::string_view key, std::string& value);
    bool ReadNumber(std::string_view section, std::string_view key, int64_t low, int64_t high,
                    int64_t& value);
    bool Commit(std::string changed);

    std::string path_;
    std::string text_;
    // the position of FindSection and ReadSettingLine in text_
    size_t position_ = 0;
    bool open_ = false;
    bool batching_ = false;
    // the text of the file when the batch began
    std::string batchStart_;
};
