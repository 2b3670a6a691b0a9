// Parallel row loops against a single-threaded loop and a hand-made std::thread split of the
// same work: a per-channel gain and offset over a 4096x4096 RGBA float image.

#include "core/image/DisplayHistogram.h"

#include "BenchCompare.h"
#include "VipsPeer.h"
#include "core/base/CpuDispatch.h"
#include "core/image/ImageData.h"
#include "core/image/ImageStatistics.h"
#include "core/image/MatrixBridge.h"
#include "core/exec/ParallelImage.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <tuple>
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

// ---- Image statistics against OpenCV and libvips ----
// compute_image_statistics on 4096 x 4096 RGBA images, at all hardware threads and at one (see
// BenchCompare.h). Ours also counts NaN, infinities, negative and above-one samples with their
// first positions, the alpha classes and the content box, which the peers do not.

namespace {

constexpr int kStatsSide = 4096;

const quorlane::ImageData& stats_image(int depth_bits) {
    static std::map<int, quorlane::ImageData> images;
    quorlane::ImageData& image = images[depth_bits];
    if (image.width == 0) {
        image = quorlane::ImageData::create(kStatsSide, kStatsSide, 4, depth_bits == 32 ? CV_32F : CV_8U);
        cv::Mat view = image.mat_view();
        cv::RNG rng(42);
        if (depth_bits == 32) {
            rng.fill(view, cv::RNG::UNIFORM, 0.0, 1.0);
        } else {
            rng.fill(view, cv::RNG::UNIFORM, 0, 256);
        }
    }
    return image;
}

using namespace quorlane::bench;

auto our_statistics(const quorlane::ImageData& image, const quorlane::StatisticsOptions& options) {
    return [&image, &options] {
        quorlane::ImageStatistics s = quorlane::compute_image_statistics(image, options);
        benchmark::DoNotOptimize(s.channel_stats.data());
    };
}

// Mean, standard deviation, minimum and maximum per channel.
void opencv_channel_statistics(const cv::Mat& m, std::vector<cv::Mat>& planes) {
    cv::Scalar mean;
    cv::Scalar stddev;
    cv::meanStdDev(m, mean, stddev);
    cv::split(m, planes);
    for (const cv::Mat& plane : planes) {
        double lo = 0.0;
        double hi = 0.0;
        cv::minMaxLoc(plane, &lo, &hi);
        benchmark::DoNotOptimize(lo);
        benchmark::DoNotOptimize(hi);
    }
    benchmark::DoNotOptimize(mean[0]);
    benchmark::DoNotOptimize(stddev[0]);
}

// 256 bins per channel over 0..1 (8-bit: 0..256), and of the gray image.
void opencv_histograms(const cv::Mat& m, const std::vector<cv::Mat>& planes) {
    const bool is_float = m.depth() == CV_32F;
    const float range[] = {0.0f, is_float ? 1.0f : 256.0f};
    const float* ranges[] = {range};
    const int bins = 256;
    const int channel = 0;
    cv::Mat hist;
    for (const cv::Mat& plane : planes) {
        cv::calcHist(&plane, 1, &channel, cv::Mat(), hist, 1, &bins, ranges);
        benchmark::DoNotOptimize(hist.data);
    }
    cv::Mat gray;
    cv::cvtColor(m, gray, cv::COLOR_RGBA2GRAY);
    cv::calcHist(&gray, 1, &channel, cv::Mat(), hist, 1, &bins, ranges);
    benchmark::DoNotOptimize(hist.data);
}

// cv::meanStdDev plus cv::split and cv::minMaxLoc per channel (and, with histograms, cv::calcHist
// per channel and of the gray image).
void statistics_vs_opencv(benchmark::State& state, const Peer& peer, int depth_bits, bool histogram) {
    const quorlane::ImageData& image = stats_image(depth_bits);
    const cv::Mat m = image.mat_view();
    quorlane::StatisticsOptions options;
    options.histogram = histogram;
    std::vector<cv::Mat> planes;
    compare_runs(state, peer, our_statistics(image, options), [&] {
        opencv_channel_statistics(m, planes);
        if (histogram) opencv_histograms(m, planes);
    });
}

// vips_stats: per band (and over all bands) minimum, maximum, sum, sum of squares, mean, standard
// deviation and the positions of the extremes, in one pass over the same pixels (8-bit samples as
// bytes, where ours scales them to 0..1).
void statistics_vs_vips(benchmark::State& state, const Peer& peer, int depth_bits) {
    const quorlane::ImageData& image = stats_image(depth_bits);
    const cv::Mat m = image.mat_view();
    const vips::Image in = vips::wrap(m);
    const quorlane::StatisticsOptions options;
    compare_runs(state, peer, our_statistics(image, options), [&] {
        return vips::make("vips_stats", [&](VipsImage** out) { return vips_stats(in.get(), out, nullptr); });
    });
}

// Two quantiles of every channel and of the pooled colour samples (the automatic levels case)
// against cv::split and a full cv::sort of each plane, the OpenCV way to read exact quantiles.
void quantiles_vs_opencv(benchmark::State& state, const Peer& peer, int depth_bits) {
    const quorlane::ImageData& image = stats_image(depth_bits);
    const cv::Mat m = image.mat_view();
    quorlane::StatisticsOptions options;
    options.content_bounds = false;
    options.quantiles = {0.005, 0.995};
    std::vector<cv::Mat> planes;
    cv::Mat sorted;
    compare_runs(
        state, peer,
        [&] {
            quorlane::ImageStatistics s = quorlane::compute_image_statistics(image, options);
            benchmark::DoNotOptimize(s.quantile_values.data());
        },
        [&] {
            opencv_channel_statistics(m, planes);
            for (const cv::Mat& plane : planes) {
                cv::sort(plane.reshape(1, 1), sorted, cv::SORT_EVERY_ROW | cv::SORT_ASCENDING);
                benchmark::DoNotOptimize(sorted.data);
            }
        });
}

// The display histogram against the OpenCV calls doing the same counting: 8-bit codes (float:
// cv::Mat::convertTo with scale 255, which clamps and rounds), the planes split, the pixels
// with alpha 0 masked out, cv::calcHist of red, green, blue and of the cv::cvtColor gray image.
// Ours runs on the calling thread by design, whatever the thread count. Ours also counts float
// samples outside [0, 1], and in a linear working space sRGB-encodes float colour through the
// table lookup where OpenCV only rounds; in the encoded space (srgb) both only round.
void display_histogram_vs_opencv(benchmark::State& state, const Peer& peer, int depth_bits,
                                 quorlane::WorkingSpace ws) {
    quorlane::ImageData image = stats_image(depth_bits);
    image.working_space = ws;
    const cv::Mat m = image.mat_view();
    const int bins = 256;
    const float range[] = {0.0f, 256.0f};
    const float* ranges[] = {range};
    const int channel = 0;
    cv::Mat bytes;
    cv::Mat gray;
    cv::Mat visible;
    cv::Mat hist;
    std::vector<cv::Mat> planes;
    compare_runs(
        state, peer,
        [&] {
            ImageOps::HistogramData h = ImageOps::compute_histogram(image);
            benchmark::DoNotOptimize(h.max_luma);
        },
        [&] {
            const cv::Mat* source = &m;
            if (depth_bits == 32) {
                m.convertTo(bytes, CV_8U, 255.0);
                source = &bytes;
            }
            cv::split(*source, planes);
            cv::compare(planes[3], 0, visible, cv::CMP_NE);
            for (int k = 0; k < 3; ++k) {
                cv::calcHist(&planes[static_cast<std::size_t>(k)], 1, &channel, visible, hist, 1, &bins, ranges);
                benchmark::DoNotOptimize(hist.data);
            }
            cv::cvtColor(*source, gray, cv::COLOR_RGBA2GRAY);
            cv::calcHist(&gray, 1, &channel, visible, hist, 1, &bins, ranges);
            benchmark::DoNotOptimize(hist.data);
        });
}

// The same call with kernels run in the processor's widest form (ours) and capped at the baseline
// form (the peer): what the run-time choice of instruction set gains.
void statistics_vs_form(benchmark::State& state, const Peer& peer, int depth_bits, quorlane::SimdLevel cap) {
    const quorlane::ImageData& image = stats_image(depth_bits);
    const quorlane::StatisticsOptions options;
    if (quorlane::supported_simd_level() <= cap) {
        state.SkipWithError("the processor has no wider form than the peer's");
        return;
    }
    auto ours = our_statistics(image, options);
    compare_runs(state, peer, ours, [&] {
        const quorlane::ScopedSimdCap capped(cap);
        ours();
    });
}

const bool registered = [] {
    for (const auto& [variant, depth_bits, histogram] : {
             std::tuple{"f32x4", 32, false},
             std::tuple{"u8x4", 8, false},
             std::tuple{"f32x4_histogram", 32, true},
             std::tuple{"u8x4_histogram", 8, true},
         }) {
        const std::string name = std::string("BM_ImageStatistics/") + variant;
        register_comparison(name, opencv(), 5, statistics_vs_opencv, depth_bits, histogram);
        if (!histogram) register_comparison(name, libvips(true), 5, statistics_vs_vips, depth_bits);
    }
    for (const auto& [variant, depth_bits] : {std::pair{"f32x4", 32}, std::pair{"u8x4", 8}}) {
        const std::string name = std::string("BM_ImageStatisticsForms/") + variant;
        register_comparison(name, own_form("baseline_form", "our baseline (SSE2) form"), 5, statistics_vs_form,
                            depth_bits, quorlane::SimdLevel::Baseline);
    }
    register_comparison("BM_ImageStatisticsQuantiles/f32x4", opencv(), 3, quantiles_vs_opencv, 32);
    register_comparison("BM_ImageStatisticsQuantiles/u8x4", opencv(), 3, quantiles_vs_opencv, 8);
    for (const auto& [variant, depth_bits, ws] : {
             std::tuple{"f32x4_linear", 32, quorlane::WorkingSpace::linear},
             std::tuple{"f32x4_srgb", 32, quorlane::WorkingSpace::srgb},
             std::tuple{"u8x4", 8, quorlane::WorkingSpace::srgb},
         }) {
        register_comparison(std::string("BM_DisplayHistogram/") + variant, opencv(), 5, display_histogram_vs_opencv,
                            depth_bits, ws);
    }
    return true;
}();

}  // namespace
