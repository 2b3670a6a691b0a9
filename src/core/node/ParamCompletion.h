#pragma once

// Bringing a node's parameter object up to date by node type: completion of a new node's
// parameters, upgrade of parameters written by an earlier version, the move to encoded RGB
// blending, and the reset of parameters to their defaults.

#include <cstdint>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "core/catalog/NodeType.h"
#include "core/params/ParamSpec.h"

namespace quorlane {

class NodeBase;

// The parameter version written by this build; versions 1..22 are upgraded on load.
inline constexpr std::int32_t kCurrentParamVersion = 23;

// Adds the keys the current version of the type expects and the object lacks, with a new node's
// values; existing values stay. Nothing unless params is an object. Node objects of the type are
// made by create_node_from_table where a step needs one.
void complete_params(NodeType type, nlohmann::json& params);

// Whether the type's node class rewrites its parameters when they are upgraded.
bool upgrades_through_node_class(NodeType type);

// Fills the keys older documents lack with their earlier meaning, then, for the types whose class
// rewrites its parameters, replaces params by a fresh node object's upgrade_params at the current
// version. Nothing unless params is an object.
void upgrade_params_for_type(NodeType type, nlohmann::json& params);

// Brings dependent parameters in line after a change or a paste: a fresh node object of the type
// rewrites the object through its current-version upgrade. Nothing unless params is an object and
// the type has a node object.
void apply_param_change_hook(NodeType type, nlohmann::json& params);

// Moves GRADIENT_MAP, GRADIENT and SCATTER parameters to encoded RGB blending; returns whether
// the object changed.
bool migrate_rgb_blend_encoding(NodeType type, nlohmann::json& params, bool adjust_interpolation);

// A copy of params (an empty object when params is not an object) with the default of every row
// of default_policy 2 and no_default_fill 0 whose key is absent, in row order.
nlohmann::json add_missing_default_params(ParamSpecSpan rows, const nlohmann::json& params);

// The parameters a reset gives a node of the type: add_missing_default_params of the type's rows
// over the node object's default_params.
nlohmann::json reset_params_for_type(NodeType type, const NodeBase& node);

// Whether the reset of one parameter is offered: for a no_default_fill row, whether the key is
// present; otherwise whether defaults hold the key and params do not hold an equal value.
bool param_reset_available(std::string_view key, const nlohmann::json& params, const nlohmann::json& defaults,
                           ParamSpecSpan rows);

// Resets one parameter: erases it for a no_default_fill row, else copies the default. Returns
// false when the reset is not available. Raises the JSON library's type errors when params
// (erase) or defaults (read) is not an object.
bool reset_param_to_default(std::string_view key, nlohmann::json& params, const nlohmann::json& defaults,
                            ParamSpecSpan rows);

}  // namespace quorlane
