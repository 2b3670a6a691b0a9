#include "document/format/ColorLift.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "core/catalog/NodeTypeCatalogue.h"
#include "core/node/NodeRegistryHooks.h"
#include "core/params/ParamColorRead.h"
#include "document/params/ParamSpecHelpers.h"
#include "document/values/ParamValueKeys.h"

namespace quorlane::graph_io {
namespace {

using nlohmann::json;

// Stops 0 and 1 have rows of their own; the dynamic ones follow up to this count.
constexpr std::int64_t kMaxGradientStops = 8;
constexpr int kFirstDynamicStop = 2;
constexpr int kStopAlphaField = 4;

void lift_code(json& params, const std::string& key, bool alpha) {
    const auto it = params.find(key);
    if (it == params.end() || !it->is_number_integer()) {
        return;
    }
    const double code = it->get<double>();
    if (alpha) {
        *it = code / 255.0;
        return;
    }
    const auto index = static_cast<std::size_t>(std::clamp(code, 0.0, 255.0));
    *it = static_cast<double>(srgb_u8_to_linear_table()[index]);
}

std::int64_t stop_count_of(const json& count) {
    if (count.is_number_unsigned()) {
        return static_cast<std::int64_t>(std::min<std::uint64_t>(count.get<std::uint64_t>(), kMaxGradientStops));
    }
    return std::clamp<std::int64_t>(count.get<std::int64_t>(), 0, kMaxGradientStops);
}

}  // namespace

void migrate_colors_to_float(json& params, ParamSpecSpan rows) {
    if (!params.is_object() ||
        std::none_of(rows.begin(), rows.end(), [](const ParamSpec& row) { return row.type == ParamType::COLOR_F; })) {
        return;
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].type == ParamType::COLOR_F) {
            lift_code(params, std::string(rows[i].key), is_alpha_component_spec(rows, i));
        }
    }
    const auto count = params.find("stop_count");
    if (count == params.end() || !count->is_number_integer()) {
        return;
    }
    const std::int64_t stops = stop_count_of(*count);
    for (int stop = kFirstDynamicStop; stop < stops; ++stop) {
        for (int field = 1; field <= kStopAlphaField; ++field) {
            lift_code(params, dynamic_list_param_key(field, stop), field == kStopAlphaField);
        }
    }
}

void migrate_node_entry_colors_to_float(json& node_entry) {
    if (document_param_specs_hook == nullptr || !node_entry.is_object()) {
        return;
    }
    const auto type = node_entry.find("type");
    const auto params = node_entry.find("params");
    if (type == node_entry.end() || !type->is_string() || params == node_entry.end() || !params->is_object()) {
        return;
    }
    const auto node_type = node_type_from_serial_name(type->get_ref<const std::string&>());
    if (!node_type) {
        return;
    }
    migrate_colors_to_float(*params, document_param_specs_hook(static_cast<std::int32_t>(*node_type)));
}

}  // namespace quorlane::graph_io
