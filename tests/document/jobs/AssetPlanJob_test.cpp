#include "document/jobs/AssetPlanJob.h"

#include <atomic>
#include <future>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

namespace quorlane {
namespace {

using document_asset::PlanControl;
using document_asset::PlanProgress;
using PlanResult = Result<CollectionPlan, std::string>;

CollectionPlan plan_with_file(const std::string& name) {
    CollectionPlan plan;
    plan.files.push_back({std::filesystem::path("/src") / name, name, true, false});
    return plan;
}

// Runs one job to its end and returns the outcome that poll hands back.
AssetPlanJob::Outcome run_to_end(AssetPlanJob& job, AssetPlanJob::PlanFunction plan, std::uint64_t generation) {
    std::promise<void> finished;
    EXPECT_TRUE(job.start(std::move(plan), generation, [&finished] { finished.set_value(); }));
    finished.get_future().wait();
    std::optional<AssetPlanJob::Outcome> outcome = job.poll();
    EXPECT_TRUE(outcome.has_value());
    return outcome ? std::move(*outcome) : AssetPlanJob::Outcome{};
}

TEST(AssetPlanJob, ReadyOutcomeCarriesPlanAndGenerationAndLeavesJobIdle) {
    AssetPlanJob job;
    const AssetPlanJob::Outcome outcome = run_to_end(
        job, [](const PlanControl&) -> PlanResult { return plan_with_file("a.png"); }, 42);
    EXPECT_EQ(outcome.status, AssetPlanJob::Status::ready);
    ASSERT_EQ(outcome.plan.files.size(), 1u);
    EXPECT_EQ(outcome.plan.files[0].relative_destination, "a.png");
    EXPECT_EQ(outcome.generation, 42u);
    EXPECT_TRUE(outcome.error.empty());
    EXPECT_FALSE(job.running());
    EXPECT_FALSE(job.poll().has_value());
}

TEST(AssetPlanJob, PlanFunctionGetsCancelFlagUnboundedCompareAndReportsProgress) {
    AssetPlanJob job;
    std::promise<void> reported;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> cancel_wired{false};
    std::atomic<std::uint64_t> limit{1};
    ASSERT_TRUE(job.start(
        [&](const PlanControl& control) -> PlanResult {
            cancel_wired.store(control.cancel != nullptr && !control.cancel->load());
            limit.store(control.compare_limit_bytes);
            control.on_progress(PlanProgress{3, 7});
            reported.set_value();
            released.wait();
            return CollectionPlan{};
        },
        1, {}));
    reported.get_future().wait();
    EXPECT_TRUE(job.running());
    EXPECT_EQ(job.progress().done, 3u);
    EXPECT_EQ(job.progress().total, 7u);
    EXPECT_FALSE(job.poll().has_value());
    release.set_value();
    job.cancel();
    EXPECT_TRUE(cancel_wired.load());
    EXPECT_EQ(limit.load(), 0u);
    EXPECT_EQ(job.progress().done, 0u);
}

TEST(AssetPlanJob, OutcomeStatusAndErrorTextFollowWhatThePlanFunctionGave) {
    struct Case {
        const char* name;
        AssetPlanJob::PlanFunction plan;
        AssetPlanJob::Status status;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"plan marked cancelled",
         [](const PlanControl&) -> PlanResult {
             CollectionPlan plan = plan_with_file("a.png");
             plan.cancelled = true;
             return plan;
         },
         AssetPlanJob::Status::cancelled, ""},
        {"error without text", [](const PlanControl&) -> PlanResult { return std::string(); },
         AssetPlanJob::Status::failed, "The list of files to collect could not be built."},
        {"error with text", [](const PlanControl&) -> PlanResult { return std::string("no graph"); },
         AssetPlanJob::Status::failed, "no graph"},
        {"exception", [](const PlanControl&) -> PlanResult { throw std::runtime_error("disk gone"); },
         AssetPlanJob::Status::failed, "disk gone"},
        {"non-exception throw", [](const PlanControl&) -> PlanResult { throw 7; }, AssetPlanJob::Status::failed,
         "Unknown error."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AssetPlanJob job;
        const AssetPlanJob::Outcome outcome = run_to_end(job, c.plan, 5);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.error, c.error);
        EXPECT_TRUE(outcome.plan.files.empty());
        EXPECT_EQ(outcome.generation, 5u);
    }
}

TEST(AssetPlanJob, StartIsRefusedForEmptyPlanAndWhileRunning) {
    AssetPlanJob job;
    EXPECT_FALSE(job.start({}, 1, {}));
    EXPECT_FALSE(job.running());

    std::promise<void> entered;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::promise<void> finished;
    ASSERT_TRUE(job.start(
        [&](const PlanControl&) -> PlanResult {
            entered.set_value();
            released.wait();
            return plan_with_file("first.png");
        },
        1, [&finished] { finished.set_value(); }));
    entered.get_future().wait();
    std::atomic<bool> second_ran{false};
    EXPECT_FALSE(job.start(
        [&](const PlanControl&) -> PlanResult {
            second_ran.store(true);
            return CollectionPlan{};
        },
        2, {}));
    release.set_value();
    finished.get_future().wait();
    const std::optional<AssetPlanJob::Outcome> outcome = job.poll();
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(outcome->generation, 1u);
    ASSERT_EQ(outcome->plan.files.size(), 1u);
    EXPECT_EQ(outcome->plan.files[0].relative_destination, "first.png");
    EXPECT_FALSE(second_ran.load());
}

TEST(AssetPlanJob, CancelWaitsForWorkerAndDeliversNothing) {
    AssetPlanJob job;
    std::promise<void> entered;
    std::atomic<bool> worker_ended{false};
    std::atomic<int> completions{0};
    ASSERT_TRUE(job.start(
        [&](const PlanControl& control) -> PlanResult {
            entered.set_value();
            while (!control.cancel->load()) std::this_thread::yield();
            worker_ended.store(true);
            return plan_with_file("a.png");
        },
        1, [&completions] { ++completions; }));
    entered.get_future().wait();
    job.cancel();
    EXPECT_TRUE(worker_ended.load());
    EXPECT_EQ(completions.load(), 0);
    EXPECT_FALSE(job.running());
    EXPECT_FALSE(job.poll().has_value());

    const AssetPlanJob::Outcome next = run_to_end(
        job, [](const PlanControl&) -> PlanResult { return plan_with_file("b.png"); }, 2);
    EXPECT_EQ(next.status, AssetPlanJob::Status::ready);
    EXPECT_EQ(next.generation, 2u);
}

TEST(AssetPlanJob, DestructionStopsRunningWorker) {
    std::promise<void> entered;
    std::atomic<bool> worker_ended{false};
    {
        AssetPlanJob job;
        ASSERT_TRUE(job.start(
            [&](const PlanControl& control) -> PlanResult {
                entered.set_value();
                while (!control.cancel->load()) std::this_thread::yield();
                worker_ended.store(true);
                return CollectionPlan{};
            },
            1, {}));
        entered.get_future().wait();
    }
    EXPECT_TRUE(worker_ended.load());
}

TEST(AssetPlanJob, NewStartReplacesUnclaimedOutcome) {
    AssetPlanJob job;
    std::promise<void> first_done;
    ASSERT_TRUE(job.start([](const PlanControl&) -> PlanResult { return plan_with_file("old.png"); }, 1,
                          [&first_done] { first_done.set_value(); }));
    first_done.get_future().wait();
    const AssetPlanJob::Outcome outcome = run_to_end(
        job, [](const PlanControl&) -> PlanResult { return plan_with_file("new.png"); }, 2);
    EXPECT_EQ(outcome.generation, 2u);
    ASSERT_EQ(outcome.plan.files.size(), 1u);
    EXPECT_EQ(outcome.plan.files[0].relative_destination, "new.png");
    EXPECT_FALSE(job.poll().has_value());
}

TEST(AssetPlanJob, CancelFromCompletionCallbackRaisesDeadlockError) {
    AssetPlanJob job;
    std::promise<std::error_code> raised;
    ASSERT_TRUE(job.start([](const PlanControl&) -> PlanResult { return CollectionPlan{}; }, 1,
                          [&] {
                              try {
                                  job.cancel();
                                  raised.set_value({});
                              } catch (const std::system_error& e) {
                                  raised.set_value(e.code());
                              }
                          }));
    EXPECT_EQ(raised.get_future().get(), std::errc::resource_deadlock_would_occur);
}

}  // namespace
}  // namespace quorlane
