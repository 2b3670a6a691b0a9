#pragma once

// Small waiting aids for tests of thread pools: a one-shot flag, a bounded poll and a look into the
// session log's recent lines.

#include "core/base/SessionLog.h"
#include "support/LogLines.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

namespace quorlane::test {

// A flag that threads wait on until it is raised once.
class Flag {
public:
    void raise() {
        raised_.store(true);
        raised_.notify_all();
    }
    void wait() const { raised_.wait(false); }
    bool raised() const { return raised_.load(); }

private:
    std::atomic<bool> raised_{false};
};

// Polls `condition` until it holds or `limit` passes; the limit only guards against a hang.
inline bool eventually(const std::function<bool()>& condition,
                       std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace quorlane::test
