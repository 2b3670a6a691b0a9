#include "core/params/ParamColorRead.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "core/image/WorkingSpace.h"
#include "core/params/ParamReader.h"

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
double srgb_decode(double x) { return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4); }

constexpr const char* kSuffixes[] = {"r", "g", "b", "a"};

// A stored number, or null for an absent or non-numeric key.
const nlohmann::json* number_at(const nlohmann::json& params, std::string_view prefix, int channel) {
    const nlohmann::json* v = find_key(params, std::string(prefix) + kSuffixes[channel]);
    return v != nullptr && v->is_number() ? v : nullptr;
}

// An integer number as int (limited to the int range), a floating one truncated toward zero.
int integer_of(const nlohmann::json& v) {
    constexpr double kLo = std::numeric_limits<int>::min();
    constexpr double kHi = std::numeric_limits<int>::max();
    if (v.is_number_unsigned()) return static_cast<int>(std::min<std::uint64_t>(v.get<std::uint64_t>(), INT32_MAX));
    if (v.is_number_integer()) return static_cast<int>(std::clamp<std::int64_t>(v.get<std::int64_t>(), INT32_MIN, INT32_MAX));
    const double x = v.get<double>();
    return std::isfinite(x) ? static_cast<int>(std::trunc(std::clamp(x, kLo, kHi))) : 0;
}

float table_entry(int value) { return srgb_u8_to_linear_table()[static_cast<std::size_t>(std::clamp(value, 0, 255))]; }

// Per-channel readers; `keep` leaves absent channels as they come in.
float u8_channel(const nlohmann::json& v) { return static_cast<float>(integer_of(v)) / 255.0f; }

float encoded_channel(const nlohmann::json& v, bool alpha) {
    if (!v.is_number_float()) return static_cast<float>(integer_of(v)) / 255.0f;
    const double x = v.get<double>();
    if (alpha) return static_cast<float>(x);
    double encoded = srgb_encode(x);
    if (encoded >= 0.0 && encoded <= 1.0) encoded = std::round(encoded * 255.0) / 255.0;
    return static_cast<float>(encoded);
}

float decoded_channel(const nlohmann::json& v, bool alpha) {
    if (v.is_number_float()) return v.get<float>();
    return alpha ? static_cast<float>(integer_of(v)) / 255.0f : table_entry(integer_of(v));
}

template <typename Read>
void read_channels(const nlohmann::json& params, std::string_view prefix, float rgba[4], int channels,
                   const float* fallback, Read read) {
    const int count = std::clamp(channels, 3, 4);
    for (int i = 0; i < count; ++i) {
        const nlohmann::json* v = number_at(params, prefix, i);
        rgba[i] = v != nullptr ? read(*v, i == 3) : fallback[i];
    }
    if (count < 4) rgba[3] = 1.0f;
}

}  // namespace

const std::array<float, 256>& srgb_u8_to_linear_table() {
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (int i = 0; i < 256; ++i) t[static_cast<std::size_t>(i)] = static_cast<float>(srgb_decode(i / 255.0));
        return t;
    }();
    return table;
}

int read_int_param(const nlohmann::json& params, std::string_view key, int default_value) {
    const nlohmann::json* v = find_key(params, std::string(key));
    return v != nullptr && v->is_number() ? integer_of(*v) : default_value;
}

float srgb_to_linear(float x) { return static_cast<float>(srgb_decode(x)); }

float srgb_to_linear_exact(double x) {
    const int n = unit_to_u8(x);
    if (static_cast<double>(n) / 255.0 == x) return table_entry(n);
    return static_cast<float>(srgb_decode(x));
}

float read_srgb_channel(const nlohmann::json& params, std::string_view key, int default_value) {
    const nlohmann::json* v = find_key(params, std::string(key));
    if (v == nullptr || !v->is_number()) return table_entry(default_value);
    return decoded_channel(*v, false);
}

void read_rgba_from_keys(const nlohmann::json& params, std::string_view prefix, float rgba[4], int channels,
                         int default_value) {
    const float d = table_entry(default_value);
    const float fallback[4] = {d, d, d, static_cast<float>(default_value) / 255.0f};
    read_channels(params, prefix, rgba, channels, fallback, decoded_channel);
}

void read_color_param_u8(const nlohmann::json& params, std::string_view prefix, float rgba[4], int channels,
                         int default_value) {
    const float d = static_cast<float>(default_value) / 255.0f;
    const float fallback[4] = {d, d, d, d};
    read_channels(params, prefix, rgba, channels, fallback,
                  [](const nlohmann::json& v, bool) { return u8_channel(v); });
}

void read_color_param_linear(const nlohmann::json& params, std::string_view prefix, float rgba[4], int channels,
                             int default_value) {
    const float d = static_cast<float>(default_value) / 255.0f;
    const float fallback[4] = {d, d, d, d};
    read_channels(params, prefix, rgba, channels, fallback, encoded_channel);
}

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
    const float incoming[4] = {rgba[0], rgba[1], rgba[2], rgba[3]};
    if (!float_document) {
        read_channels(params, prefix, rgba, count, incoming,
                      [](const nlohmann::json& v, bool) { return u8_channel(v); });
        return;
    }
    if (working_space == static_cast<int>(WorkingSpace::srgb)) {
        read_channels(params, prefix, rgba, count, incoming, encoded_channel);
        return;
    }
    read_channels(params, prefix, rgba, count, incoming, decoded_channel);
    color_to_working_space(rgba, static_cast<WorkingSpace>(working_space));
    if (count == 4 && number_at(params, prefix, 3) == nullptr) rgba[3] = alpha_default;
}

}  // namespace quorlane
