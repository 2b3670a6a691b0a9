#pragma once

// The lift of COLOR_F parameters from the 8-bit codes that documents of format version 4 and
// older stored to scene-linear floats.

#include <nlohmann/json_fwd.hpp>

#include "core/params/ParamSpec.h"

namespace quorlane::graph_io {

// For each COLOR_F row, in row order, whose key holds an integer: an alpha row
// (is_alpha_component_spec) becomes code / 255, the code taken as it is; any other row becomes the
// 8-bit sRGB table entry of the code clamped to 0..255. With an integer "stop_count" (clamped to
// 0..8) the dynamic gradient stops from 2 to count - 1 get the same for their "_r", "_g", "_b"
// channels and "_a" alpha. Floats and other values stay; nothing happens when `params` is not an
// object or the rows hold no COLOR_F row.
void migrate_colors_to_float(nlohmann::json& params, ParamSpecSpan rows);

// migrate_colors_to_float of a node entry's "params" with the rows of the type its "type" text
// names, looked up through document_param_specs_hook. Nothing when the hook is empty, the type is
// unknown or "params" is not an object.
void migrate_node_entry_colors_to_float(nlohmann::json& node_entry);

}  // namespace quorlane::graph_io
