#pragma once

// Runs our operation and the bare library call doing the same work in the same iterations; the
// reported time is ours, and the counters give both averages and ours / bare as "ratio".

#include <chrono>
#include <type_traits>

#include <benchmark/benchmark.h>

namespace quorlane::bench {

// Wall time of one run; a returned result is released only after the clock stops.
template <class Run>
double seconds_of_run(Run&& run) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    if constexpr (std::is_void_v<std::invoke_result_t<Run&>>) {
        run();
        return std::chrono::duration<double>(Clock::now() - start).count();
    } else {
        auto result = run();
        benchmark::DoNotOptimize(result);
        return std::chrono::duration<double>(Clock::now() - start).count();
    }
}

template <class Ours, class Bare>
void compare_runs(benchmark::State& state, Ours&& ours, Bare&& bare) {
    // Warm up thread pools and allocator before timing.
    seconds_of_run(ours);
    seconds_of_run(bare);
    double ours_total = 0.0;
    double bare_total = 0.0;
    for (auto _ : state) {
        const double t_ours = seconds_of_run(ours);
        const double t_bare = seconds_of_run(bare);
        ours_total += t_ours;
        bare_total += t_bare;
        state.SetIterationTime(t_ours);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = 1e3 * ours_total / n;
    state.counters["opencv_ms"] = 1e3 * bare_total / n;
    state.counters["ratio"] = ours_total / bare_total;
}

}  // namespace quorlane::bench
