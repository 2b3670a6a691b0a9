#pragma once

// Expansion of the tokens and variables in a path a node parameter holds.

#include <filesystem>
#include <string>
#include <string_view>

namespace quorlane {

class VariableStore;

// A text without "{" comes back unchanged. Otherwise its tokens and variables are expanded with
// {graph} the document's file name without its extension ("untitled" for an unsaved document),
// {project_dir} the document's folder (empty for an unsaved document) and the variables of `store`
// (none when null); a text whose expansion fails gives an empty text.
std::string resolve_tokenized_path(std::string_view text, const std::filesystem::path& document,
                                   const VariableStore* store);

}  // namespace quorlane
