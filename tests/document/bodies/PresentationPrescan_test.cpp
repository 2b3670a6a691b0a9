#include "document/bodies/PresentationPrescan.h"

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

namespace quorlane::graph_io {
namespace {

using nlohmann::json;

json entry_with_state(std::int32_t id, json state) {
    return {{"id", id}, {"type", "IMAGE_IN"}, {"params", {{"_presentation_state", std::move(state)}}}};
}

json unknown_domain_state() {
    return {{"schema", 1},
            {"outputs", json::array({{{"port", "output:image"},
                                      {"artifacts", json::array({{{"recipe", {{"domain", "elsewhere"}}}}})}}})}};
}

json overlong_port_state() {
    return {{"schema", 1}, {"inputs", json::array({{{"port", std::string(5000, 'p')}}})}};
}

TEST(PresentationPrescan, NodeCheckRecordsTheKindTextAndTheParserMessage) {
    struct Case {
        const char* what;
        json entry;
        std::string expected_prefix;  // empty: no failure
    };
    const Case cases[] = {
        {"valid state", entry_with_state(1, {{"schema", 1}}), ""},
        {"no state", {{"id", 1}, {"params", {{"_presentation", 3}}}}, ""},
        {"params not an object", {{"id", 1}, {"params", json::array({{{"_presentation_state", 3}}})}}, ""},
        {"no params", {{"id", 1}}, ""},
        {"state not an object", entry_with_state(1, 3), "malformed: presentation state must be a JSON object"},
        {"null state", entry_with_state(1, nullptr), "malformed: presentation state must be a JSON object"},
        {"schema from the future", entry_with_state(1, {{"schema", 99}}),
         "unknown schema version: presentation state declares schema 99"},
        {"unknown route domain", entry_with_state(1, unknown_domain_state()),
         "unknown route domain: unknown presentation route domain \"elsewhere\""},
        {"port text too long", entry_with_state(1, overlong_port_state()), "bounds exceeded: \"port\" exceeds "},
    };
    for (const Case& c : cases) {
        std::string failure;
        check_node_presentation_state(failure, c.entry);
        if (c.expected_prefix.empty()) {
            EXPECT_EQ(failure, "") << c.what;
        } else {
            EXPECT_EQ(failure.substr(0, c.expected_prefix.size()), c.expected_prefix) << c.what;
        }
    }
}

TEST(PresentationPrescan, NodeCheckKeepsAnEarlierFailure) {
    std::string failure = "malformed: first";
    check_node_presentation_state(failure, entry_with_state(2, {{"schema", 99}}));
    EXPECT_EQ(failure, "malformed: first");
}

TEST(PresentationPrescan, DocumentReportsOnlyTheFirstFailureInWalkOrder) {
    // The nested entry comes first depth first, ahead of the later root entry.
    const json document = {
        {"nodes",
         json::array(
             {entry_with_state(1, {{"schema", 1}}),
              {{"id", 2}, {"type", "SUBGRAPH"}, {"inner_graph", {{"nodes", json::array({entry_with_state(21, 7)})}}}},
              entry_with_state(3, {{"schema", 99}})})}};
    EXPECT_EQ(find_presentation_load_error(document), "malformed: presentation state must be a JSON object");

    json root_only = document;
    root_only["nodes"][1].erase("inner_graph");
    EXPECT_EQ(find_presentation_load_error(root_only).rfind("unknown schema version: ", 0), 0u);
}

TEST(PresentationPrescan, DocumentIgnoresBodiesBeyondTheNestingLimit) {
    // A failing entry nine levels below the root is never read; one eight levels below is.
    const auto nested = [](std::int32_t levels) {
        json body = {{"nodes", json::array({entry_with_state(9, 5)})}};
        for (std::int32_t i = 0; i < levels; ++i) {
            body = {{"nodes", json::array({{{"id", i}, {"type", "SUBGRAPH"}, {"inner_graph", body}}})}};
        }
        return body;
    };
    EXPECT_EQ(find_presentation_load_error(nested(8)), "malformed: presentation state must be a JSON object");
    EXPECT_EQ(find_presentation_load_error(nested(9)), "");
    EXPECT_EQ(find_presentation_load_error(json::array()), "");
}

}  // namespace
}  // namespace quorlane::graph_io
