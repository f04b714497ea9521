// A formula store file through every operation of CFormulaStore and through the start-up and
// dialog cycles. The bytes at the end of the input choose a list of operations; the rest is the
// file. After every operation the listed records must be exactly what the operation promises, a
// refused operation must leave the contents alone, and what is written must read back the same.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "memory_file.h"
#include "require.h"
#include "store/formula_store.h"
#include "store/formula_store_ops.h"
#include "store/store_records.h"

namespace {

// Equality compares name and text, so comparing two lists also checks the order of their records.
struct Record {
    std::string name;
    std::string text;
    bool operator==(const Record&) const = default;
};
using Records = std::vector<Record>;

// The listed records as the store shows them: every name with the text found for it by position.
Records ListedRecords(const CFormulaStore& store) {
    Records records;
    // The view looks into the store's own contents, so names and texts are copied into strings
    // that outlive a later change.
    const std::string_view contents = store.Content().View();
    for (const StoreRecord& record : WalkRecords(contents)) {
        if (record.IsListed())
            records.push_back({std::string(record.Name(contents)),
                               DecodeRecordText(record.StoredText(contents))});
    }
    std::vector<std::string> names = store.Names();
    // The names come from two routes, the record walk and Names(), which must agree in count and
    // order.
    REQUIRE(names.size() == records.size());
    for (size_t i = 0; i < names.size(); ++i)
        REQUIRE(names[i] == records[i].name);
    return records;
}

// With duplicate names the first one counts, and the store is held to the same rule by the Find
// step and by Expected. Returns -1 when the name is absent.
int FirstNamed(const Records& records, const std::string& name) {
    for (size_t i = 0; i < records.size(); ++i) {
        if (records[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

// Count must stay last, as it bounds the operation drawn from the input. Reordering the others
// changes what a saved input does.
enum class Op {
    Append,
    Rename,
    Delete,
    MoveUp,
    MoveDown,
    ReplaceText,
    Find,
    Flush,
    Reload,
    Discard,
    Count
};

// The choices stay raw bytes until the step runs, because names and texts are picked from the
// records that exist at that moment.
struct Step {
    Op op;
    uint8_t nameChoice;
    uint8_t otherChoice;
    uint8_t textChoice;
};

// The remainder by 8 picks the kind of name and the quotient picks the record. With three records,
// choice 20 gives kind 4 and record 2, so the third name comes back in upper case. Kinds 0 to 3
// return an existing name unchanged, which makes hits frequent.
std::string ChooseName(const Records& records, uint8_t choice) {
    const std::string existing =
        records.empty() ? std::string("a") : records[(choice / 8) % records.size()].name;
    switch (choice % 8) {
    case 4: {
        std::string folded = existing;
        for (char& c : folded)
            c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
        return folded;
    }
    case 5:
        return existing + "x";
    case 6:
        // Bit 3 picks between the two variants: choice 6 gives the single byte and choice 14 the
        // three-byte name.
        return choice & 8 ? "a\xB6x" : "\xE6";
    case 7:
        // Choice 15 gives the empty name, choice 7 gives n7 and choice 23 gives n23.
        return choice & 8 ? "" : "n" + std::to_string(choice);
    default:
        return existing;
    }
}

std::string ChooseText(const Records& records, uint8_t choice) {
    switch (choice % 8) {
    case 0:
        return "";
    case 1:
        return "1+1;";
    case 2:
        return "\xB6";
    case 3:
        return "\xB6\xE6";
    case 4:
        return "a\xB6\xE6\xB6\n\xE6";
    case 5:
        return records.empty() ? " " : records[(choice / 8) % records.size()].text;
    case 6:
        // The choices that land here run from 6 to 254, so the text is 2006 to 2254 bytes long,
        // each one 0xB6.
        return std::string(2000 + choice, '\xB6');
    default:
        return std::string(1 + choice, 'q') + ";\n";
    }
}

// What the records must be after a successful change. An empty text is kept as one blank.
Records Expected(Records records, Op op, const std::string& name, const std::string& other,
                 const std::string& newText) {
    // For every operation but Append the caller has already required that the name exists, so
    // index is valid where it is used. Moves are not modelled here; CheckMove handles them.
    const int index = FirstNamed(records, name);
    const std::string text = newText.empty() ? " " : newText;
    switch (op) {
    case Op::Append:
        records.push_back({name, text});
        break;
    case Op::Rename:
        records[static_cast<size_t>(index)].name = other;
        break;
    case Op::Delete:
        // Only the first record of that name goes; later duplicates stay.
        records.erase(records.begin() + index);
        break;
    case Op::ReplaceText:
        records[static_cast<size_t>(index)].text = text;
        break;
    default:
        break;
    }
    return records;
}

// A move either swaps the record with its neighbour or, at an end or beside a malformed record,
// changes nothing.
void CheckMove(const Records& before, const Records& after, int index, int neighbour) {
    // Swapping two equal neighbours also leaves the list unchanged and is accepted here.
    if (after == before)
        return;
    // Moving the first record up gives neighbour -1 and moving the last one down gives the list
    // size, so a change in either case fails here before it is used as an index.
    REQUIRE(neighbour >= 0 && neighbour < static_cast<int>(before.size()));
    Records swapped = before;
    std::swap(swapped[static_cast<size_t>(index)], swapped[static_cast<size_t>(neighbour)]);
    REQUIRE(after == swapped);
}

StoreStatus Apply(CFormulaStore& store, Op op, const std::string& name, const std::string& other,
                  const std::string& text) {
    switch (op) {
    case Op::Append:
        return store.AppendRecord(name, text);
    case Op::Rename:
        return store.RenameRecord(name, other);
    case Op::Delete:
        return store.DeleteRecord(name);
    case Op::MoveUp:
        return store.MoveRecordUp(name);
    case Op::MoveDown:
        return store.MoveRecordDown(name);
    case Op::ReplaceText:
        return store.ReplaceText(name, text);
    // RunStep handles Find, Flush, Reload and Discard itself, so they do not arrive here.
    default:
        return StoreStatus::kOk;
    }
}

// Takes the records before and after one change and compares them with the model. The names are
// chosen from the earlier list, the one the operation acts on.
void RunChange(CFormulaStore& store, const Step& step) {
    const Records before = ListedRecords(store);
    // A copy, since the operation may alter the contents behind the view.
    const std::string contents(store.Content().View());
    const std::string name = ChooseName(before, step.nameChoice);
    const std::string other = ChooseName(before, step.otherChoice);
    const std::string text = ChooseText(before, step.textChoice);
    const StoreStatus status = Apply(store, step.op, name, other, text);
    const Records after = ListedRecords(store);
    if (status != StoreStatus::kOk) {
        // The raw bytes are compared, not the listed records, so a change to a part that is not
        // listed is caught too.
        REQUIRE(store.Content().View() == contents);
        return;
    }
    const int index = FirstNamed(before, name);
    // Success on a name that was not listed is an error, and the check also protects the indexing
    // in Expected.
    if (step.op != Op::Append)
        REQUIRE(index >= 0);
    if (step.op == Op::MoveUp)
        CheckMove(before, after, index, index - 1);
    else if (step.op == Op::MoveDown)
        CheckMove(before, after, index, index + 1);
    else
        REQUIRE(after == Expected(before, step.op, name, other, text));
}

void RunStep(CFormulaStore& store, MemoryFile& file, const Step& step) {
    switch (step.op) {
    case Op::Find: {
        const Records records = ListedRecords(store);
        const std::string name = ChooseName(records, step.nameChoice);
        std::string text;
        const int index = FirstNamed(records, name);
        // Find must succeed exactly when the name is listed, and then give the text of its first
        // record.
        REQUIRE(store.FindText(name, text) == (index >= 0));
        if (index >= 0)
            REQUIRE(text == records[static_cast<size_t>(index)].text);
        break;
    }
    case Op::Flush:
        REQUIRE(store.Flush());
        REQUIRE(file.Read() == store.Content().View());
        break;
    case Op::Reload: {
        const std::string contents(store.Content().View());
        REQUIRE(store.Close());
        // Close has to write pending changes itself, as no Flush comes before it here. Loading
        // again leaves the store open for the next step.
        REQUIRE(file.Read() == contents);
        REQUIRE(store.Load(file.Path()));
        REQUIRE(store.Content().View() == contents);
        break;
    }
    case Op::Discard: {
        // unflushed changes are dropped: the store reads the file as it was last written
        const std::string written = file.Read();
        store.Discard();
        REQUIRE(!store.IsOpen());
        REQUIRE(store.Load(file.Path()));
        REQUIRE(store.Content().View() == written);
        break;
    }
    default:
        RunChange(store, step);
        break;
    }
}

// The cycles of the start-up and the dialogs, each on the file as it stands.
void RunCycles(MemoryFile& file) {
    const std::string contents = file.Read();
    REQUIRE(EnsureFormulaStore(file.Path()));
    // Neither the start-up call nor the listing may alter a file that already exists, whatever
    // bytes it holds.
    REQUIRE(file.Read() == contents);
    std::vector<std::string> names;
    REQUIRE(ListFormulaNames(file.Path(), names) == StoreStatus::kOk);
    REQUIRE(file.Read() == contents);
    for (const std::string& name : names) {
        std::string text;
        REQUIRE(ReadFormula(file.Path(), name, text) == StoreStatus::kOk);
    }
    if (!names.empty()) {
        REQUIRE(ReplaceFormula(file.Path(), names.back(), "1;") == StoreStatus::kOk);
        // The results of these four calls are ignored because a refusal is legitimate. The names
        // are from the earlier listing: with the single name a, a successful rename to a_ leaves
        // the delete without a record to find.
        MoveFormulaUp(file.Path(), names.back());
        MoveFormulaDown(file.Path(), names.front());
        RenameFormula(file.Path(), names.front(), names.front() + "_");
        DeleteFormula(file.Path(), names.back());
    }
    // Saving may be refused, but once it succeeds the empty text must read back as one blank.
    if (SaveFormulaAs(file.Path(), "saved", "") == StoreStatus::kOk) {
        std::string text;
        REQUIRE(ReadFormula(file.Path(), "saved", text) == StoreStatus::kOk && text == " ");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The provider takes integers from the end of the data and the remaining bytes from the front,
    // so a plain store file used as a seed keeps its beginning.
    FuzzedDataProvider provider(data, size);
    std::vector<Step> steps(provider.ConsumeIntegralInRange<size_t>(0, 12));
    for (Step& step : steps) {
        // The range includes both ends, hence Count - 1.
        step.op = static_cast<Op>(
            provider.ConsumeIntegralInRange<int>(0, static_cast<int>(Op::Count) - 1));
        step.nameChoice = provider.ConsumeIntegral<uint8_t>();
        step.otherChoice = provider.ConsumeIntegral<uint8_t>();
        step.textChoice = provider.ConsumeIntegral<uint8_t>();
    }
    // Must follow the steps, as it takes everything that is left.
    const std::string contents = provider.ConsumeRemainingBytesAsString();

    MemoryFile file(contents);
    {
        // The scope ends the store's life before RunCycles works on the same path through the free
        // functions.
        CFormulaStore store;
        REQUIRE(store.Load(file.Path()));
        // Loading must accept arbitrary bytes and keep them unchanged, malformed records included.
        REQUIRE(store.Content().View() == contents);
        for (const Step& step : steps)
            RunStep(store, file, step);
        const std::string last(store.Content().View());
        REQUIRE(store.Close());
        REQUIRE(file.Read() == last);
    }
    RunCycles(file);
    return 0;
}
