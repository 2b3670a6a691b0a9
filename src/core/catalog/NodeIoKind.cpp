#include "core/catalog/NodeIoKind.h"

namespace quorlane {

std::string_view node_io_kind_name(NodeIoKind kind) {
    switch (kind) {
        case NodeIoKind::input:
            return "input";
        case NodeIoKind::output:
            return "output";
        case NodeIoKind::param:
            return "param";
        case NodeIoKind::array:
            return "array";
        case NodeIoKind::subgraph:
            return "subgraph";
    }
    return "unknown";
}

}  // namespace quorlane
