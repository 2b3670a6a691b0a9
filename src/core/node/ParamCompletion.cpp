#include "core/node/ParamCompletion.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/node/NodeBase.h"
#include "core/node/NodeRegistry.h"

namespace quorlane {

namespace {

using json = nlohmann::json;

void add_if_absent(json& params, const char* key, json value) {
    if (!params.contains(key)) {
        params[key] = std::move(value);
    }
}

std::shared_ptr<NodeBase> make_node_object(NodeType type) {
    return create_node_from_table(static_cast<std::int32_t>(type));
}

constexpr const char* kPolarRemapDefaultKeys[] = {
    "fit",          "radius",        "rotation",        "direction",   "angle_axis",
    "radial_scale", "amount",        "edge_mode",       "droste_scale", "droste_strands",
    "droste_repeats", "droste_zoom", "droste_levels",   "preset",      "flip_radius",
};

void complete_polar_remap(json& params) {
    const std::shared_ptr<NodeBase> node = make_node_object(NodeType::POLAR_REMAP);
    if (!node) {
        return;
    }
    const json defaults = node->default_params();
    if (!defaults.is_object()) {
        return;
    }
    for (const char* key : kPolarRemapDefaultKeys) {
        const auto it = defaults.find(key);
        if (it != defaults.end()) {
            add_if_absent(params, key, *it);
        }
    }
}

bool reads_image_files(NodeType type) { return type == NodeType::IMAGE_IN || type == NodeType::IMAGE_FOLDER; }

// The numeric default as an integer, truncated toward zero and held inside the int64 range.
std::int64_t integer_default(double value) {
    if (!std::isfinite(value)) {
        return 0;
    }
    constexpr double kLimit = 9.2233720368547748e18;  // 2^63
    if (value >= kLimit) {
        return INT64_MAX;
    }
    if (value <= -kLimit) {
        return INT64_MIN;
    }
    return static_cast<std::int64_t>(value);
}

}  // namespace

bool upgrades_through_node_class(NodeType type) {
    switch (type) {
        case NodeType::SHAPE:
        case NodeType::MASK_APPLY:
        case NodeType::LUMA_KEY:
        case NodeType::GLOW:
        case NodeType::GRADIENT_MAP:
        case NodeType::ROTO:
        case NodeType::POLAR_REMAP:
        case NodeType::SCATTER:
        case NodeType::TEXTURE_SET_FOLDER:
        case NodeType::EXPORT_TEXTURE_SET:
        case NodeType::PATH_WARP:
            return true;
        default:
            return false;
    }
}

void complete_params(NodeType type, json& params) {
    if (!params.is_object()) {
        return;
    }
    if (reads_image_files(type) || type == NodeType::TEXTURE_SET_FOLDER) {
        add_if_absent(params, "exr_alpha", 1);
    }
    if (reads_image_files(type)) {
        add_if_absent(params, "exif_orientation", true);
    }
    if (type == NodeType::GRADIENT_MAP || type == NodeType::GRADIENT || type == NodeType::SCATTER) {
        add_if_absent(params, "rgb_blend_encoded", true);
    }
    switch (type) {
        case NodeType::SHAPE:
            add_if_absent(params, "rotation_cw", true);
            break;
        case NodeType::MASK_REFINE:
            add_if_absent(params, "extend_fill", 0);
            add_if_absent(params, "extend_no_limit", true);
            add_if_absent(params, "extend_keep_transparency", false);
            break;
        case NodeType::GLOW:
            add_if_absent(params, "expand_canvas", true);
            add_if_absent(params, "preserve_brightness", true);
            add_if_absent(params, "threshold_measure", 1);
            break;
        case NodeType::BLUR:
            add_if_absent(params, "edge_mode", 0);
            add_if_absent(params, "fade", 100.0);
            break;
        case NodeType::PATTERN:
            add_if_absent(params, "brick_invert", false);
            break;
        case NodeType::EMBOSS:
            add_if_absent(params, "elevation", 30.0);
            add_if_absent(params, "light_matches_alpha", true);
            break;
        case NodeType::POLAR_REMAP:
            complete_polar_remap(params);
            break;
        case NodeType::SCATTER:
            add_if_absent(params, "gray_output", true);
            add_if_absent(params, "use_density", true);
            add_if_absent(params, "stamp_size", 0);
            add_if_absent(params, "edge_mode", 1);
            break;
        case NodeType::RENDER_3D:
            add_if_absent(params, "texture_library", 1);
            break;
        case NodeType::TEXTURE_SET_FOLDER:
            add_if_absent(params, "source", "auto");
            break;
        case NodeType::ISLAND_MAPS:
            add_if_absent(params, "ignore_smaller", 10.0);
            add_if_absent(params, "separate", 2.5);
            add_if_absent(params, "threshold_auto", true);
            add_if_absent(params, "separate_auto", true);
            break;
        default:
            break;
    }
}

void upgrade_params_for_type(NodeType type, json& params) {
    if (!params.is_object()) {
        return;
    }
    if (reads_image_files(type) || type == NodeType::TEXTURE_SET_FOLDER) {
        add_if_absent(params, "exr_alpha", 0);
    }
    if (reads_image_files(type)) {
        add_if_absent(params, "exif_orientation", false);
    }
    if (!upgrades_through_node_class(type)) {
        return;
    }
    const std::shared_ptr<NodeBase> node = make_node_object(type);
    if (node) {
        params = node->upgrade_params(params, kCurrentParamVersion);
    }
}

void apply_param_change_hook(NodeType type, json& params) {
    if (!params.is_object()) {
        return;
    }
    if (const std::shared_ptr<NodeBase> node = make_node_object(type)) {
        params = node->upgrade_params(params, kCurrentParamVersion);
    }
}

bool migrate_rgb_blend_encoding(NodeType type, json& params, bool adjust_interpolation) {
    if (type != NodeType::GRADIENT_MAP && type != NodeType::GRADIENT && type != NodeType::SCATTER) {
        return false;
    }
    if (!params.is_object()) {
        return false;
    }
    const auto encoded = params.find("rgb_blend_encoded");
    if (encoded != params.end() && encoded->is_boolean() && encoded->get<bool>()) {
        return false;
    }
    const auto interpolation = params.find("interpolation");
    if (interpolation != params.end() && !interpolation->is_number()) {
        return false;
    }
    if (adjust_interpolation) {
        bool keep_interpolation = false;
        if (type == NodeType::GRADIENT) {
            const auto format = params.find("output_format");
            keep_interpolation = format != params.end() && format->is_number() && format->get<double>() == 1.0;
        }
        if (!keep_interpolation) {
            std::int64_t value = 0;
            if (interpolation != params.end()) {
                value = integer_default(interpolation->get<double>());
            }
            value = std::clamp<std::int64_t>(value, 0, 6);
            if (value == 0) {
                params["interpolation"] = 1;
            }
        }
    }
    params["rgb_blend_encoded"] = true;
    return true;
}

json add_missing_default_params(ParamSpecSpan rows, const json& params) {
    json result = params.is_object() ? params : json::object();
    for (const ParamSpec& row : rows) {
        if (row.default_policy != 2 || row.no_default_fill != 0) {
            continue;
        }
        const std::string key(row.key);
        if (result.contains(key)) {
            continue;
        }
        switch (row.type) {
            case ParamType::INT:
            case ParamType::ENUM:
            case ParamType::PIXELS_INT:
            case ParamType::SEED:
                result[key] = integer_default(row.default_num);
                break;
            case ParamType::BOOL:
                result[key] = row.default_bool != 0;
                break;
            case ParamType::STRING:
                result[key] = std::string(row.default_str);
                break;
            case ParamType::JSON:
                break;
            default:
                result[key] = row.default_num;
                break;
        }
    }
    return result;
}

json reset_params_for_type(NodeType type, const NodeBase& node) {
    return add_missing_default_params(param_specs_for_type(type), node.default_params());
}

bool param_reset_available(std::string_view key, const json& params, const json& defaults, ParamSpecSpan rows) {
    const std::string name(key);
    const ParamSpec* row = find_param_spec(rows, key);
    if (row != nullptr && row->no_default_fill != 0) {
        return params.is_object() && params.contains(name);
    }
    if (!defaults.is_object()) {
        return false;
    }
    const auto wanted = defaults.find(name);
    if (wanted == defaults.end()) {
        return false;
    }
    if (!params.is_object()) {
        return true;
    }
    const auto current = params.find(name);
    return current == params.end() || *current != *wanted;
}

bool reset_param_to_default(std::string_view key, json& params, const json& defaults, ParamSpecSpan rows) {
    if (!param_reset_available(key, params, defaults, rows)) {
        return false;
    }
    const std::string name(key);
    const ParamSpec* row = find_param_spec(rows, key);
    if (row != nullptr && row->no_default_fill != 0) {
        params.erase(name);
    } else {
        params[name] = defaults.at(name);
    }
    return true;
}

}  // namespace quorlane
