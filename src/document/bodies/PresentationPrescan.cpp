#include "document/bodies/PresentationPrescan.h"

#include <nlohmann/json.hpp>

#include "core/naming/PresentationState.h"
#include "document/bodies/SubgraphBodyWalk.h"

namespace quorlane::graph_io {

using nlohmann::json;

void check_node_presentation_state(std::string& first_failure, const json& node_entry) {
    if (!first_failure.empty() || !node_entry.is_object()) {
        return;
    }
    const auto params = node_entry.find("params");
    if (params == node_entry.end() || !params->is_object()) {
        return;
    }
    const auto state = params->find("_presentation_state");
    if (state == params->end()) {
        return;
    }
    const PresentationLoadResult result = parse_presentation_state(*state);
    if (result.error == PresentationLoadError::ok) {
        return;
    }
    first_failure = std::string(presentation_load_error_text(result.error)) + ": " + result.message;
}

std::string find_presentation_load_error(const json& document) {
    std::string first_failure;
    SubgraphPath path;
    SubgraphWalkStats stats;
    bool stop = false;
    visit_subgraph_bodies(
        document, {.max_depth = kSubgraphNestingLimit, .stop_at_limit = false}, nullptr,
        [&first_failure](const json& entry, const SubgraphPath&, bool&) {
            check_node_presentation_state(first_failure, entry);
        },
        path, stats, stop);
    return first_failure;
}

}  // namespace quorlane::graph_io
