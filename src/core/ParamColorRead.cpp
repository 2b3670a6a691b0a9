#include "core/ParamColorRead.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "core/WorkingSpace.h"

namespace quorlane {
namespace {

const nlohmann::json* find_key(const nlohmann::json& params, const std::string& key) {
    if (!params.is_object()) {
        return nullptr;
    }
    const auto it = params.find(key);
    return it == params.end() ? nullptr : &*it;
}

double srgb_encode(double x) { return x <= 0.0031308 ? 12.92 * x : 1.055 * std::pow(x, 1.0 / 2.4) - 0.055; }

}  // namespace

int json_color_u8_param(const nlohmann::json& params, std::string_view key, unsigned default_value, bool unit) {
    const auto fallback = static_cast<int>(std::min<unsigned>(default_value, std::numeric_limits<int>::max()));
    const nlohmann::json* v = find_key(params, std::string(key));
    if (v == nullptr || !v->is_number()) {
        return fallback;
    }
    constexpr auto kIntMax = static_cast<std::int64_t>(std::numeric_limits<int>::max());
    constexpr auto kIntMin = static_cast<std::int64_t>(std::numeric_limits<int>::min());
    if (v->is_number_unsigned()) {
        return static_cast<int>(std::min<std::uint64_t>(v->get<std::uint64_t>(), kIntMax));
    }
    if (v->is_number_integer()) {
        return static_cast<int>(std::clamp(v->get<std::int64_t>(), kIntMin, kIntMax));
    }
    const double x = v->get<double>();
    if (!std::isfinite(x)) {
        return fallback;
    }
    const double scaled = (unit ? x : srgb_encode(x)) * 255.0;
    return static_cast<int>(std::round(std::clamp(scaled, 0.0, 255.0)));
}

void read_color_param_mode(const nlohmann::json& params, std::string_view prefix, float rgba[4], int components,
                           int mode, bool float_document, bool flag, int working_space, float alpha_default) {
    (void)mode;
    (void)flag;
    const int count = std::clamp(components, 3, 4);
    static constexpr const char* kSuffixes[] = {"r", "g", "b", "a"};
    bool alpha_read = false;
    for (int i = 0; i < count; ++i) {
        const nlohmann::json* v = find_key(params, std::string(prefix) + kSuffixes[i]);
        if (v != nullptr && v->is_number()) {
            rgba[i] = v->get<float>();
            alpha_read = alpha_read || i == 3;
        }
    }
    if (!float_document) {
        return;
    }
    if (working_space != static_cast<int>(WorkingSpace::srgb)) {
        color_to_working_space(rgba, static_cast<WorkingSpace>(working_space));
    }
    if (count == 4 && !alpha_read) {
        rgba[3] = alpha_default;
    }
}

}  // namespace quorlane
