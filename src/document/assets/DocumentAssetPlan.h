#pragma once

// The plan of a graph's file references: one entry per path a node parameter names, per file a
// referenced model or input folder pulls in and per file the document keeps for a node, in node id
// order. Built on a background thread from a read-only graph; describes the moment of its build.

#include <atomic>
#include <compare>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalog/NodeType.h"
#include "core/params/ParamSpec.h"
#include "document/storage/DocumentPaths.h"

namespace quorlane {
class NodeGraph;
class VariableStore;
struct Node;
}  // namespace quorlane

namespace quorlane::document_asset {

// Where an entry comes from.
enum class AssetOrigin : std::uint8_t {
    param = 0,          // a path parameter of the node
    active_cache = 1,   // the node's "_active_cache" file, kept by the document itself
    companion = 2,      // a file a referenced model file pulls in
    folder_member = 3,  // a file inside a referenced input folder
    node_data = 4,      // a file of the node's own data inside the data root
};

struct AssetEntry {
    std::int32_t node_id = -1;
    NodeType node_type{};
    std::string param_key;  // empty for companions, folder members and node data
    AssetOrigin origin = AssetOrigin::param;
    ParamStringRole kind = ParamStringRole::FILE_OPEN;  // FILE_OPEN input file, FILE_SAVE output, FOLDER
    std::int32_t role = 0;                              // target kind: 0 a single file, 1 a folder
    std::string value_text;                             // the parameter's text as stored
    // For parameters as classify_path_value gives it; for other origins in_data_folder or
    // absolute_outside by where the file lies.
    PathStatus status = PathStatus::empty;
    std::filesystem::path resolved_path;      // empty when the text could not be resolved
    std::filesystem::path resolved_path_alt;  // equals resolved_path: the plan has one document
    bool exists = false;                      // resolved_path exists for the role
    bool exists_alt = false;
    std::filesystem::path absolute_path;  // the file-system path the entry stands for
    // "/"-separated path inside the data root, else the file name; for an input folder outside the
    // data folder the name chosen for its copy inside the data root.
    std::string relative_path;
    bool found = false;
    bool is_input = true;            // the document reads it; false for export outputs
    std::int32_t parent_index = -1;  // model or folder entry a companion or member comes from
};

struct DocumentAssetPlan {
    std::vector<AssetEntry> entries;
    bool cancelled = false;  // the build stopped early; entries hold what was gathered
};

// Modes of `companions` and `folder_contents`.
inline constexpr std::uint8_t kExpandNever = 0;
inline constexpr std::uint8_t kExpandInDataFolder = 1;  // only entries inside the data folder
inline constexpr std::uint8_t kExpandAlways = 2;

struct PlanOptions {
    std::uint8_t companions = kExpandNever;       // files named by .obj and .gltf models
    std::uint8_t folder_contents = kExpandNever;  // files inside referenced input folders
    bool include_node_data = false;               // each node's own files in the data root
};

struct PlanProgress {
    std::uint32_t done = 0;  // nodes
    std::uint32_t total = 0;
};

inline constexpr std::uint64_t kDefaultCompareLimitBytes = 64ull * 1024 * 1024;

struct PlanControl {
    const std::atomic<bool>* cancel = nullptr;                      // may be null
    std::function<void(const PlanProgress&)> on_progress;           // called on the building thread; may be empty
    std::uint64_t compare_limit_bytes = kDefaultCompareLimitBytes;  // folder contents compared up to this; 0 no limit
};

// The file filter of a node's folder listings.
struct ImportFilterSpec {
    std::string filter;
    bool recursive = false;

    friend auto operator<=>(const ImportFilterSpec&, const ImportFilterSpec&) = default;
};

inline constexpr std::string_view kDefaultImportFilter =
    "*.png;*.jpg;*.jpeg;*.webp;*.tif;*.tiff;*.bmp;*.tga;*.exr;*.hdr;*.svg;*.psd;*.psb";

// "filter" when it is a text (also an empty one), else the default image filter; "recursive" when it
// is a boolean, else false.
ImportFilterSpec read_import_filter_spec(const Node& node);

// Both paths name the same file, or both files have equal sizes and bytes.
bool files_identical(const std::filesystem::path& a, const std::filesystem::path& b);

// Looks a name up in a destination folder: the path of the file holding it, or nothing.
using FileNameLookup = std::function<std::optional<std::filesystem::path>(const std::string& name)>;

// `proposed`, else stem "_2" extension, stem "_3" extension, ...: the first name that is free or
// whose file is identical to `source`.
std::string unique_file_name(const std::string& proposed, std::string_view stem, std::string_view extension,
                             const std::filesystem::path& source, const FileNameLookup& lookup);

// Lists the graph's file references (subgraph bodies are not entered). `document` is empty for an
// unsaved document, whose data root then lies in the application-data folder. Missing files are
// entries with `found` false; filesystem errors while walking node data are thrown.
DocumentAssetPlan build_document_asset_plan(const NodeGraph& graph, const std::filesystem::path& document,
                                            const VariableStore* variables, const PlanOptions& options,
                                            const PlanControl& control);

}  // namespace quorlane::document_asset
