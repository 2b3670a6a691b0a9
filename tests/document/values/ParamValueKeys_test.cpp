#include "document/values/ParamValueKeys.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace quorlane {
namespace {

using nlohmann::json;

TEST(ParamValueKeys, GradientStopKeysJoinStopAndField) {
    struct Case {
        int field;
        int stop;
        const char* key;
    };
    const Case cases[] = {
        {0, 0, "s0_pos"}, {1, 3, "s3_r"},     {2, 1, "s1_g"},      {3, 7, "s7_b"},     {4, 2, "s2_a"},
        {5, 4, "s4_gray"}, {6, 12, "s12_mid"}, {7, 0, "hue_path"}, {7, 9, "hue_path"}, {7, -1, "hue_path"},
        {8, 2, "s2_"},    {-1, 5, "s5_"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dynamic_list_param_key(c.field, c.stop), c.key) << c.field << "/" << c.stop;
    }
}

TEST(ParamValueKeys, ScalarTwinKeysByKind) {
    const char* const fixed[] = {"bg_gray",         "ca_gray",        "cb_gray",  "fill_gray",
                                 "stroke_gray",     "color_gray",     nullptr,    "const_roughness",
                                 "const_metallic",  "const_ao",       "const_height", "const_opacity"};
    for (std::uint8_t kind = 0; kind < kScalarTwinKindCount; ++kind) {
        const std::optional<std::string> key = scalar_twin_param_key(kind);
        if (fixed[kind] == nullptr) {
            EXPECT_FALSE(key) << int(kind);
            continue;
        }
        ASSERT_TRUE(key) << int(kind);
        EXPECT_EQ(*key, fixed[kind]);
        EXPECT_EQ(scalar_twin_key_of({kind, 3}), key) << "the index matters for kind 6 only";
    }
    EXPECT_FALSE(scalar_twin_param_key(12));
    EXPECT_FALSE(scalar_twin_param_key(255));
    EXPECT_FALSE(scalar_twin_key_of({12, 0}));
    EXPECT_EQ(scalar_twin_key_of({kScalarTwinStopGray, 3}), "s3_gray");
    EXPECT_EQ(scalar_twin_key_of({kScalarTwinStopGray, 0}), "s0_gray");
}

TEST(ParamValueKeys, ScalarTwinDefaultsWhenNothingUsableIsStored) {
    const double code128 = 128.0 / 255.0;
    const double defaults[] = {0, 0, 1, 1, 0, 1, 0, code128, 0, 1, code128, 1};
    const json not_usable[] = {json::object(), json::array(), json(nullptr), json(5)};
    for (const json& params : not_usable) {
        for (std::uint8_t kind = 0; kind < kScalarTwinKindCount; ++kind) {
            EXPECT_EQ(read_scalar_twin_value(params, {kind, 2}), defaults[kind]) << params.dump() << " kind " << int(kind);
        }
    }
    const json wrong_types = {{"bg_gray", "0.5"}, {"cb_gray", true}, {"const_ao", nullptr}, {"s2_gray", json::array()}};
    EXPECT_EQ(read_scalar_twin_value(wrong_types, {0, 0}), 0.0);
    EXPECT_EQ(read_scalar_twin_value(wrong_types, {2, 0}), 1.0);
    EXPECT_EQ(read_scalar_twin_value(wrong_types, {9, 0}), 1.0);
    EXPECT_EQ(read_scalar_twin_value(wrong_types, {kScalarTwinStopGray, 2}), 0.0);
    EXPECT_EQ(read_scalar_twin_value(json{{"bg_gray", 3}}, {12, 0}), 0.0) << "an unknown kind has no key";
}

TEST(ParamValueKeys, ScalarTwinReadsFiniteNumbersWithinTheKindsRange) {
    struct Case {
        const char* what;
        json params;
        ScalarTwinRef twin;
        double expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"grey above 16", {{"bg_gray", 20}}, {0, 0}, 16.0},
        {"grey below -16", {{"stroke_gray", -40.5}}, {4, 0}, -16.0},
        {"grey in range", {{"fill_gray", 2.5}}, {3, 0}, 2.5},
        {"unsigned grey", {{"ca_gray", 7u}}, {1, 0}, 7.0},
        {"metallic below 0", {{"const_metallic", -0.2}}, {8, 0}, 0.0},
        {"colour grey", {{"color_gray", 0.3}}, {5, 0}, 0.3},
        {"colour grey above 1", {{"color_gray", 3}}, {5, 0}, 1.0},
        {"roughness", {{"const_roughness", 0.25}}, {7, 0}, 0.25},
        {"opacity integer", {{"const_opacity", 0}}, {11, 0}, 0.0},
        {"stop grey of its own stop", {{"s3_gray", -2.0}, {"s2_gray", 9.0}}, {kScalarTwinStopGray, 3}, -2.0},
        {"stop grey clamped", {{"s1_gray", 99}}, {kScalarTwinStopGray, 1}, 16.0},
        {"NaN keeps the default", {{"cb_gray", nan}}, {2, 0}, 1.0},
        {"infinity keeps the default", {{"const_height", inf}}, {10, 0}, 128.0 / 255.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(read_scalar_twin_value(c.params, c.twin), c.expected) << c.what;
    }
}

TEST(ParamValueKeys, ScalarTwinNeverAnswersNegativeZero) {
    struct Case {
        json params;
        std::uint8_t kind;
    };
    const Case cases[] = {
        {{{"bg_gray", -0.0}}, 0},         // stored negative zero
        {{{"const_metallic", -1e-9}}, 8},  // clamped up to zero
        {{{"s0_gray", -0.0}}, kScalarTwinStopGray},
    };
    for (const Case& c : cases) {
        const double value = read_scalar_twin_value(c.params, {c.kind, 0});
        EXPECT_EQ(value, 0.0) << c.params.dump();
        EXPECT_FALSE(std::signbit(value)) << c.params.dump();
    }
}

}  // namespace
}  // namespace quorlane
