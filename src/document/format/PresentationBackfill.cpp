#include "document/format/PresentationBackfill.h"

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/catalog/NodeIoKind.h"
#include "core/catalog/NodeTypeCatalogue.h"
#include "core/lineage/Lineage.h"
#include "core/lineage/VersionedDigest.h"
#include "core/naming/PresentationRoutePolicy.h"
#include "core/naming/PresentationState.h"
#include "document/params/ParamSpecHelpers.h"

namespace quorlane::graph_io {
namespace {

using nlohmann::json;
using lineage::AssetKind;
using lineage::SubresourceKind;

const std::string* non_empty_string(const json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
        return nullptr;
    }
    return &it->get_ref<const std::string&>();
}

lineage::AssetBinding binding_of(AssetKind kind, std::string locator, std::string exr_layer = {}) {
    lineage::AssetBinding binding;
    binding.kind = static_cast<std::uint16_t>(kind);
    binding.declared_uri = std::move(locator);
    if (kind == AssetKind::OPENEXR) {
        binding.subresource.kind = static_cast<std::uint8_t>(SubresourceKind::EXR_LAYER);
        binding.subresource.selector = std::move(exr_layer);
    }
    return binding;
}

// The asset the node reads its output from; nothing for the generating types.
std::optional<lineage::AssetBinding> asset_binding(NodeType type, const json& params) {
    switch (type) {
        case NodeType::IMAGE_IN: {
            std::string path = param_string_or(params, "file_path", "");
            if (std::filesystem::path(path).extension() == ".exr") {
                return binding_of(AssetKind::OPENEXR, std::move(path), param_string_or(params, "exr_layer", ""));
            }
            return binding_of(AssetKind::IMAGE_FILE, std::move(path));
        }
        case NodeType::SVG_IMPORT:
            return binding_of(AssetKind::SVG, param_string_or(params, "file_path", ""));
        case NodeType::IMAGE_FOLDER:
            return binding_of(AssetKind::FOLDER_FRAME, param_string_or(params, "folder_path", ""));
        case NodeType::CRYPTOMATTE:
            return binding_of(AssetKind::OPENEXR, param_string_or(params, "file_path", ""));
        default:
            return std::nullopt;
    }
}

}  // namespace

void backfill_presentation_state(json& node_entry) {
    if (!node_entry.is_object()) {
        return;
    }
    const std::string* type_name = non_empty_string(node_entry, "type");
    const std::optional<NodeType> type = type_name ? node_type_from_serial_name(*type_name) : std::nullopt;
    if (!type || !has_source_route_policy(*type)) {
        return;
    }
    const std::string* uuid = non_empty_string(node_entry, "uuid");
    const auto outputs = node_entry.find("output_pins");
    const auto params = node_entry.find("params");
    if (uuid == nullptr || outputs == node_entry.end() || !outputs->is_array() || outputs->empty() ||
        !outputs->front().is_object() || params == node_entry.end() || !params->is_object() ||
        params->contains("_presentation_state")) {
        return;
    }
    const std::string* pin_name = non_empty_string(outputs->front(), "name");
    if (pin_name == nullptr) {
        return;
    }
    const OccurrenceOrigin origin{.namespace_ = {}, .node_uuid = *uuid, .output = {}};
    const std::optional<lineage::AssetBinding> binding = asset_binding(*type, *params);
    const OccurrenceKey key = binding
                                  ? presentation_occurrence_id_source(origin, lineage::compute_asset_binding_id(*binding))
                                  : presentation_occurrence_id_generated(origin, "");
    if (key.digest == Sha256Digest{}) {
        return;
    }
    FramePresentation occurrence;
    occurrence.key = key.text;
    occurrence.key_status = *type == NodeType::IMAGE_FOLDER || *type == NodeType::CRYPTOMATTE
                                ? PresentationKeyStatus::needs_persistent_recipe
                                : PresentationKeyStatus::stable;
    PresentationState state;
    state.outputs.push_back({.port = std::string(node_io_kind_name(NodeIoKind::output)) + ":" + *pin_name,
                             .presentation_fp = 0,
                             .artifacts = {std::move(occurrence)}});
    (*params)["_presentation_state"] = write_presentation_state(state);
}

}  // namespace quorlane::graph_io
