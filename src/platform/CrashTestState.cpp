#include "platform/CrashTestState.h"

#include <atomic>
#include <mutex>
#include <utility>

namespace quorlane::platform {
namespace {

std::atomic<bool> g_armed{false};

struct Override {
    std::mutex mutex;
    std::filesystem::path folder;
};

Override& override_slot() {
    static Override slot;
    return slot;
}

}  // namespace

void set_crash_test_armed(bool armed) { g_armed.store(armed, std::memory_order_release); }

bool crash_test_armed() { return g_armed.load(std::memory_order_acquire); }

void set_crash_test_app_data_override(std::filesystem::path folder) {
    Override& slot = override_slot();
    std::lock_guard lock(slot.mutex);
    slot.folder = std::move(folder);
}

std::filesystem::path crash_test_app_data_override() {
    Override& slot = override_slot();
    std::lock_guard lock(slot.mutex);
    return slot.folder;
}

}  // namespace quorlane::platform
