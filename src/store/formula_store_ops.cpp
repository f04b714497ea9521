#include "store/formula_store_ops.h"

#include "store/file_handle.h"
#include "store/file_lock.h"
#include "store/formula_store.h"
#include "store/store_records.h"

namespace {

// Another program's action on the same store holds the lock for its own load-change-write; the
// load comes after the lock, so it sees what that action wrote. Where no lock can be had (a
// read-only folder) the file cannot be replaced either, and the cycle goes on without one.
bool LockStore(const std::string& path, FileLock& lock) {
    return lock.Acquire(LockPathFor(path)) != FileLock::Result::kBusy;
}

// Loads the store, applies change and, when it succeeded, writes the store back, all under the
// store's lock.
template <typename Change> StoreStatus ChangeCycle(const std::string& path, Change change) {
    FileLock lock;
    if (!LockStore(path, lock))
        return StoreStatus::kBusy;
    CFormulaStore store;
    if (!store.Load(path))
        return StoreStatus::kUnreadable;
    StoreStatus status = change(store);
    if (status == StoreStatus::kOk && !store.Flush())
        status = StoreStatus::kWriteFailed;
    store.Discard();
    return status;
}

// Loads the store, reads from it and writes it back unchanged where it may be written. A store
// that another program keeps locked is read all the same but not written back. A read-only store
// is only read: no lock file is made beside it and nothing is written.
template <typename Reading>
StoreStatus ReadCycle(const std::string& path, StoreAccess access, Reading reading) {
    const bool readOnly = access == StoreAccess::kReadOnly;
    FileLock lock;
    const bool locked = !readOnly && LockStore(path, lock);
    CFormulaStore store;
    if (!store.Load(path, readOnly))
        return StoreStatus::kUnreadable;
    StoreStatus status = reading(store);
    if (locked && store.IsWritable())
        store.Flush();
    store.Discard();
    return status;
}

bool HasNameIgnoringCase(const CFormulaStore& store, std::string_view name) {
    for (const std::string& existing : store.Names()) {
        if (EqualNamesIgnoringCase(existing, name))
            return true;
    }
    return false;
}

bool HasName(const CFormulaStore& store, std::string_view name) {
    std::string unused;
    return store.FindText(name, unused);
}

} // namespace

StoreStatus ListFormulaNames(const std::string& path, std::vector<std::string>& names,
                             StoreAccess access) {
    names.clear();
    return ReadCycle(path, access, [&](CFormulaStore& store) {
        names = store.Names();
        return StoreStatus::kOk;
    });
}

StoreStatus ReadFormula(const std::string& path, std::string_view name, std::string& text,
                        StoreAccess access) {
    text.clear();
    return ReadCycle(path, access, [&](CFormulaStore& store) {
        return store.FindText(name, text) ? StoreStatus::kOk : StoreStatus::kNotFound;
    });
}

StoreStatus SaveFormulaAs(const std::string& path, std::string_view name, std::string_view text) {
    StoreStatus check = CheckRecordName(name);
    if (check != StoreStatus::kOk)
        return check;
    return ChangeCycle(path, [&](CFormulaStore& store) {
        if (HasNameIgnoringCase(store, name))
            return StoreStatus::kNameUsed;
        return store.AppendRecord(name, text);
    });
}

StoreStatus ReplaceFormula(const std::string& path, std::string_view name, std::string_view text) {
    return ChangeCycle(path, [&](CFormulaStore& store) { return store.ReplaceText(name, text); });
}

StoreStatus RenameFormula(const std::string& path, std::string_view oldName,
                          std::string_view newName) {
    StoreStatus check = CheckRecordName(newName);
    if (check != StoreStatus::kOk)
        return check;
    return ChangeCycle(path, [&](CFormulaStore& store) {
        if (!HasName(store, oldName))
            return StoreStatus::kNotFound;
        if (oldName != newName && HasName(store, newName))
            return StoreStatus::kNameUsed;
        return store.RenameRecord(oldName, newName);
    });
}

StoreStatus DeleteFormula(const std::string& path, std::string_view name) {
    return ChangeCycle(path, [&](CFormulaStore& store) { return store.DeleteRecord(name); });
}

StoreStatus MoveFormulaUp(const std::string& path, std::string_view name) {
    return ChangeCycle(path, [&](CFormulaStore& store) { return store.MoveRecordUp(name); });
}

StoreStatus MoveFormulaDown(const std::string& path, std::string_view name) {
    return ChangeCycle(path, [&](CFormulaStore& store) { return store.MoveRecordDown(name); });
}

bool CreateFormulaStore(const std::string& path, bool overwrite) {
    return ReplaceFileContents(path, kStoreHeader,
                               {.mustExist = false, .replaceExisting = overwrite});
}

bool EnsureFormulaStore(const std::string& path) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (ReadCycle(path, StoreAccess::kReadWrite,
                      [](CFormulaStore&) { return StoreStatus::kOk; }) == StoreStatus::kOk)
            return true;
    }
    // Only a missing file is created: one that exists but failed to load keeps its records.
    return CreateFormulaStore(path, false);
}

bool InitFormulaStores(CalcFileState& state, const UserFolders& folders) {
    state.userFilePath = folders.UserStorePath();
    state.sampleFilePath = folders.SampleStorePath();
    state.sampleReadOnly = folders.mode == FolderMode::kInstalled;
    bool userReady = !state.userFilePath.empty() && EnsureFormulaStore(state.userFilePath);
    bool sampleReady = false;
    if (!state.sampleReadOnly) {
        sampleReady = EnsureFormulaStore(state.sampleFilePath);
    } else {
        CFormulaStore sample;
        sampleReady = sample.Load(state.sampleFilePath, true);
        sample.Discard();
    }
    return userReady && sampleReady;
}

StoreStatus ReadLastFormula(const CalcFileState& state, int storedType, std::string_view name,
                            std::string& text) {
    text.clear();
    if (storedType < 0 || name.empty())
        return StoreStatus::kNotFound;
    if (storedType == CalcFileState::kUserFile)
        return ReadFormula(state.userFilePath, name, text);
    return ReadFormula(state.sampleFilePath, name, text, state.SampleAccess());
}
