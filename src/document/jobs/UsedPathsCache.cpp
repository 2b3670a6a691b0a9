#include "document/jobs/UsedPathsCache.h"

#include <utility>

#include "document/session/SessionGeneration.h"

namespace quorlane {
namespace {

std::uint64_t session_now() {
    return static_cast<std::uint64_t>(session_generation_registry().generation());
}

}  // namespace

UsedPathsCache::UsedPathsCache() {
    session_generation_registry().register_stamp(&epoch_);
}

UsedPathsCache::~UsedPathsCache() {
    job_.cancel();
    session_generation_registry().unregister_stamp(&epoch_);
}

UsedPathsCache::Entry UsedPathsCache::make_entry(const Key& key, const document_asset::DocumentAssetPlan& plan) {
    return Entry{key, std::make_shared<const std::vector<document_path::UsedInputPath>>(
                          document_path::collect_used_input_paths(plan))};
}

UsedPathsCache& UsedPathsCache::revalidate() {
    const std::int64_t current = session_generation_registry().generation();
    if (current != epoch_) {
        entry_.reset();
        epoch_ = current;
    }
    return *this;
}

bool UsedPathsCache::poll() {
    if (job_.running()) return false;
    bool failed = false;
    std::optional<Entry> result = job_.take_result(&failed);
    if (pending_) {
        if (failed) last_failed_ = pending_;
        pending_.reset();
    }
    if (!result || !result->paths || result->key.session_generation != session_now()) return false;
    revalidate();
    entry_ = std::move(result);
    return true;
}

bool UsedPathsCache::refresh(const Key& key, const PlanFactory& factory, std::function<void()> completion) {
    poll();
    revalidate();
    if (entry_ && entry_->key == key) return false;
    if (job_.running() || last_failed_ == key || !factory) return false;
    UsedPathsJob::PlanFunction plan = factory();
    if (!plan || !job_.start(std::move(plan), key, std::move(completion))) return false;
    pending_ = key;
    return true;
}

UsedPathsCache::View UsedPathsCache::view(const Key& now) {
    poll();
    revalidate();
    View view;
    if (entry_) {
        view.paths = entry_->paths;
        view.current = entry_->key == now;
    }
    view.stale = !view.current;
    return view;
}

}  // namespace quorlane
