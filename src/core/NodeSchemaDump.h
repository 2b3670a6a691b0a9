#pragma once

#include <iosfwd>

namespace quorlane {

// Writes one JSON document describing every node type of the catalogue to `out` (standard
// output by default), without a trailing newline.
void dump_node_schemas(std::ostream& out);
void dump_node_schemas();

}  // namespace quorlane
