#pragma once

// The check of the presentation state that node entries keep in their parameters, run over a
// document's JSON before it is read into a graph.

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace quorlane::graph_io {

// Nothing when `first_failure` already holds a failure. Otherwise, when the entry's "params" is an
// object holding "_presentation_state" and that value does not parse, records the failure kind's
// text, ": " and the parser's message.
void check_node_presentation_state(std::string& first_failure, const nlohmann::json& node_entry);

// The first presentation failure of the document's node entries within the subgraph nesting limit,
// in walk order (depth first, entries in array order); empty when there is none.
std::string find_presentation_load_error(const nlohmann::json& document);

}  // namespace quorlane::graph_io
