#include "store/settings_file.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

constexpr size_t kHexWordDigits = 8;

// Text appended here starts a line of its own. An LF alone ends no line, so a file whose last
// byte is an LF without its CR needs a line end as much as one ending in any other byte.
bool EndsWithLineEnd(std::string_view file) {
    if (file.empty()) return true;
    if (file.back() == '\r') return true;
    return file.size() >= 2 && file.substr(file.size() - 2) == "\r\n";
}

}  // namespace

CSettingsFile::~CSettingsFile() {
    if (file_.IsOpen()) file_.Seek(0, CFileHandle::Origin::kEnd);
    file_.Close();
}

bool CSettingsFile::Open(const std::string& path) { return file_.Open(path, true); }

// The whole file as it stands now, leaving the file position where it was.
bool CSettingsFile::Snapshot(std::string& text) {
    int64_t position = file_.Position();
    bool read = ReadWholeFile(file_, text, kMaxFileBytes);
    if (position >= 0) file_.Seek(position, CFileHandle::Origin::kBegin);
    return read;
}

bool CSettingsFile::EnsureSection(std::string_view name) {
    if (FindSection(name)) return true;
    int64_t size = file_.GetSize();
    return file_.IsOpen() && ReplaceRange(size, size, NewSectionText(name));
}

bool CSettingsFile::FindSection(std::string_view name, SectionRange* range) {
    std::string text;
    if (!Snapshot(text)) return false;
    std::optional<SectionRange> found = FindSectionIn(text, name);
    if (!found) return false;
    file_.Seek(static_cast<int64_t>(found->afterHeader), CFileHandle::Origin::kBegin);
    if (range) *range = *found;
    return true;
}

bool CSettingsFile::ReadSettingLine(std::string& line, LinePositions* positions) {
    std::string text;
    int64_t position = file_.Position();
    if (position < 0 || !Snapshot(text)) return false;
    SettingLine read;
    if (!ReadLineAt(text, static_cast<size_t>(position), read)) return false;
    line.assign(read.text);
    file_.Seek(static_cast<int64_t>(read.next), CFileHandle::Origin::kBegin);
    if (positions) *positions = {static_cast<int64_t>(read.begin), static_cast<int64_t>(read.next)};
    return true;
}

bool CSettingsFile::FindValue(std::string_view section, std::string_view key,
                              std::string& value) {
    std::string text;
    if (!Snapshot(text)) return false;
    std::optional<SectionRange> found = FindSectionIn(text, section);
    if (!found) return false;
    KeySearch search = FindKeyIn(text, found->afterHeader, key);
    if (!search.found) return false;
    value.assign(search.value);
    return true;
}

bool CSettingsFile::ReadInt(std::string_view section, std::string_view key, int32_t& value) {
    std::string text;
    if (!FindValue(section, key, text)) return false;
    value = ParseLeadingDecimal(text);
    return true;
}

bool CSettingsFile::ReadText(std::string_view section, std::string_view key, std::string& value) {
    return FindValue(section, key, value);
}

bool CSettingsFile::ReadHexWords(std::string_view section, std::string_view key,
                                 HexWordBinding& words) {
    words.ApplyDefaults();
    std::string text;
    if (!FindValue(section, key, text)) return false;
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
    if (!FindValue(section, key, text)) return false;
    std::optional<WindowPlacement> parsed = ParsePlacement(text);
    if (!parsed) return false;
    placement = *parsed;
    return true;
}

bool CSettingsFile::WriteKey(std::string_view section, std::string_view key,
                             std::string_view value, bool create) {
    if (value.find('\r') != std::string_view::npos) return false;
    std::string text;
    if (!Snapshot(text)) return false;
    std::optional<SectionRange> found = FindSectionIn(text, section);
    if (!found) return false;
    KeySearch search = FindKeyIn(text, found->afterHeader, key);
    std::string line = KeyLineText(key, value);
    if (search.found) {
        return ReplaceRange(static_cast<int64_t>(search.line.begin),
                            static_cast<int64_t>(search.line.next), line);
    }
    if (!create) return false;
    int64_t stop = static_cast<int64_t>(search.stop);
    return ReplaceRange(stop, stop, line);
}

bool CSettingsFile::WriteHexWords(std::string_view section, std::string_view key,
                                  const HexWordBinding& words) {
    std::string value;
    value.reserve(HexWordBinding::kWordCount * kHexWordDigits);
    for (int position = 0; position < HexWordBinding::kWordCount; ++position) {
        char group[kHexWordDigits + 1];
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
    std::string file;
    if (!Snapshot(file)) return false;
    const int64_t size = static_cast<int64_t>(file.size());
    if (start < 0 || start > end || end > size) return false;
    std::string bytes;
    if (start == size && end == size && !EndsWithLineEnd(file)) bytes = "\r\n";
    bytes.append(text);
    bytes.append(file, static_cast<size_t>(end));
    const int64_t newSize = start + static_cast<int64_t>(bytes.size());
    if (!file_.Reserve(newSize) || !file_.Seek(start, CFileHandle::Origin::kBegin)) return false;
    // A write that falls short leaves the file cut where it stopped.
    bool written = file_.Write(bytes.data(), static_cast<int64_t>(bytes.size()));
    bool cut = file_.SetEnd();
    return written && cut;
}
