#pragma once

#include <cstdint>

#include <opencv2/core.hpp>

namespace quorlane::test {

inline bool same_pixels(const cv::Mat& a, const cv::Mat& b) {
    return a.size() == b.size() && a.type() == b.type() && cv::norm(a, b, cv::NORM_INF) == 0.0;
}

inline bool shares_buffer(const cv::Mat& a, const cv::Mat& b) {
    return a.datastart < b.dataend && b.datastart < a.dataend;
}

// Uniform noise: [0, 1) for float types, [0, 255] for integer types.
inline cv::Mat random_image(cv::Size size, int type, std::uint64_t seed) {
    cv::Mat m(size, type);
    cv::RNG rng(seed);
    if (CV_MAT_DEPTH(type) == CV_32F) {
        rng.fill(m, cv::RNG::UNIFORM, 0.0, 1.0);
    } else {
        rng.fill(m, cv::RNG::UNIFORM, 0, 256);
    }
    return m;
}

}  // namespace quorlane::test
