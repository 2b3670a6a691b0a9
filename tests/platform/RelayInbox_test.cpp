#include "platform/RelayInbox.h"

#include <future>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

namespace quorlane::platform {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = SingleInstanceRelay::Clock;

TEST(RelayInbox, BatchesAccumulateInArrivalOrderUntilTaken) {
    SingleInstanceRelay relay;
    int wakes = 0;
    relay.set_wake_callback([&] { ++wakes; });
    const auto t0 = Clock::now();

    relay.deliver({}, "", t0);  // nothing to deliver: no change, no wake-up
    EXPECT_FALSE(relay.has_pending());
    EXPECT_EQ(wakes, 0);

    relay.deliver({"/a", "/b"}, "first", t0);
    relay.deliver({"/c"}, "", t0 + 10ms);        // an empty token keeps the pending one
    relay.deliver({}, "raise-only", t0 + 20ms);  // a token alone is a batch too
    EXPECT_EQ(wakes, 3);
    EXPECT_TRUE(relay.has_pending());

    auto batch = relay.try_take_pending();
    ASSERT_TRUE(batch);
    EXPECT_EQ(batch->paths, (std::vector<fs::path>{"/a", "/b", "/c"}));
    EXPECT_EQ(batch->activation_token, "raise-only");
    EXPECT_FALSE(relay.has_pending());
    EXPECT_FALSE(relay.try_take_pending());

    relay.set_wake_callback({});
    relay.deliver({"/d"}, "", t0 + 30ms);
    EXPECT_EQ(wakes, 3);
    batch = relay.try_take_pending();
    ASSERT_TRUE(batch);
    EXPECT_EQ(batch->paths, std::vector<fs::path>{"/d"});
    EXPECT_EQ(batch->activation_token, "");
}

TEST(RelayInbox, PathsBeyondTheInboxCapAreDropped) {
    SingleInstanceRelay relay;
    std::vector<fs::path> paths;
    for (std::size_t i = 0; i < SingleInstanceRelay::kMaxPendingPaths - 1; ++i) paths.emplace_back("/p" + std::to_string(i));
    relay.deliver(paths, "", Clock::now());
    relay.deliver({"/last", "/dropped"}, "", Clock::now());
    const auto batch = relay.try_take_pending();
    ASSERT_TRUE(batch);
    ASSERT_EQ(batch->paths.size(), SingleInstanceRelay::kMaxPendingPaths);
    EXPECT_EQ(batch->paths.back(), "/last");
}

TEST(RelayInbox, BatchIsTakenAfterQuietPeriodOrOnceItIsTwoSecondsOld) {
    SingleInstanceRelay relay;
    const auto t0 = Clock::now();
    relay.deliver({"/a"}, "", t0);
    EXPECT_FALSE(relay.try_take_settled(t0 + 149ms));
    auto batch = relay.try_take_settled(t0 + 150ms);
    ASSERT_TRUE(batch);
    EXPECT_EQ(batch->paths, std::vector<fs::path>{"/a"});

    // Deliveries every 100 ms never leave a quiet period; the batch is still taken at 2 s of age.
    const auto t1 = t0 + 10s;
    for (int i = 0; i <= 20; ++i) {
        relay.deliver({"/b" + std::to_string(i)}, "", t1 + i * 100ms);
        if (i < 20) {
            EXPECT_FALSE(relay.try_take_settled(t1 + i * 100ms + 99ms)) << i;
        }
    }
    batch = relay.try_take_settled(t1 + 2000ms);
    ASSERT_TRUE(batch);
    EXPECT_EQ(batch->paths.size(), 21u);
    EXPECT_FALSE(relay.try_take_settled(t1 + 10s));
}

TEST(RelayInbox, WakeCallbackRunsOutsideTheInboxLock) {
    // Leaked on purpose if the delivery deadlocks, so a stuck thread never touches a destroyed inbox.
    auto* relay = new SingleInstanceRelay;
    std::optional<RelayMessage> taken_in_callback;
    relay->set_wake_callback([&] { taken_in_callback = relay->try_take_pending(); });

    std::promise<void> delivered;
    auto done = delivered.get_future();
    std::thread worker([&] {
        relay->deliver({"/x"}, "tok", Clock::now());
        delivered.set_value();
    });
    if (done.wait_for(5s) != std::future_status::ready) {
        worker.detach();
        FAIL() << "delivery deadlocked: the wake callback ran under the inbox lock";
    }
    worker.join();
    ASSERT_TRUE(taken_in_callback);
    EXPECT_EQ(taken_in_callback->paths, std::vector<fs::path>{"/x"});
    EXPECT_EQ(taken_in_callback->activation_token, "tok");
    delete relay;
}

}  // namespace
}  // namespace quorlane::platform
