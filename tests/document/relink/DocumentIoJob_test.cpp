#include "document/relink/DocumentIoJob.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>

namespace quorlane {
namespace {

// Polls until the job reports its end; the work in these tests always ends.
DocumentIoJob::PollResult poll_until_finished(DocumentIoJob& job) {
    for (;;) {
        DocumentIoJob::PollResult result = job.poll();
        if (result.finished) return result;
        std::this_thread::yield();
    }
}

struct ThrowsEmpty : std::exception {
    const char* what() const noexcept override { return ""; }
};

TEST(DocumentIoJob, WorkOutcomeBecomesThePolledMessage) {
    struct Case {
        const char* what;
        std::function<void()> work;
        const char* message;
    };
    const Case cases[] = {
        {"success", [] {}, ""},
        {"standard exception", [] { throw std::runtime_error("disk full"); }, "disk full"},
        {"exception with empty text", [] { throw ThrowsEmpty(); }, "Unknown error."},
        {"other exception", [] { throw 42; }, "Unknown error."},
    };
    for (const Case& c : cases) {
        DocumentIoJob job;
        std::thread::id completion_thread;
        ASSERT_TRUE(job.start(c.work, [&] { completion_thread = std::this_thread::get_id(); })) << c.what;
        const DocumentIoJob::PollResult result = poll_until_finished(job);
        EXPECT_EQ(result.message, c.message) << c.what;
        EXPECT_NE(completion_thread, std::thread::id()) << c.what << ": completion runs after failures too";
        EXPECT_NE(completion_thread, std::this_thread::get_id()) << c.what;
        EXPECT_FALSE(job.poll().finished) << "idle again after the poll";
    }
}

TEST(DocumentIoJob, OneJobAtATimeUntilPolled) {
    DocumentIoJob job;
    EXPECT_FALSE(job.start(nullptr, [] {})) << "no work";

    std::promise<void> release;
    std::promise<void> completed;
    std::shared_future<void> released = release.get_future().share();
    ASSERT_TRUE(job.start([released] { released.wait(); }, [&] { completed.set_value(); }));
    EXPECT_FALSE(job.poll().finished) << "still running";
    EXPECT_FALSE(job.start([] {}, nullptr)) << "running";
    release.set_value();
    completed.get_future().wait();  // done is set before the completion runs
    EXPECT_FALSE(job.start([] {}, nullptr)) << "finished but not polled";
    EXPECT_TRUE(job.poll().finished);

    bool ran = false;
    ASSERT_TRUE(job.start([&] { ran = true; }, nullptr));
    poll_until_finished(job);
    EXPECT_TRUE(ran);
}

// The work cancels its own job: the flag is set, the join from the job's thread is refused, and
// the completion is skipped. Main-thread cancels set the same flag before joining.
TEST(DocumentIoJob, CancelSkipsTheCompletionAndAJoinFromTheJobThreadIsRefused) {
    std::promise<void> go;
    std::shared_future<void> started = go.get_future().share();
    std::atomic<bool> refused{false};
    std::atomic<bool> completed{false};
    DocumentIoJob job;
    ASSERT_TRUE(job.start(
        [&, started] {
            started.wait();
            try {
                job.cancel_and_join();
            } catch (const std::system_error& e) {
                refused = e.code() == std::errc::resource_deadlock_would_occur;
            }
        },
        [&] { completed = true; }));
    go.set_value();
    job.cancel_and_join();
    EXPECT_TRUE(refused);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(job.poll().finished) << "idle after cancel";
    EXPECT_TRUE(job.start([] {}, nullptr));
}

TEST(DocumentIoJob, DestructorWaitsForTheWork) {
    std::promise<void> go;
    std::shared_future<void> started = go.get_future().share();
    std::atomic<bool> work_ended{false};
    {
        DocumentIoJob job;
        ASSERT_TRUE(job.start(
            [&, started] {
                started.wait();
                work_ended = true;
            },
            nullptr));
        go.set_value();
    }
    EXPECT_TRUE(work_ended);
}

}  // namespace
}  // namespace quorlane
