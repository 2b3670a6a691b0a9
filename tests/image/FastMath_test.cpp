#include "image/FastMath.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

}  // namespace

TEST(FastMath, Exp2ExactPointsAndLimits) {
    struct Case {
        float x;
        float expected;
    };
    const Case cases[] = {
        {0.0f, 1.0f},       {1.0f, 2.0f},          {-1.0f, 0.5f},      {10.0f, 1024.0f},
        {-126.0f, std::ldexp(1.0f, -126)},        {127.0f, std::ldexp(1.0f, 127)},
        {-126.5f, 0.0f},    {-1000.0f, 0.0f},      {-kInf, 0.0f},      {kNaN, 0.0f},
        {128.0f, kInf},     {1e9f, kInf},          {kInf, kInf},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(quorlane::fast_exp2(c.x), c.expected) << "x " << c.x;
    }
    // Just below 128 the result is still finite.
    const float near_top = std::nextafter(128.0f, 0.0f);
    EXPECT_TRUE(std::isfinite(quorlane::fast_exp2(near_top)));
    EXPECT_GT(quorlane::fast_exp2(near_top), std::ldexp(1.0f, 127));
}

TEST(FastMath, Exp2StaysWithinFewUlpAcrossRange) {
    // Relative error against the exact value, over the whole finite range.
    double worst = 0.0;
    for (double x = -126.0; x < 128.0; x += 0.0009765625 * 3.3) {
        const float xf = static_cast<float>(x);
        const double exact = std::exp2(static_cast<double>(xf));
        const double got = quorlane::fast_exp2(xf);
        worst = std::max(worst, std::abs(got - exact) / exact);
    }
    EXPECT_LT(worst, 2.5e-7);
}

TEST(FastMath, Log2ExactPointsAndLimits) {
    const float smallest_subnormal = std::numeric_limits<float>::denorm_min();
    struct Case {
        float x;
        float expected;
    };
    const Case cases[] = {
        {1.0f, 0.0f},   {8.0f, 3.0f},   {0.5f, -1.0f},  {1024.0f, 10.0f},
        {smallest_subnormal, -149.0f},  {std::numeric_limits<float>::min(), -126.0f},
        {0.0f, -kInf},  {-0.0f, -kInf}, {-1.0f, -kInf}, {kNaN, -kInf}, {kInf, kInf},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(quorlane::fast_log2(c.x), c.expected) << "x " << c.x;
    }
}

TEST(FastMath, Log2StaysCloseAcrossNormalsAndSubnormals) {
    // Absolute error, scaled by the result's magnitude away from 1.
    double worst = 0.0;
    auto check = [&](float x) {
        const double exact = std::log2(static_cast<double>(x));
        const double got = quorlane::fast_log2(x);
        worst = std::max(worst, std::abs(got - exact) / std::max(1.0, std::abs(exact)));
    };
    for (double m = 0.5; m < 2.0; m += 1.0 / 4099.0) {
        for (int e : {-140, -130, -60, -3, 0, 1, 17, 100, 126}) {
            check(static_cast<float>(std::ldexp(m, e)));
        }
    }
    for (int k = 1; k < 100000; k += 37) {
        check(std::ldexp(static_cast<float>(k), -149));  // subnormals
    }
    EXPECT_LT(worst, 2.5e-7);
}

TEST(FastMath, SoftWeightsFollowMaskAndScaleByMinimum) {
    struct Case {
        const char* name;
        std::vector<float> values;
        std::vector<std::uint8_t> mask;
        std::vector<float> expected;
    };
    const Case cases[] = {
        {"masked-out value ignored", {0.0f, 1.0f, 5.0f}, {1, 1, 0}, {0.5f, 1.0f / 3.0f, 0.0f}},
        {"positive set scaled", {2.0f, 3.0f}, {1, 1}, {4.0f / 5.0f, 4.0f / 9.0f}},
        {"negative values", {-1.0f, -3.0f, 1.0f}, {1, 1, 1}, {2.0f / 3.0f, 8.0f / 9.0f, 1.0f / 3.0f}},
        {"masked minimum ignored", {-50.0f, 2.0f, 3.0f}, {0, 1, 1}, {0.0f, 4.0f / 5.0f, 4.0f / 9.0f}},
        {"nothing masked in", {1.0f, 2.0f}, {0, 0}, {0.0f, 0.0f}},
        {"huge values keep their ratio", {200.0f, 201.0f}, {1, 1}, {1.0f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<float> w(c.values.size(), -1.0f);
        quorlane::masked_soft_weights(c.values.data(), c.mask.data(), static_cast<int>(c.values.size()), w.data());
        for (std::size_t i = 0; i < w.size(); ++i) {
            EXPECT_NEAR(w[i], c.expected[i], 1e-6f * std::max(1.0f, c.expected[i])) << "index " << i;
        }
    }
    // n = 0 touches nothing.
    float untouched = -1.0f;
    quorlane::masked_soft_weights(nullptr, nullptr, 0, &untouched);
    EXPECT_EQ(untouched, -1.0f);
}
