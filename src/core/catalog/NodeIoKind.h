#pragma once

// The domains of a node's logical ports. A logical port key is the domain's word, ":" and the
// port's name ("output:image"); array ports add "/" and an index.

#include <cstdint>
#include <string_view>

namespace quorlane {

enum class NodeIoKind : std::uint8_t { input = 0, output = 1, param = 2, array = 3, subgraph = 4 };

// "input", "output", "param", "array" or "subgraph"; "unknown" for any other value.
std::string_view node_io_kind_name(NodeIoKind kind);

}  // namespace quorlane
