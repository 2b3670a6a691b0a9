#include "document/GlobalHandleRegistry.h"

#include <algorithm>

namespace quorlane {

GlobalHandleRegistry& global_handle_registry() {
    static GlobalHandleRegistry registry;
    return registry;
}

uint64_t advance_global_handle() { return global_handle_registry().current.fetch_add(1) + 1; }

GlobalHandleSlot::GlobalHandleSlot() {
    GlobalHandleRegistry& registry = global_handle_registry();
    value_ = registry.current.load();
    std::lock_guard lock(registry.mutex);
    registry.slots.push_back(&value_);
}

GlobalHandleSlot::~GlobalHandleSlot() {
    GlobalHandleRegistry& registry = global_handle_registry();
    std::lock_guard lock(registry.mutex);
    const auto it = std::find(registry.slots.begin(), registry.slots.end(), &value_);
    if (it != registry.slots.end()) registry.slots.erase(it);
}

bool GlobalHandleSlot::refresh_if_stale() {
    const uint64_t current = global_handle_registry().current.load();
    if (current == value_) return false;
    value_ = current;
    return true;
}

}  // namespace quorlane
