/*
 * Keeps the handlers in a hash map: registering an id again overwrites its handler, lookups never
 * insert, and the id list is sorted on request because the map has no order.
 */
#include "app/command_table.h"

#include <algorithm>
#include <utility>

void CCommandTable::Register(int commandId, Handler handler) {
    handlers[commandId] = std::move(handler);
}

bool CCommandTable::Has(int commandId) const {
    return handlers.find(commandId) != handlers.end();
}

bool CCommandTable::Run(int commandId) const {
    auto found = handlers.find(commandId);
    // The handler is tested before the call because calling an empty std::function throws.
    return found != handlers.end() && found->second && found->second();
}

std::vector<int> CCommandTable::Ids() const {
    std::vector<int> ids;
    ids.reserve(handlers.size());
    for (const auto& [id, handler] : handlers) {
        ids.push_back(id);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}
