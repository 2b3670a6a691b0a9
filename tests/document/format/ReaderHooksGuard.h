#pragma once

// Sets the two hooks the per-node upgrades read (the node factory and the document's parameter
// row lookup) for one test and puts the earlier ones back when it ends.

#include "core/node/NodeRegistryHooks.h"

namespace quorlane::graph_io {

class ReaderHooksGuard {
public:
    ReaderHooksGuard(CreateNodeHook create, ParamSpecsHook specs)
        : create_(create_node_hook), specs_(document_param_specs_hook) {
        create_node_hook = create;
        document_param_specs_hook = specs;
    }
    ~ReaderHooksGuard() {
        create_node_hook = create_;
        document_param_specs_hook = specs_;
    }
    ReaderHooksGuard(const ReaderHooksGuard&) = delete;
    ReaderHooksGuard& operator=(const ReaderHooksGuard&) = delete;

private:
    CreateNodeHook create_;
    ParamSpecsHook specs_;
};

}  // namespace quorlane::graph_io
