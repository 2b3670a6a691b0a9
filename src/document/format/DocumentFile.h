#pragma once

// Saving a document to disk: the writer's JSON in its text form, through the atomic file write.

#include <filesystem>
#include <string>

#include "document/format/DocumentWriter.h"

namespace quorlane::graph_io {

// Writes the document of `graph` and `request` to `target` (staged beside it as "<target>.tmp",
// parent folders created, copy fallback on, the staged file kept as a recovery copy when the target
// cannot be replaced). Returns an empty text on success, else the one message for the user; the
// target is left as it was on every failure.
std::string write_to_file(const NodeGraph& graph, const SaveContext& request, const std::filesystem::path& target,
                          bool flush_to_disk);

}  // namespace quorlane::graph_io
