#pragma once

// The non-drawing pieces of the missing-files window: entry names and dialog texts, the parameter
// rewrites of a relocated entry, the search of a chosen folder for every missing entry at once and
// the sentences shown afterwards.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quorlane {
class NodeGraph;
}

namespace quorlane::relink {

// Folder levels searched below the chosen folder, and directory entries looked through per search.
inline constexpr int kFolderSearchMaxDepth = 4;
inline constexpr std::uint64_t kFolderSearchMaxEntries = 50000;

struct MissingFileUser {
    std::int32_t node_id = -1;
    std::string param_key;

    friend bool operator==(const MissingFileUser&, const MissingFileUser&) = default;
};

// One row of the missing-files list.
struct MissingFileEntry {
    std::string path;  // as the document holds it (UTF-8)
    int user_count = 0;
    bool is_folder = false;
    std::vector<MissingFileUser> users;
    bool from_variable = false;  // comes from a document variable: not relinked here, never searched
    std::string start_folder;    // where a Locate dialog opens
    std::string relinked_path;
    bool relinked = false;
};

// One parameter rewrite.
struct Relink {
    std::int32_t node_id = -1;
    std::string param_key;
    std::string new_path;

    friend bool operator==(const Relink&, const Relink&) = default;
};

struct FolderSearchTarget {
    std::uint64_t entry_index = 0;  // position in the missing list
    std::string name;
    bool is_folder = false;
    std::vector<std::string> path_components;

    friend bool operator==(const FolderSearchTarget&, const FolderSearchTarget&) = default;
};

struct FolderSearchFound {
    std::uint64_t entry_index = 0;
    std::string found_path;  // UTF-8

    friend bool operator==(const FolderSearchFound&, const FolderSearchFound&) = default;
};

struct FolderSearchResult {
    std::vector<FolderSearchFound> found;
    int unclear_count = 0;  // ties and candidates shared with another target
    bool stopped = false;   // the entry limit was reached
    bool cancelled = false;
    std::uint64_t entries_seen = 0;
};

struct MissingFilesCheck {
    bool any_missing = false;
    std::string message;  // when nothing is missing
};

inline constexpr std::string_view kVariableEntryNote = "Fix the variable to relink this file.";

// The last component of the path once trailing "/" and "\" are removed; the whole path without
// separators; empty for a path of separators only.
std::string missing_entry_name(const MissingFileEntry& entry);

// "Locate " + the entry name.
std::string relink_dialog_title(const MissingFileEntry& entry);

// NUL-separated (label, pattern) pairs: "<EXT> Files", "*.<ext>" when the name has an extension,
// then "All Files", "*.*".
std::string relink_file_dialog_filter(const MissingFileEntry& entry);

// True when every entry is relinked, and for an empty list.
bool all_missing_relinked(const std::vector<MissingFileEntry>& entries);

// The users whose parameter still holds the entry's path, rewritten to `new_path`; nothing for an
// empty new path. Users whose node is gone or whose value changed are left alone.
std::vector<Relink> relinks_for_entry(const NodeGraph& graph, const MissingFileEntry& entry,
                                      const std::string& new_path);

// Entries neither from a variable nor relinked, with a usable name, in list order.
std::vector<FolderSearchTarget> folder_search_targets(const std::vector<MissingFileEntry>& entries);

struct FolderSearchLimits {
    int max_depth = kFolderSearchMaxDepth;
    std::uint64_t max_entries = kFolderSearchMaxEntries;
};

// Searches `folder` for the targets; a cancelled search reports nothing found. Runs off the main
// thread.
FolderSearchResult run_folder_search(const std::filesystem::path& folder,
                                     const std::vector<FolderSearchTarget>& targets, bool case_insensitive,
                                     const std::atomic<bool>* cancel, FolderSearchLimits limits = {});

// The folder's last component; the whole path when it has none (a drive root).
std::string folder_display_name(const std::filesystem::path& folder);

// The sentence shown after a folder search.
std::string relink_summary_text(int relinked, int total, const std::string& folder, bool all_found, int unclear,
                                bool stopped);

MissingFilesCheck missing_files_check_result(const std::vector<MissingFileEntry>& entries);

}  // namespace quorlane::relink
