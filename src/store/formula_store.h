#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "store/byte_string.h"
#include "store/file_handle.h"
#include "store/store_status.h"

// One formula store file held in memory: loaded whole, edited in memory and written back whole.
// The editing operations keep the record structure intact whatever the names and texts hold: a
// name that is empty or holds a delimiter byte is refused, and texts are stored escaped.
class CFormulaStore {
public:
    static constexpr int32_t kContentGrowBy = 1000;

    CFormulaStore();
    CFormulaStore(const CFormulaStore&) = delete;
    CFormulaStore& operator=(const CFormulaStore&) = delete;
    ~CFormulaStore();

    // Nothing when the store is already open on path; otherwise closes, opens the file (read-only
    // when readOnly is set or it cannot be opened for writing) and reads it whole. False when it
    // cannot be opened or read; the store is closed then.
    bool Load(const std::string& path, bool readOnly = false);
    // Writes the contents from position 0 and makes that the end of the file. True when the whole
    // contents reached the file.
    bool Flush();
    // Flushes unflushed changes, then closes. False when those changes could not be written.
    bool Close();
    // Closes, dropping unflushed changes.
    void Discard();

    bool IsOpen() const { return file_.IsOpen(); }
    bool IsWritable() const { return file_.IsOpen() && writable_; }
    const CByteString& Content() const { return content_; }

    std::vector<std::string> Names() const;
    bool FindText(std::string_view name, std::string& text) const;

    StoreStatus AppendRecord(std::string_view name, std::string_view text);
    StoreStatus RenameRecord(std::string_view oldName, std::string_view newName);
    StoreStatus DeleteRecord(std::string_view name);
    // Swap the record with its neighbour; at the first (last) record nothing changes.
    StoreStatus MoveRecordUp(std::string_view name);
    StoreStatus MoveRecordDown(std::string_view name);
    // Replaces the text of the record, up to the next record or the end of the file.
    StoreStatus ReplaceText(std::string_view name, std::string_view text);

private:
    StoreStatus SwapWithNext(int index);

    CFileHandle file_;
    CByteString content_;
    bool writable_ = false;
    bool changed_ = false;
};

// Empty, or holding a delimiter byte: a name that would break the record structure.
StoreStatus CheckRecordName(std::string_view name);
