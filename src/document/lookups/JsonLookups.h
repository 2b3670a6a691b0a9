#pragma once

// Typed reads of one member of a JSON object into a variable that already holds its default. The
// variable changes only when the value is an object whose member of exactly that name (case
// matters) has the one expected JSON type; anything else leaves it as it was and reports nothing.

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace quorlane {

// Takes a JSON boolean only: no number, no string, no null.
void json_update_bool(const nlohmann::json& value, const char* key, bool& target);

// Takes a JSON string only (the empty string included): no number, no boolean, no null.
void json_update_string(const nlohmann::json& value, const char* key, std::string& target);

}  // namespace quorlane
