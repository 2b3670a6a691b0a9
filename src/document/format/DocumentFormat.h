#pragma once

// Rules of the document file (.quor, and .quort templates with the same content): its format
// version, which "_" parameter keys a document keeps, the keys of dynamic lists, and its text form.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "core/base/JsonRead.h"
#include "core/params/ParamSpec.h"

namespace quorlane {

// The "format_version" of every written document.
inline constexpr std::int32_t kDocumentFormatVersion = 23;

// SYSTEM_PERSISTED for "_active_cache", "_fp_state", "_export_output_fp", "_export_paths_fp",
// "_export_ok_msg" and "_presentation_state"; SYSTEM_TRANSIENT for any other key starting with "_";
// USER otherwise (the empty key too).
ParamPersistence system_param_persistence(std::string_view key);
// A SYSTEM_PERSISTED or SYSTEM_TRANSIENT key.
bool is_system_param_key(std::string_view key);
// A SYSTEM_TRANSIENT key: never written to a document.
bool is_transient_system_param_key(std::string_view key);

// One key of a dynamic list: field kind 0 "pos", 1 "r", 2 "g", 3 "b", 4 "a", 5 "gray", 6 "mid",
// 7 the list-wide "hue_path" (index -1).
struct DynamicListKey {
    std::int32_t kind = 0;
    std::int32_t index = -1;

    friend bool operator==(const DynamicListKey&, const DynamicListKey&) = default;
};

// "hue_path", or "s" + one digit 0..7 + "_" + a field name; nothing for any other key.
std::optional<DynamicListKey> classify_dynamic_list_key(std::string_view key);

// One process-wide empty array, for readers whose expected array is missing.
const nlohmann::json& static_empty_json_array();
// The array stored under `key` when `value` is an object holding an array there, else the shared
// empty array.
const nlohmann::json& json_array_or_empty(const nlohmann::json& value, std::string_view key);

// The text form of a document: 2-space indentation, keys in ascending byte order, raw UTF-8, no
// final line feed. Throws nlohmann::json::type_error for a string that is not valid UTF-8.
std::string document_text(const nlohmann::json& document);

}  // namespace quorlane
