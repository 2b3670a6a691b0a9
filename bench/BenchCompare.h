#pragma once

// Our operation against a peer library doing the same work. Every comparison is registered twice,
// as "<name>/vs_<peer>[_single_call][_wrapper_overhead]/threads:N" at all hardware threads and at
// one, and both sides run at that thread count: our parallel loops and OpenCV follow
// cv::setNumThreads, libvips its concurrency. Each iteration runs both sides back to back,
// alternating which goes first. The reported time is ours; the counters give ours_ms, <peer>_ms,
// ratio (ours / peer) and each side's busy cores (process CPU time over wall time while it ran;
// idle pool threads that spin count too), and the label says what kind of comparison it is.

#include "VipsPeer.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <exception>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>

namespace quorlane::bench {

struct Peer {
    const char* name;          // "opencv", "vips": names the case and the <name>_ms counter
    const char* title;         // "OpenCV", "libvips": for the label
    bool single_call = false;  // the peer side is one bare library call doing the whole operation
    bool same_call = false;    // our operation is that very call: the case measures our wrapper only
};

inline Peer opencv(bool single_call = false, bool same_call = false) {
    return {"opencv", "OpenCV", single_call, same_call};
}
inline Peer libvips(bool single_call = false) { return {"vips", "libvips", single_call, false}; }
// Our own kernel in a lower instruction-set form (see core/base/CpuDispatch.h).
inline Peer own_form(const char* name, const char* title) { return {name, title, false, false}; }

inline int all_threads() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

// Sets OpenCV's thread count (which our loops follow) and libvips's concurrency; restores both.
class ThreadCount {
public:
    explicit ThreadCount(int threads) : saved_cv_(cv::getNumThreads()), saved_vips_(vips::concurrency()) {
        cv::setNumThreads(threads);
        vips::set_concurrency(threads);
    }
    ~ThreadCount() {
        cv::setNumThreads(saved_cv_);
        vips::set_concurrency(saved_vips_);
    }
    ThreadCount(const ThreadCount&) = delete;
    ThreadCount& operator=(const ThreadCount&) = delete;

private:
    int saved_cv_;
    int saved_vips_;
};

// "vs_<peer>", with "_single_call" and "_wrapper_overhead" as they apply.
inline std::string peer_tag(const Peer& peer) {
    std::string tag = std::string("vs_") + peer.name;
    if (peer.single_call) tag += "_single_call";
    if (peer.same_call) tag += "_wrapper_overhead";
    return tag;
}

inline std::string peer_label(const Peer& peer) {
    if (peer.same_call) return std::string("wrapper overhead: ours is this ") + peer.title + " call";
    return std::string(peer.single_call ? "vs bare single-call " : "vs ") + peer.title;
}

struct Seconds {
    double wall = 0.0;
    double cpu = 0.0;
    Seconds& operator+=(const Seconds& other) {
        wall += other.wall;
        cpu += other.cpu;
        return *this;
    }
};

inline double process_cpu_seconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

// Wall and process CPU time of one run; a returned result is released only after the clocks stop.
template <class Run>
Seconds time_run(Run& run) {
    using Clock = std::chrono::steady_clock;
    const double cpu0 = process_cpu_seconds();
    const auto start = Clock::now();
    auto stop = [&] {
        return Seconds{std::chrono::duration<double>(Clock::now() - start).count(), process_cpu_seconds() - cpu0};
    };
    if constexpr (std::is_void_v<std::invoke_result_t<Run&>>) {
        run();
        return stop();
    } else {
        auto result = run();
        benchmark::DoNotOptimize(result);
        return stop();
    }
}

// One untimed run of each side (thread pools, allocator, first touch). For a case declared as our
// wrapper around the peer's call, false when the two results differ: then it is no longer that call.
template <class Ours, class Bare>
bool warm_up(const Peer& peer, Ours& ours, Bare& bare) {
    if constexpr (std::is_same_v<std::invoke_result_t<Ours&>, cv::Mat> &&
                  std::is_same_v<std::invoke_result_t<Bare&>, cv::Mat>) {
        const cv::Mat a = ours();
        const cv::Mat b = bare();
        if (!peer.same_call) return true;
        return a.size == b.size && a.type() == b.type() && cv::norm(a, b, cv::NORM_INF) == 0.0;
    } else {
        time_run(ours);
        time_run(bare);
        return true;
    }
}

// Runs at the thread count in state.range(0).
template <class Ours, class Bare>
void compare_runs(benchmark::State& state, const Peer& peer, Ours&& ours, Bare&& bare) {
    const int threads = static_cast<int>(state.range(0));
    const ThreadCount scoped(threads);
    try {
        if (!warm_up(peer, ours, bare)) {
            state.SkipWithError("declared as the peer's own call, but the results differ");
            return;
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    Seconds ours_total;
    Seconds peer_total;
    bool ours_first = true;
    for (auto _ : state) {
        Seconds t_ours;
        if (ours_first) {
            t_ours = time_run(ours);
            peer_total += time_run(bare);
        } else {
            peer_total += time_run(bare);
            t_ours = time_run(ours);
        }
        ours_first = !ours_first;
        ours_total += t_ours;
        state.SetIterationTime(t_ours.wall);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["threads"] = threads;
    state.counters["ours_ms"] = 1e3 * ours_total.wall / n;
    state.counters[std::string(peer.name) + "_ms"] = 1e3 * peer_total.wall / n;
    state.counters["ratio"] = ours_total.wall / peer_total.wall;
    state.counters["ours_cores"] = ours_total.cpu / ours_total.wall;
    state.counters[std::string(peer.name) + "_cores"] = peer_total.cpu / peer_total.wall;
    state.SetLabel(peer_label(peer));
}

// Registers `run(state, peer, args...)` as "<name>/<peer tag>/threads:N" at all hardware threads
// and at one, manually timed in milliseconds over `iterations`.
template <class Run, class... Args>
void register_comparison(const std::string& name, const Peer& peer, int iterations, Run run, Args... args) {
    benchmark::RegisterBenchmark((name + "/" + peer_tag(peer)).c_str(),
                                 [peer, run, args...](benchmark::State& state) { run(state, peer, args...); })
        ->ArgName("threads")
        ->Arg(all_threads())
        ->Arg(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(iterations);
}

}  // namespace quorlane::bench
