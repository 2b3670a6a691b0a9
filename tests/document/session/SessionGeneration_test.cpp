#include "document/session/SessionGeneration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace quorlane {
namespace {

using NodeNames = std::map<int, std::string>;

std::size_t registered_count() { return session_generation_registry().registered_stamps().size(); }

bool is_registered(const std::int64_t* stamp) {
    const auto stamps = session_generation_registry().registered_stamps();
    return std::find(stamps.begin(), stamps.end(), stamp) != stamps.end();
}

TEST(SessionGenerationRegistry, StartsAtOneAndAdvancesByOne) {
    SessionGenerationRegistry registry;
    EXPECT_EQ(registry.generation(), 1);
    EXPECT_EQ(registry.advance(), 2);
    EXPECT_EQ(registry.advance(), 3);
    EXPECT_EQ(registry.generation(), 3);
}

TEST(SessionGenerationRegistry, ProcessRegistryIsOneObject) {
    EXPECT_EQ(&session_generation_registry(), &session_generation_registry());
    EXPECT_EQ(&global_handle_registry(), &session_generation_registry());
}

TEST(SessionGenerationRegistry, RegisteringStampsTheCurrentGenerationInOrder) {
    SessionGenerationRegistry registry;
    registry.advance();
    std::int64_t first = 0;
    std::int64_t second = 0;
    registry.register_stamp(&first);
    registry.register_stamp(&second);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(registry.registered_stamps(), (std::vector<const std::int64_t*>{&first, &second}));
}

TEST(SessionGenerationRegistry, UnregisteringRemovesOnlyTheFirstEqualEntry) {
    SessionGenerationRegistry registry;
    std::int64_t a = 0;
    std::int64_t b = 0;
    std::int64_t unknown = 0;
    registry.register_stamp(&a);
    registry.register_stamp(&b);
    registry.register_stamp(&a);

    registry.unregister_stamp(&unknown);
    EXPECT_EQ(registry.registered_stamps(), (std::vector<const std::int64_t*>{&a, &b, &a}));
    registry.unregister_stamp(&a);
    EXPECT_EQ(registry.registered_stamps(), (std::vector<const std::int64_t*>{&b, &a}));
}

TEST(GenerationScoped, DestroyingAHolderRemovesExactlyItsOwnEntry) {
    const std::size_t before = registered_count();
    auto first = std::make_unique<GenerationScoped<NodeNames>>();
    auto second = std::make_unique<GenerationScoped<NodeNames>>();
    auto third = std::make_unique<GenerationScoped<NodeNames>>();
    EXPECT_EQ(registered_count(), before + 3);
    second.reset();
    EXPECT_EQ(registered_count(), before + 2);
    first.reset();
    third.reset();
    EXPECT_EQ(registered_count(), before);
}

TEST(GenerationScoped, HolderSeesTheGenerationMoveOn) {
    GenerationScoped<NodeNames> holder;
    EXPECT_EQ(holder.stamp(), session_generation_registry().generation());
    EXPECT_FALSE(holder.refresh());
    const std::int64_t next = session_generation_registry().advance();
    EXPECT_TRUE(holder.refresh());
    EXPECT_EQ(holder.stamp(), next);
    EXPECT_FALSE(holder.refresh());
}

TEST(GenerationScoped, KeepsItsValueWhileTheGenerationStands) {
    GenerationScoped<NodeNames> names;
    names.value()[3] = "Blur";
    (*names)[4] = "Crop";
    EXPECT_EQ(names->size(), 2u);
    EXPECT_EQ(names.value().at(3), "Blur");
}

TEST(GenerationScoped, UnusedHolderKeepsOldDataUntilItsNextUseEmptiesIt) {
    GenerationScoped<NodeNames> names;
    names.value()[7] = "old document";
    const std::int64_t before = names.stamp();

    session_generation_registry().advance();
    EXPECT_EQ(names.stamp(), before);  // nothing happened to the holder yet

    EXPECT_TRUE(names.value().empty());  // the first use empties it before it can be read
    EXPECT_EQ(names.stamp(), session_generation_registry().generation());
}

TEST(GenerationScoped, TwoReplacementsBetweenUsesEmptyItOnce) {
    GenerationScoped<NodeNames> names;
    names.value()[1] = "old";
    session_generation_registry().advance();
    session_generation_registry().advance();

    EXPECT_TRUE(names.value().empty());
    names.value()[1] = "new";
    EXPECT_EQ(names.value().at(1), "new");  // the second use finds it current
    EXPECT_EQ(names.stamp(), session_generation_registry().generation());
}

TEST(GenerationScoped, HolderBuiltAfterAReplacementStartsCurrent) {
    session_generation_registry().advance();
    GenerationScoped<NodeNames> names;
    EXPECT_EQ(names.stamp(), session_generation_registry().generation());
    names.value()[2] = "kept";
    EXPECT_FALSE(names.refresh());
    EXPECT_EQ(names.value().at(2), "kept");
}

TEST(GenerationScoped, BackgroundResultStartedBeforeAReplacementIsDropped) {
    // The job records the generation when it starts; the main thread adopts its result only when
    // that generation is still current.
    struct Result {
        std::int64_t generation = 0;
        int node_id = 0;
        std::string label;
    };
    std::promise<void> started;
    std::promise<void> replaced;
    std::future<Result> job =
        std::async(std::launch::async, [&started, wait = replaced.get_future()]() mutable {
            Result result{session_generation_registry().generation(), 5, "from the old document"};
            started.set_value();
            wait.wait();
            return result;
        });
    started.get_future().wait();
    session_generation_registry().advance();  // the document is replaced while the job runs
    replaced.set_value();
    const Result result = job.get();

    GenerationScoped<NodeNames> labels;
    labels.value()[5] = "node 5 of the new document";
    if (result.generation == session_generation_registry().generation()) labels.value()[result.node_id] = result.label;
    EXPECT_EQ(labels.value().at(5), "node 5 of the new document");
}

TEST(GenerationScoped, HoldersOnManyThreadsRegisterAndUnregisterCleanly) {
    const std::size_t before = registered_count();
    constexpr int kThreads = 8;
    constexpr int kRounds = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kRounds; ++i) {
                GenerationScoped<NodeNames> names;
                names.value()[i] = "x";
                if (t == 0) session_generation_registry().advance();
                names.refresh();
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(registered_count(), before);
}

TEST(GenerationScoped, StampAddressIsRegisteredForTheHoldersLifetime) {
    const std::int64_t* address = nullptr;
    {
        GenerationScoped<int> counter;
        // The stamp lives inside the holder; find it among the registered addresses.
        const auto stamps = session_generation_registry().registered_stamps();
        ASSERT_FALSE(stamps.empty());
        address = stamps.back();
        EXPECT_EQ(*address, counter.stamp());
        EXPECT_TRUE(is_registered(address));
    }
    EXPECT_FALSE(is_registered(address));
}

}  // namespace
}  // namespace quorlane
