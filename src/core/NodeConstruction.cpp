#include "core/NodeConstruction.h"

#include "core/NodeBase.h"
#include "core/NodeRegistry.h"
#include "core/NodeType.h"
#include "core/PlaceholderNode.h"

namespace quorlane {

std::shared_ptr<NodeBase> create_node(std::int32_t type) {
    return create_node(NodeClassRegistry::instance(), type);
}

std::shared_ptr<NodeBase> create_node(const NodeClassRegistry& registry, std::int32_t type) {
    if (!is_node_type_value(type)) {
        return nullptr;
    }
    if (is_cloud_node_type(type)) {
        return std::make_shared<PlaceholderNode>(static_cast<NodeType>(type));
    }
    return registry.create(type);
}

}  // namespace quorlane
