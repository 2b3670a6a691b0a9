#include "document/params/ParamSpecHelpers.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace quorlane {
namespace {

using nlohmann::json;

TEST(ParamSpecHelpers, StringOrGivesTheFallbackForAnythingButAStoredString) {
    const json params = {{"file_path", "a.png"}, {"count", 5}, {"empty", ""}, {"none", nullptr}};
    EXPECT_EQ(param_string_or(params, "file_path", "x"), "a.png");
    EXPECT_EQ(param_string_or(params, "empty", "x"), "");
    EXPECT_EQ(param_string_or(params, "count", "x"), "x");
    EXPECT_EQ(param_string_or(params, "none", "x"), "x");
    EXPECT_EQ(param_string_or(params, "missing", "x"), "x");
    EXPECT_EQ(param_string_or(json::array({"file_path"}), "file_path", "x"), "x");
    EXPECT_EQ(param_string_or(json("file_path"), "file_path", "x"), "x");
}

TEST(ParamSpecHelpers, StoredValuesThatCountAsTheDefault) {
    const ParamSpec float_row{
        .key = "opacity", .type = ParamType::FLOAT, .default_num = 100, .default_policy = OmitWhenDefault};
    const ParamSpec int_row{
        .key = "mode", .type = ParamType::ENUM, .default_num = 2, .default_policy = OmitWhenDefault};
    const ParamSpec nan_row{
        .key = "n", .type = ParamType::FLOAT, .default_num = std::nan(""), .default_policy = OmitWhenDefault};
    const ParamSpec bool_row{
        .key = "on", .type = ParamType::BOOL, .default_bool = 1, .default_policy = OmitWhenDefault};
    const ParamSpec string_row{.key = "name_filter", .type = ParamType::STRING, .default_policy = OmitWhenDefault};
    const ParamSpec list_row{
        .key = "l", .type = ParamType::JSON, .default_json = "[]", .default_policy = OmitWhenDefault};
    const ParamSpec null_row{
        .key = "j", .type = ParamType::JSON, .default_json = "null", .default_policy = OmitWhenDefault};
    const ParamSpec no_text_row{.key = "k", .type = ParamType::JSON, .default_policy = OmitWhenDefault};
    const ParamSpec bad_text_row{
        .key = "b", .type = ParamType::JSON, .default_json = "[", .default_policy = OmitWhenDefault};
    const ParamSpec kept_row{.key = "radius", .type = ParamType::FLOAT, .default_num = 100};
    const ParamSpec filled_row{.key = "radius", .type = ParamType::FLOAT, .default_num = 100, .default_policy = 2};
    const ParamSpec odd_kind_row{.key = "x", .type = static_cast<ParamType>(42), .default_policy = OmitWhenDefault};

    struct Case {
        const char* what;
        const ParamSpec& row;
        json value;
        bool is_default;
    };
    const Case cases[] = {
        {"integer 100", float_row, 100, true},
        {"float 100.0", float_row, 100.0, true},
        {"unsigned 100", float_row, std::uint64_t{100}, true},
        {"float 100.5", float_row, 100.5, false},
        {"text 100", float_row, "100", false},
        {"boolean true", float_row, true, false},
        {"null", float_row, nullptr, true},
        {"enum 2", int_row, 2, true},
        {"enum 2.0", int_row, 2.0, true},
        {"enum 3", int_row, 3, false},
        {"NaN default equals nothing", nan_row, std::nan(""), false},
        {"bool equal", bool_row, true, true},
        {"bool differs", bool_row, false, false},
        {"bool as number", bool_row, 1, false},
        {"bool null", bool_row, nullptr, true},
        {"empty string", string_row, "", true},
        {"a number for a string", string_row, 5, true},
        {"non-empty string", string_row, "*.png", false},
        {"empty array for []", list_row, json::array(), true},
        {"array holding 0", list_row, json::array({0}), false},
        {"empty object for []", list_row, json::object(), false},
        {"null for null", null_row, nullptr, true},
        {"empty default text", no_text_row, json::array(), false},
        {"unparsable default text", bad_text_row, json::array(), false},
        {"row without the policy", kept_row, 100, false},
        {"row of the fill policy", filled_row, 100, false},
        {"row without the policy, null", kept_row, nullptr, false},
        {"unknown kind", odd_kind_row, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(param_equals_spec_default(c.row, c.value), c.is_default);
    }
}

TEST(ParamSpecHelpers, StripRemovesOnlyDefaultValuedKeysOfOmittingRows) {
    const ParamSpec rows[] = {
        {.key = "opacity", .type = ParamType::FLOAT, .default_num = 100, .default_policy = OmitWhenDefault},
        {.key = "blend_mode", .type = ParamType::ENUM, .default_num = 0, .default_policy = OmitWhenDefault},
        {.key = "radius", .type = ParamType::FLOAT, .default_num = 5},
        {.key = "input_color_space", .type = ParamType::STRING, .default_policy = OmitWhenDefault},
    };
    json params = {{"opacity", 100.0}, {"blend_mode", 3}, {"radius", 5}, {"input_color_space", ""}, {"extra", 1}};
    EXPECT_EQ(strip_default_valued_params(rows, params), 2u);
    EXPECT_EQ(params, (json{{"blend_mode", 3}, {"radius", 5}, {"extra", 1}}));

    json untouched = {{"other", 1}};
    EXPECT_EQ(strip_default_valued_params(rows, untouched), 0u);
    EXPECT_EQ(untouched, (json{{"other", 1}}));

    json not_object = json::array({"opacity"});
    EXPECT_EQ(strip_default_valued_params(rows, not_object), 0u);
}

TEST(ParamSpecHelpers, AlphaIsAnUnderscoreAKeyOrTheFourthRowOfAColourGroup) {
    const ParamSpec rows[] = {
        {.key = "s0_a", .type = ParamType::COLOR_F},
        {.key = "c1", .type = ParamType::COLOR_F, .color_group = "c"},
        {.key = "c2", .type = ParamType::COLOR_F, .color_group = "c"},
        {.key = "c3", .type = ParamType::COLOR_F, .color_group = "c"},
        {.key = "c4", .type = ParamType::COLOR_F, .color_group = "c"},
        {.key = "c5", .type = ParamType::COLOR_F, .color_group = "c"},
        {.key = "rgb_r", .type = ParamType::COLOR_F, .color_group = "rgb"},
        {.key = "rgb_g", .type = ParamType::COLOR_F, .color_group = "rgb"},
        {.key = "rgb_b", .type = ParamType::COLOR_F, .color_group = "rgb"},
        {.key = "level", .type = ParamType::FLOAT},
        {.key = "a", .type = ParamType::FLOAT},
    };
    const bool alpha[] = {true, false, false, false, true, false, false, false, false, false, false};
    for (std::size_t i = 0; i < std::size(rows); ++i)
        EXPECT_EQ(is_alpha_component_spec(rows, i), alpha[i]) << rows[i].key;
    EXPECT_FALSE(is_alpha_component_spec(rows, std::size(rows)));

    // A group run broken by another row starts counting again.
    const ParamSpec broken[] = {
        {.key = "x1", .color_group = "x"}, {.key = "x2", .color_group = "x"}, {.key = "y", .color_group = "y"},
        {.key = "x3", .color_group = "x"}, {.key = "x4", .color_group = "x"},
    };
    EXPECT_FALSE(is_alpha_component_spec(broken, 4));
}

TEST(ParamSpecHelpers, WrapToThreeBringsAnyIntegerIntoZeroToTwo) {
    const std::pair<std::int64_t, std::int32_t> cases[] = {
        {0, 0},
        {1, 1},
        {2, 2},
        {3, 0},
        {4, 1},
        {-1, 2},
        {-3, 0},
        {-4, 2},
        {std::numeric_limits<std::int64_t>::min(), 1},
        {std::numeric_limits<std::int64_t>::max(), 1},
    };
    for (const auto& [n, wrapped] : cases) EXPECT_EQ(wrap_to_three(n), wrapped) << n;
}

}  // namespace
}  // namespace quorlane
