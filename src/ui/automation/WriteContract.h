#pragma once

#include <cstddef>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/params/ParamSpec.h"

// JSON-Schema-style description of the params a client may write into a node type, and an example
// params object of every sendable default. Both are pure functions of the type's rows.
namespace quorlane::automation {

// {"type": "object", "properties": {...}, "additionalProperties": false}, plus the gradient model's
// "description" and injected stop properties for types that use that model.
nlohmann::json build_write_contract(ParamSpecSpan specs);

// Adds the property of row `index` (and the "<key>_unit" companion of pixel rows) to `properties`.
void add_param_property(nlohmann::json& properties, ParamSpecSpan specs, std::size_t index);

// One member per row with a sendable default; JSON rows, empty texts and injected keys are left out.
nlohmann::json build_params_example(ParamSpecSpan specs);

// True when the row's default lies outside its own range: the default is an "unset" marker.
bool has_no_sendable_default(const ParamSpec& row);

// Published default of a COLOR_F row: c/255 for alpha, the sRGB decode of c for colour channels.
double linear_color_default(ParamSpecSpan specs, std::size_t index);

// Whole numbers below 1e15 in plain decimal, anything else as "%g" writes it.
std::string number_text(double value);

// Description of a gray-level FLOAT row with bounds [min, max].
std::string gray_level_note(double min, double max);

// "0=First, 1=Second, ..." over the row's option labels, indices counted from 0.
std::string enum_label_list(const ParamSpec& row);

}  // namespace quorlane::automation
