#include "document/relink/MissingFileRelink.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/base/FolderScan.h"
#include "core/graph/NodeGraph.h"

namespace quorlane::relink {
namespace {

std::string utf8_of(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

const char* plural(int count, const char* one, const char* many) { return count == 1 ? one : many; }

}  // namespace

std::string missing_entry_name(const MissingFileEntry& entry) {
    std::string_view path = entry.path;
    const std::size_t end = path.find_last_not_of("/\\");
    if (end == std::string_view::npos) return {};
    path = path.substr(0, end + 1);
    const std::size_t separator = path.find_last_of("/\\");
    return std::string(separator == std::string_view::npos ? path : path.substr(separator + 1));
}

std::string relink_dialog_title(const MissingFileEntry& entry) { return "Locate " + missing_entry_name(entry); }

std::string relink_file_dialog_filter(const MissingFileEntry& entry) {
    const std::string name = missing_entry_name(entry);
    std::string filter;
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot != 0 && dot + 1 != name.size()) {
        const std::string extension = name.substr(dot + 1);
        std::string label = extension;
        std::transform(label.begin(), label.end(), label.begin(),
                       [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; });
        filter += label + " Files";
        filter += '\0';
        filter += "*." + extension;
        filter += '\0';
    }
    filter += "All Files";
    filter += '\0';
    filter += "*.*";
    filter += '\0';
    return filter;
}

bool all_missing_relinked(const std::vector<MissingFileEntry>& entries) {
    return std::all_of(entries.begin(), entries.end(), [](const MissingFileEntry& e) { return e.relinked; });
}

std::vector<Relink> relinks_for_entry(const NodeGraph& graph, const MissingFileEntry& entry,
                                      const std::string& new_path) {
    std::vector<Relink> relinks;
    if (new_path.empty()) return relinks;
    for (const MissingFileUser& user : entry.users) {
        const Node* node = graph.find_node(user.node_id);
        if (node == nullptr || !node->params.is_object()) continue;
        const auto it = node->params.find(user.param_key);
        if (it == node->params.end() || !it->is_string() || it->get_ref<const std::string&>() != entry.path) continue;
        relinks.push_back({user.node_id, user.param_key, new_path});
    }
    return relinks;
}

std::vector<FolderSearchTarget> folder_search_targets(const std::vector<MissingFileEntry>& entries) {
    std::vector<FolderSearchTarget> targets;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const MissingFileEntry& entry = entries[i];
        if (entry.from_variable || entry.relinked) continue;
        std::string name = missing_entry_name(entry);
        if (name.empty() || name == "." || name == "..") continue;
        targets.push_back({i, std::move(name), entry.is_folder, split_path_text(entry.path)});
    }
    return targets;
}

FolderSearchResult run_folder_search(const std::filesystem::path& folder,
                                     const std::vector<FolderSearchTarget>& targets, bool case_insensitive,
                                     const std::atomic<bool>* cancel, FolderSearchLimits limits) {
    std::vector<FolderScanQuery> queries;
    queries.reserve(targets.size());
    for (const FolderSearchTarget& target : targets) {
        queries.push_back({target.name, target.is_folder, target.path_components});
    }
    const FolderScanResult scan =
        scan_folder(folder, queries, case_insensitive, cancel, {limits.max_depth, limits.max_entries});

    FolderSearchResult result;
    result.cancelled = scan.cancelled;
    result.stopped = scan.limit_reached;
    result.entries_seen = scan.entries_examined;
    if (scan.cancelled) return result;
    for (std::size_t i = 0; i < targets.size() && i < scan.matches.size(); ++i) {
        const FolderMatch& match = scan.matches[i];
        if (match.status == FolderMatchStatus::found) {
            result.found.push_back({targets[i].entry_index, utf8_of(match.path)});
        } else if (match.status == FolderMatchStatus::ambiguous || match.status == FolderMatchStatus::contested) {
            ++result.unclear_count;
        }
    }
    return result;
}

std::string folder_display_name(const std::filesystem::path& folder) {
    std::string name = path_leaf_name(folder);
    return name.empty() ? utf8_of(folder) : name;
}

std::string relink_summary_text(int relinked, int total, const std::string& folder, bool all_found, int unclear,
                                bool stopped) {
    if (all_found) return "Every file is found.";
    std::string text;
    if (relinked > 0 || unclear > 0) {
        text = "Relinked " + std::to_string(std::max(relinked, 0)) + " of " + std::to_string(total) +
               plural(total, " file", " files") + " from " + folder + ".";
    } else {
        text = "None of the missing files are in " + folder + ".";
    }
    if (unclear > 0) {
        text += " " + std::to_string(unclear) + plural(unclear, " file had", " files had") + " no clear match and " +
                plural(unclear, "was", "were") + " left to Locate.";
    }
    if (stopped) text += " Stopped after looking through " + format_count(kFolderSearchMaxEntries) + " files.";
    return text;
}

MissingFilesCheck missing_files_check_result(const std::vector<MissingFileEntry>& entries) {
    if (!entries.empty()) return {true, {}};
    return {false, "Every file in this document is found."};
}

}  // namespace quorlane::relink
