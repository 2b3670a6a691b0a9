#pragma once

// The colours a document uses explicitly, for the swatches panel: colour parameters, gradient
// stops, paint brush and stroke colours, palette slots, relight lights and the palettes that
// committed nodes output. Identical colours are merged into groups that remember every use.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/catalog/NodeType.h"
#include "core/params/ParamSpec.h"
#include "core/value/PaletteBook.h"

namespace quorlane {
class NodeGraph;
}

namespace quorlane::swatches {

// Uses collected at most, over the whole graph.
inline constexpr int kDocumentColorUseBudget = 50000;
// Entries one source yields for one node at most.
inline constexpr std::size_t kMaxColorSourceEntries = 2048;

struct ColorUse {
    std::int32_t node_id = 0;
    std::string node_uuid;
    std::string node_label;
    std::string name;  // what the colour is on the node: a parameter label, "Stroke 3", ...

    friend bool operator==(const ColorUse&, const ColorUse&) = default;
};

// One exact colour with its uses in collection order.
struct ColorGroup {
    SwatchColor color;
    std::vector<ColorUse> uses;

    friend bool operator==(const ColorGroup&, const ColorGroup&) = default;
};

struct DocumentColors {
    std::vector<ColorGroup> groups;  // in order of first occurrence
    // The graph's graph_revision and edit_revision when collected.
    std::uint64_t graph_revision = 0;
    std::uint64_t edit_revision = 0;
};

enum class DocumentColorSort : std::int32_t { Usage = 0, NodeOrder = 1, Hue = 2, Lightness = 3 };

inline constexpr std::array<std::string_view, 4> kDocumentColorSortLabels = {"Usage", "Node Order", "Hue",
                                                                             "Lightness"};

// The parameter rows of a node type; the panel passes param_specs_for_type.
using ParamSpecLookup = std::function<ParamSpecSpan(NodeType)>;

// Visits the nodes by ascending id and stops once kDocumentColorUseBudget uses are collected.
// Malformed parameters are skipped; colours with non-finite components are dropped.
DocumentColors collect_document_colors(const NodeGraph& graph, const ParamSpecLookup& specs);

// Reorders stably: Usage by use count (most first), NodeOrder by the smallest node id of a group,
// Hue by sRGB hue then lightness, Lightness by sRGB lightness. Other values change nothing.
void sort_document_colors(std::vector<ColorGroup>& groups, DocumentColorSort sort);

// The groups with at least one use by `node_id`, holding only those uses.
std::vector<ColorGroup> filter_document_colors_by_node(const std::vector<ColorGroup>& groups, std::int32_t node_id);

// Changes when a committed node outputs another palette; independent of visiting order.
std::uint64_t palette_outputs_signature(const NodeGraph& graph);

// Whether the "stop_count" row's condition of the form name==digits holds for `params`. True when
// there is no such row, no condition or a condition of any other form.
bool stop_count_condition_holds(ParamSpecSpan rows, const nlohmann::json& params);

}  // namespace quorlane::swatches
