#include "document/jobs/UsedPathsJob.h"

#include <atomic>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "document/jobs/UsedPathsTestPlans.h"

namespace quorlane {
namespace {

using document_asset::DocumentAssetPlan;
using document_asset::PlanControl;
using test::plan_naming;

UsedPathsKey key_of(std::uint64_t edit) {
    return {edit, 0, "/docs/a.qdoc", 1};
}

// The job's running flag clears after its outcome is stored.
void wait_until_finished(const UsedPathsJob& job) {
    while (job.running()) std::this_thread::yield();
}

TEST(UsedPathsJob, ResultHoldsRequestKeyAndUsedPathsOfThePlan) {
    UsedPathsJob job;
    std::promise<void> finished;
    std::atomic<std::uint64_t> limit{1};
    ASSERT_TRUE(job.start(
        [&limit](const PlanControl& control) {
            limit.store(control.compare_limit_bytes);
            return plan_naming("a.png");
        },
        key_of(3), [&finished] { finished.set_value(); }));
    finished.get_future().wait();
    bool failed = true;
    const std::optional<UsedPathsEntry> entry = job.take_result(&failed);
    EXPECT_FALSE(failed);
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->key, key_of(3));
    ASSERT_NE(entry->paths, nullptr);
    ASSERT_EQ(entry->paths->size(), 1u);
    EXPECT_EQ((*entry->paths)[0].file_name(), "a.png");
    EXPECT_EQ(limit.load(), 0u);
    EXPECT_FALSE(job.take_result().has_value());
}

TEST(UsedPathsJob, ThrowingOrCancelledPlanMakesNoEntryAndNoCallback) {
    struct Case {
        const char* name;
        UsedPathsJob::PlanFunction plan;
        bool failed;
    };
    const Case cases[] = {
        {"throws", [](const PlanControl&) -> DocumentAssetPlan { throw std::runtime_error("bad graph"); }, true},
        {"cancelled plan",
         [](const PlanControl&) {
             DocumentAssetPlan plan = plan_naming("a.png");
             plan.cancelled = true;
             return plan;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UsedPathsJob job;
        std::atomic<int> completions{0};
        ASSERT_TRUE(job.start(c.plan, key_of(1), [&completions] { ++completions; }));
        wait_until_finished(job);
        bool failed = !c.failed;
        EXPECT_FALSE(job.take_result(&failed).has_value());
        EXPECT_EQ(failed, c.failed);
        EXPECT_EQ(completions.load(), 0);
        EXPECT_FALSE(job.running());
    }
}

TEST(UsedPathsJob, StartRefusedWhileRunningAndCancelWaitsForWorker) {
    UsedPathsJob job;
    EXPECT_FALSE(job.start({}, key_of(1), {}));

    std::promise<void> entered;
    std::atomic<bool> worker_ended{false};
    std::atomic<int> completions{0};
    ASSERT_TRUE(job.start(
        [&](const PlanControl& control) {
            entered.set_value();
            while (!control.cancel->load()) std::this_thread::yield();
            worker_ended.store(true);
            return plan_naming("a.png");
        },
        key_of(1), [&completions] { ++completions; }));
    entered.get_future().wait();
    EXPECT_FALSE(job.start([](const PlanControl&) { return DocumentAssetPlan{}; }, key_of(2), {}));
    job.cancel();
    EXPECT_TRUE(worker_ended.load());
    EXPECT_EQ(completions.load(), 0);
    bool failed = true;
    EXPECT_FALSE(job.take_result(&failed).has_value());
    EXPECT_FALSE(failed);
    EXPECT_TRUE(job.start([](const PlanControl&) { return DocumentAssetPlan{}; }, key_of(2), {}));
}

TEST(UsedPathsKey, EqualityComparesEveryFieldAndPathsAsPaths) {
    const UsedPathsKey base{1, 2, "/docs/a.qdoc", 3};
    EXPECT_EQ(base, (UsedPathsKey{1, 2, "/docs//a.qdoc", 3}));
    EXPECT_NE(base, (UsedPathsKey{9, 2, "/docs/a.qdoc", 3}));
    EXPECT_NE(base, (UsedPathsKey{1, 9, "/docs/a.qdoc", 3}));
    EXPECT_NE(base, (UsedPathsKey{1, 2, "/docs/b.qdoc", 3}));
    EXPECT_NE(base, (UsedPathsKey{1, 2, "/docs/a.qdoc", 9}));
}

}  // namespace
}  // namespace quorlane
