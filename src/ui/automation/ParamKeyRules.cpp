#include "ui/automation/ParamKeyRules.h"

#include "document/format/DocumentFormat.h"

namespace quorlane::automation::detail {

namespace {

constexpr std::string_view kStopFields[] = {"pos", "r", "g", "b", "a", "gray", "mid"};

constexpr std::string_view kColorParamKeys[] = {
    "bg_gray",         "ca_gray",        "cb_gray",  "fill_gray",    "stroke_gray",   "color_gray",
    "const_roughness", "const_metallic", "const_ao", "const_height", "const_opacity",
};

}  // namespace

std::string dynamic_list_param_key(int kind, int index) {
    if (kind == 7) return "hue_path";
    std::string key = "s" + std::to_string(index) + "_";
    if (kind >= 0 && kind < 7) key += kStopFields[kind];
    return key;
}

bool is_color_param_key(std::string_view key) {
    for (std::string_view fixed : kColorParamKeys) {
        if (key == fixed) return true;
    }
    const auto dynamic = classify_dynamic_list_key(key);
    return dynamic && dynamic->kind == 5;
}

}  // namespace quorlane::automation::detail
