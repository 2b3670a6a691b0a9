#include "document/format/FormatMigrations.h"

#include <array>
#include <cmath>
#include <exception>
#include <memory>

#include <nlohmann/json.hpp>

#include "core/node/NodeBase.h"
#include "core/node/NodeRegistryHooks.h"
#include "core/node/ParamCompletion.h"
#include "document/bodies/SubgraphBodyWalk.h"
#include "document/format/ColorLift.h"
#include "document/format/DocumentFormat.h"
#include "document/format/PresentationBackfill.h"

namespace quorlane::graph_io {
namespace {

using nlohmann::json;

// Applies `visit` to every node entry of the document's bodies within the subgraph nesting limit.
template <void (*visit)(json&)>
void migrate_node_entries(json& document) {
    SubgraphPath path;
    SubgraphWalkStats stats;
    bool stop = false;
    visit_subgraph_bodies(
        document, {.max_depth = kSubgraphNestingLimit, .stop_at_limit = false}, nullptr,
        [](json& entry, const SubgraphPath&, bool&) { visit(entry); }, path, stats, stop);
}

void convert_color_to_linear(json& color) {
    if (!color.is_array()) {
        return;
    }
    for (std::size_t i = 0; i < color.size() && i < 3; ++i) {
        if (!color[i].is_number()) {
            continue;
        }
        const float c = color[i].get<float>();
        const float linear = c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
        color[i] = static_cast<double>(linear);
    }
}

constexpr std::array<FormatMigration, 22> kRegistry{{
    {1, false, "arrange_numbered_inputs", "Arrange inputs image_1..image_5 replace image_a..image_e", nullptr},
    {2, false, "subgraph_inner_graph", "Subgraph nodes may carry an inner graph", nullptr},
    {3, false, "shape_lock_center", "Shape gains lock_center", nullptr},
    {4, true, "color_f_linear", "COLOR_F parameters hold scene-linear floats instead of 8-bit codes",
     &migrate_node_entries<migrate_node_entry_colors_to_float>},
    {5, true, "brush_colors_linear", "Brush and stroke colours are scene-linear instead of display sRGB",
     &migrate_node_entries<convert_brush_colors_to_linear>},
    {6, false, "lens_distortion_mode", "New default mode of Lens Distortion", nullptr},
    {7, false, "levels_clamp_output", "Levels gains clamp_output", nullptr},
    {8, false, "export_depth_mode", "Export depth flags fold into export_depth_mode", nullptr},
    {9, false, "sampled_strokes", "Sample-based paint strokes", nullptr},
    {10, false, "clone_strokes", "Clone tool in sample-based strokes", nullptr},
    {11, false, "brush_schema_2", "Brush definitions of schema version 2", nullptr},
    {12, false, "stroke_pen_arrays", "Per-sample tilt, twist and tangent arrays in strokes", nullptr},
    {13, false, "input_color_space", "Input colour space moves into each import node", nullptr},
    {14, false, "document_identity", "Document uuid and namespace", nullptr},
    {15, false, "port_keyed_input_fps", "Input fingerprints keyed by logical port keys", nullptr},
    {16, false, "mask_tonal_mode", "Mask From Image tonal mode replaces the threshold convention", nullptr},
    {17, false, "crop_placement_keys", "Normalised placement keys of the Crop size mode", nullptr},
    {18, true, "presentation_state", "Presentation state carried in node parameters",
     &migrate_node_entries<backfill_presentation_state>},
    {19, false, "presentation_tags", "Bounded tag maps in presentation records", nullptr},
    {20, false, "pixel_document", "Pixel Art documents beside the parameters", nullptr},
    {21, false, "surface_pins", "The surface pin type", nullptr},
    {22, false, "canonical_gray_levels", "Gray levels stored as one canonical double", nullptr},
}};

}  // namespace

std::span<const FormatMigration> format_migration_registry() {
    return kRegistry;
}

std::string run_format_migrations(json& document, std::int32_t file_version,
                                  std::span<const FormatMigration> registry) {
    for (const FormatMigration& step : registry) {
        if (file_version > step.from_version || !step.has_migrator || step.migrator == nullptr) {
            continue;
        }
        try {
            step.migrator(document);
        } catch (const std::exception& e) {
            return "File format migration failed (v" + std::to_string(file_version) + " -> v" +
                   std::to_string(kDocumentFormatVersion) + "): " + e.what();
        }
    }
    return {};
}

std::string run_format_migrations(json& document, std::int32_t file_version) {
    return run_format_migrations(document, file_version, format_migration_registry());
}

void convert_brush_colors_to_linear(json& node_entry) {
    if (!node_entry.is_object()) {
        return;
    }
    const auto params = node_entry.find("params");
    if (params == node_entry.end() || !params->is_object()) {
        return;
    }
    if (const auto brush = params->find("brush_color"); brush != params->end()) {
        convert_color_to_linear(*brush);
    }
    const auto strokes = params->find("strokes");
    if (strokes == params->end() || !strokes->is_array()) {
        return;
    }
    for (json& stroke : *strokes) {
        if (stroke.is_object()) {
            if (const auto color = stroke.find("color"); color != stroke.end()) {
                convert_color_to_linear(*color);
            }
        }
    }
}

bool migrates_params_on_every_load(NodeType type) {
    return upgrades_through_node_class(type) || type == NodeType::EXPORT_DATA;
}

bool migrate_node_params(NodeType type, json& params, std::int32_t file_version) {
    if ((file_version >= kDocumentFormatVersion && !migrates_params_on_every_load(type)) || create_node_hook == nullptr) {
        return false;
    }
    const std::shared_ptr<NodeBase> node = create_node_hook(static_cast<std::int32_t>(type));
    if (!node) {
        return false;
    }
    params = node->upgrade_params(params, file_version);
    return true;
}

}  // namespace quorlane::graph_io
