// Shared image operations against the bare OpenCV call doing the same work, on
// 4096 x 4096 RGBA images. Each iteration runs both; the reported time is ours,
// and the counters give both averages and ours / OpenCV as "ratio".

#include "image/ImageOps.h"

#include "BenchCompare.h"

#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

namespace {

constexpr int kSide = 4096;

const cv::Mat& source_image(int type) {
    static std::map<int, cv::Mat> images;
    cv::Mat& image = images[type];
    if (image.empty()) {
        image.create(kSide, kSide, type);
        cv::RNG rng(42);
        if (CV_MAT_DEPTH(type) == CV_32F) {
            rng.fill(image, cv::RNG::UNIFORM, 0.0, 1.0);
        } else {
            rng.fill(image, cv::RNG::UNIFORM, 0, 256);
        }
    }
    return image;
}

using quorlane::bench::compare_runs;

// Our automatic Gaussian blur against cv::GaussianBlur at full size with the same
// sigma and kernel rule (2 * ceil(3 sigma) + 1).
void BM_GaussianBlur(benchmark::State& state, int type, float sigma) {
    const cv::Mat& src = source_image(type);
    const int k = 2 * static_cast<int>(std::ceil(3.0 * sigma)) + 1;
    compare_runs(
        state, [&] { return ImageOps::gaussian_blur_auto(src, sigma); },
        [&] {
            cv::Mat out;
            cv::GaussianBlur(src, out, cv::Size(k, k), sigma, 0.0, cv::BORDER_REFLECT_101);
            return out;
        });
}

// Colour channels times alpha (scale 1/255 for 8-bit), or divided by it (scale 255), with
// OpenCV's own per-channel arithmetic.
cv::Mat bare_alpha_pass(const cv::Mat& src, bool multiply) {
    std::vector<cv::Mat> channels;
    cv::split(src, channels);
    const double scale = src.depth() == CV_8U ? (multiply ? 1.0 / 255.0 : 255.0) : 1.0;
    for (int c = 0; c < 3; ++c) {
        if (multiply)
            cv::multiply(channels[c], channels[3], channels[c], scale);
        else
            cv::divide(channels[c], channels[3], channels[c], scale);
    }
    cv::Mat out;
    cv::merge(channels, out);
    return out;
}

// resample against cv::resize with the interpolation it resolves to: area for
// the exact halving, linear for the doubling (smooth mode). The alpha-aware form
// is compared with the same premultiply, resize, unpremultiply done by OpenCV.
void BM_Resample(benchmark::State& state, int type, bool up, bool alpha_aware) {
    const cv::Mat& src = source_image(type);
    const cv::Size target = up ? cv::Size(kSide * 2, kSide * 2) : cv::Size(kSide / 2, kSide / 2);
    const int interp = up ? cv::INTER_LINEAR : cv::INTER_AREA;
    compare_runs(
        state, [&] { return ImageOps::resample(src, target, ImageOps::kResampleSmooth, alpha_aware); },
        [&] {
            cv::Mat out;
            if (!alpha_aware) {
                cv::resize(src, out, target, 0.0, 0.0, interp);
                return out;
            }
            cv::resize(bare_alpha_pass(src, true), out, target, 0.0, 0.0, interp);
            return bare_alpha_pass(out, false);
        });
}

}  // namespace

BENCHMARK_CAPTURE(BM_GaussianBlur, f32x4_sigma3, CV_32FC4, 3.0f)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_GaussianBlur, u8x4_sigma3, CV_8UC4, 3.0f)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_GaussianBlur, f32x4_sigma50, CV_32FC4, 50.0f)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_GaussianBlur, u8x4_sigma50, CV_8UC4, 50.0f)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_CAPTURE(BM_Resample, f32x4_down2_plain, CV_32FC4, false, false)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_Resample, f32x4_down2_alpha, CV_32FC4, false, true)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_Resample, u8x4_down2_plain, CV_8UC4, false, false)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_Resample, u8x4_down2_alpha, CV_8UC4, false, true)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_Resample, f32x4_up2_plain, CV_32FC4, true, false)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Resample, f32x4_up2_alpha, CV_32FC4, true, true)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Resample, u8x4_up2_plain, CV_8UC4, true, false)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Resample, u8x4_up2_alpha, CV_8UC4, true, true)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

namespace {

// box_blur against cv::blur with the same kernel and mirrored border.
void BM_BoxBlur(benchmark::State& state, int type, int radius) {
    const cv::Mat& src = source_image(type);
    const int k = 2 * radius + 1;
    compare_runs(
        state, [&] { return ImageOps::box_blur(src, radius); },
        [&] {
            cv::Mat out;
            cv::blur(src, out, cv::Size(k, k), cv::Point(-1, -1), cv::BORDER_REFLECT_101);
            return out;
        });
}

// The zero-border box mean in place against cv::boxFilter with a constant border, also in
// place; both copy the source into their working image first.
void BM_BoxMeanZeroBorder(benchmark::State& state, int radius) {
    const cv::Mat& src = source_image(CV_32FC4);
    const int k = 2 * radius + 1;
    cv::Mat ours_work(src.size(), src.type());
    cv::Mat scratch;
    cv::Mat bare_work(src.size(), src.type());
    compare_runs(
        state,
        [&] {
            src.copyTo(ours_work);
            ImageOps::box_mean_constant_border(ours_work, scratch, radius, nullptr);
            return ours_work;
        },
        [&] {
            src.copyTo(bare_work);
            cv::boxFilter(bare_work, bare_work, -1, cv::Size(k, k), cv::Point(-1, -1), true, cv::BORDER_CONSTANT);
            return bare_work;
        });
}

}  // namespace

BENCHMARK_CAPTURE(BM_BoxBlur, f32x4_r5, CV_32FC4, 5)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_BoxBlur, u8x4_r5, CV_8UC4, 5)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_BoxBlur, f32x4_r50, CV_32FC4, 50)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_BoxBlur, u8x4_r50, CV_8UC4, 50)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_BoxMeanZeroBorder, f32x4_r200, 200)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
