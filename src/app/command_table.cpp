#include "app/command_table.h"

#include <utility>

void CCommandTable::Register(int commandId, Handler handler) {
    handlers[commandId] = std::move(handler);
}

bool CCommandTable::Has(int commandId) const {
    return handlers.find(commandId) != handlers.end();
}

bool CCommandTable::Run(int commandId) const {
    auto found = handlers.find(commandId);
    return found != handlers.end() && found->second && found->second();
}
