#include "engine/func_node.h"

void MarkAcceptNonFinite(CFuncNode& node) {
    std::vector<CFuncNode*> pending;
    for (auto& child : node.children)
        pending.push_back(child.get());
    while (!pending.empty()) {
        CFuncNode* current = pending.back();
        pending.pop_back();
        current->acceptNonFinite = true;
        for (auto& child : current->children)
            pending.push_back(child.get());
    }
}

bool ChildrenSameShape(const CFuncNode& node) {
    if (node.children.empty())
        return false;
    const ValueShape first = node.Child(0).value.GetShape();
    for (int32_t i = 1; i < node.ChildCount(); ++i) {
        if (node.Child(i).value.GetShape() != first)
            return false;
    }
    return true;
}
