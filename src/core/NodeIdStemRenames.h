#pragma once

// Node-type id stems that changed when a type's display name changed, and the rewrite that moves
// a document's node references from the old Node IDs to the current ones while it is read.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorlane {

class NodeGraph;

struct NodeIdStemRename {
    std::string_view old_stem;
    std::string_view new_stem;
    std::string_view since;  // YYYY-MM-DD
};

// The constant rename list, oldest first.
std::span<const NodeIdStemRename> node_id_stem_renames();

// Pairs (old Node ID, current Node ID) for the nodes of the graph's own level whose type stem is
// the end of a rename chain, skipping old Node IDs that some node of the graph still has; sorted
// by old then new text (bytes).
std::vector<std::pair<std::string, std::string>> collect_renamed_node_ids(const NodeGraph& graph,
                                                                          std::span<const NodeIdStemRename> renames);

// Rewrites the node references of the graph's own nodes from old Node IDs to current ones, when
// some token-aware value (nested graphs included) mentions an old Node ID followed by ".". Returns
// the number of nodes whose parameters changed.
std::uint64_t rewrite_renamed_node_id_stems(NodeGraph& graph, std::span<const NodeIdStemRename> renames);
std::uint64_t rewrite_renamed_node_id_stems(NodeGraph& graph);

}  // namespace quorlane
