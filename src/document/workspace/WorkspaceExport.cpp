#include "document/workspace/WorkspaceExport.h"

#include <system_error>

#include <nlohmann/json.hpp>

#include "core/base/AppVersion.h"
#include "core/base/AtomicWrite.h"
#include "core/base/FileRead.h"
#include "core/base/JsonWrite.h"
#include "core/base/TimeFormat.h"
#include "document/lookups/JsonLookups.h"

namespace quorlane::workspace {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kNotAnExport = "This file is not a Quorlane workspace export.";
constexpr const char* kCouldNotOpen = "The workspace file could not be opened.";

struct PanelFlag {
    const char* key;
    const char* older_key;  // the top-level flag of older entries, or nullptr
    bool SavedWorkspace::*flag;
};

constexpr PanelFlag kPanelFlags[] = {
    {"library", "show_library", &SavedWorkspace::library},
    {"preview", "show_preview", &SavedWorkspace::preview},
    {"properties", "show_properties", &SavedWorkspace::properties},
    {"node_graph", "show_node_graph", &SavedWorkspace::node_graph},
    {"log", "show_log", &SavedWorkspace::log},
    {"gen_log", "show_gen_log", &SavedWorkspace::gen_log},
    {"variables", nullptr, &SavedWorkspace::variables},
    {"brush_library", nullptr, &SavedWorkspace::brush_library},
    {"brush_studio", nullptr, &SavedWorkspace::brush_studio},
    {"swatches", nullptr, &SavedWorkspace::swatches},
};

// At most `limit` bytes of `text`, ending before a UTF-8 character that would be split.
std::string_view cut_on_character(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return text;
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

// The text of a failed write: its message, or for a failed replace the rename's own text.
std::string write_error_text(const AtomicWriteError& error) {
    if (error.kind == AtomicWriteErrorKind::replace && !error.rename_error.empty()) return error.rename_error;
    return error.message;
}

}  // namespace

json write_workspace_json(const SavedWorkspace& workspace) {
    json panels = json::object();
    for (const PanelFlag& panel : kPanelFlags) panels[panel.key] = workspace.*panel.flag;
    return json{{"name", workspace.name}, {"ini_blob", workspace.ini_blob}, {"panels", std::move(panels)}};
}

WorkspaceEntryRead read_workspace_json(const json& value) {
    WorkspaceEntryRead read;
    if (!value.is_object()) {
        read.reason = "the entry is not a workspace.";
        return read;
    }
    SavedWorkspace workspace;
    json_update_string(value, "name", workspace.name);
    json_update_string(value, "ini_blob", workspace.ini_blob);
    for (const PanelFlag& panel : kPanelFlags) {
        if (panel.older_key != nullptr) json_update_bool(value, panel.older_key, workspace.*panel.flag);
    }
    const auto panels = value.find("panels");
    if (panels != value.end()) {
        for (const PanelFlag& panel : kPanelFlags) json_update_bool(*panels, panel.key, workspace.*panel.flag);
    }

    if (workspace.name.empty()) {
        read.reason = "it has no name.";
    } else if (workspace.name.size() > kMaxWorkspaceNameBytes) {
        read.reason = "its name is longer than " + std::to_string(kMaxWorkspaceNameBytes) + " bytes.";
    } else {
        read.workspace = std::move(workspace);
    }
    return read;
}

Result<void, std::string> export_workspaces_file(const fs::path& target, const std::vector<SavedWorkspace>& workspaces) {
    using Outcome = Result<void, std::string>;
    if (workspaces.size() > kMaxExportedWorkspaces) {
        return Outcome::failure("A workspace export can hold at most " + std::to_string(kMaxExportedWorkspaces) +
                                " workspaces.");
    }
    json entries = json::array();
    for (const SavedWorkspace& workspace : workspaces) entries.push_back(write_workspace_json(workspace));
    const json file = {
        {"workspace_format_version", 1},
        {"app_version", std::string(kAppVersion)},
        {"exported_utc", format_utc_timestamp_now()},
        {"workspaces", std::move(entries)},
    };

    const std::string failed = "The workspace file could not be saved to " + target.string() + ".";
    const std::optional<std::string> text = json_file_text(file);
    if (!text) return Outcome::failure(failed + " A text in it is not valid UTF-8.");
    AtomicWriteOptions options;
    options.create_parent_dirs = true;
    const AtomicWriteResult written = atomic_write(target, *text, options);
    if (written.ok) return Outcome::success();
    const std::string detail = write_error_text(*written.error);
    return Outcome::failure(detail.empty() ? failed : failed + " " + detail);
}

Result<WorkspaceExportContents, std::string> import_workspaces_file(const fs::path& path) {
    using Outcome = Result<WorkspaceExportContents, std::string>;
    std::error_code ec;
    if (path.empty()) return Outcome::failure(kCouldNotOpen);
    const fs::file_status status = fs::status(path, ec);
    if (ec || !fs::is_regular_file(status)) return Outcome::failure(kCouldNotOpen);
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) return Outcome::failure(kCouldNotOpen);
    if (size > kMaxImportBytes)
        return Outcome::failure("This workspace file is too large to import. The limit is 4 MB.");

    const FileText file = read_file_text(path);
    if (file.status == FileReadStatus::open_failed) return Outcome::failure(kCouldNotOpen);
    if (file.status == FileReadStatus::read_failed) return Outcome::failure("The workspace file could not be read.");

    const json document = json::parse(file.bytes, nullptr, false);
    if (!document.is_object()) return Outcome::failure(kNotAnExport);
    const auto version = document.find("workspace_format_version");
    if (version == document.end() || !version->is_number_integer()) return Outcome::failure(kNotAnExport);
    const bool newer = version->is_number_unsigned() ? version->get<std::uint64_t>() > 1 : version->get<std::int64_t>() > 1;
    if (newer) {
        return Outcome::failure(
            "This workspace file was created by a newer version of Quorlane. Update Quorlane to import it.");
    }
    if (version->get<std::int64_t>() < 1) return Outcome::failure(kNotAnExport);
    const auto list = document.find("workspaces");
    if (list == document.end() || !list->is_array()) return Outcome::failure(kNotAnExport);

    WorkspaceExportContents contents;
    json_update_string(document, "app_version", contents.app_version);
    json_update_string(document, "exported_utc", contents.exported_utc);
    std::size_t later = 0;
    std::size_t number = 0;
    for (const json& element : *list) {
        ++number;
        if (contents.workspaces.size() >= kMaxExportedWorkspaces) {
            ++later;
            continue;
        }
        WorkspaceEntryRead read = read_workspace_json(element);
        if (read.workspace) {
            contents.workspaces.push_back(std::move(*read.workspace));
        } else {
            contents.messages.push_back("Workspace " + std::to_string(number) + " was skipped: " + read.reason);
        }
    }
    if (later > 0) {
        contents.messages.push_back("This file holds more than " + std::to_string(kMaxExportedWorkspaces) +
                                    " workspaces. " + std::to_string(later) + " later entries were skipped.");
    }
    return Outcome::success(std::move(contents));
}

std::string normalize_workspace_name(std::string_view name) {
    constexpr std::string_view kBlank = " \t\n\r";
    const std::size_t first = name.find_first_not_of(kBlank);
    if (first == std::string_view::npos) return {};
    const std::string_view trimmed = name.substr(first, name.find_last_not_of(kBlank) - first + 1);
    return std::string(cut_on_character(trimmed, kMaxWorkspaceNameBytes));
}

std::string make_unique_workspace_name(std::string_view name, const std::function<bool(const std::string&)>& is_taken) {
    const std::string base(cut_on_character(name, kMaxUniqueNameBaseBytes));
    if (!is_taken(base)) return base;
    for (int number = 2;; ++number) {
        std::string candidate = base + " (" + std::to_string(number) + ")";
        if (!is_taken(candidate)) return candidate;
    }
}

}  // namespace quorlane::workspace
