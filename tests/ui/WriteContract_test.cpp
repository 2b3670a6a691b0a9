#include "ui/automation/WriteContract.h"

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "document/params/ParamSpecHelpers.h"
#include "ui/AutomationTestRows.h"

namespace quorlane::automation {
namespace {

using nlohmann::json;
using test_rows::kSampleNode;

const std::string kNoDefaultNote =
    "This parameter has no default you can send: the node stores an internal 'unset' marker and resolves the "
    "effective value at use time. Omit the key to keep that behavior, or send one of the accepted values to pin "
    "it.";

json property_of(ParamSpecSpan rows, const std::string& key) {
    return build_write_contract(rows).at("properties").at(key);
}

TEST(WriteContract, NodeWithoutRowsGivesAnEmptyObjectSchemaAndExample) {
    EXPECT_EQ(build_write_contract({}).dump(), R"({"additionalProperties":false,"properties":{},"type":"object"})");
    EXPECT_EQ(build_params_example({}).dump(), "{}");
}

TEST(WriteContract, PublishesTheExactPropertyOfEachRowKind) {
    struct Case {
        const char* key;
        const char* property;
    };
    const Case cases[] = {
        {"count", R"({"default":3,"maximum":10.0,"minimum":0.0,"type":"integer"})"},
        {"mode",
         R"({"default":1,"description":"The wire value is the index, never the label text: 0=A, 1=B, 2=C, 3=D.",)"
         R"("enum":[0,1,2,3],"maximum":3.0,"minimum":0.0,"type":"integer"})"},
        {"enabled", R"({"default":true,"type":"boolean"})"},
        {"label", R"({"default":"hello","type":"string"})"},
        {"file_path", R"({"default":"","type":"string"})"},
        {"shapes", R"({"default":[],"description":"Opaque JSON value; shape is node-specific."})"},
        {"seed", R"({"default":7,"description":"-1 randomizes on the next evaluation.","maximum":2147483647.0,)"
                 R"("minimum":-1.0,"type":"integer"})"},
        {"level", R"({"default":200,"maximum":255.0,"minimum":0.0,"type":"integer"})"},
        {"gain",
         R"({"default":0.5,"description":"In 32-bit float mode the accepted maximum lifts to 65504 (overbright )"
         R"(authoring). Conditional: only meaningful when mode==2.","maximum":1.0,"minimum":0.0,"type":"number"})"},
        {"offset",
         R"({"default":0.0,"description":"In 32-bit float mode the accepted minimum and maximum both lift to )"
         R"(-65504 and 65504 (overbright authoring on either side of zero).","maximum":1.0,"minimum":-1.0,)"
         R"("type":"number"})"},
        {"radius",
         R"({"default":5.0,"description":"Value in [0, 500] (pixel-space, the range used when 'radius_unit' is )"
         R"(omitted). Paired with 'radius_unit': 0 validates against the pixel range [0, 500], 1 validates )"
         R"(against the percent range [0, 100].","maximum":500.0,"minimum":0.0,"type":"number"})"},
        {"radius_unit",
         R"({"default":0,"description":"Selects which range 'radius' is validated against: 0 = pixels, 1 = )"
         R"(percent.","enum":[0,1],"type":"integer"})"},
        {"size", R"({"default":50,"description":"Value in [1, 100] (percent, the range used when 'size_unit' is )"
                 R"(omitted). Paired with 'size_unit': 0 validates against the pixel range [1, 4096], 1 validates )"
                 R"(against the percent range [1, 100].","maximum":100.0,"minimum":1.0,"type":"integer"})"},
        {"size_unit", R"({"default":1,"description":"Selects which range 'size' is validated against: 0 = pixels, 1 = )"
                      R"(percent.","enum":[0,1],"type":"integer"})"},
        {"limit",
         R"({"description":"This parameter has no default you can send: the node stores an internal 'unset' )"
         R"(marker and resolves the effective value at use time. Omit the key to keep that behavior, or send one )"
         R"(of the accepted values to pin it.","maximum":100.0,"minimum":1.0,"type":"integer"})"},
        {"custom", "{}"},
    };
    const json contract = build_write_contract(kSampleNode);
    for (const Case& c : cases) {
        ASSERT_TRUE(contract.at("properties").contains(c.key)) << c.key;
        EXPECT_EQ(contract["properties"][c.key].dump(), c.property) << c.key;
    }
    EXPECT_EQ(contract.at("type"), "object");
    EXPECT_EQ(contract.at("additionalProperties"), false);
    EXPECT_FALSE(contract.contains("description"));
    // Every row and the two unit companions.
    EXPECT_EQ(contract["properties"].size(), std::size(kSampleNode) + 2);
}

TEST(WriteContract, EnumListsItsRangeButLabelsEveryOptionFromZero) {
    constexpr ParamSpec rows[] = {
        {.key = "pick",
         .type = ParamType::ENUM,
         .min = 1,
         .max = 2,
         .default_num = 1.5,
         .enum_labels = test_rows::kModeLabels,
         .range = ParamRange::SceneReferred},
    };
    const json p = property_of(rows, "pick");
    EXPECT_EQ(p["enum"].dump(), "[1,2]");
    EXPECT_EQ(p["default"].dump(), "2");  // halves round away from zero
    EXPECT_EQ(p["description"], "The wire value is the index, never the label text: 0=A, 1=B, 2=C, 3=D.");
}

TEST(WriteContract, EnumWithReversedBoundsAndNullLabelsPublishesAnEmptyList) {
    static constexpr const char* labels[] = {"X", nullptr};
    constexpr ParamSpec rows[] = {
        {.key = "pick", .type = ParamType::ENUM, .min = 3, .max = 1, .default_num = 2, .enum_labels = labels},
    };
    const json p = property_of(rows, "pick");
    EXPECT_EQ(p["enum"].dump(), "[]");
    // Reversed bounds leave every default outside the range, so none is published.
    EXPECT_FALSE(p.contains("default"));
    EXPECT_EQ(p["description"], "The wire value is the index, never the label text: 0=X, 1=. " + kNoDefaultNote);
}

TEST(WriteContract, ColorGroupAndBoundsDoNotGiveRangeNotesToOtherKinds) {
    constexpr ParamSpec rows[] = {
        {.key = "level", .type = ParamType::COLOR_U8, .min = 0, .max = 255, .range = ParamRange::SceneReferred},
        {.key = "seed", .type = ParamType::SEED, .min = -1, .max = 9, .range = ParamRange::SceneReferred},
    };
    const json contract = build_write_contract(rows);
    EXPECT_FALSE(contract["properties"]["level"].contains("description"));
    EXPECT_FALSE(contract["properties"]["seed"].contains("description"));
}

TEST(WriteContract, FourthRowOfAColourGroupIsAlphaAndAFifthIsColourAgain) {
    constexpr ParamSpec rows[] = {
        {.key = "c1", .type = ParamType::COLOR_F, .default_num = 255, .color_group = "c"},
        {.key = "c2", .type = ParamType::COLOR_F, .default_num = 128, .color_group = "c"},
        {.key = "c3", .type = ParamType::COLOR_F, .default_num = 0, .color_group = "c"},
        {.key = "c4", .type = ParamType::COLOR_F, .default_num = 255, .color_group = "c"},
        {.key = "c5", .type = ParamType::COLOR_F, .default_num = 255, .color_group = "c"},
        {.key = "lone_a", .type = ParamType::COLOR_F, .default_num = 128},
        {.key = "d1", .type = ParamType::COLOR_F, .default_num = 128, .color_group = "d"},
        {.key = "d2", .type = ParamType::COLOR_F, .default_num = 300, .color_group = "d"},
    };
    const bool alpha[] = {false, false, false, true, false, true, false, false};
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(is_alpha_component_spec(rows, i), alpha[i]) << rows[i].key;
    }
    EXPECT_FALSE(is_alpha_component_spec(rows, std::size(rows)));

    EXPECT_DOUBLE_EQ(linear_color_default(rows, 0), 1.0);
    EXPECT_NEAR(linear_color_default(rows, 1), 0.2158605, 1e-6);
    EXPECT_DOUBLE_EQ(linear_color_default(rows, 2), 0.0);
    EXPECT_DOUBLE_EQ(linear_color_default(rows, 3), 1.0);
    EXPECT_DOUBLE_EQ(linear_color_default(rows, 5), 128.0 / 255.0);
    EXPECT_DOUBLE_EQ(linear_color_default(rows, 7), 1.0) << "colour codes clamp to 255";

    const json contract = build_write_contract(rows);
    const json& props = contract["properties"];
    EXPECT_EQ(props["c4"]["description"],
              "Alpha coverage in [0, 1] (c/255; 255 -> 1.0), the same in 8-bit and 32-bit modes.");
    EXPECT_EQ(props["c5"]["description"],
              "Scene-linear color channel, NOT 0-255: 1.0 is SDR white. An 8-bit sRGB value c converts via the sRGB "
              "decode of c/255 (255 -> 1.0, 128 -> ~0.216). In 32-bit float mode values above 1.0 (up to 65504) "
              "author overbright.");
    EXPECT_EQ(props["c1"]["minimum"].dump(), "0.0");
    EXPECT_EQ(props["c1"]["maximum"].dump(), "1.0");
    EXPECT_TRUE(props["c2"]["default"].is_number_float());
    EXPECT_EQ(props["lone_a"]["default"].get<double>(), 128.0 / 255.0);
}

TEST(WriteContract, JsonDefaultsParseOrFallBackToText) {
    struct Case {
        const char* text;
        const char* published;
    };
    const Case cases[] = {
        {"", "null"}, {"{", R"("{")"}, {"[]", "[]"}, {R"({"a":[1,2]})", R"({"a":[1,2]})"}, {"null", "null"},
    };
    for (const Case& c : cases) {
        const ParamSpec rows[] = {{.key = "data", .type = ParamType::JSON, .default_json = c.text}};
        EXPECT_EQ(property_of(rows, "data")["default"].dump(), c.published) << c.text;
        EXPECT_EQ(build_params_example(rows).dump(), "{}") << c.text;
    }
}

TEST(WriteContract, GrayLevelNoteDependsOnBoundsAndSampleKind) {
    const std::string head =
        "Gray level: the output sample value, 0 is black and 1.0 is white, NOT 0-255 and not sRGB-decoded; an "
        "8-bit code c is c/255 (128 -> ~0.502). The same value in 8-bit and 32-bit documents (8-bit renders it as "
        "the nearest code); ";
    constexpr ParamSpec rows[] = {
        {.key = "bg_gray", .type = ParamType::FLOAT, .min = -16, .max = 16, .sample_descriptor = {1}},
        {.key = "color_gray", .type = ParamType::FLOAT, .min = 0, .max = 1, .sample_descriptor = {1}},
        {.key = "fill_gray", .type = ParamType::FLOAT, .min = 0, .max = 1, .range = ParamRange::SceneReferred},
        {.key = "plain", .type = ParamType::FLOAT, .min = 0, .max = 1, .sample_descriptor = {1}},
    };
    const json props = build_write_contract(rows)["properties"];
    EXPECT_EQ(props["bg_gray"]["description"],
              head +
                  "values outside 0..1 (down to -16, up to 16) are allowed for 32-bit data such as height or "
                  "masks.");
    EXPECT_EQ(props["color_gray"]["description"], head + "values stay within 0..1 in every document.");
    EXPECT_EQ(props["fill_gray"]["description"],
              "In 32-bit float mode the accepted maximum lifts to 65504 (overbright authoring).");
    EXPECT_FALSE(props["plain"].contains("description"));
}

TEST(WriteContract, OutOfRangeDefaultIsNotPublishedAndItsUnitStaysOutOfTheExample) {
    constexpr ParamSpec rows[] = {
        {.key = "spread",
         .type = ParamType::PIXELS_INT,
         .min = 1,
         .max = 64,
         .pct_min = 0,
         .pct_max = 100,
         .default_unit = 1,
         .default_num = -1,
         .show_when = "mode!=0"},
        {.key = "strength",
         .type = ParamType::FLOAT,
         .min = 0,
         .max = 1,
         .default_num = 2,
         .range = ParamRange::SceneReferred},
    };
    const json contract = build_write_contract(rows);
    const json& spread = contract["properties"]["spread"];
    EXPECT_FALSE(spread.contains("default"));
    EXPECT_TRUE(spread["description"].get<std::string>().ends_with("[0, 100]. " + kNoDefaultNote +
                                                                   " Conditional: only meaningful when mode!=0."));
    EXPECT_TRUE(contract["properties"].contains("spread_unit"));
    EXPECT_EQ(contract["properties"]["strength"]["description"],
              "In 32-bit float mode the accepted maximum lifts to 65504 (overbright authoring). " + kNoDefaultNote);
    EXPECT_EQ(build_params_example(rows).dump(), "{}");
}

TEST(WriteContract, ExampleHoldsEverySendableDefault) {
    const json example = build_params_example(kSampleNode);
    const json expected = {
        {"count", 3},
        {"radius", 5.0},
        {"radius_unit", 0},
        {"mode", 1},
        {"enabled", true},
        {"label", "hello"},
        {"seed", 7},
        {"gain", 0.5},
        {"offset", 0.0},
        {"bg_gray", 0.0},
        {"level", 200},
        {"size", 50},
        {"size_unit", 1},
        {"tint_r", 1.0},
        {"tint_b", 0.0},
        {"tint_alpha", 128.0 / 255.0},
        {"tint_g", example.value("tint_g", -1.0)},
    };
    EXPECT_EQ(example, expected);
    EXPECT_NEAR(example["tint_g"].get<double>(), 0.2158605, 1e-6);
    EXPECT_TRUE(example["radius"].is_number_float());
    EXPECT_TRUE(example["count"].is_number_integer());
    EXPECT_TRUE(example["size"].is_number_integer());
}

TEST(WriteContract, NumberTextWritesWholeNumbersPlainAndOthersLikePercentG) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {65504, "65504"},
        {-65504, "-65504"},
        {0, "0"},
        {-0.0, "0"},
        {-16, "-16"},
        {0.5, "0.5"},
        {0.05, "0.05"},
        {0.95, "0.95"},
        {2.5, "2.5"},
        {1e15, "1e+15"},
        {999999999999999.0, "999999999999999"},
        {123456.7, "123457"},
        {2147483647, "2147483647"},
        {std::numeric_limits<double>::infinity(), "inf"},
    };
    for (const Case& c : cases) EXPECT_EQ(number_text(c.value), c.text) << c.value;
}

TEST(WriteContract, LaterRowWithTheSameKeyReplacesTheEarlierProperty) {
    constexpr ParamSpec rows[] = {
        {.key = "dup", .type = ParamType::BOOL},
        {.key = "dup", .type = ParamType::STRING, .default_str = "x"},
    };
    EXPECT_EQ(property_of(rows, "dup").dump(), R"({"default":"x","type":"string"})");
}

}  // namespace
}  // namespace quorlane::automation
