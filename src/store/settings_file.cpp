/*
 * Keeps the whole settings file in memory as one string and does every lookup and change on that
 * string. Reads find a section, then a key inside it, and convert the value. Writes work out a
 * byte range and go through ReplaceRange to Commit, which replaces the file first and the string
 * second. During a batch Commit changes only the string, and EndBatch writes the file once or puts
 * the old string back. Open must succeed before anything else can read or write.
 */
#include "store/settings_file.h"

#include "store/file_handle.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>

namespace {

constexpr size_t kHexWordDigits = 8;

// Text appended here starts a line of its own. An LF alone ends no line, so a file whose last
// byte is an LF without its CR needs a line end as much as one ending in any other byte.
bool EndsWithLineEnd(std::string_view file) {
    if (file.empty())
        return true;
    if (file.back() == '\r')
        return true;
    return file.size() >= 2 && file.substr(file.size() - 2) == "\r\n";
}

} // namespace

CSettingsFile::~CSettingsFile() {
    // The result is lost here, so a caller who must know whether the batch was written calls
    // EndBatch itself.
    if (batching_)
        EndBatch();
}

bool CSettingsFile::Open(const std::string& path) {
    // The batch has to end while path_ and text_ still belong to the old file.
    if (batching_)
        EndBatch();
    // The old file is given up before the new one is tried, so a failed Open leaves the object
    // closed.
    open_ = false;
    path_.clear();
    text_.clear();
    position_ = 0;
    CFileHandle file;
    if (!file.Open(path, true) || !ReadWholeFile(file, text_, kMaxFileBytes))
        return false;
    path_ = path;
    open_ = true;
    return true;
}

void CSettingsFile::BeginBatch() {
    if (batching_ || !open_)
        return;
    batching_ = true;
    batchStart_ = text_;
}

bool CSettingsFile::EndBatch() {
    if (!batching_)
        return true;
    batching_ = false;
    std::string start = std::move(batchStart_);
    batchStart_.clear();
    // A batch that ends with the text it began with writes nothing and counts as success.
    if (text_ == start || ReplaceFileContents(path_, text_))
        return true;
    text_ = std::move(start);
    // The restored text may be shorter than the position reached during the batch.
    position_ = std::min(position_, text_.size());
    return false;
}

// The file is replaced whole, never rewritten in place; the old text stays until the new one is
// on the disk.
bool CSettingsFile::Commit(std::string changed) {
    if (!open_)
        return false;
    // In a batch this test skips the file, so later reads already see the change in text_.
    if (!batching_ && !ReplaceFileContents(path_, changed))
        return false;
    text_ = std::move(changed);
    return true;
}

bool CSettingsFile::EnsureSection(std::string_view name) {
    if (FindSection(name))
        return true;
    // An empty range at the end of the text makes the replacement an append.
    int64_t size = static_cast<int64_t>(text_.size());
    return open_ && ReplaceRange(size, size, NewSectionText(name));
}

bool CSettingsFile::FindSection(std::string_view name, SectionRange* range) {
    if (!open_)
        return false;
    std::optional<SectionRange> found = FindSectionIn(text_, name);
    if (!found)
        return false;
    position_ = found->afterHeader;
    if (range)
        *range = *found;
    return true;
}

bool CSettingsFile::ReadSettingLine(std::string& line, LinePositions* positions) {
    SettingLine read;
    if (!open_ || !ReadLineAt(text_, position_, read))
        return false;
    line.assign(read.text);
    position_ = read.next;
    if (positions)
        *positions = {static_cast<int64_t>(read.begin), static_cast<int64_t>(read.next)};
    return true;
}

bool CSettingsFile::FindValue(std::string_view section, std::string_view key, std::string& value) {
    if (!open_)
        return false;
    std::optional<SectionRange> found = FindSectionIn(text_, section);
    if (!found)
        return false;
    KeySearch search = FindKeyIn(text_, found->afterHeader, key);
    if (!search.found)
        return false;
    value.assign(search.value);
    return true;
}

bool CSettingsFile::ReadNumber(std::string_view section, std::string_view key, int64_t low,
                               int64_t high, int64_t& value) {
    std::string text;
    if (!FindValue(section, key, text))
        return false;
    // A value without leading digits parses as 0, so an empty value is read as 0 and not refused.
    int64_t number = ParseLeadingDecimal(text);
    if (number < low || number > high)
        return false;
    value = number;
    return true;
}

bool CSettingsFile::ReadInt(std::string_view section, std::string_view key, int32_t& value) {
    int64_t number = 0;
    if (!ReadNumber(section, key, INT32_MIN, INT32_MAX, number))
        return false;
    value = static_cast<int32_t>(number);
    return true;
}

bool CSettingsFile::ReadUnsigned(std::string_view section, std::string_view key, uint32_t& value) {
    int64_t number = 0;
    // The lower bound lets negative 32-bit numbers through, and the cast below wraps them: -1
    // becomes 4294967295.
    if (!ReadNumber(section, key, INT32_MIN, UINT32_MAX, number))
        return false;
    value = static_cast<uint32_t>(number);
    return true;
}

bool CSettingsFile::ReadText(std::string_view section, std::string_view key, std::string& value) {
    return FindValue(section, key, value);
}

bool CSettingsFile::ReadHexWords(std::string_view section, std::string_view key,
                                 HexWordBinding& words) {
    // Defaults go in before the lookup, so a missing key or a short value still leaves every bound
    // word defined.
    words.ApplyDefaults();
    std::string text;
    if (!FindValue(section, key, text))
        return false;
    // Only complete groups count: 20 characters give two words, and the last 4 characters are
    // ignored.
    size_t groups = std::min<size_t>(text.size() / kHexWordDigits, HexWordBinding::kWordCount);
    for (size_t group = 0; group < groups; ++group) {
        std::string_view digits(text.data() + group * kHexWordDigits, kHexWordDigits);
        words.Set(static_cast<int>(group), ParseLeadingHex(digits));
    }
    return true;
}

bool CSettingsFile::ReadPlacement(std::string_view section, std::string_view key,
                                  WindowPlacement& placement) {
    std::string text;
    if (!FindValue(section, key, text))
        return false;
    std::optional<WindowPlacement> parsed = ParsePlacement(text);
    if (!parsed)
        return false;
    placement = *parsed;
    return true;
}

bool CSettingsFile::WriteKey(std::string_view section, std::string_view key, std::string_view value,
                             bool create) {
    // A CR would end the line early when the file is read again.
    if (value.find('\r') != std::string_view::npos || !open_)
        return false;
    std::optional<SectionRange> found = FindSectionIn(text_, section);
    if (!found)
        return false;
    KeySearch search = FindKeyIn(text_, found->afterHeader, key);
    std::string line = KeyLineText(key, value);
    // Only the first matching line is replaced, its line end included, because line brings its
    // own. This is also the line that FindKeyIn finds on reading.
    if (search.found) {
        return ReplaceRange(static_cast<int64_t>(search.line.begin),
                            static_cast<int64_t>(search.line.next), line);
    }
    if (!create)
        return false;
    // Start and end are equal, so nothing is overwritten and the new line lands just before
    // "<LIST>" or at the end of the text.
    int64_t stop = static_cast<int64_t>(search.stop);
    return ReplaceRange(stop, stop, line);
}

bool CSettingsFile::WriteHexWords(std::string_view section, std::string_view key,
                                  const HexWordBinding& words) {
    std::string value;
    value.reserve(HexWordBinding::kWordCount * kHexWordDigits);
    for (int position = 0; position < HexWordBinding::kWordCount; ++position) {
        char group[kHexWordDigits + 1];
        // Zero padding keeps every group 8 digits wide, which ReadHexWords needs to cut the value:
        // 255 becomes 000000FF. Unbound positions are written as zeros.
        std::snprintf(group, sizeof group, "%08X", static_cast<unsigned>(words.Get(position)));
        value.append(group, kHexWordDigits);
    }
    return WriteKey(section, key, value, true);
}

bool CSettingsFile::WritePlacement(std::string_view section, std::string_view key,
                                   const WindowPlacement& placement) {
    return WriteKey(section, key, FormatPlacement(placement), true);
}

bool CSettingsFile::ReplaceRange(int64_t start, int64_t end, std::string_view text) {
    const int64_t size = static_cast<int64_t>(text_.size());
    if (!open_ || start < 0 || start > end || end > size)
        return false;
    std::string bytes;
    if (start == size && end == size && !EndsWithLineEnd(text_))
        bytes = "\r\n";
    bytes.append(text);
    std::string changed = text_.substr(0, static_cast<size_t>(start));
    changed.append(bytes);
    changed.append(text_, static_cast<size_t>(end));
    if (!Commit(std::move(changed)))
        return false;
    // The position moves only after a successful commit and includes an added CR LF: 10 bytes
    // appended to an unfinished 3-byte text leave it at 15.
    position_ = static_cast<size_t>(start) + bytes.size();
    return true;
}
