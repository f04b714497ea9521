#pragma once

#include <functional>
#include <unordered_map>
#include <vector>

// The command ids of the command bar. They lie below the menu ids, so one table holds both.
// ORDER CCommandBar::Button: button i runs BarCommand::NewFormula + i.
namespace BarCommand {
inline constexpr int NewFormula = 1;
inline constexpr int Save = 2;
inline constexpr int SaveAs = 3;
inline constexpr int Open = 4;
inline constexpr int Calculate = 5;
} // namespace BarCommand

// What each command id of the main window does. A command is in the window's menus only while it
// has a handler here, so a feature adds its menu item by registering its command. A handler
// reports success; only the answer of Save is looked at (closing the window waits for it).
class CCommandTable {
public:
    using Handler = std::function<bool()>;

    // Sets (or replaces) the handler of `commandId`.
    void Register(int commandId, Handler handler);
    bool Has(int commandId) const;
    // Runs the handler and returns its answer; false for a command without one.
    bool Run(int commandId) const;
    // Every command id with a handler, in ascending order.
    std::vector<int> Ids() const;

private:
    std::unordered_map<int, Handler> handlers;
};
