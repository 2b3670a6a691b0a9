#include "core/node/ParamsClip.h"

#include <algorithm>
#include <cmath>

#include "core/params/GrayLevels.h"
#include "core/base/JsonRead.h"
#include "core/params/MaskFromImageUpgrade.h"
#include "core/node/NodeBase.h"
#include "core/catalog/NodeTypeCatalogue.h"
#include "core/node/ParamCompletion.h"
#include "core/params/ParamSpec.h"
#include "core/params/ShapeRotation.h"

namespace quorlane {

namespace {

constexpr const char* kMarker = "quorlane_node_params";

}  // namespace

nlohmann::json params_for_clip(NodeType type, const nlohmann::json& params) {
    nlohmann::json copied = nlohmann::json::object();
    if (params.is_object()) {
        for (auto it = params.begin(); it != params.end(); ++it) {
            const std::string& key = it.key();
            if ((!key.empty() && key.front() == '_') || key == "private_paths") continue;
            copied[key] = it.value();
        }
    }
    copied.erase("note");
    strip_flagged_params(type, copied);
    return copied;
}

namespace params_clip {

std::string make_params_clip_text(NodeType type, const nlohmann::json& params) {
    nlohmann::json clip = nlohmann::json::object();
    clip[kMarker] = 1;
    clip["node_type"] = node_type_serial_name(type);
    clip["params_format_version"] = kCurrentParamVersion;
    clip["params"] = params_for_clip(type, params);
    return clip.dump();
}

bool parse_params_clip(std::string_view text, ParsedParamsClip& clip) {
    if (text.empty()) return false;
    const nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded() || !value.is_object()) return false;
    if (!value.contains(kMarker)) return false;
    const auto node_type = value.find("node_type");
    if (node_type == value.end() || !node_type->is_string()) return false;
    const auto params = value.find("params");
    if (params == value.end() || !params->is_object()) return false;
    if (json_nesting_exceeds_limit(*params, 0)) return false;

    clip.node_type = node_type->get<std::string>();
    clip.format_version = 0;
    const auto version = value.find("params_format_version");
    if (version != value.end() && version->is_number()) {
        // Integers of any width and floating values alike; a fraction is dropped, the range held.
        const double v = version->get<double>();
        if (std::isfinite(v)) clip.format_version = static_cast<std::int32_t>(std::clamp(v, -2147483648.0, 2147483647.0));
    }
    clip.params = *params;
    return true;
}

}  // namespace params_clip

nlohmann::json params_clip_upgrade_params(const params_clip::ParsedParamsClip& clip, NodeType target,
                                          const NodeBase* node, bool migrate_encoding) {
    nlohmann::json params = clip.params;
    if (clip.format_version >= 1 && clip.format_version <= 22 && node != nullptr) {
        params = node->upgrade_params(params, clip.format_version);
    }
    switch (target) {
        case NodeType::MASK_FROM_IMAGE:
            upgrade_threshold_mode_params(params);
            break;
        case NodeType::LUMA_KEY:
        case NodeType::GRADIENT_MAP:
            apply_param_change_hook(target, params);
            break;
        case NodeType::SHAPE:
            shape::read_rotation_degrees(params, true);
            break;
        default:
            break;
    }
    if (migrate_encoding) migrate_rgb_blend_encoding(target, params, true);
    if (clip.format_version < kCurrentParamVersion) gray_levels::convert_to_canonical(target, params, clip.format_version);
    return params;
}

}  // namespace quorlane
