#pragma once

// The files and folders a document reads, one row per distinct path with the node parameters
// that name it, for the used-files views and the collect and relink commands.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace quorlane::document_asset {
struct DocumentAssetPlan;
}

namespace quorlane::document_path {

struct UsedInputUser {
    std::int32_t node_id = -1;
    std::int32_t node_type = 0;  // a NodeType value
    std::string param_key;
};

struct UsedInputPath {
    std::string display_text;          // the text typed on the user with the smallest node id
    std::filesystem::path path;        // resolved, without trailing separators; empty when unresolved
    std::int32_t target_kind = 0;      // 0 a single file
    std::string extension;             // lower case with its dot (".png") for single files; else empty
    bool all_exist = true;             // every reference found its file
    std::vector<UsedInputUser> users;  // by ascending node id

    // The last component of `path`, or of `display_text` without trailing separators when `path`
    // is empty.
    std::string file_name() const;
    // The last component of the parent of that same path.
    std::string folder_name() const;
};

// The rows of the plan's input files and folders, grouped by resolved path (unresolved ones by
// their exact text) and ordered by used_input_path_less. Generated files, empty texts, entries
// that are not the document's inputs, roles other than file and folder, and the "output_dir"
// folder of export nodes are left out. A cancelled plan gives no rows.
std::vector<UsedInputPath> collect_used_input_paths(const document_asset::DocumentAssetPlan& plan);

// Drops separators ("/" or "\") from the end while something follows the root (an optional drive
// name such as "C:" and the separators after it): "/a/b/" -> "/a/b", while "/" and "C:\" stay.
std::filesystem::path strip_trailing_separators(const std::filesystem::path& path);

// Lower-cased file name, then lower-cased folder name, then display text, each compared byte by
// byte.
bool used_input_path_less(const UsedInputPath& a, const UsedInputPath& b);

}  // namespace quorlane::document_path
