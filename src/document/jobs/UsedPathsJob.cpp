#include "document/jobs/UsedPathsJob.h"

#include <utility>

#include "document/jobs/UsedPathsCache.h"

namespace quorlane {
namespace {

void run(UsedPathsJob::State& state, const UsedPathsJob::PlanFunction& plan_function,
         const std::function<void()>& completion) {
    document_asset::PlanControl control;
    control.cancel = &state.cancel;
    control.compare_limit_bytes = 0;

    std::optional<UsedPathsEntry> entry;
    try {
        const document_asset::DocumentAssetPlan plan = plan_function(control);
        if (!plan.cancelled && !state.cancel.load()) entry = UsedPathsCache::make_entry(state.request, plan);
    } catch (...) {
        state.failed.store(true);
    }
    const bool made = entry.has_value();
    {
        const std::lock_guard lock(state.mutex);
        state.result = std::move(entry);
    }
    state.done.store(true);
    state.running.store(false);
    if (made && completion && !state.detached.load()) completion();
}

}  // namespace

bool UsedPathsJob::start(PlanFunction plan, UsedPathsKey request, std::function<void()> completion) {
    if (!plan) return false;
    return slot_.start(
        [plan = std::move(plan), completion = std::move(completion)](State& state) { run(state, plan, completion); },
        [&request](State& state) { state.request = std::move(request); });
}

std::optional<UsedPathsEntry> UsedPathsJob::take_result(bool* failed) {
    if (failed) *failed = false;
    const std::shared_ptr<State> state = slot_.take_finished();
    if (!state) return std::nullopt;
    if (failed) *failed = state->failed.load();
    const std::lock_guard lock(state->mutex);
    return std::move(state->result);
}

}  // namespace quorlane
