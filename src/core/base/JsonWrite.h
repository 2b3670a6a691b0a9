#pragma once

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace quorlane {

// The text of a small JSON state or user file: a 2-space indent, non-ASCII characters as raw
// UTF-8, object keys in ascending byte order and one final line feed. Nothing when a string in
// `value` is not valid UTF-8.
std::optional<std::string> json_file_text(const nlohmann::json& value);

}  // namespace quorlane
