#pragma once

// Builds a document's asset plan on a thread of its own per start and turns it into the list of
// input paths the document uses, keyed by the document state it was started for.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "document/assets/DocumentAssetPlan.h"
#include "document/assets/UsedInputPaths.h"
#include "document/jobs/JobSlot.h"

namespace quorlane {

// The document state a list of used paths belongs to (UsedPathsCache::Key).
struct UsedPathsKey {
    std::uint64_t edit_generation = 0;
    std::uint64_t variables_revision = 0;  // 0 without a variable store
    std::filesystem::path document_path;   // empty for a never-saved document
    std::uint64_t session_generation = 0;  // when the key was made

    friend bool operator==(const UsedPathsKey&, const UsedPathsKey&) = default;
};

// A list of used paths and the state it was made for (UsedPathsCache::Entry).
struct UsedPathsEntry {
    UsedPathsKey key;
    std::shared_ptr<const std::vector<document_path::UsedInputPath>> paths;  // shared with every view
};

class UsedPathsJob {
public:
    using PlanFunction = std::function<document_asset::DocumentAssetPlan(const document_asset::PlanControl&)>;

    // Made anew for every start; shared with the worker.
    struct State {
        std::atomic<bool> running{false};
        std::atomic<bool> done{false};
        std::atomic<bool> cancel{false};
        std::atomic<bool> detached{false};  // the owner no longer wants the result
        std::atomic<bool> failed{false};    // the plan function threw
        std::mutex mutex;                   // guards result
        std::optional<UsedPathsEntry> result;
        UsedPathsKey request;  // fixed at start
    };

    // Runs `plan` on a new thread for `request`; `completion` (may be empty) is called there when an
    // entry was made, unless the job was cancelled. Refused for an empty plan function or while a
    // job runs. Throws std::system_error when no thread can start.
    bool start(PlanFunction plan, UsedPathsKey request, std::function<void()> completion);

    // Once the worker has finished: its entry (none when cancelled or failed), `*failed` set when
    // the plan function threw, and the job idle again. Nothing while it runs or when idle.
    std::optional<UsedPathsEntry> take_result(bool* failed = nullptr);

    // As AssetPlanJob::cancel.
    void cancel() { slot_.cancel(); }

    bool running() const { return slot_.running(); }

private:
    JobSlot<State> slot_;
};

}  // namespace quorlane
