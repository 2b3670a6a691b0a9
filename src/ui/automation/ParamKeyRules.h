#pragma once

#include <string>
#include <string_view>

#include "document/format/DocumentFormat.h"
#include "document/values/ParamValueKeys.h"

// Key and colour rules of automation validation, beside the document's key rules
// (classify_dynamic_list_key, is_system_param_key, dynamic_list_param_key).
namespace quorlane::automation::detail {

using quorlane::classify_dynamic_list_key;
using quorlane::dynamic_list_param_key;

// True for the fixed gray and material-constant keys and for stop gray keys (s{i}_gray).
bool is_color_param_key(std::string_view key);

}  // namespace quorlane::automation::detail
