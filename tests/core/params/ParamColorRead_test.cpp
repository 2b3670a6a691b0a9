#include "core/params/ParamColorRead.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/image/WorkingSpace.h"

namespace quorlane {
namespace {

using nlohmann::json;

TEST(ParamColorRead, SrgbChannelsDecodeIntegersOnly) {
    const auto& table = srgb_u8_to_linear_table();
    EXPECT_EQ(table[0], 0.0f);
    EXPECT_EQ(table[255], 1.0f);
    EXPECT_NEAR(table[128], 0.2158605f, 1e-6f);

    const json params = {{"color_r", 255}, {"color_g", 128}, {"tint_r", 0.5}, {"tint_g", 300}, {"tint_b", -4},
                         {"tint_a", 128}};
    float rgba[4] = {9, 9, 9, 9};
    read_rgba_from_keys(params, "color_", rgba, 3, 0);
    EXPECT_FLOAT_EQ(rgba[0], 1.0f);
    EXPECT_FLOAT_EQ(rgba[1], table[128]);
    EXPECT_FLOAT_EQ(rgba[2], 0.0f);
    EXPECT_FLOAT_EQ(rgba[3], 1.0f);
    read_rgba_from_keys(params, "tint_", rgba, 4, 0);
    EXPECT_FLOAT_EQ(rgba[0], 0.5f);  // a floating number is already linear
    EXPECT_FLOAT_EQ(rgba[1], 1.0f);
    EXPECT_FLOAT_EQ(rgba[2], 0.0f);
    EXPECT_FLOAT_EQ(rgba[3], 128.0f / 255.0f);  // alpha is not decoded
    read_rgba_from_keys(json::object(), "x_", rgba, 4, 255);
    EXPECT_FLOAT_EQ(rgba[0], 1.0f);
    EXPECT_FLOAT_EQ(rgba[3], 1.0f);
    EXPECT_FLOAT_EQ(read_srgb_channel(json::array(), "k", 128), table[128]);
}

TEST(ParamColorRead, EightBitAndEncodedReaders) {
    const json params = {{"c_r", 255}, {"c_g", 51.9}, {"c_a", 102}};
    float rgba[4] = {};
    read_color_param_u8(params, "c_", rgba, 4, 255);
    EXPECT_FLOAT_EQ(rgba[0], 1.0f);
    EXPECT_FLOAT_EQ(rgba[1], 0.2f);  // truncated to 51
    EXPECT_FLOAT_EQ(rgba[2], 1.0f);  // absent: the default
    EXPECT_FLOAT_EQ(rgba[3], 0.4f);

    const json linear = {{"c_r", static_cast<double>(srgb_u8_to_linear_table()[128]) + 1e-4}, {"c_g", 2.0}, {"c_b", 51},
                         {"c_a", 0.25}};
    read_color_param_linear(linear, "c_", rgba, 4, 0);
    EXPECT_FLOAT_EQ(rgba[0], 128.0f / 255.0f);  // encoded, then snapped to a 1/255 step
    EXPECT_GT(rgba[1], 1.0f);                   // above 1: encoded, not snapped
    EXPECT_FLOAT_EQ(rgba[2], 0.2f);
    EXPECT_FLOAT_EQ(rgba[3], 0.25f);
}

TEST(ParamColorRead, ModeReaderFollowsTheDocument) {
    const json params = {{"c_r", 128}, {"c_g", 0.5}};
    const float start[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float eight_bit[4] = {start[0], start[1], start[2], start[3]};
    read_color_param_mode(params, "c_", eight_bit, 4, 0, false, false, 0, 0.25f);
    EXPECT_FLOAT_EQ(eight_bit[0], 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(eight_bit[1], 0.0f);  // 0.5 as a code truncates to 0
    EXPECT_FLOAT_EQ(eight_bit[3], 1.0f);  // absent keys keep what came in

    float srgb_space[4] = {start[0], start[1], start[2], start[3]};
    read_color_param_mode(params, "c_", srgb_space, 3, 0, true, false, static_cast<int>(WorkingSpace::srgb), 1.0f);
    EXPECT_FLOAT_EQ(srgb_space[0], 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(srgb_space[1], 188.0f / 255.0f);

    float linear_space[4] = {start[0], start[1], start[2], start[3]};
    read_color_param_mode(params, "c_", linear_space, 4, 0, true, false, static_cast<int>(WorkingSpace::linear), 0.25f);
    EXPECT_FLOAT_EQ(linear_space[0], srgb_u8_to_linear_table()[128]);
    EXPECT_FLOAT_EQ(linear_space[1], 0.5f);
    EXPECT_FLOAT_EQ(linear_space[3], 0.25f);  // missing alpha takes the given default
}


TEST(ParamColorRead, SrgbToLinearFollowsTheCurve) {
    EXPECT_EQ(srgb_to_linear(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(srgb_to_linear(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(srgb_to_linear(0.04045f), 0.04045f / 12.92f);  // the linear segment reaches the threshold
    EXPECT_NEAR(srgb_to_linear(0.5f), 0.2140411f, 1e-6f);
    EXPECT_FLOAT_EQ(srgb_to_linear(-0.2f), -0.2f / 12.92f);
}

TEST(ParamColorRead, ExactDecodeUsesTheTableForEveryCode) {
    const auto& table = srgb_u8_to_linear_table();
    for (int k = 0; k < 256; ++k) {
        EXPECT_EQ(srgb_to_linear_exact(k / 255.0), table[static_cast<std::size_t>(k)]) << k;
    }
    EXPECT_NEAR(srgb_to_linear_exact(0.5), 0.2140411f, 1e-6f);  // 0.5 is no k/255: the formula
    EXPECT_EQ(srgb_to_linear_exact(0.5), srgb_to_linear(0.5f));
    EXPECT_FLOAT_EQ(srgb_to_linear_exact(2.0), srgb_to_linear(2.0f));  // above 1: the formula, unclamped
    EXPECT_TRUE(std::isnan(srgb_to_linear_exact(std::numeric_limits<double>::quiet_NaN())));
}

TEST(ParamColorRead, IntParamTakesNumbersOnly) {
    struct Case {
        const char* what;
        json params;
        int expected;
    };
    const Case cases[] = {
        {"integer", {{"n", 5}}, 5},
        {"negative integer", {{"n", -12}}, -12},
        {"unsigned", {{"n", 7u}}, 7},
        {"float truncates toward zero", {{"n", 2.9}}, 2},
        {"negative float truncates toward zero", {{"n", -2.9}}, -2},
        {"huge unsigned is limited", {{"n", std::numeric_limits<std::uint64_t>::max()}}, std::numeric_limits<int>::max()},
        {"huge negative is limited", {{"n", std::numeric_limits<std::int64_t>::min()}}, std::numeric_limits<int>::min()},
        {"string of digits", {{"n", "5"}}, 42},
        {"boolean", {{"n", true}}, 42},
        {"null", {{"n", nullptr}}, 42},
        {"missing", {{"m", 5}}, 42},
        {"array", json::array({5}), 42},
        {"number", json(5), 42},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(read_int_param(c.params, "n", 42), c.expected) << c.what;
    }
}

}  // namespace
}  // namespace quorlane
