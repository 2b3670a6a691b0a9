#pragma once

// Workspaces (named panel arrangements) as JSON entries, and workspace export files:
//
//   {"app_version": "...", "exported_utc": "...", "workspace_format_version": 1,
//    "workspaces": [{"ini_blob": "...", "name": "...", "panels": {...}}, ...]}

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/base/Result.h"

namespace quorlane::workspace {

inline constexpr std::size_t kMaxExportedWorkspaces = 50;
inline constexpr std::uintmax_t kMaxImportBytes = 4'194'304;
inline constexpr std::size_t kMaxWorkspaceNameBytes = 128;
inline constexpr std::size_t kMaxUniqueNameBaseBytes = 120;

struct SavedWorkspace {
    std::string name;      // UTF-8, 1 to 128 bytes
    std::string ini_blob;  // the dock layout as the UI's settings text
    // Whether each panel is shown.
    bool library = true;
    bool preview = true;
    bool properties = true;
    bool node_graph = true;
    bool log = false;
    bool gen_log = false;
    bool variables = false;
    bool brush_library = false;
    bool brush_studio = false;
    bool swatches = false;
};

struct WorkspaceEntryRead {
    std::optional<SavedWorkspace> workspace;
    std::string reason;  // why there is no workspace
};

struct WorkspaceExportContents {
    std::vector<SavedWorkspace> workspaces;  // at most 50, in file order
    std::vector<std::string> messages;       // skipped entries, then the overflow
    std::int32_t format_version = 1;
    std::string app_version;
    std::string exported_utc;
};

nlohmann::json write_workspace_json(const SavedWorkspace& workspace);

// Takes "panels" flags over the older top-level "show_*" flags; values of other types are ignored.
WorkspaceEntryRead read_workspace_json(const nlohmann::json& value);

Result<void, std::string> export_workspaces_file(const std::filesystem::path& target,
                                                 const std::vector<SavedWorkspace>& workspaces);

Result<WorkspaceExportContents, std::string> import_workspaces_file(const std::filesystem::path& path);

// Spaces, tabs, line feeds and carriage returns trimmed; cut to 128 bytes on a character boundary.
std::string normalize_workspace_name(std::string_view name);

// The name cut to 120 bytes, or that base followed by " (2)", " (3)", ... when it is taken.
std::string make_unique_workspace_name(std::string_view name, const std::function<bool(const std::string&)>& is_taken);

}  // namespace quorlane::workspace
