#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

namespace quorlane {

// The handle names the open document's graph; it advances whenever the graph is replaced.
// Holders of per-document state keep a slot with the handle they saw and empty their state when
// the current handle differs.
struct GlobalHandleRegistry {
    std::atomic<uint64_t> current{1};
    std::mutex mutex;
    std::vector<const uint64_t*> slots;  // registered slot addresses, in registration order
};

GlobalHandleRegistry& global_handle_registry();

// Advances the current handle; returns the new value.
uint64_t advance_global_handle();

// A registered slot: takes the current handle when built and leaves the registry when destroyed.
class GlobalHandleSlot {
public:
    GlobalHandleSlot();
    ~GlobalHandleSlot();
    GlobalHandleSlot(const GlobalHandleSlot&) = delete;
    GlobalHandleSlot& operator=(const GlobalHandleSlot&) = delete;

    uint64_t value() const { return value_; }
    // True (and the slot takes the current handle) when the registry's handle moved on.
    bool refresh_if_stale();

private:
    uint64_t value_;
};

}  // namespace quorlane
