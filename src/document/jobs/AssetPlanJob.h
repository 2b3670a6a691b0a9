#pragma once

// Builds a collection plan on a thread of its own per start, with progress and cancellation; the
// main thread polls for the outcome.

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "core/base/Result.h"
#include "document/assets/CollectionPlan.h"
#include "document/assets/DocumentAssetPlan.h"
#include "document/jobs/JobSlot.h"

namespace quorlane {

class AssetPlanJob {
public:
    enum class Status : int { ready = 0, cancelled = 1, failed = 2 };

    using PlanFunction = std::function<Result<CollectionPlan, std::string>(const document_asset::PlanControl&)>;

    // Made anew for every start; shared with the worker.
    struct State {
        std::atomic<bool> running{false};
        std::atomic<bool> done{false};
        std::atomic<bool> cancel{false};
        std::atomic<bool> detached{false};  // the owner no longer wants the outcome
        std::atomic<document_asset::PlanProgress> progress{};
        std::mutex mutex;  // guards the fields below
        Status status = Status::failed;
        CollectionPlan plan;
        std::string error;
        std::uint64_t generation = 0;
    };

    struct Outcome {
        Status status = Status::failed;
        CollectionPlan plan;  // when ready
        std::string error;    // when failed
        std::uint64_t generation = 0;
    };

    // Runs `plan` on a new thread; `completion` (may be empty) is called there once the outcome is
    // stored, unless the job was cancelled. `generation` comes back with the outcome. Refused for an
    // empty plan function or while a job runs. Throws std::system_error when no thread can start.
    bool start(PlanFunction plan, std::uint64_t generation, std::function<void()> completion);

    // The outcome once the worker has finished; the job is idle again.
    std::optional<Outcome> poll();

    // Stops the worker at its next cancel check, waits for it and discards its outcome. Throws
    // std::system_error when called from the completion callback.
    void cancel() { slot_.cancel(); }

    bool running() const { return slot_.running(); }
    // The last progress the plan function reported; zero when idle.
    document_asset::PlanProgress progress() const;

private:
    JobSlot<State> slot_;
};

}  // namespace quorlane
