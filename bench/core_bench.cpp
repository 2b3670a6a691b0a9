// Parallel row loops against a single-threaded loop and a hand-made std::thread split of the
// same work: a per-channel gain and offset over a 4096x4096 RGBA float image.

#include "core/ParallelImage.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <thread>
#include <vector>

namespace {

constexpr int kWidth = 4096;
constexpr int kHeight = 4096;
constexpr int kChannels = 4;
constexpr std::size_t kRowFloats = std::size_t{kWidth} * kChannels;

struct Images {
    std::vector<float> in;
    std::vector<float> out;
    Images() : in(kRowFloats * kHeight), out(kRowFloats * kHeight) {
        for (std::size_t i = 0; i < in.size(); ++i) in[i] = static_cast<float>(i % 1021) / 1021.0f;
    }
};

Images& images() {
    static Images shared;
    return shared;
}

constexpr float kGain[kChannels] = {1.10f, 0.95f, 1.25f, 1.0f};
constexpr float kOffset[kChannels] = {0.02f, -0.01f, 0.0f, 0.0f};

inline void gain_offset_row(const float* in, float* out) {
    for (int x = 0; x < kWidth; ++x) {
        for (int c = 0; c < kChannels; ++c) out[x * kChannels + c] = in[x * kChannels + c] * kGain[c] + kOffset[c];
    }
}

void gain_offset_rows(Images& im, int begin, int end) {
    for (int y = begin; y < end; ++y) gain_offset_row(&im.in[y * kRowFloats], &im.out[y * kRowFloats]);
}

void set_counters(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 2 * kRowFloats * kHeight * sizeof(float));
}

void BM_GainOffset_SingleThread(benchmark::State& state) {
    Images& im = images();
    for (auto _ : state) {
        gain_offset_rows(im, 0, kHeight);
        benchmark::DoNotOptimize(im.out.data());
        benchmark::ClobberMemory();
    }
    set_counters(state);
}

void BM_GainOffset_ForRows(benchmark::State& state) {
    Images& im = images();
    for (auto _ : state) {
        quorlane::ParallelImage::for_rows(kHeight, [&im](int y) { gain_offset_row(&im.in[y * kRowFloats], &im.out[y * kRowFloats]); });
        benchmark::DoNotOptimize(im.out.data());
        benchmark::ClobberMemory();
    }
    set_counters(state);
}

// One contiguous block of rows per hardware thread, threads started for every run.
void BM_GainOffset_StdThreadSplit(benchmark::State& state) {
    Images& im = images();
    const int threads = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> pool;
    pool.reserve(threads);
    for (auto _ : state) {
        for (int t = 0; t < threads; ++t) {
            const int begin = static_cast<int>(int64_t{kHeight} * t / threads);
            const int end = static_cast<int>(int64_t{kHeight} * (t + 1) / threads);
            pool.emplace_back([&im, begin, end] { gain_offset_rows(im, begin, end); });
        }
        for (auto& th : pool) th.join();
        pool.clear();
        benchmark::DoNotOptimize(im.out.data());
        benchmark::ClobberMemory();
    }
    set_counters(state);
}

}  // namespace

BENCHMARK(BM_GainOffset_SingleThread)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GainOffset_ForRows)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GainOffset_StdThreadSplit)->Unit(benchmark::kMillisecond)->UseRealTime();
