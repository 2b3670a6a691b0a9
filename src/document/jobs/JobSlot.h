#pragma once

// The thread and shared state of a single-slot background job. Each start makes a fresh state
// that the worker holds too, so a worker of an older start never writes into a newer one. The
// state type has atomic flags `running`, `done`, `cancel` and `detached`. Used on one thread.

#include <memory>
#include <thread>
#include <utility>

namespace quorlane {

template <class State>
class JobSlot {
public:
    JobSlot() = default;
    JobSlot(const JobSlot&) = delete;
    JobSlot& operator=(const JobSlot&) = delete;
    ~JobSlot() { cancel(); }

    bool running() const { return state_ && state_->running.load(); }

    // Runs `work(state)` on a new thread with a fresh state that `prepare(state)` filled first.
    // Refused (false) while a job runs; a finished outcome not taken is discarded. Throws
    // std::system_error when no thread can start.
    template <class Work, class Prepare>
    bool start(Work work, Prepare prepare) {
        if (running()) return false;
        if (thread_.joinable()) thread_.join();
        state_.reset();
        auto state = std::make_shared<State>();
        prepare(*state);
        state->running.store(true);
        thread_ = std::thread([state, work = std::move(work)]() mutable { work(*state); });
        state_ = std::move(state);
        return true;
    }

    template <class Work>
    bool start(Work work) {
        return start(std::move(work), [](State&) {});
    }

    // Once the worker has finished: its state, the thread joined and the slot idle; else null.
    std::shared_ptr<State> take_finished() {
        if (!state_ || !state_->done.load()) return nullptr;
        if (thread_.joinable()) thread_.join();
        return std::exchange(state_, nullptr);
    }

    // The running or finished state; null when idle.
    const State* state() const { return state_.get(); }

    // Detaches and cancels the worker, waits for it to end and leaves the slot idle. Throws
    // std::system_error when called from the worker's own thread.
    void cancel() {
        if (state_) {
            state_->detached.store(true);
            state_->cancel.store(true);
        }
        if (thread_.joinable()) thread_.join();
        state_.reset();
    }

private:
    std::shared_ptr<State> state_;
    std::thread thread_;
};

}  // namespace quorlane
