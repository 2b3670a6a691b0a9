#pragma once

// The document writer: a NodeGraph and the save request beside it become the document's JSON value
// (the text form is made by whoever stores it). Subgraph bodies are written by the same function
// one level deeper. The writer keeps no state and reads the graph without locking: the graph must
// not change while it runs.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/graph/NodeGraph.h"

namespace quorlane {
class VariableStore;
}

namespace quorlane::brush {
struct BrushDefinition;
}

namespace quorlane::graph_io {

// What a save asks for beside the graph.
struct SaveContext {
    std::unordered_map<std::int32_t, NodePosition> node_positions;  // top-level nodes; missing ones at (0, 0)
    float pan_x = 0.0f;
    float pan_y = 0.0f;
    float zoom = 1.0f;
    float ui_scale = 1.0f;
    std::int32_t selected_node_id = -1;  // -1: none
    double total_credits = 0.0;
    double total_usd = 0.0;
    std::int32_t generation_count = 0;
    // Where the document is saved; path parameters inside its data folder are stored relative to it.
    // Empty for an autosave copy.
    std::filesystem::path document_path;
    std::filesystem::path original_file_path;  // recorded by autosave copies
    std::int32_t start_depth = 0;              // 0 for a document, above 0 for a subgraph body
    const VariableStore* variables = nullptr;
    const brush::BrushDefinition* current_brush = nullptr;
    std::string current_brush_source_uuid;
    std::optional<std::array<float, 3>> current_brush_color;
};

// Writes a brush definition's JSON; installed by the brush layer at start-up. While it is empty a
// current brush definition is not written.
using BrushDefinitionWriter = nlohmann::json (*)(const brush::BrushDefinition& definition);
extern BrushDefinitionWriter brush_definition_writer_hook;

// Fills `out` with the graph body, and at start depth 0 with the document keys. Never fails on its
// own; allocation and JSON library errors propagate as exceptions.
void write_document_json(nlohmann::json& out, const NodeGraph& graph, const SaveContext& request);
// The same, returning `out`.
nlohmann::json& write_document_json_for_view(nlohmann::json& out, const NodeGraph& graph, const SaveContext& request);

// Appends the current text of every token-aware parameter field of every node, subgraphs included.
void collect_token_aware_values(const NodeGraph& graph, std::vector<std::string>& values);

}  // namespace quorlane::graph_io
