#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "document/values/ParamValueKeys.h"

// Key and colour rules of automation validation.
namespace quorlane::automation::detail {

// Field kinds of gradient stop keys: 0 pos, 1 r, 2 g, 3 b, 4 a, 5 gray, 6 mid, 7 hue path.
struct DynamicListKey {
    int kind = 0;
    int index = -1;  // stop index, -1 for "hue_path"
};

// Recognises "hue_path" and "s" + stop index 0..7 + "_" + pos, r, g, b, a, gray or mid.
std::optional<DynamicListKey> classify_dynamic_list_key(std::string_view key);

using quorlane::dynamic_list_param_key;

// True for the fixed gray and material-constant keys and for stop gray keys (s{i}_gray).
bool is_color_param_key(std::string_view key);

// True for every non-empty key starting with "_" (the persisted and transient system parameters).
bool is_system_param_key(std::string_view key);


}  // namespace quorlane::automation::detail
