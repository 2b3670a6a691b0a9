#include "document/format/ColorLift.h"

#include <cstdint>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/params/ParamColorRead.h"
#include "document/format/ReaderHooksGuard.h"

namespace quorlane::graph_io {
namespace {

using nlohmann::json;

// "tint" is a run of four rows of one group, so its fourth row is alpha whatever its key; "s0_a"
// and "s1_a" are alpha by their key; "glow_r" is a lone channel.
constexpr ParamSpec kColorRows[] = {
    {.key = "count", .type = ParamType::INT},
    {.key = "tint_r", .type = ParamType::COLOR_F, .color_group = "tint"},
    {.key = "tint_g", .type = ParamType::COLOR_F, .color_group = "tint"},
    {.key = "tint_b", .type = ParamType::COLOR_F, .color_group = "tint"},
    {.key = "tint_w", .type = ParamType::COLOR_F, .color_group = "tint"},
    {.key = "glow_r", .type = ParamType::COLOR_F},
    {.key = "s0_r", .type = ParamType::COLOR_F},
    {.key = "s0_a", .type = ParamType::COLOR_F},
    {.key = "s1_a", .type = ParamType::COLOR_F},
};

constexpr ParamSpec kPlainRows[] = {
    {.key = "count", .type = ParamType::INT},
    {.key = "amount", .type = ParamType::FLOAT},
};

double table(int code) {
    return static_cast<double>(srgb_u8_to_linear_table()[static_cast<std::size_t>(code)]);
}

TEST(ColorLift, IntegerCodesOfColorRowsBecomeLinearFloats) {
    struct Case {
        const char* key;
        json stored;
        json expected;
    };
    const Case cases[] = {
        {"glow_r", 255, 1.0},
        {"glow_r", 128, table(128)},
        {"glow_r", 300, 1.0},
        {"glow_r", -4, 0.0},
        {"glow_r", std::uint64_t{64}, table(64)},
        {"glow_r", 0.5, 0.5},
        {"glow_r", "128", "128"},
        {"tint_r", 128, table(128)},
        {"tint_w", 128, 128.0 / 255.0},
        {"s0_a", 128, 128.0 / 255.0},
        {"s0_a", 300, 300.0 / 255.0},
        {"s0_a", -51, -0.2},
        {"s1_a", 0.25, 0.25},
        {"count", 128, 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.stored.dump());
        json params = {{c.key, c.stored}};
        migrate_colors_to_float(params, kColorRows);
        EXPECT_EQ(params[c.key], c.expected);
        EXPECT_EQ(params[c.key].type(), c.expected.type());
    }
}

TEST(ColorLift, DynamicGradientStopsFollowTheStopCountUpToEight) {
    json params = {{"stop_count", 12}};
    for (int stop = 0; stop <= 8; ++stop) {
        const std::string s = "s" + std::to_string(stop);
        params[s + "_r"] = 255;
        params[s + "_g"] = 128;
        params[s + "_b"] = 0;
        params[s + "_a"] = 51;
    }
    migrate_colors_to_float(params, kColorRows);
    EXPECT_EQ(params["s0_r"], 1.0);  // a row of its own
    EXPECT_EQ(params["s0_g"], 128);
    EXPECT_EQ(params["s1_a"], 0.2);
    EXPECT_EQ(params["s1_r"], 255);
    for (int stop = 2; stop < 8; ++stop) {
        const std::string s = "s" + std::to_string(stop);
        SCOPED_TRACE(s);
        EXPECT_EQ(params[s + "_r"], 1.0);
        EXPECT_EQ(params[s + "_g"], table(128));
        EXPECT_EQ(params[s + "_b"], 0.0);
        EXPECT_EQ(params[s + "_a"], 0.2);
    }
    EXPECT_EQ(params["s8_r"], 255);
    EXPECT_EQ(params["stop_count"], 12);
}

TEST(ColorLift, StopCountThatNamesNoDynamicStopLiftsNone) {
    const json counts[] = {2, 1, 0, -3, 4.0, "4", nullptr};
    for (const json& count : counts) {
        SCOPED_TRACE(count.dump());
        json params = {{"stop_count", count}, {"s2_r", 255}, {"s3_a", 51}};
        migrate_colors_to_float(params, kColorRows);
        EXPECT_EQ(params["s2_r"], 255);
        EXPECT_EQ(params["s3_a"], 51);
    }
    json three = {{"stop_count", 3}, {"s2_r", 255}, {"s3_r", 255}};
    migrate_colors_to_float(three, kColorRows);
    EXPECT_EQ(three["s2_r"], 1.0);
    EXPECT_EQ(three["s3_r"], 255);
}

TEST(ColorLift, TypesWithoutColorRowsAndNonObjectsStayAsTheyAre) {
    json params = {{"stop_count", 4}, {"s2_r", 255}, {"count", 7}};
    const json before = params;
    migrate_colors_to_float(params, kPlainRows);
    EXPECT_EQ(params, before);
    migrate_colors_to_float(params, {});
    EXPECT_EQ(params, before);
    json list = json::array({255, 128});
    migrate_colors_to_float(list, kColorRows);
    EXPECT_EQ(list, json::array({255, 128}));
}

ParamSpecSpan canvas_color_rows(std::int32_t type) {
    return type == static_cast<std::int32_t>(NodeType::CANVAS) ? ParamSpecSpan(kColorRows) : ParamSpecSpan();
}

TEST(ColorLift, NodeEntryUsesTheRowsOfItsTypeOnlyWithTheLookupInstalled) {
    const json entry = {{"type", "CANVAS"}, {"params", {{"glow_r", 255}}}};
    {
        const ReaderHooksGuard hooks(nullptr, nullptr);
        json unchanged = entry;
        migrate_node_entry_colors_to_float(unchanged);
        EXPECT_EQ(unchanged, entry);
    }
    const ReaderHooksGuard hooks(nullptr, &canvas_color_rows);
    json lifted = entry;
    migrate_node_entry_colors_to_float(lifted);
    EXPECT_EQ(lifted["params"]["glow_r"], 1.0);

    const json untouched[] = {
        {{"type", "BLUR"}, {"params", {{"glow_r", 255}}}},
        {{"type", "NO_SUCH_TYPE"}, {"params", {{"glow_r", 255}}}},
        {{"type", 0}, {"params", {{"glow_r", 255}}}},
        {{"type", "CANVAS"}, {"params", json::array({255})}},
        {{"type", "CANVAS"}},
        json::array({1}),
    };
    for (const json& other : untouched) {
        SCOPED_TRACE(other.dump());
        json copy = other;
        migrate_node_entry_colors_to_float(copy);
        EXPECT_EQ(copy, other);
    }
}

}  // namespace
}  // namespace quorlane::graph_io
