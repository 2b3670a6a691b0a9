#include "core/params/GrayLevels.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "core/image/PixelConversion.h"
#include "core/params/ParamColorRead.h"

namespace quorlane::gray_levels {

namespace {

// "s" + stop index 0..7 + "_gray".
bool is_stop_gray_key(std::string_view key) {
    return key.size() == 7 && key[0] == 's' && key[1] >= '0' && key[1] <= '7' && key.substr(2) == "_gray";
}

double canonical_stop_gray(const nlohmann::json& value) {
    if (value.is_number_integer()) return value.get<double>() / 255.0;
    const double stored = value.get<double>();
    if (!std::isfinite(stored)) return stored;
    const float linear = static_cast<float>(stored);
    const int code = linear_to_srgb8(linear);
    if (srgb_u8_to_linear_table()[static_cast<std::size_t>(code)] == linear) return code / 255.0;
    const float encoded = linear <= 0.0031308f ? 12.92f * linear : 1.055f * std::pow(linear, 1.0f / 2.4f) - 0.055f;
    return encoded;
}

double canonical_gray(NodeType type, std::string_view key, double value) {
    if (!std::isfinite(value)) return value;
    const bool unclamped = type == NodeType::PATTERN && (key == "ca_gray" || key == "cb_gray");
    if (!unclamped) value = std::clamp(value, 0.0, 255.0);
    value = std::clamp(value, static_cast<double>(std::numeric_limits<std::int32_t>::min()),
                       static_cast<double>(std::numeric_limits<std::int32_t>::max()));
    return std::trunc(value) / 255.0;
}

}  // namespace

bool is_gray_level_key(NodeType type, std::string_view key) {
    switch (type) {
        case NodeType::CANVAS:
            return key == "bg_gray";
        case NodeType::SHAPE:
            return key == "bg_gray" || key == "fill_gray" || key == "stroke_gray";
        case NodeType::GRADIENT:
            return is_stop_gray_key(key);
        case NodeType::PATTERN:
            return key == "ca_gray" || key == "cb_gray";
        case NodeType::TEXT:
            return key == "color_gray";
        default:
            return false;
    }
}

std::int32_t convert_to_canonical(NodeType type, nlohmann::json& params, std::int32_t file_version) {
    if (file_version > 22 || !params.is_object()) return 0;
    std::int32_t changed = 0;
    for (auto it = params.begin(); it != params.end(); ++it) {
        if (!it->is_number() || !is_gray_level_key(type, it.key())) continue;
        double result = type == NodeType::GRADIENT ? canonical_stop_gray(*it)
                                                   : canonical_gray(type, it.key(), it->get<double>());
        if (result == 0.0) result = 0.0;  // no negative zero
        *it = result;
        ++changed;
    }
    return changed;
}

}  // namespace quorlane::gray_levels
