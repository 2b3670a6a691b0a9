#include "platform/RelayInbox.h"

#include <utility>

namespace quorlane::platform {

void SingleInstanceRelay::deliver(std::vector<std::filesystem::path> paths, std::string activation_token,
                                  Clock::time_point at) {
    if (paths.empty() && activation_token.empty()) return;
    std::function<void()> wake;
    {
        std::lock_guard lock(mutex_);
        if (!pending_) first_arrival_ = at;
        for (auto& path : paths) {
            if (pending_paths_.size() >= kMaxPendingPaths) break;
            pending_paths_.push_back(std::move(path));
        }
        if (!activation_token.empty()) pending_token_ = std::move(activation_token);
        last_arrival_ = at;
        pending_ = true;
        wake = wake_;
    }
    if (wake) wake();
}

void SingleInstanceRelay::set_wake_callback(std::function<void()> wake) {
    std::lock_guard lock(mutex_);
    wake_ = std::move(wake);
}

std::optional<RelayMessage> SingleInstanceRelay::take_locked() {
    if (!pending_) return std::nullopt;
    RelayMessage batch{std::exchange(pending_paths_, {}), std::exchange(pending_token_, {})};
    pending_ = false;
    return batch;
}

std::optional<RelayMessage> SingleInstanceRelay::try_take_pending() {
    std::lock_guard lock(mutex_);
    return take_locked();
}

std::optional<RelayMessage> SingleInstanceRelay::try_take_settled(Clock::time_point now) {
    std::lock_guard lock(mutex_);
    if (!pending_) return std::nullopt;
    if (now - last_arrival_ < kQuietPeriod && now - first_arrival_ < kMaxBatchAge) return std::nullopt;
    return take_locked();
}

bool SingleInstanceRelay::has_pending() const {
    std::lock_guard lock(mutex_);
    return pending_;
}

SingleInstanceRelay& single_instance_relay() {
    static SingleInstanceRelay relay;
    return relay;
}

void deliver_relayed_paths(std::vector<std::filesystem::path> paths, std::string activation_token) {
    single_instance_relay().deliver(std::move(paths), std::move(activation_token), SingleInstanceRelay::Clock::now());
}

}  // namespace quorlane::platform
