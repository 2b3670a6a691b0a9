#pragma once

// Recovery side of the autosave store: the recoveries the user postponed ("deferred.json" in the
// root), the start-up scan for a snapshot to offer, and the removal of stale autosave folders.

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace quorlane::autosave {

struct DeferredRecovery {
    std::string autosave_id;
    std::filesystem::path slot_path;      // newest slot of the id's folder
    std::filesystem::path original_path;  // empty for a never-saved document
};

struct RecoveryScan {
    std::filesystem::path recover_path;   // the slot to offer; empty when there is nothing
    std::filesystem::path original_path;  // its document; may be empty
    bool from_deferred = false;
    bool run_gc = false;
    std::vector<DeferredRecovery> deferred;  // as autosave_list_recoverable gives it
};

// The entries of "deferred.json" that are objects with a valid "autosave_id" (and a string
// "original_path" when one is present), in file order.
std::vector<nlohmann::json> autosave_read_deferred(const std::filesystem::path& root);

// Writes the entries as {"deferred": [...]}; an empty list deletes the file. Errors are ignored.
void autosave_write_deferred(const std::filesystem::path& root, const std::vector<nlohmann::json>& entries);

// Moves the slot's folder to the end of the deferred list, with the document it belongs to.
void autosave_defer_recovery(const std::filesystem::path& root, const std::filesystem::path& slot_path,
                             const std::filesystem::path& original_path);

// The deferred entries whose folder still holds a slot, in list order.
std::vector<DeferredRecovery> autosave_list_recoverable(const std::filesystem::path& root);

// What to offer at start-up: after an unclean exit the last document's unsaved work, else the
// newest untitled snapshot; otherwise (or when neither exists) the first deferred recovery that
// still holds something its document lacks.
RecoveryScan autosave_scan_for_recovery(const std::filesystem::path& root, bool unclean_exit,
                                        const std::filesystem::path& last_document_path);

// Removes every folder of the root whose entries are all at least `max_age_hours` old, except
// empty folders and deferred ones. Errors while removing are ignored.
void autosave_collect_garbage(const std::filesystem::path& root, int max_age_hours);

}  // namespace quorlane::autosave
