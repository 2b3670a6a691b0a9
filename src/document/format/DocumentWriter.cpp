#include "document/format/DocumentWriter.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/base/AppVersion.h"
#include "core/base/TextConvert.h"
#include "core/base/TimeFormat.h"
#include "core/catalog/NodeTypeCatalogue.h"
#include "core/catalog/PinTypeNames.h"
#include "core/graph/PortalDocument.h"
#include "core/graph/WireTieJson.h"
#include "core/params/PathParams.h"
#include "core/refs/TokenAwareValues.h"
#include "core/tokens/TokenContext.h"
#include "core/tokens/VariableExpansion.h"
#include "core/tokens/VariableStore.h"
#include "core/value/PaletteBookJson.h"
#include "document/format/DocumentFormat.h"
#include "document/storage/DocumentPaths.h"

namespace quorlane::graph_io {

BrushDefinitionWriter brush_definition_writer_hook = nullptr;

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

bool starts_with_parent(const fs::path& path) {
    return !path.empty() && *path.begin() == "..";
}

// Input files and folders inside the data folder become relative to it, with "/" separators.
void relativize_input_paths(json& params, NodeType type, const fs::path& data_folder) {
    for (const PathParam& row : path_params_of_type(type)) {
        if (!is_input_path_param(type, row.key, row.role)) continue;
        const auto found = params.find(row.key);
        if (found == params.end() || !found->is_string()) continue;
        const std::string& text = found->get_ref<const std::string&>();
        if (text.empty() || text.find('{') != std::string::npos) continue;
        const fs::path path = utf8_to_wide(expand_user_home_path(text));
        if (!path.is_absolute()) continue;
        const fs::path relative = path.lexically_relative(data_folder);
        if (relative.empty() || relative == "." || starts_with_parent(relative)) continue;
        const std::u8string generic = relative.generic_u8string();
        *found = std::string(generic.begin(), generic.end());
    }
}

// "_active_cache" inside the data folder becomes relative to it ("." included), in native form.
void relativize_active_cache(json& params, const fs::path& data_folder) {
    const auto found = params.find("_active_cache");
    if (found == params.end() || !found->is_string()) return;
    const fs::path relative = utf8_to_wide(found->get_ref<const std::string&>()).lexically_relative(data_folder);
    if (relative.empty() || starts_with_parent(relative)) return;
    *found = to_utf8(relative);
}

json stored_params(const Node& node, const fs::path& document_path) {
    json params = node.params;
    if (!params.is_object()) return params;
    if (!document_path.empty()) {
        const fs::path data_folder = document_data_folder_for(document_path);
        relativize_input_paths(params, node.type, data_folder);
        relativize_active_cache(params, data_folder);
    }
    for (auto it = params.begin(); it != params.end();) {
        it = is_transient_system_param_key(it.key()) ? params.erase(it) : std::next(it);
    }
    return params;
}

json pins_json(const std::vector<Pin>& pins) {
    json out = json::array();
    for (const Pin& pin : pins) {
        out.push_back(json{{"id", pin.id},
                           {"name", pin.name},
                           {"type", std::string(pin_type_serial_name(pin.type))},
                           {"required", pin.required}});
    }
    return out;
}

json position_json(const std::unordered_map<std::int32_t, NodePosition>& positions, std::int32_t id) {
    const auto found = positions.find(id);
    const NodePosition position = found == positions.end() ? NodePosition{} : found->second;
    return json{{"x", static_cast<double>(position.x)}, {"y", static_cast<double>(position.y)}};
}

json node_json(const Node& node, const SaveContext& request) {
    json out{{"id", node.id},
             {"uuid", node.uuid},
             {"type", node_type_serial_name(node.type)},
             {"label", node.label},
             {"position", position_json(request.node_positions, node.id)},
             {"params", stored_params(node, request.document_path)},
             {"input_pins", pins_json(node.input_pins)},
             {"output_pins", pins_json(node.output_pins)}};
    if (node.suffix_index >= 1) out["suffix_index"] = node.suffix_index;
    if (node.opaque_pixel_document && node.opaque_pixel_document->kept &&
        !node.opaque_pixel_document->value.is_null()) {
        out["pixel_document"] = node.opaque_pixel_document->value;
    }
    if (node.bypassed) out["bypassed"] = true;
    if (node.inner_graph) {
        SaveContext inner;
        inner.node_positions = node.inner_positions;
        inner.document_path = request.document_path;
        inner.start_depth = request.start_depth + 1;
        write_document_json(out["inner_graph"], *node.inner_graph, inner);
    }
    return out;
}

json connections_json(const std::vector<Connection>& connections) {
    json out = json::array();
    for (const Connection& c : connections) {
        out.push_back(json{{"id", c.id},
                           {"from_node", c.from_node},
                           {"from_pin", c.from_pin},
                           {"to_node", c.to_node},
                           {"to_pin", c.to_pin}});
    }
    return out;
}

template <typename Record>
std::vector<const Record*> by_ascending_id(const std::unordered_map<std::int32_t, Record>& records) {
    std::vector<const Record*> ordered;
    ordered.reserve(records.size());
    for (const auto& entry : records) ordered.push_back(&entry.second);
    std::sort(ordered.begin(), ordered.end(), [](const Record* a, const Record* b) { return a->id < b->id; });
    return ordered;
}

json groups_json(const NodeGraph& graph) {
    json out = json::array();
    for (const NodeGroup* group : by_ascending_id(graph.groups)) {
        out.push_back(json{{"id", group->id},
                           {"title", group->title},
                           {"pos_x", static_cast<double>(group->pos_x)},
                           {"pos_y", static_cast<double>(group->pos_y)},
                           {"width", static_cast<double>(group->width)},
                           {"height", static_cast<double>(group->height)},
                           {"color", group->color}});
    }
    return out;
}

json sticky_notes_json(const NodeGraph& graph) {
    json out = json::array();
    for (const StickyNote* note : by_ascending_id(graph.sticky_notes)) {
        json record{{"id", note->id},
                    {"text", note->text},
                    {"pos_x", static_cast<double>(note->pos_x)},
                    {"pos_y", static_cast<double>(note->pos_y)},
                    {"width", static_cast<double>(note->width)},
                    {"height", static_cast<double>(note->height)},
                    {"color", note->color}};
        if (note->large_text) record["large_text"] = true;
        out.push_back(std::move(record));
    }
    return out;
}

bool any_viewer_slot_used(const NodeGraph& graph) {
    return std::any_of(graph.viewer_slots.begin(), graph.viewer_slots.end(),
                       [](const ViewerSlot& slot) { return slot.node_id >= 0; });
}

json viewer_slots_json(const NodeGraph& graph) {
    json slots = json::array();
    for (std::size_t i = 0; i < graph.viewer_slots.size(); ++i) {
        const ViewerSlot& slot = graph.viewer_slots[i];
        if (slot.node_id < 0) continue;
        json record{{"slot", static_cast<std::int32_t>(i + 1)}, {"node_id", slot.node_id}};
        if (!slot.label.empty()) record["label"] = slot.label;
        if (!slot.handles) record["handles"] = false;
        slots.push_back(std::move(record));
    }
    return json{{"slots", std::move(slots)},
                {"columns_override", graph.columns_override},
                {"show_handles", graph.show_handles}};
}

bool guides_are_default(const guides::GuideList& list) {
    return list.items.empty() && !list.locked && list.next_id == 1;
}

json guides_json(const guides::GuideList& list) {
    json items = json::array();
    for (const guides::CanvasGuide& guide : list.items) {
        items.push_back(
            json{{"id", guide.id},
                 {"axis", guide.axis == guides::kAxisHorizontal ? "horizontal" : "vertical"},
                 {"behavior", guide.behavior == guides::kResponsivePercent ? "responsive_percent" : "fixed_pixels"},
                 {"anchor", guide.anchor == guides::kAnchorEnd ? "end" : "start"},
                 {"value", guide.value}});
    }
    return json{{"items", std::move(items)}, {"locked", list.locked}, {"next_id", list.next_id}};
}

json variables_json(const std::vector<VariableRecord>& variables) {
    json out = json::array();
    for (const VariableRecord& v : variables) {
        out.push_back(json{{"name", v.name}, {"type", v.type}, {"value", v.value}, {"description", v.description}});
    }
    return out;
}

// The variables the graph's token-aware texts use that resolve outside the document, by name, with
// the value each has now.
std::map<std::string, std::string> external_variable_hints(const NodeGraph& graph, const VariableStore& store) {
    std::vector<std::string> texts;
    collect_token_aware_values(graph, texts);
    const TokenContext context;
    std::map<std::string, std::string> hints;
    for (const std::string& text : texts) {
        for (const std::string& name : expand_variables(text, context, store).variables_used) {
            const std::optional<VariableScope> scope = store.resolved_scope(name);
            if (!scope || *scope == VariableScope::project) continue;
            hints.emplace(name, store.resolve(name)->value);
        }
    }
    return hints;
}

void write_variables(json& out, const NodeGraph& graph, const VariableStore& store) {
    if (!store.project_variables.empty()) out["variables"] = variables_json(store.project_variables);
    const std::map<std::string, std::string> hints = external_variable_hints(graph, store);
    if (hints.empty()) return;
    json records = json::array();
    for (const auto& [name, value] : hints) records.push_back(json{{"name", name}, {"value_at_save", value}});
    out["external_var_hints"] = std::move(records);
}

void write_current_brush(json& out, const SaveContext& request) {
    if (request.current_brush != nullptr && brush_definition_writer_hook != nullptr) {
        json& brush = out["current_brush"];
        brush["def"] = brush_definition_writer_hook(*request.current_brush);
        if (!request.current_brush_source_uuid.empty()) brush["source_uuid"] = request.current_brush_source_uuid;
    }
    if (request.current_brush_color) {
        const std::array<float, 3>& c = *request.current_brush_color;
        out["current_brush"]["color"] =
            json::array({static_cast<double>(c[0]), static_cast<double>(c[1]), static_cast<double>(c[2])});
    }
}

}  // namespace

void write_document_json(json& out, const NodeGraph& graph, const SaveContext& request) {
    out = json::object();
    const bool document = request.start_depth == 0;
    if (document) {
        out["format_version"] = kDocumentFormatVersion;
        out["app_version"] = std::string(kAppVersion);
        out["created"] = format_utc_timestamp_now();
        if (!graph.autosave_id.empty()) out["autosave_id"] = graph.autosave_id;
        if (!graph.stored_document_uuid().empty()) out["document_uuid"] = graph.stored_document_uuid();
        if (!graph.document_namespace.empty()) out["document_namespace"] = graph.document_namespace;
        if (!request.original_file_path.empty()) out["original_file_path"] = to_utf8(request.original_file_path);
    }
    if (request.selected_node_id >= 0) out["selected_node_id"] = request.selected_node_id;
    if (document && graph.color_tag.authored_32bit) {
        json tag{{"authored_mode", "32bit"},
                 {"working_space", std::string(working_space_id(graph.color_tag.working_space))}};
        if (!graph.color_tag.ocio_config_id.empty()) tag["ocio_config_id"] = graph.color_tag.ocio_config_id;
        out["color_tag"] = std::move(tag);
    }

    json& nodes = out["nodes"] = json::array();
    for (const Node* node : graph.nodes_in_id_order()) nodes.push_back(node_json(*node, request));
    out["connections"] = connections_json(graph.connections);
    out["groups"] = groups_json(graph);
    if (!graph.sticky_notes.empty()) out["sticky_notes"] = sticky_notes_json(graph);
    if (!graph.wire_ties.ties.empty()) {
        const wire_ties::TieStore checked = wire_ties::sanitized_copy(graph.wire_ties, graph.connection_id_set());
        if (!checked.ties.empty()) out["wire_ties"] = wire_ties_to_json(checked);
    }
    if (!graph.portals.portals.empty()) {
        const PortalStore checked = graph.portals.sanitized_copy(graph.collect_ids());
        if (!checked.portals.empty()) out["portals"] = portals_to_json(checked);
    }
    if (document) {
        if (any_viewer_slot_used(graph)) out["viewer_slots"] = viewer_slots_json(graph);
        if (!graph.palette_book.palettes.empty())
            out["palette_book"] = swatches::write_palette_book(graph.palette_book);
        if (!guides_are_default(graph.guides)) out["guides"] = guides_json(graph.guides);
    }
    if (!graph.label_counters.empty()) out["label_counters"] = graph.label_counters;
    if (!document) return;

    if (request.variables != nullptr) write_variables(out, graph, *request.variables);
    write_current_brush(out, request);
    out["canvas"] = json{{"pan_x", static_cast<double>(request.pan_x)},
                         {"pan_y", static_cast<double>(request.pan_y)},
                         {"zoom", static_cast<double>(request.zoom)},
                         {"ui_scale", static_cast<double>(request.ui_scale)}};
    out["ai_spend"] = json{{"total_credits", request.total_credits},
                           {"total_usd", request.total_usd},
                           {"generation_count", request.generation_count},
                           {"last_updated", format_utc_timestamp_now()}};
}

json& write_document_json_for_view(json& out, const NodeGraph& graph, const SaveContext& request) {
    write_document_json(out, graph, request);
    return out;
}

void collect_token_aware_values(const NodeGraph& graph, std::vector<std::string>& values) {
    for_each_token_aware_value(graph, [&](const TokenFieldRef& field) { values.push_back(field.value); });
}

}  // namespace quorlane::graph_io
