#include "core/params/GrayLevels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "core/params/ParamColorRead.h"

namespace quorlane {
namespace {

using nlohmann::json;

struct Case {
    const char* name;
    NodeType type;
    std::string key;
    json stored;
    json expected;
};

TEST(GrayLevels, OlderGrayLevelsConvertByTypeAndKey) {
    const double int_max = std::numeric_limits<std::int32_t>::max();
    const Case cases[] = {
        {"canvas code", NodeType::CANVAS, "bg_gray", 128, 128.0 / 255.0},
        {"canvas code clamped to 255", NodeType::CANVAS, "bg_gray", 300, 1.0},
        {"fraction truncated", NodeType::CANVAS, "bg_gray", 127.9, 127.0 / 255.0},
        {"negative clamped to zero", NodeType::TEXT, "color_gray", -7, 0.0},
        {"shape fill", NodeType::SHAPE, "fill_gray", 51, 0.2},
        {"pattern keeps codes above 255", NodeType::PATTERN, "ca_gray", 300, 300.0 / 255.0},
        {"pattern keeps negative codes", NodeType::PATTERN, "cb_gray", -300, -300.0 / 255.0},
        {"pattern held in int32", NodeType::PATTERN, "cb_gray", 1e12, int_max / 255.0},
        {"unsigned code", NodeType::CANVAS, "bg_gray", std::uint64_t{255}, 1.0},
        {"gradient stop integer not clamped", NodeType::GRADIENT, "s3_gray", 510, 2.0},
        {"gradient stop outside 0..7", NodeType::GRADIENT, "s8_gray", 255, 255},
        {"key of another type", NodeType::CANVAS, "fill_gray", 128, 128},
        {"material constants stay", NodeType::TEXTURE_SET, "const_roughness", 128, 128},
        {"text is not a number", NodeType::CANVAS, "bg_gray", "128", "128"},
        {"infinity stays", NodeType::CANVAS, "bg_gray", std::numeric_limits<double>::infinity(),
         std::numeric_limits<double>::infinity()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json params = {{c.key, c.stored}, {"radius", 128}};
        gray_levels::convert_to_canonical(c.type, params, 22);
        EXPECT_EQ(params[c.key], c.expected);
        EXPECT_EQ(params[c.key].type(), c.expected.type());
        EXPECT_EQ(params["radius"], 128);
    }
}

TEST(GrayLevels, CurrentVersionIsNeverTouched) {
    json params = {{"bg_gray", 128}};
    EXPECT_EQ(gray_levels::convert_to_canonical(NodeType::CANVAS, params, 23), 0);
    EXPECT_EQ(params, (json{{"bg_gray", 128}}));
    json gradient = {{"s0_gray", 0.5}};
    EXPECT_EQ(gray_levels::convert_to_canonical(NodeType::GRADIENT, gradient, 24), 0);
    EXPECT_EQ(gradient, (json{{"s0_gray", 0.5}}));
}

TEST(GrayLevels, StopGrayStoredAsTableValueReadsAsItsCode) {
    const auto& table = srgb_u8_to_linear_table();
    for (int code = 0; code < 256; ++code) {
        SCOPED_TRACE(code);
        json params = {{"s0_gray", static_cast<double>(table[static_cast<std::size_t>(code)])}};
        gray_levels::convert_to_canonical(NodeType::GRADIENT, params, 22);
        EXPECT_EQ(params["s0_gray"].get<double>(), code / 255.0);
    }
}

TEST(GrayLevels, StopGrayOffTheTableReadsAsItsSrgbEncoding) {
    const float values[] = {0.5f, 0.002f, 2.0f, -0.25f};
    for (const float v : values) {
        SCOPED_TRACE(v);
        json params = {{"s1_gray", static_cast<double>(v)}};
        gray_levels::convert_to_canonical(NodeType::GRADIENT, params, 22);
        const float encoded = v <= 0.0031308f ? 12.92f * v : 1.055f * std::pow(v, 1.0f / 2.4f) - 0.055f;
        EXPECT_FLOAT_EQ(params["s1_gray"].get<float>(), encoded);
    }
}

}  // namespace
}  // namespace quorlane
