#include "core/NodeSchemaDump.h"

#include <iostream>

#include <nlohmann/json.hpp>

namespace quorlane {

void dump_node_schemas(std::ostream& out) {
    // One member per catalogued node type, keyed by serial name; no types are catalogued yet.
    const nlohmann::ordered_json document = nlohmann::ordered_json::object();
    out << document.dump(2);
}

void dump_node_schemas() { dump_node_schemas(std::cout); }

}  // namespace quorlane
