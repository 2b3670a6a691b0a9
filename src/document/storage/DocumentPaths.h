#pragma once

// Where a document keeps its files, and how a path text held in a node parameter becomes a
// file-system path: token and variable expansion, home-folder expansion, and relative paths looked
// up first in the document's data folder and then beside the document.
//
// A document's data folder is its path with "_data" appended (document_data_folder_for). Path
// texts are UTF-8 and may begin with "~" or hold tokens in braces. A path role of 1 names a folder,
// any other value a file. Nothing here creates folders or reports missing files; all of it is free
// of state and may run on any thread.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/params/PathParams.h"

namespace quorlane {

class VariableStore;

// Path role of a parameter that names a folder.
inline constexpr std::int32_t kFolderPathRole = 1;

// The data folder of a saved document, or for an unsaved one (empty path) the shared folder
// "unsaved_data/global" below the application-data folder. Throws the application-data folder's
// filesystem_error when that folder cannot be found or created.
std::filesystem::path document_data_root_for(const std::filesystem::path& document);

// A leading "~" alone or followed by "/" or "\" replaced by the user's profile folder without its
// trailing separators; every other text, and every text while no profile folder is known, unchanged.
std::string expand_user_home_path(std::string_view text);
// The same with the profile folder given.
std::string expand_user_home_path(std::string_view text, const std::filesystem::path& profile);

// A non-empty path that exists (links followed): as a directory for kFolderPathRole, as anything
// otherwise. Errors count as not existing.
bool path_exists_for_role(const std::filesystem::path& path, std::int32_t role);

// The file-system path of a parameter's text: tokens and variables expanded (when `expand_tokens`;
// a template that cannot be expanded gives an empty text), then "~". A relative result of a saved
// document is taken from the data folder when it exists there for the role, else from the
// document's folder; otherwise the path is returned as it is. Empty for an empty text.
std::filesystem::path resolve_input_path(std::string_view text, const std::filesystem::path& document,
                                         std::int32_t role, const VariableStore* variables, bool expand_tokens);

// Both paths made lexically normal, every element of `folder` equals the element of `path` at the
// same place (exact comparison); the folder itself is contained. False when either is empty.
bool folder_contains_path(const std::filesystem::path& folder, const std::filesystem::path& path);

enum class PathStatus : std::uint8_t {
    empty = 0,
    templated = 1,         // holds "{" with a "}" after it
    in_data_folder = 2,    // inside the first document's data folder
    absolute_outside = 3,  // absolute, outside the data folder
    relative_outside = 4,  // relative, resolving outside the data folder
};

// How a parameter's path text relates to a document (and where it would lead in a second one).
struct PathClassification {
    PathStatus status = PathStatus::empty;
    std::filesystem::path resolved_path;      // against the first document, lexically normal
    std::filesystem::path resolved_path_alt;  // against the second document, lexically normal
    bool exists = false;                      // resolved_path exists for the role
    bool exists_alt = false;                  // resolved_path_alt exists for the role
};

// Resolves `text` against both documents with tokens expanded and classifies it against the first
// document's data folder.
PathClassification classify_path_value(std::string_view text, const std::filesystem::path& document,
                                       const std::filesystem::path& alt_document, std::int32_t role,
                                       const VariableStore* variables);

}  // namespace quorlane
