#include "ui/automation/ParamKeyRules.h"

#include <cmath>

namespace quorlane::automation::detail {

namespace {

constexpr std::string_view kStopFields[] = {"pos", "r", "g", "b", "a", "gray", "mid"};

}  // namespace

std::optional<DynamicListKey> classify_dynamic_list_key(std::string_view key) {
    if (key == "hue_path") return DynamicListKey{7, -1};
    if (key.size() < 3 || key[0] != 's') return std::nullopt;

    std::size_t pos = 1;
    int index = 0;
    std::size_t digits = 0;
    while (pos < key.size() && key[pos] >= '0' && key[pos] <= '9') {
        if (++digits > 3) return std::nullopt;
        index = index * 10 + (key[pos] - '0');
        ++pos;
    }
    if (digits == 0 || (digits > 1 && key[1] == '0') || index >= 8) return std::nullopt;
    if (pos >= key.size() || key[pos] != '_') return std::nullopt;

    const std::string_view field = key.substr(pos + 1);
    for (int kind = 0; kind < 7; ++kind) {
        if (field == kStopFields[kind]) return DynamicListKey{kind, index};
    }
    return std::nullopt;
}

bool is_color_param_key(std::string_view key) {
    for (std::uint8_t kind = 0; kind < kScalarTwinKindCount; ++kind) {
        if (const auto fixed = scalar_twin_param_key(kind); fixed && key == *fixed) return true;
    }
    const auto dynamic = classify_dynamic_list_key(key);
    return dynamic && dynamic->kind == 5;
}

bool is_system_param_key(std::string_view key) {
    return !key.empty() && key.front() == '_';
}

}  // namespace quorlane::automation::detail
