/*
 * Holds a formula store file as one byte string and edits it by record. Load fills content_; each
 * operation walks the bytes into records, finds the first match by name and splices new bytes at
 * that record's offsets. A successful edit marks changed_, and nothing reaches the disk until
 * Flush, or a Close that calls it. Discard empties the object and drops unwritten edits, so a
 * caller that wants none of them saved calls it before destruction.
 */
#include "store/formula_store.h"

#include "store/store_records.h"

namespace {

// Records are offsets into content_, not copies. An edit shifts the bytes behind it, so a list is
// good for one edit and must then be walked again.
std::vector<StoreRecord> RecordsOf(const CByteString& content) {
    return WalkRecords(content.View());
}

} // namespace

StoreStatus CheckRecordName(std::string_view name) {
    if (name.empty())
        return StoreStatus::kNameEmpty;
    if (HasDelimiter(name))
        return StoreStatus::kNameHasDelimiter;
    return StoreStatus::kOk;
}

CFormulaStore::CFormulaStore() {
    content_.SetGrowBy(kContentGrowBy);
}

CFormulaStore::~CFormulaStore() {
    // Writes pending edits, but the result is lost here; call Close or Flush first where a failed
    // write matters.
    Close();
}

bool CFormulaStore::Load(const std::string& path, bool readOnly) {
    // An open store keeps its edits and the mode it was opened in; readOnly is not looked at.
    if (file_.IsOpen() && file_.Path().View() == path)
        return true;
    Close();
    // With readOnly set the first Open is skipped; otherwise a failed writable open falls through
    // to the read-only one.
    writable_ = !readOnly && file_.Open(path, true);
    if (!writable_ && !file_.Open(path, false))
        return false;
    std::string bytes;
    if (!ReadWholeFile(file_, bytes, kMaxFileBytes) || !content_.Assign(bytes)) {
        Discard();
        return false;
    }
    changed_ = false;
    return true;
}

// The file is replaced whole, never rewritten in place, so a failure at any point leaves the old
// contents; the open handle then moves to the new file.
bool CFormulaStore::Flush() {
    if (!IsWritable())
        return false;
    // Copied because file_ is reopened below, and a view into its path need not survive that.
    const std::string path(file_.Path().View());
    if (!ReplaceFileContents(path, content_.View()))
        return false;
    changed_ = false;
    // The contents are already in the file, so a failed reopen still returns true and only makes
    // the store unwritable.
    writable_ = file_.Open(path, true);
    return true;
}

bool CFormulaStore::Close() {
    // Flush runs only for an open store with edits; in the other cases the result is true.
    bool flushed = !(file_.IsOpen() && changed_) || Flush();
    Discard();
    return flushed;
}

void CFormulaStore::Discard() {
    file_.Close();
    content_.Assign("", 0);
    writable_ = false;
    changed_ = false;
}

std::vector<std::string> CFormulaStore::Names() const {
    std::vector<std::string> names;
    for (const StoreRecord& record : RecordsOf(content_)) {
        if (record.IsListed())
            names.emplace_back(record.Name(content_.View()));
    }
    return names;
}

// Leaves text untouched when no record matches.
bool CFormulaStore::FindText(std::string_view name, std::string& text) const {
    std::vector<StoreRecord> records = RecordsOf(content_);
    int index = FindRecord(records, content_.View(), name);
    if (index < 0)
        return false;
    text = DecodeRecordText(records[static_cast<size_t>(index)].StoredText(content_.View()));
    return true;
}

// Does not look for duplicates; SaveFormulaAs does that before it calls this.
StoreStatus CFormulaStore::AppendRecord(std::string_view name, std::string_view text) {
    StoreStatus check = CheckRecordName(name);
    if (check != StoreStatus::kOk)
        return check;
    if (!content_.Append(EncodeRecord(name, text)))
        return StoreStatus::kWriteFailed;
    changed_ = true;
    return StoreStatus::kOk;
}

StoreStatus CFormulaStore::RenameRecord(std::string_view oldName, std::string_view newName) {
    StoreStatus check = CheckRecordName(newName);
    if (check != StoreStatus::kOk)
        return check;
    std::vector<StoreRecord> records = RecordsOf(content_);
    int index = FindRecord(records, content_.View(), oldName);
    if (index < 0)
        return StoreStatus::kNotFound;
    const StoreRecord& record = records[static_cast<size_t>(index)];
    // With a name at 10..14, four bytes are replaced; a six-byte name moves all later records by
    // 2.
    if (!content_.Replace(record.nameBegin, record.nameEnd - record.nameBegin, newName))
        return StoreStatus::kWriteFailed;
    changed_ = true;
    return StoreStatus::kOk;
}

StoreStatus CFormulaStore::DeleteRecord(std::string_view name) {
    std::vector<StoreRecord> records = RecordsOf(content_);
    int index = FindRecord(records, content_.View(), name);
    if (index < 0)
        return StoreStatus::kNotFound;
    const StoreRecord& record = records[static_cast<size_t>(index)];
    content_.Delete(record.begin, record.end - record.begin);
    changed_ = true;
    return StoreStatus::kOk;
}

StoreStatus CFormulaStore::ReplaceText(std::string_view name, std::string_view text) {
    std::vector<StoreRecord> records = RecordsOf(content_);
    int index = FindRecord(records, content_.View(), name);
    if (index < 0)
        return StoreStatus::kNotFound;
    const StoreRecord& record = records[static_cast<size_t>(index)];
    if (!content_.Replace(record.textBegin, record.end - record.textBegin, EncodeRecordText(text)))
        return StoreStatus::kWriteFailed;
    changed_ = true;
    return StoreStatus::kOk;
}

StoreStatus CFormulaStore::MoveRecordUp(std::string_view name) {
    std::vector<StoreRecord> records = RecordsOf(content_);
    int index = FindRecord(records, content_.View(), name);
    if (index < 0)
        return StoreStatus::kNotFound;
    // Moving record 3 up is the same as swapping record 2 with its successor.
    return index == 0 ? StoreStatus::kOk : SwapWithNext(index - 1);
}

StoreStatus CFormulaStore::MoveRecordDown(std::string_view name) {
    std::vector<StoreRecord> records = RecordsOf(content_);
    int index = FindRecord(records, content_.View(), name);
    if (index < 0)
        return StoreStatus::kNotFound;
    return SwapWithNext(index);
}

// Swaps record index with the one after it. Only two listed records trade places: moving a
// malformed record behind a text would change how that text reads.
StoreStatus CFormulaStore::SwapWithNext(int index) {
    std::vector<StoreRecord> records = RecordsOf(content_);
    size_t first = static_cast<size_t>(index);
    // With three records, index 2 has no successor (3 >= 3) and nothing changes.
    if (first + 1 >= records.size())
        return StoreStatus::kOk;
    const StoreRecord& upper = records[first];
    const StoreRecord& lower = records[first + 1];
    if (!upper.IsListed() || !lower.IsListed())
        return StoreStatus::kOk;
    std::string_view view = content_.View();
    // Built apart from content_, because view points into the bytes being replaced. With upper at
    // 20..50 and lower at 50..70, this holds lower's 20 bytes, then upper's 30.
    std::string swapped(view.substr(static_cast<size_t>(lower.begin),
                                    static_cast<size_t>(lower.end - lower.begin)));
    swapped.append(view.substr(static_cast<size_t>(upper.begin),
                               static_cast<size_t>(upper.end - upper.begin)));
    content_.Replace(upper.begin, lower.end - upper.begin, swapped);
    changed_ = true;
    return StoreStatus::kOk;
}
