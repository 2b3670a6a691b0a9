#include "document/bodies/SubgraphBodyWalk.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/graph/NodeGraph.h"

namespace quorlane::graph_io {
namespace {

using nlohmann::json;

json subgraph_entry(json id, json inner) {
    return {{"id", std::move(id)}, {"type", "SUBGRAPH"}, {"inner_graph", std::move(inner)}};
}

json plain_entry(std::int32_t id) {
    return {{"id", id}, {"type", "BLUR"}};
}

// A body whose chain of subgraph entries holds `levels` bodies below it; the entry at path
// length n has id 100 + n, and every body ends with a plain entry of id n.
json chain(std::int32_t levels, std::int32_t length = 0) {
    json nodes = json::array();
    if (length < levels) {
        nodes.push_back(subgraph_entry(100 + length, chain(levels, length + 1)));
    }
    nodes.push_back(plain_entry(length));
    return {{"nodes", std::move(nodes)}};
}

// One visit in walk order: "body" or the entry's id, with the path it was seen at.
struct Visit {
    std::string what;
    SubgraphPath path;

    friend bool operator==(const Visit&, const Visit&) = default;
};

struct Walk {
    std::vector<Visit> visits;
    SubgraphWalkStats stats;
    bool stop = false;
};

Walk walk(const json& body, SubgraphWalkOptions options) {
    Walk out;
    SubgraphPath path;
    visit_subgraph_bodies(
        body, options,
        [&out](const json&, const SubgraphPath& at, bool&) {
            out.visits.push_back({"body", at});
        },
        [&out](const json& entry, const SubgraphPath& at, bool&) {
            out.visits.push_back({entry.contains("id") ? entry["id"].dump() : "?", at});
        },
        path, out.stats, out.stop);
    EXPECT_TRUE(path.empty());
    return out;
}

TEST(SubgraphBodyWalk, NestingLimitAllowsEightLevelsBelowTheRoot) {
    const Walk eight = walk(chain(8), {.max_depth = kSubgraphNestingLimit, .stop_at_limit = true});
    EXPECT_FALSE(subgraph_nesting_exceeds_limit(chain(8)));
    EXPECT_EQ(eight.stats,
              (SubgraphWalkStats{
                  .bodies_visited = 9, .node_entries_visited = 17, .deepest_path_length = 8, .limit_reached = false}));
    EXPECT_FALSE(eight.stop);

    EXPECT_TRUE(subgraph_nesting_exceeds_limit(chain(9)));
}

TEST(SubgraphBodyWalk, StopAtLimitVisitsNothingAfterTheFirstBodyBeyondIt) {
    const Walk nine = walk(chain(9), {.max_depth = kSubgraphNestingLimit, .stop_at_limit = true});
    EXPECT_TRUE(nine.stats.limit_reached);
    EXPECT_TRUE(nine.stop);
    EXPECT_EQ(nine.stats.bodies_visited, 9);
    EXPECT_EQ(nine.stats.deepest_path_length, 8);
    // Down the chain: each body and its subgraph entry; the plain entries after them are never reached.
    ASSERT_EQ(nine.visits.size(), 18u);
    EXPECT_EQ(nine.visits.back(), (Visit{"108", {100, 101, 102, 103, 104, 105, 106, 107}}));
    EXPECT_EQ(nine.stats.node_entries_visited, 9);
}

TEST(SubgraphBodyWalk, SkippingAtTheLimitGoesOnWithSiblingsAndTheRestOfTheDocument) {
    json document = chain(9);
    document["nodes"].push_back(subgraph_entry(7, {{"nodes", json::array({plain_entry(70)})}}));
    const Walk skipped = walk(document, {.max_depth = kSubgraphNestingLimit, .stop_at_limit = false});
    EXPECT_TRUE(skipped.stats.limit_reached);
    EXPECT_FALSE(skipped.stop);
    EXPECT_EQ(skipped.stats.deepest_path_length, 8);
    EXPECT_EQ(skipped.stats.bodies_visited, 10);
    // The body at path length 9 (its entry 9) is skipped; every plain entry up to 8 is visited.
    for (const Visit& visit : skipped.visits) {
        EXPECT_NE(visit.what, "9");
    }
    const std::vector<Visit> tail(skipped.visits.end() - 5, skipped.visits.end());
    const std::vector<Visit> expected_tail = {{"1", {100}}, {"0", {}}, {"7", {}}, {"body", {7}}, {"70", {7}}};
    EXPECT_EQ(tail, expected_tail);
}

TEST(SubgraphBodyWalk, NoLimitWalksEveryLevel) {
    const Walk deep = walk(chain(20), {.max_depth = -1, .stop_at_limit = true});
    EXPECT_EQ(deep.stats.bodies_visited, 21);
    EXPECT_EQ(deep.stats.deepest_path_length, 20);
    EXPECT_FALSE(deep.stats.limit_reached);
}

TEST(SubgraphBodyWalk, LimitZeroWalksOnlyTheRoot) {
    const Walk root = walk(chain(2), {.max_depth = 0, .stop_at_limit = false});
    const std::vector<Visit> expected = {{"body", {}}, {"100", {}}, {"0", {}}};
    EXPECT_EQ(root.visits, expected);
    EXPECT_TRUE(root.stats.limit_reached);
}

TEST(SubgraphBodyWalk, VisitsDepthFirstWithBodiesBeforeTheirEntries) {
    const json document = {
        {"nodes",
         json::array(
             {subgraph_entry(
                  5, {{"nodes", json::array({plain_entry(51),
                                             subgraph_entry(52, {{"nodes", json::array({plain_entry(521)})}})})}}),
              plain_entry(6)})}};
    const std::vector<Visit> expected = {
        {"body", {}}, {"5", {}},         {"body", {5}},    {"51", {5}},
        {"52", {5}},  {"body", {5, 52}}, {"521", {5, 52}}, {"6", {}},
    };
    EXPECT_EQ(walk(document, {}).visits, expected);
}

TEST(SubgraphBodyWalk, EntryWithoutAnInt32IdIsWalkedWithMinusOne) {
    struct Case {
        const char* what;
        json entry;
        std::int32_t pushed;
    };
    const json inner = {{"nodes", json::array()}};
    const Case cases[] = {
        {"integer id", subgraph_entry(42, inner), 42},
        {"negative id", subgraph_entry(-3, inner), -3},
        {"unsigned id", subgraph_entry(std::uint64_t{2147483647}, inner), 2147483647},
        {"no id", {{"type", "SUBGRAPH"}, {"inner_graph", inner}}, -1},
        {"string id", subgraph_entry("42", inner), -1},
        {"fractional id", subgraph_entry(4.0, inner), -1},
        {"null id", subgraph_entry(nullptr, inner), -1},
        {"id beyond int32", subgraph_entry(std::int64_t{1} << 40, inner), -1},
        {"unsigned id beyond int32", subgraph_entry(std::uint64_t{1} << 63, inner), -1},
    };
    for (const Case& c : cases) {
        const Walk result = walk({{"nodes", json::array({c.entry})}}, {});
        ASSERT_EQ(result.visits.size(), 3u) << c.what;
        EXPECT_EQ(result.visits[2], (Visit{"body", {c.pushed}})) << c.what;
    }
}

TEST(SubgraphBodyWalk, MalformedBodiesAndEntriesArePassedOver) {
    struct Case {
        const char* what;
        json body;
        std::int64_t bodies;
        std::int64_t entries;
    };
    const Case cases[] = {
        {"nodes is an object", {{"nodes", {{"id", 1}}}}, 1, 0},
        {"nodes is a number", {{"nodes", 3}}, 1, 0},
        {"nodes is null", {{"nodes", nullptr}}, 1, 0},
        {"no nodes", json::object(), 1, 0},
        {"body is an array", json::array({plain_entry(1)}), 0, 0},
        {"body is null", json(), 0, 0},
        {"entries that are not objects",
         {{"nodes", json::array({1, "x", nullptr, json::array(), plain_entry(1)})}},
         1,
         1},
        {"inner graph that is not an object",
         {{"nodes", json::array({{{"id", 1}, {"inner_graph", json::array({plain_entry(2)})}}})}},
         1,
         1},
        {"inner graph whose nodes is missing", {{"nodes", json::array({subgraph_entry(1, json::object())})}}, 2, 1},
    };
    for (const Case& c : cases) {
        const Walk result = walk(c.body, {});
        EXPECT_EQ(result.stats.bodies_visited, c.bodies) << c.what;
        EXPECT_EQ(result.stats.node_entries_visited, c.entries) << c.what;
        EXPECT_FALSE(result.stats.limit_reached) << c.what;
    }
}

TEST(SubgraphBodyWalk, StopFlagSetByAVisitorEndsTheWalk) {
    const json document = chain(3);
    struct Case {
        const char* what;
        bool stop_in_body;
        std::string stop_at;  // entry id, or the path length of a body
        std::int64_t bodies;
        std::int64_t entries;
    };
    const Case cases[] = {
        {"root body", true, "0", 1, 0},
        {"body at path length 2", true, "2", 3, 2},
        {"subgraph entry before its body", false, "101", 2, 2},
        {"plain entry in the deepest body", false, "3", 4, 4},
    };
    for (const Case& c : cases) {
        SubgraphPath path;
        SubgraphWalkStats stats;
        bool stop = false;
        visit_subgraph_bodies(
            document, {},
            [&c](const json&, const SubgraphPath& at, bool& flag) {
                if (c.stop_in_body && std::to_string(at.size()) == c.stop_at) flag = true;
            },
            [&c](const json& entry, const SubgraphPath&, bool& flag) {
                if (!c.stop_in_body && entry["id"].dump() == c.stop_at) flag = true;
            },
            path, stats, stop);
        EXPECT_TRUE(stop) << c.what;
        EXPECT_EQ(stats.bodies_visited, c.bodies) << c.what;
        EXPECT_EQ(stats.node_entries_visited, c.entries) << c.what;
    }
}

TEST(SubgraphBodyWalk, WalkWithTheStopFlagAlreadySetVisitsNothing) {
    SubgraphPath path;
    SubgraphWalkStats stats;
    bool stop = true;
    visit_subgraph_bodies(chain(2), {}, nullptr, nullptr, path, stats, stop);
    EXPECT_EQ(stats, SubgraphWalkStats{});
}

TEST(SubgraphBodyWalk, VisitorsMayChangeTheEntriesAndBodiesTheyAreGiven) {
    json document = chain(2);
    SubgraphPath path;
    SubgraphWalkStats stats;
    bool stop = false;
    visit_subgraph_bodies(
        document, {}, [](json& body, const SubgraphPath& at, bool&) { body["depth"] = at.size(); },
        [](json& entry, const SubgraphPath&, bool&) { entry["params"]["seen"] = true; }, path, stats, stop);
    EXPECT_EQ(document["depth"], 0);
    EXPECT_EQ(document["nodes"][0]["inner_graph"]["depth"], 1);
    EXPECT_EQ(document["nodes"][0]["inner_graph"]["nodes"][0]["inner_graph"]["depth"], 2);
    EXPECT_EQ(document["nodes"][1]["params"]["seen"], true);
    EXPECT_EQ(document["nodes"][0]["inner_graph"]["nodes"][0]["inner_graph"]["nodes"][0]["params"]["seen"], true);
    EXPECT_EQ(stats.node_entries_visited, 5);
}

// A graph for the float-document stamp: a GRADIENT node that the stamp changes, and a subgraph
// chain `levels` deep with a GRADIENT_MAP node (id 0, before the holder) in each inner graph.
struct StampGraph {
    NodeGraph graph;

    static Node make_node(std::int32_t id, NodeType type) {
        Node node;
        node.id = id;
        node.type = type;
        node.params = {{"interpolation", 0}};
        return node;
    }

    static std::unique_ptr<NodeGraph> chain_graph(std::int32_t levels) {
        auto graph = std::make_unique<NodeGraph>();
        graph->nodes.emplace(0, make_node(0, NodeType::GRADIENT_MAP));
        if (levels > 1) {
            Node holder = make_node(1, NodeType::SUBGRAPH);
            holder.inner_graph = chain_graph(levels - 1);
            graph->nodes.emplace(1, std::move(holder));
        }
        return graph;
    }

    explicit StampGraph(std::int32_t levels) {
        graph.nodes.emplace(3, make_node(3, NodeType::GRADIENT));
        graph.nodes.emplace(4, make_node(4, NodeType::BLUR));
        Node holder = make_node(1, NodeType::SUBGRAPH);
        holder.inner_graph = chain_graph(levels);
        graph.nodes.emplace(1, std::move(holder));
    }

    // The GRADIENT_MAP node at path length `length` (1 or more).
    const Node& inner_map(std::int32_t length) const {
        const NodeGraph* at = &graph;
        for (std::int32_t i = 0; i < length; ++i) at = at->find_node(1)->inner_graph.get();
        return *at->find_node(0);
    }
};

TEST(SubgraphBodyWalk, FloatDocumentStampReachesEveryNodeWithinTheLimit) {
    StampGraph sample(8);
    std::int32_t changed = 0;
    const SubgraphWalkStats stats = apply_float_document_stamp(
        sample.graph, {.max_depth = kSubgraphNestingLimit, .stop_at_limit = false}, true, changed);
    EXPECT_EQ(
        stats,
        (SubgraphWalkStats{
            .bodies_visited = 9, .node_entries_visited = 3 + 8 + 7, .deepest_path_length = 8, .limit_reached = false}));
    EXPECT_EQ(changed, 1 + 8);
    const json stamped = {{"interpolation", 1}, {"rgb_blend_encoded", true}};
    EXPECT_EQ(sample.graph.find_node(3)->params, stamped);
    EXPECT_EQ(sample.graph.find_node(4)->params, (json{{"interpolation", 0}}));
    EXPECT_EQ(sample.inner_map(8).params, stamped);
}

TEST(SubgraphBodyWalk, FloatDocumentStampDisabledOnlyMarksTheEncoding) {
    StampGraph sample(1);
    std::int32_t changed = 5;
    apply_float_document_stamp(sample.graph, {}, false, changed);
    EXPECT_EQ(changed, 7);
    EXPECT_EQ(sample.graph.find_node(3)->params, (json{{"interpolation", 0}, {"rgb_blend_encoded", true}}));
}

TEST(SubgraphBodyWalk, FloatDocumentStampSkipsOrStopsBeyondTheLimit) {
    struct Case {
        const char* what;
        bool stop_at_limit;
        std::int32_t changed;
        bool root_gradient_stamped;  // id 3 comes after the subgraph holder (id 1) in id order
    };
    const Case cases[] = {
        {"skip", false, 1 + 8, true},
        {"stop", true, 8, false},
    };
    for (const Case& c : cases) {
        StampGraph sample(9);
        std::int32_t changed = 0;
        const SubgraphWalkStats stats = apply_float_document_stamp(
            sample.graph, {.max_depth = kSubgraphNestingLimit, .stop_at_limit = c.stop_at_limit}, true, changed);
        EXPECT_TRUE(stats.limit_reached) << c.what;
        EXPECT_EQ(stats.deepest_path_length, 8) << c.what;
        EXPECT_EQ(changed, c.changed) << c.what;
        EXPECT_EQ(sample.graph.find_node(3)->params.contains("rgb_blend_encoded"), c.root_gradient_stamped) << c.what;
        EXPECT_TRUE(sample.inner_map(8).params.contains("rgb_blend_encoded")) << c.what;
        EXPECT_FALSE(sample.inner_map(9).params.contains("rgb_blend_encoded")) << c.what;
    }
}

}  // namespace
}  // namespace quorlane::graph_io
