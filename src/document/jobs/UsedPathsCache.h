#pragma once

// The newest list of input paths the open document uses, rebuilt in the background when the
// document's state changes and handed out read-only. Used on the main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "document/jobs/UsedPathsJob.h"

namespace quorlane {

class UsedPathsCache {
public:
    using Key = UsedPathsKey;
    using Entry = UsedPathsEntry;
    // Called only when a job is about to start, so that the document is copied only then.
    using PlanFactory = std::function<UsedPathsJob::PlanFunction()>;

    struct View {
        std::shared_ptr<const std::vector<document_path::UsedInputPath>> paths;  // null without an entry
        bool current = false;  // the entry's key equals the document's key now
        bool stale = true;
    };

    UsedPathsCache();
    ~UsedPathsCache();
    // The epoch's address is registered with the session generation registry.
    UsedPathsCache(const UsedPathsCache&) = delete;
    UsedPathsCache& operator=(const UsedPathsCache&) = delete;

    // Starts a job for `key` unless the entry is current for it, a job runs, or the last job for an
    // equal key failed. True when a job was started.
    bool refresh(const Key& key, const PlanFactory& factory, std::function<void()> completion);

    // Installs a finished job's entry when it was made in the current session generation. True when
    // a new entry was installed.
    bool poll();

    // Drops an entry made under an older session generation.
    UsedPathsCache& revalidate();

    // What consumers see for the document whose key is `now`.
    View view(const Key& now);

    // Stops a running job and waits for it.
    void cancel() { job_.cancel(); }

    const std::optional<Entry>& entry() const { return entry_; }
    bool job_running() const { return job_.running(); }

    static Entry make_entry(const Key& key, const document_asset::DocumentAssetPlan& plan);

private:
    std::optional<Entry> entry_;
    std::int64_t epoch_ = 0;
    UsedPathsJob job_;
    std::optional<Key> pending_;
    std::optional<Key> last_failed_;
};

}  // namespace quorlane
