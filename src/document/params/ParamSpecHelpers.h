#pragma once

// Small operations over a node's parameter object and its type's ParamSpec rows: reading a text,
// telling stored defaults of OmitWhenDefault rows (such keys are not kept while they hold their
// default) and finding the alpha rows of colours.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "core/params/ParamSpec.h"

namespace quorlane {

// The string stored under `key` when `params` is an object holding a string there, else `fallback`.
std::string param_string_or(const nlohmann::json& params, std::string_view key, std::string_view fallback);

// Whether `value` counts as the row's default: only for OmitWhenDefault rows; null always does; a
// BOOL needs the default boolean; a STRING row counts the empty string and every non-string; a JSON
// row needs a default text that parses to an equal value; the numeric kinds need a number equal to
// the default number.
bool param_equals_spec_default(const ParamSpec& row, const nlohmann::json& value);

// Removes, in row order, the keys of OmitWhenDefault rows that hold their default; returns how many.
// Nothing for a value that is not an object.
std::size_t strip_default_valued_params(ParamSpecSpan rows, nlohmann::json& params);

// A row keyed "..._a", or the fourth row of a run of rows sharing one colour group. False for an
// index outside the rows.
bool is_alpha_component_spec(ParamSpecSpan rows, std::size_t index);

// ((n mod 3) + 3) mod 3: n brought into 0..2.
std::int32_t wrap_to_three(std::int64_t n);

}  // namespace quorlane
