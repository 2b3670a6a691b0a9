#pragma once

// One background file work item at a time, on a thread of its own, polled by the main thread.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace quorlane {

class DocumentIoJob {
public:
    // Shared with the worker thread, so either may release it last.
    struct State {
        std::atomic<bool> done{false};
        std::atomic<bool> cancelled{false};
        std::mutex mutex;
        std::string message;  // empty when the work succeeded
    };

    struct PollResult {
        bool finished = false;
        std::string message;
    };

    DocumentIoJob() = default;
    DocumentIoJob(const DocumentIoJob&) = delete;
    DocumentIoJob& operator=(const DocumentIoJob&) = delete;
    // Cancels and joins.
    ~DocumentIoJob();

    // Runs `work` on a new thread, then `completion` there unless cancelled. Refused (false) for
    // empty work, or while a job runs or its end has not been polled. Throws std::system_error when
    // no thread can be started.
    bool start(std::function<void()> work, std::function<void()> completion);

    // Once the work has ended: its message (empty on success), the thread joined and the job idle.
    PollResult poll();

    // Skips a pending completion, joins the thread and leaves the job idle. Throws std::system_error
    // when called from the job's own thread.
    void cancel_and_join();

private:
    std::shared_ptr<State> state_;
    std::thread thread_;
};

}  // namespace quorlane
