#include "document/bodies/SubgraphBodyWalk.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/graph/NodeGraph.h"
#include "core/node/ParamCompletion.h"

namespace quorlane::graph_io {
namespace {

using nlohmann::json;

void count_body(const SubgraphPath& path, SubgraphWalkStats& stats) {
    ++stats.bodies_visited;
    stats.deepest_path_length = std::max(stats.deepest_path_length, static_cast<std::int32_t>(path.size()));
}

// Walks the inner body of the entry `id` through `walk_inner` with the id pushed when its path
// length stays within the limit; otherwise marks the limit reached and, with stop_at_limit, sets the
// stop flag. Returns the stop flag.
template <class WalkInner>
bool descend(const SubgraphWalkOptions& options, std::int32_t id, SubgraphPath& path, SubgraphWalkStats& stats,
             bool& stop, const WalkInner& walk_inner) {
    const auto inner_length = static_cast<std::int64_t>(path.size()) + 1;
    if (options.max_depth == -1 || options.max_depth >= inner_length) {
        path.push_back(id);
        walk_inner();
        path.pop_back();
    } else {
        stats.limit_reached = true;
        if (options.stop_at_limit) {
            stop = true;
        }
    }
    return stop;
}

std::int32_t entry_id(const json& entry) {
    const auto id = entry.find("id");
    if (id == entry.end()) {
        return -1;
    }
    if (id->is_number_unsigned()) {
        const auto value = id->get<std::uint64_t>();
        return value <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
                   ? static_cast<std::int32_t>(value)
                   : -1;
    }
    if (id->is_number_integer()) {
        const auto value = id->get<std::int64_t>();
        return value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max()
                   ? static_cast<std::int32_t>(value)
                   : -1;
    }
    return -1;
}

template <class Json>
void walk_body(Json& body, const SubgraphWalkOptions& options, const SubgraphVisitorOf<Json>& body_visitor,
               const SubgraphVisitorOf<Json>& node_visitor, SubgraphPath& path, SubgraphWalkStats& stats, bool& stop) {
    if (stop || !body.is_object()) {
        return;
    }
    count_body(path, stats);
    if (body_visitor) {
        body_visitor(body, path, stop);
        if (stop) {
            return;
        }
    }
    const auto nodes = body.find("nodes");
    if (nodes == body.end() || !nodes->is_array()) {
        return;
    }
    Json& entries = *nodes;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Json& entry = entries[i];
        if (!entry.is_object()) {
            continue;
        }
        ++stats.node_entries_visited;
        if (node_visitor) {
            node_visitor(entry, path, stop);
            if (stop) {
                break;
            }
        }
        const auto inner = entry.find("inner_graph");
        if (inner == entry.end() || !inner->is_object()) {
            continue;
        }
        if (descend(options, entry_id(entry), path, stats, stop,
                    [&] { walk_body<Json>(*inner, options, body_visitor, node_visitor, path, stats, stop); })) {
            break;
        }
    }
}

void walk_graph(NodeGraph& graph, const SubgraphWalkOptions& options, bool enabled, std::int32_t& changed_count,
                SubgraphPath& path, SubgraphWalkStats& stats, bool& stop) {
    if (stop) {
        return;
    }
    count_body(path, stats);
    for (const std::int32_t id : graph.node_ids_in_order()) {
        Node& node = *graph.find_node(id);
        ++stats.node_entries_visited;
        if (migrate_rgb_blend_encoding(node.type, node.params, enabled)) {
            ++changed_count;
        }
        if (node.inner_graph && descend(options, node.id, path, stats, stop, [&] {
                walk_graph(*node.inner_graph, options, enabled, changed_count, path, stats, stop);
            })) {
            break;
        }
    }
}

}  // namespace

void visit_subgraph_bodies(json& body, const SubgraphWalkOptions& options, const SubgraphVisitor& body_visitor,
                           const SubgraphVisitor& node_visitor, SubgraphPath& path, SubgraphWalkStats& stats,
                           bool& stop) {
    walk_body<json>(body, options, body_visitor, node_visitor, path, stats, stop);
}

void visit_subgraph_bodies(const json& body, const SubgraphWalkOptions& options,
                           const ConstSubgraphVisitor& body_visitor, const ConstSubgraphVisitor& node_visitor,
                           SubgraphPath& path, SubgraphWalkStats& stats, bool& stop) {
    walk_body<const json>(body, options, body_visitor, node_visitor, path, stats, stop);
}

bool subgraph_nesting_exceeds_limit(const json& document) {
    SubgraphPath path;
    SubgraphWalkStats stats;
    bool stop = false;
    visit_subgraph_bodies(document, {.max_depth = kSubgraphNestingLimit, .stop_at_limit = true}, nullptr, nullptr, path,
                          stats, stop);
    return stats.limit_reached;
}

SubgraphWalkStats apply_float_document_stamp(NodeGraph& graph, const SubgraphWalkOptions& options, bool enabled,
                                             std::int32_t& changed_count) {
    SubgraphPath path;
    SubgraphWalkStats stats;
    bool stop = false;
    walk_graph(graph, options, enabled, changed_count, path, stats, stop);
    return stats;
}

}  // namespace quorlane::graph_io
