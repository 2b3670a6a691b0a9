#pragma once

#include <string>
#include <string_view>

// Key and colour rules of automation validation, beside the document format's key rules
// (classify_dynamic_list_key, is_system_param_key).
namespace quorlane::automation::detail {

// "s" + index + "_" + field for kinds 0..6, "hue_path" for kind 7, "s" + index + "_" otherwise.
std::string dynamic_list_param_key(int kind, int index);

// True for the fixed gray and material-constant keys and for stop gray keys (s{i}_gray).
bool is_color_param_key(std::string_view key);

}  // namespace quorlane::automation::detail
