#include "document/relink/DocumentIoJob.h"

#include <exception>
#include <utility>

namespace quorlane {
namespace {

std::string message_of(const std::exception& e) {
    std::string text = e.what();
    return text.empty() ? "Unknown error." : text;
}

void run(const std::shared_ptr<DocumentIoJob::State>& state, const std::function<void()>& work,
         const std::function<void()>& completion) {
    std::string message;
    try {
        work();
    } catch (const std::exception& e) {
        message = message_of(e);
    } catch (...) {
        message = "Unknown error.";
    }
    {
        const std::lock_guard lock(state->mutex);
        state->message = std::move(message);
    }
    state->done.store(true);
    if (completion && !state->cancelled.load()) completion();
}

}  // namespace

DocumentIoJob::~DocumentIoJob() { cancel_and_join(); }

bool DocumentIoJob::start(std::function<void()> work, std::function<void()> completion) {
    if (!work || state_) return false;
    if (thread_.joinable()) thread_.join();
    auto state = std::make_shared<State>();
    thread_ = std::thread([state, work = std::move(work), completion = std::move(completion)] {
        run(state, work, completion);
    });
    state_ = std::move(state);
    return true;
}

DocumentIoJob::PollResult DocumentIoJob::poll() {
    if (!state_ || !state_->done.load()) return {};
    PollResult result{true, {}};
    {
        const std::lock_guard lock(state_->mutex);
        result.message = state_->message;
    }
    if (thread_.joinable()) thread_.join();
    state_.reset();
    return result;
}

void DocumentIoJob::cancel_and_join() {
    if (state_) state_->cancelled.store(true);
    if (thread_.joinable()) thread_.join();
    state_.reset();
}

}  // namespace quorlane
