#pragma once

// The presentation state that documents older than format version 19 lack: source nodes get the
// occurrence key of their first output, computed from the node's durable fields alone.

#include <nlohmann/json_fwd.hpp>

namespace quorlane::graph_io {

// For a node entry of a type with the Source route policy, a non-empty "uuid", a first output pin
// with a non-empty "name" and a "params" object without "_presentation_state": sets
// "_presentation_state" to a schema-1 block with one output port (that pin's logical port key)
// holding one occurrence key. File-backed types key on their asset binding ("file_path", or
// "folder_path" of IMAGE_FOLDER), the others on the generated occurrence. The key status is
// "needs_persistent_recipe" for IMAGE_FOLDER and CRYPTOMATTE, whose per-frame or per-part identity
// the document cannot rebuild, else "stable". Any other entry is left as it is, so an existing
// block is never replaced.
void backfill_presentation_state(nlohmann::json& node_entry);

}  // namespace quorlane::graph_io
