#include "ui/automation/GradientStopModel.h"

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ui/AutomationTestRows.h"
#include "document/format/DocumentFormat.h"
#include "ui/automation/ParamKeyRules.h"
#include "ui/automation/WriteContract.h"

namespace quorlane::automation {
namespace {

using nlohmann::json;
using test_rows::kGradientNode;

const std::string kInjectedNote =
    " Injected at runtime: it applies only when 'stop_count' is greater than the stop index (at most 8 stops). "
    "No default: the stop does not exist until 'stop_count' covers it.";

TEST(GradientStopModel, ThreeDeclaredRowsGetFiftyFourInjectedStopsHuePathAndTheModelText) {
    const json contract = build_write_contract(kGradientNode);
    const json& props = contract.at("properties");

    EXPECT_EQ(props.size(), 3u + 54u + 1u);
    int injected_stops = 0;
    for (int i = 0; i < 8; ++i) {
        for (const char* field : {"pos", "r", "g", "b", "a", "gray", "mid"}) {
            const std::string key = "s" + std::to_string(i) + "_" + field;
            ASSERT_TRUE(props.contains(key)) << key;
            if (key != "s0_pos" && key != "s1_pos") ++injected_stops;
        }
    }
    EXPECT_EQ(injected_stops, 54);
    EXPECT_TRUE(props.contains("hue_path"));
    EXPECT_TRUE(props.contains("stop_count"));
    EXPECT_EQ(contract.at("additionalProperties"), false);
    EXPECT_EQ(contract.at("description"),
              "This node uses the gradient stop model: 'stop_count' selects how many of the s0..7 stops are live. "
              "Stops 0 and 1 are declared parameters; stops 2 and up (plus every stop's s{i}_gray companion) are "
              "injected at runtime, so they carry no default. Set 'stop_count' and the s{i}_* keys in the same "
              "call to author a multi-stop gradient.");

    // Declared positions keep the property built from their rows.
    EXPECT_EQ(props["s0_pos"].dump(), R"({"default":0.0,"maximum":1.0,"minimum":0.0,"type":"number"})");
}

TEST(GradientStopModel, InjectedPropertiesHaveTheirExactShapes) {
    const json props = build_write_contract(kGradientNode).at("properties");
    struct Case {
        const char* key;
        std::string property;
    };
    const Case cases[] = {
        {"s2_pos", R"({"description":"Normalized position in [0, 1] of gradient stop 2.)" + kInjectedNote +
                       R"(","maximum":1.0,"minimum":0.0,"type":"number"})"},
        {"s4_g", R"({"description":"Scene-linear color channel of gradient stop 4. NOT 0-255: 1.0 is SDR white. )"
                 R"(An 8-bit sRGB value c converts via the sRGB decode of c/255 (255 -> 1.0, 128 -> ~0.216). In )"
                 R"(32-bit float mode values above 1.0 (up to 65504) author overbright.)" +
                     kInjectedNote + R"(","maximum":1.0,"minimum":0.0,"type":"number"})"},
        {"s5_a", R"({"description":"Alpha coverage in [0, 1] (c/255; 255 -> 1.0), the same in 8-bit and 32-bit )"
                 R"(modes, for gradient stop 5.)" +
                     kInjectedNote + R"(","maximum":1.0,"minimum":0.0,"type":"number"})"},
        {"s3_gray",
         R"({"description":"Gray level of gradient stop 3, used when the node's Color Mode is Grayscale. Gray )"
         R"(level: the output sample value, 0 is black and 1.0 is white, NOT 0-255 and not sRGB-decoded; an 8-bit )"
         R"(code c is c/255 (128 -> ~0.502). The same value in 8-bit and 32-bit documents (8-bit renders it as )"
         R"(the nearest code); values outside 0..1 (down to -16, up to 16) are allowed for 32-bit data such as )"
         R"(height or masks.)" +
             kInjectedNote + R"(","maximum":16.0,"minimum":-16.0,"type":"number"})"},
        {"s7_mid",
         R"({"default":0.5,"description":"Midpoint of gradient stop 7: where between this stop and the next one )"
         R"(in position order their half-way mix lands, as a fraction of the segment (0.05 to 0.95). 0.5 is the )"
         R"(plain blend and is stored as no key. The last stop's midpoint shapes only the wrap segment under )"
         R"(Gradient Map's Loop. Ignored by Constant interpolation. Injected at runtime: it applies only when )"
         R"('stop_count' is greater than the stop index (at most 8 stops).","maximum":0.95,"minimum":0.05,)"
         R"("type":"number"})"},
        {"hue_path",
         R"({"default":0,"description":"Direction taken around the hue wheel between stops. The wire value is )"
         R"(the index, never the label text: 0=Shorter, 1=Longer, 2=Increasing, 3=Decreasing. Injected at )"
         R"(runtime; only meaningful when 'interpolation' selects a polar space (HSV or OKLCh).",)"
         R"("enum":[0,1,2,3],"maximum":3,"minimum":0,"type":"integer"})"},
    };
    for (const Case& c : cases) EXPECT_EQ(props.at(c.key).dump(), c.property) << c.key;

    int with_default = 0;
    for (auto it = props.begin(); it != props.end(); ++it) {
        if (classify_dynamic_list_key(it.key()) && it.key() != "s0_pos" && it.key() != "s1_pos" &&
            it->contains("default")) {
            ++with_default;
        }
    }
    EXPECT_EQ(with_default, 8 + 1) << "only the midpoints and hue_path carry a default";
}

TEST(GradientStopModel, DeclaredStopRowsKeepTheirOwnProperties) {
    constexpr ParamSpec rows[] = {
        {.key = "stop_count", .type = ParamType::INT, .min = 2, .max = 8, .default_num = 2},
        {.key = "s0_pos", .type = ParamType::FLOAT, .min = 0, .max = 1},
        {.key = "s0_r", .type = ParamType::COLOR_F, .min = 0, .max = 255, .default_num = 255},
        {.key = "s1_pos", .type = ParamType::FLOAT, .min = 0, .max = 1, .default_num = 1},
        {.key = "hue_path", .type = ParamType::ENUM, .min = 0, .max = 3, .default_num = 2},
    };
    const json props = build_write_contract(rows).at("properties");
    EXPECT_EQ(props["s0_r"]["default"].get<double>(), 1.0);
    EXPECT_FALSE(props["s0_gray"].contains("default"));
    EXPECT_EQ(props["hue_path"]["default"], 2);
    EXPECT_EQ(props.size(), 5u + 54u - 1u);
}

TEST(GradientStopModel, RowsWithAnIntegerSecondPositionDoNotUseTheModel) {
    constexpr ParamSpec rows[] = {
        {.key = "stop_count", .type = ParamType::INT, .min = 2, .max = 8, .default_num = 2},
        {.key = "s0_pos", .type = ParamType::FLOAT, .min = 0, .max = 1},
        {.key = "s1_pos", .type = ParamType::INT, .min = 0, .max = 1},
    };
    const json contract = build_write_contract(rows);
    EXPECT_FALSE(contract.contains("description"));
    EXPECT_EQ(contract["properties"].size(), 3u);
}

TEST(GradientStopModel, HintNamesTheDynamicKeysAndHuePathLabels) {
    EXPECT_EQ(gradient_stop_keys_hint(),
              ". This node also accepts the dynamic gradient stop keys s{i}_pos, s{i}_r, s{i}_g, s{i}_b, s{i}_a, "
              "s{i}_gray and s{i}_mid for i in 0..7 (stops beyond 'stop_count' are ignored), plus 'hue_path' "
              "(0=Shorter, 1=Longer, 2=Increasing, 3=Decreasing)");
}

TEST(GradientStopModel, DynamicKeyGrammarAcceptsOnlySingleDigitStopsAndExactFields) {
    struct Case {
        const char* key;
        bool recognised;
        int kind;
        int index;
    };
    const Case cases[] = {
        {"s0_pos", true, 0, 0},     {"s7_mid", true, 6, 7},   {"s3_gray", true, 5, 3},  {"s2_a", true, 4, 2},
        {"hue_path", true, 7, -1},  {"s8_pos", false, 0, 0},  {"s10_pos", false, 0, 0}, {"s07_pos", false, 0, 0},
        {"s0000_pos", false, 0, 0}, {"s1_post", false, 0, 0}, {"s_pos", false, 0, 0},   {"s1pos", false, 0, 0},
        {"s1_", false, 0, 0},       {"S1_pos", false, 0, 0},  {"s1_red", false, 0, 0},  {"", false, 0, 0},
    };
    for (const Case& c : cases) {
        const auto key = classify_dynamic_list_key(c.key);
        ASSERT_EQ(key.has_value(), c.recognised) << c.key;
        if (!key) continue;
        EXPECT_EQ(key->kind, c.kind) << c.key;
        EXPECT_EQ(key->index, c.index) << c.key;
        EXPECT_EQ(detail::dynamic_list_param_key(key->kind, key->index), c.key);
    }
}

TEST(GradientStopModel, StopGrayRowSpansMinusSixteenToSixteen) {
    const ParamSpec& row = stop_gray_param_spec();
    EXPECT_EQ(row.type, ParamType::FLOAT);
    EXPECT_EQ(row.min, -16.0);
    EXPECT_EQ(row.max, 16.0);
    EXPECT_EQ(row.sample_value_kind(), 1);
    EXPECT_EQ(row.sample_value_range(), ParamRange::Bounded);
    EXPECT_EQ(row.sample_value_precision(), 0);
}

}  // namespace
}  // namespace quorlane::automation
