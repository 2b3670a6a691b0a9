#pragma once

// The JSON object form of one destination preset, as "destinations.json" and texture-set exports
// keep it. Reading does not validate; callers that accept presets from users run validate_preset.

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/base/Result.h"
#include "document/presets/DestinationPreset.h"

namespace quorlane::destination_presets {

Result<DestinationPreset, std::string> preset_from_json(const nlohmann::json& value);

// One lane object, its channel set taken from the lane's key.
Result<LaneSpec, std::string> parse_lane(ChannelSet set, const nlohmann::json& value);

// Writes "id", "label" and "files" always, every other key only when it differs from its default.
nlohmann::json preset_to_json(const DestinationPreset& preset);
nlohmann::json lane_to_json(const LaneSpec& lane);

}  // namespace quorlane::destination_presets
