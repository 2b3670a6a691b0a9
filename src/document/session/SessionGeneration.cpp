#include "document/session/SessionGeneration.h"

#include <algorithm>

namespace quorlane {

void SessionGenerationRegistry::register_stamp(std::int64_t* stamp) {
    *stamp = generation();
    std::lock_guard lock(mutex_);
    stamps_.push_back(stamp);
}

void SessionGenerationRegistry::unregister_stamp(const std::int64_t* stamp) {
    std::lock_guard lock(mutex_);
    const auto it = std::find(stamps_.begin(), stamps_.end(), stamp);
    if (it != stamps_.end()) stamps_.erase(it);
}

std::vector<const std::int64_t*> SessionGenerationRegistry::registered_stamps() const {
    std::lock_guard lock(mutex_);
    return stamps_;
}

SessionGenerationRegistry& session_generation_registry() {
    static SessionGenerationRegistry* const registry = new SessionGenerationRegistry;
    return *registry;
}

}  // namespace quorlane
