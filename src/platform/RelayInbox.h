#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/RelayMessage.h"

namespace quorlane::platform {

// Process-wide inbox of paths relayed from later launches, filled by the relay listener (and by the
// application for paths of its own) and drained by the main loop.
class SingleInstanceRelay {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr std::size_t kMaxPendingPaths = 4096;
    static constexpr std::chrono::milliseconds kQuietPeriod{150};
    static constexpr std::chrono::milliseconds kMaxBatchAge{2000};

    // Queues a batch stamped `at`. Paths beyond 4096 waiting are dropped; a non-empty token replaces the
    // pending one. A batch with neither paths nor token changes nothing. The wake callback, when set,
    // is called after the inbox lock is released.
    void deliver(std::vector<std::filesystem::path> paths, std::string activation_token, Clock::time_point at);

    // Replaces the callable run after each delivery (the UI's wake-up request); empty to clear.
    void set_wake_callback(std::function<void()> wake);

    // Takes the pending batch, if any, leaving the inbox idle.
    std::optional<RelayMessage> try_take_pending();

    // Takes the pending batch once it has settled at `now`: at least 150 ms since the last delivery, or
    // at least 2 s since the first delivery of the batch. Otherwise nothing.
    std::optional<RelayMessage> try_take_settled(Clock::time_point now);

    bool has_pending() const;

private:
    std::optional<RelayMessage> take_locked();

    mutable std::mutex mutex_;
    std::vector<std::filesystem::path> pending_paths_;
    std::string pending_token_;
    bool pending_ = false;
    Clock::time_point first_arrival_{};
    Clock::time_point last_arrival_{};
    std::function<void()> wake_;
};

// The one inbox of the process, created on first use.
SingleInstanceRelay& single_instance_relay();

// Delivers a batch to the process inbox, stamped with the current time.
void deliver_relayed_paths(std::vector<std::filesystem::path> paths, std::string activation_token);

}  // namespace quorlane::platform
