#pragma once

// The walk over the graph bodies of a document: the root body and every "inner_graph" body nested
// in its node entries, depth first, within a depth limit. The same rules walk a loaded NodeGraph and
// the inner graphs of its subgraph nodes.

#include <cstdint>
#include <functional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace quorlane {

class NodeGraph;

namespace graph_io {

// How deep subgraph bodies may nest below the document root.
inline constexpr std::int32_t kSubgraphNestingLimit = 8;

struct SubgraphWalkOptions {
    std::int32_t max_depth = -1;  // deepest path length walked; -1: no limit
    bool stop_at_limit = false;   // stop at the first body beyond the limit instead of skipping it
};

struct SubgraphWalkStats {
    std::int64_t bodies_visited = 0;
    std::int64_t node_entries_visited = 0;
    std::int32_t deepest_path_length = 0;
    bool limit_reached = false;  // at least one body lay beyond the limit

    friend bool operator==(const SubgraphWalkStats&, const SubgraphWalkStats&) = default;
};

// Ids of the subgraph nodes enclosing the current body, outermost first; empty for the root. An
// entry whose "id" is not an integer in the int32 range is pushed as -1.
using SubgraphPath = std::vector<std::int32_t>;

// A visitor gets the body or node entry, the path of the body it belongs to and the walk's stop
// flag, which it may set. Visitors may change what they are given but never the "nodes" array
// being walked.
template <class Json>
using SubgraphVisitorOf = std::function<void(Json& value, const SubgraphPath& path, bool& stop)>;
using SubgraphVisitor = SubgraphVisitorOf<nlohmann::json>;
using ConstSubgraphVisitor = SubgraphVisitorOf<const nlohmann::json>;

// Walks `body` and every body nested in it: a body that is not an object is passed over; each body
// is counted and given to `body_visitor`, then each object element of its "nodes" array is counted
// and given to `node_visitor`, and an object "inner_graph" of that entry is walked with the entry's
// id pushed when the path stays within the limit. Beyond it the limit is marked reached and the body
// skipped, or with stop_at_limit the stop flag is set. Nothing is visited once `stop` is set. Either
// visitor may be empty. The caller supplies an empty path, zeroed stats and a cleared flag.
void visit_subgraph_bodies(nlohmann::json& body, const SubgraphWalkOptions& options,
                           const SubgraphVisitor& body_visitor, const SubgraphVisitor& node_visitor, SubgraphPath& path,
                           SubgraphWalkStats& stats, bool& stop);
void visit_subgraph_bodies(const nlohmann::json& body, const SubgraphWalkOptions& options,
                           const ConstSubgraphVisitor& body_visitor, const ConstSubgraphVisitor& node_visitor,
                           SubgraphPath& path, SubgraphWalkStats& stats, bool& stop);

// Whether the document's subgraph bodies nest deeper than kSubgraphNestingLimit.
bool subgraph_nesting_exceeds_limit(const nlohmann::json& document);

// Walks a loaded graph (the root body, nodes by ascending id) and the inner graphs of its nodes by
// the rules of visit_subgraph_bodies and applies the float-document parameter stamp to every node's
// parameters; `changed_count` grows by one per node the stamp changed. Returns the walk's stats.
SubgraphWalkStats apply_float_document_stamp(NodeGraph& graph, const SubgraphWalkOptions& options, bool enabled,
                                             std::int32_t& changed_count);

}  // namespace graph_io
}  // namespace quorlane
