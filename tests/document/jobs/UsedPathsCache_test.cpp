#include "document/jobs/UsedPathsCache.h"

#include <atomic>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "document/jobs/UsedPathsTestPlans.h"

#include "document/session/SessionGeneration.h"

namespace quorlane {
namespace {

using document_asset::DocumentAssetPlan;
using document_asset::PlanControl;
using test::plan_naming;

UsedPathsCache::Key key_now(std::uint64_t edit) {
    return {edit, 0, "/docs/a.qdoc", static_cast<std::uint64_t>(session_generation_registry().generation())};
}

class UsedPathsCacheTest : public ::testing::Test {
protected:
    // A factory whose plan names `file`; counts its calls.
    UsedPathsCache::PlanFactory factory(std::string file) {
        return [this, file] {
            ++factory_calls;
            return UsedPathsJob::PlanFunction([file](const PlanControl&) { return plan_naming(file); });
        };
    }
    UsedPathsCache::PlanFactory failing_factory() {
        return [this] {
            ++factory_calls;
            return UsedPathsJob::PlanFunction(
                [](const PlanControl&) -> DocumentAssetPlan { throw std::runtime_error("unreadable"); });
        };
    }
    // Waits for the running job to finish, then installs its entry.
    bool finish(UsedPathsCache& cache) {
        while (cache.job_running()) std::this_thread::yield();
        return cache.poll();
    }

    // Starts a job for key_now(1) whose plan function waits for `release`; returns once it runs.
    bool start_held_job(UsedPathsCache& cache, std::promise<void>& release) {
        std::promise<void> entered;
        std::shared_future<void> released = release.get_future().share();
        const bool started =
            cache.refresh(key_now(1),
                          [&entered, released] {
                              return UsedPathsJob::PlanFunction([&entered, released](const PlanControl&) {
                                  entered.set_value();
                                  released.wait();
                                  return plan_naming("a.png");
                              });
                          },
                          {});
        if (started) entered.get_future().wait();
        return started;
    }

    int factory_calls = 0;
};

TEST_F(UsedPathsCacheTest, RefreshBuildsEntryOnceAndViewsShareIt) {
    UsedPathsCache cache;
    const UsedPathsCache::Key key = key_now(1);
    EXPECT_TRUE(cache.refresh(key, factory("a.png"), {}));
    EXPECT_TRUE(finish(cache));
    ASSERT_TRUE(cache.entry().has_value());
    EXPECT_EQ(cache.entry()->key, key);

    EXPECT_FALSE(cache.refresh(key, factory("b.png"), {}));
    EXPECT_EQ(factory_calls, 1);

    const UsedPathsCache::View first = cache.view(key);
    const UsedPathsCache::View second = cache.view(key);
    ASSERT_NE(first.paths, nullptr);
    EXPECT_EQ(first.paths, second.paths);
    ASSERT_EQ(first.paths->size(), 1u);
    EXPECT_EQ((*first.paths)[0].file_name(), "a.png");
    EXPECT_TRUE(first.current);
    EXPECT_FALSE(first.stale);

    const UsedPathsCache::View other = cache.view(key_now(2));
    EXPECT_EQ(other.paths, first.paths);
    EXPECT_FALSE(other.current);
    EXPECT_TRUE(other.stale);
}

TEST_F(UsedPathsCacheTest, ViewWithoutEntryIsStaleAndEmpty) {
    UsedPathsCache cache;
    const UsedPathsCache::View view = cache.view(key_now(1));
    EXPECT_EQ(view.paths, nullptr);
    EXPECT_FALSE(view.current);
    EXPECT_TRUE(view.stale);
}

TEST_F(UsedPathsCacheTest, KeyChangeWhileRunningStartsNothingUntilTheJobHasFinished) {
    UsedPathsCache cache;
    std::promise<void> release;
    ASSERT_TRUE(start_held_job(cache, release));
    EXPECT_FALSE(cache.refresh(key_now(2), factory("b.png"), {}));
    EXPECT_EQ(factory_calls, 0);
    release.set_value();
    while (cache.job_running()) std::this_thread::yield();

    EXPECT_TRUE(cache.refresh(key_now(2), factory("b.png"), {}));
    EXPECT_EQ(factory_calls, 1);
    EXPECT_TRUE(finish(cache));
    EXPECT_EQ(cache.entry()->key, key_now(2));
}

TEST_F(UsedPathsCacheTest, ReplacedDocumentDropsEntryAndNewKeyStartsJob) {
    UsedPathsCache cache;
    ASSERT_TRUE(cache.refresh(key_now(1), factory("a.png"), {}));
    ASSERT_TRUE(finish(cache));

    session_generation_registry().advance();
    cache.revalidate();
    EXPECT_FALSE(cache.entry().has_value());
    EXPECT_TRUE(cache.refresh(key_now(1), factory("b.png"), {}));
    EXPECT_TRUE(finish(cache));
    EXPECT_EQ((*cache.entry()->paths)[0].file_name(), "b.png");
}

TEST_F(UsedPathsCacheTest, ResultMadeUnderOlderSessionIsDropped) {
    UsedPathsCache cache;
    std::promise<void> release;
    ASSERT_TRUE(start_held_job(cache, release));
    session_generation_registry().advance();
    release.set_value();
    EXPECT_FALSE(finish(cache));
    EXPECT_FALSE(cache.entry().has_value());
    EXPECT_TRUE(cache.refresh(key_now(1), factory("a.png"), {}));
}

TEST_F(UsedPathsCacheTest, FailedKeyIsNotRetriedButDifferentKeyIs) {
    UsedPathsCache cache;
    ASSERT_TRUE(cache.refresh(key_now(1), failing_factory(), {}));
    EXPECT_FALSE(finish(cache));
    EXPECT_FALSE(cache.entry().has_value());

    EXPECT_FALSE(cache.refresh(key_now(1), failing_factory(), {}));
    EXPECT_EQ(factory_calls, 1);
    EXPECT_TRUE(cache.refresh(key_now(2), factory("a.png"), {}));
    EXPECT_TRUE(finish(cache));
}

TEST_F(UsedPathsCacheTest, EmptyFactoryOrPlanFunctionStartsNothing) {
    UsedPathsCache cache;
    EXPECT_FALSE(cache.refresh(key_now(1), {}, {}));
    EXPECT_FALSE(cache.refresh(key_now(1), [] { return UsedPathsJob::PlanFunction(); }, {}));
    EXPECT_FALSE(cache.job_running());
}

TEST_F(UsedPathsCacheTest, CompletionCallbackRunsWhenEntryIsReady) {
    UsedPathsCache cache;
    std::promise<void> woken;
    ASSERT_TRUE(cache.refresh(key_now(1), factory("a.png"), [&woken] { woken.set_value(); }));
    woken.get_future().wait();
    EXPECT_TRUE(finish(cache));
}

TEST(UsedPathsCacheEntry, MakeEntryKeepsKeyAndUsedPathsOfPlan) {
    const UsedPathsCache::Key key{4, 5, "/docs/a.qdoc", 6};
    const UsedPathsCache::Entry entry = UsedPathsCache::make_entry(key, plan_naming("c.png"));
    EXPECT_EQ(entry.key, key);
    ASSERT_NE(entry.paths, nullptr);
    ASSERT_EQ(entry.paths->size(), 1u);
    EXPECT_EQ((*entry.paths)[0].path, std::filesystem::path("/images/c.png"));

    DocumentAssetPlan cancelled = plan_naming("c.png");
    cancelled.cancelled = true;
    EXPECT_TRUE(UsedPathsCache::make_entry(key, cancelled).paths->empty());
}

}  // namespace
}  // namespace quorlane
