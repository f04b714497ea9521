#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "store/calc_file_state.h"
#include "store/store_status.h"

// The store operations of the file commands and the store dialogs. Each is one complete cycle on
// the file at path: load it, change it, write it back whole, close it. kOk means the change (if
// any) reached the file. kWriteFailed means it could not be written; the file is replaced whole
// through a temporary file, so a failure at any point leaves it as it was. Each cycle holds the
// store's lock ("<path>.lock") from the load to the write; when another program keeps it for
// 2 s, a change returns kBusy and changes nothing. Any other status means nothing was changed.

// The names in file order. Reading also writes the file back unchanged.
StoreStatus ListFormulaNames(const std::string& path, std::vector<std::string>& names);
// The text of the first record named exactly name.
StoreStatus ReadFormula(const std::string& path, std::string_view name, std::string& text);
// Appends a record; refused when a record of the same name without regard to letter case exists.
StoreStatus SaveFormulaAs(const std::string& path, std::string_view name, std::string_view text);
// Replaces the text of the named record (the Save command).
StoreStatus ReplaceFormula(const std::string& path, std::string_view name, std::string_view text);
// Renames the first record named oldName; refused when a record is named exactly newName.
StoreStatus RenameFormula(const std::string& path, std::string_view oldName,
                          std::string_view newName);
StoreStatus DeleteFormula(const std::string& path, std::string_view name);
StoreStatus MoveFormulaUp(const std::string& path, std::string_view name);
StoreStatus MoveFormulaDown(const std::string& path, std::string_view name);

// Creates an empty store (the header alone) as one step, so a failed creation leaves no file;
// without overwrite an existing file is kept and the result is false.
bool CreateFormulaStore(const std::string& path, bool overwrite);
// Start-up: a store that can be read is written back unchanged; a missing one is created with the
// header. A file that exists but cannot be read is never replaced. True when the store is usable.
bool EnsureFormulaStore(const std::string& path);

// The stores beside the executable, relative to its folder.
inline constexpr std::string_view kUserStoreRelativePath = "Setting/user.file";
inline constexpr std::string_view kSampleStoreRelativePath = "Setting/sample.file";

// Sets both store paths in state from the executable's folder and makes sure both stores exist.
// True when both are usable.
bool InitFormulaStores(CalcFileState& state, std::string_view executableFolder);

// The text of the formula that was open last: the user store for type 0, the sample store for any
// other type of 0 or more.
StoreStatus ReadLastFormula(const CalcFileState& state, int storedType, std::string_view name,
                            std::string& text);
