#include "document/values/ParamValueKeys.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <nlohmann/json.hpp>

namespace quorlane {
namespace {

constexpr std::string_view kStopFields[] = {"pos", "r", "g", "b", "a", "gray", "mid"};

struct TwinKind {
    std::string_view key;  // empty for the stop grey, whose key depends on the stop
    double default_value;
    double min;
    double max;
};

constexpr double kCode128 = 128.0 / 255.0;

constexpr TwinKind kTwinKinds[] = {
    {"bg_gray", 0.0, -16.0, 16.0},
    {"ca_gray", 0.0, -16.0, 16.0},
    {"cb_gray", 1.0, -16.0, 16.0},
    {"fill_gray", 1.0, -16.0, 16.0},
    {"stroke_gray", 0.0, -16.0, 16.0},
    {"color_gray", 1.0, 0.0, 1.0},
    {"", 0.0, -16.0, 16.0},
    {"const_roughness", kCode128, 0.0, 1.0},
    {"const_metallic", 0.0, 0.0, 1.0},
    {"const_ao", 1.0, 0.0, 1.0},
    {"const_height", kCode128, 0.0, 1.0},
    {"const_opacity", 1.0, 0.0, 1.0},
};

static_assert(std::size(kTwinKinds) == kScalarTwinKindCount);

}  // namespace

std::string dynamic_list_param_key(int field, int stop) {
    if (field == kGradientHuePathField) return "hue_path";
    std::string key = "s" + std::to_string(stop) + "_";
    if (field >= 0 && field < static_cast<int>(std::size(kStopFields))) key += kStopFields[field];
    return key;
}

std::optional<std::string> scalar_twin_param_key(std::uint8_t kind) {
    if (kind >= kScalarTwinKindCount || kTwinKinds[kind].key.empty()) return std::nullopt;
    return std::string(kTwinKinds[kind].key);
}

std::optional<std::string> scalar_twin_key_of(ScalarTwinRef twin) {
    if (twin.kind == kScalarTwinStopGray) return dynamic_list_param_key(kGradientStopGrayField, twin.index);
    return scalar_twin_param_key(twin.kind);
}

double read_scalar_twin_value(const nlohmann::json& params, ScalarTwinRef twin) {
    if (twin.kind >= kScalarTwinKindCount) return 0.0;
    const TwinKind& kind = kTwinKinds[twin.kind];
    double value = kind.default_value;
    if (params.is_object()) {
        const auto it = params.find(*scalar_twin_key_of(twin));
        if (it != params.end() && it->is_number()) {
            const double stored = it->get<double>();
            if (std::isfinite(stored)) value = stored;
        }
    }
    value = std::clamp(value, kind.min, kind.max);
    return value == 0.0 ? 0.0 : value;
}

}  // namespace quorlane
