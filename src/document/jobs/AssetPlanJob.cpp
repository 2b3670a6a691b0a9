#include "document/jobs/AssetPlanJob.h"

#include <exception>
#include <utility>

namespace quorlane {
namespace {

constexpr const char* kNoPlanText = "The list of files to collect could not be built.";

void run(AssetPlanJob::State& state, const AssetPlanJob::PlanFunction& plan_function, std::uint64_t generation,
         const std::function<void()>& completion) {
    document_asset::PlanControl control;
    control.cancel = &state.cancel;
    control.on_progress = [&state](const document_asset::PlanProgress& p) { state.progress.store(p); };
    control.compare_limit_bytes = 0;

    AssetPlanJob::Status status = AssetPlanJob::Status::failed;
    CollectionPlan plan;
    std::string error;
    try {
        Result<CollectionPlan, std::string> result = plan_function(control);
        if (state.cancel.load() || (result.value && result.value->cancelled)) {
            status = AssetPlanJob::Status::cancelled;
        } else if (result.value) {
            status = AssetPlanJob::Status::ready;
            plan = std::move(*result.value);
        } else {
            error = result.error.value_or(std::string());
            if (error.empty()) error = kNoPlanText;
        }
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "Unknown error.";
    }
    {
        const std::lock_guard lock(state.mutex);
        state.status = status;
        state.plan = std::move(plan);
        state.error = std::move(error);
        state.generation = generation;
    }
    state.done.store(true);
    state.running.store(false);
    if (completion && !state.detached.load()) completion();
}

}  // namespace

bool AssetPlanJob::start(PlanFunction plan, std::uint64_t generation, std::function<void()> completion) {
    if (!plan) return false;
    return slot_.start([plan = std::move(plan), generation, completion = std::move(completion)](State& state) {
        run(state, plan, generation, completion);
    });
}

std::optional<AssetPlanJob::Outcome> AssetPlanJob::poll() {
    const std::shared_ptr<State> state = slot_.take_finished();
    if (!state) return std::nullopt;
    const std::lock_guard lock(state->mutex);
    return Outcome{state->status, std::move(state->plan), std::move(state->error), state->generation};
}

document_asset::PlanProgress AssetPlanJob::progress() const {
    const State* state = slot_.state();
    return state ? state->progress.load() : document_asset::PlanProgress{};
}

}  // namespace quorlane
