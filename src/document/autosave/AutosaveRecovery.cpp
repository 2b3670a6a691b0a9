#include "document/autosave/AutosaveRecovery.h"

#include <algorithm>
#include <chrono>
#include <set>
#include <system_error>

#include "core/base/SessionLog.h"
#include "document/autosave/AutosaveStore.h"

namespace quorlane::autosave {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kDeferredName = "deferred.json";

// The entry's string member, or empty when it is absent (entries read by autosave_read_deferred
// hold strings only).
std::string entry_text(const json& entry, const char* key) {
    const auto it = entry.find(key);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::string folder_name(const fs::path& slot_path) { return slot_path.parent_path().filename().string(); }

bool is_deferred(const std::vector<DeferredRecovery>& deferred, const std::string& id) {
    return std::any_of(deferred.begin(), deferred.end(),
                       [&id](const DeferredRecovery& record) { return record.autosave_id == id; });
}

// A folder is kept while one of its direct entries is younger than `max_age`; an empty folder is
// always kept, and entries whose time cannot be read count for nothing.
bool holds_recent_entry(const fs::path& folder, fs::file_time_type now, std::chrono::seconds max_age) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) return true;
    bool empty = true;
    for (; it != fs::directory_iterator(); ++it) {
        empty = false;
        std::error_code time_error;
        const fs::file_time_type time = it->last_write_time(time_error);
        if (time_error) continue;
        if (now - time < max_age) return true;
    }
    return empty;
}

}  // namespace

std::vector<json> autosave_read_deferred(const fs::path& root) {
    const json file = read_json_object_file(root / kDeferredName);
    const auto list = file.find("deferred");
    if (list == file.end() || !list->is_array()) return {};
    std::vector<json> entries;
    for (const json& entry : *list) {
        if (!entry.is_object()) continue;
        const auto id = entry.find("autosave_id");
        if (id == entry.end() || !id->is_string() || !is_valid_autosave_id(id->get_ref<const std::string&>()))
            continue;
        // The store writes a string here; an entry holding another type is passed over.
        const auto original = entry.find("original_path");
        if (original != entry.end() && !original->is_string()) continue;
        entries.push_back(entry);
    }
    return entries;
}

void autosave_write_deferred(const fs::path& root, const std::vector<json>& entries) {
    if (entries.empty()) {
        std::error_code ignored;
        fs::remove(root / kDeferredName, ignored);
        return;
    }
    write_json_atomically(root / kDeferredName, json{{"deferred", entries}});
}

void autosave_defer_recovery(const fs::path& root, const fs::path& slot_path, const fs::path& original_path) {
    const std::string id = folder_name(slot_path);
    if (!is_valid_autosave_id(id)) return;
    std::vector<json> entries = autosave_read_deferred(root);
    std::erase_if(entries, [&id](const json& entry) { return entry_text(entry, "autosave_id") == id; });
    entries.push_back(json{{"autosave_id", id}, {"original_path", original_path.string()}});
    autosave_write_deferred(root, entries);
}

std::vector<DeferredRecovery> autosave_list_recoverable(const fs::path& root) {
    std::vector<DeferredRecovery> records;
    for (const json& entry : autosave_read_deferred(root)) {
        std::string id = entry_text(entry, "autosave_id");
        const fs::path folder = autosave_dir_for(root, id);
        if (folder == root) continue;
        fs::path slot = autosave_first_slot(folder);
        if (slot.empty()) continue;
        records.push_back({std::move(id), std::move(slot), fs::path(entry_text(entry, "original_path"))});
    }
    return records;
}

RecoveryScan autosave_scan_for_recovery(const fs::path& root, bool unclean_exit, const fs::path& last_document_path) {
    RecoveryScan scan;
    scan.deferred = autosave_list_recoverable(root);
    scan.run_gc = !unclean_exit;

    if (unclean_exit) {
        if (!last_document_path.empty()) {
            scan.recover_path = autosave_find_for_document(root, last_document_path);
            if (!scan.recover_path.empty()) scan.original_path = last_document_path;
        }
        if (scan.recover_path.empty()) scan.recover_path = autosave_find_newest_untitled(root);
        if (!scan.recover_path.empty()) {
            scan.from_deferred = is_deferred(scan.deferred, folder_name(scan.recover_path));
            return scan;
        }
    }

    for (const DeferredRecovery& record : scan.deferred) {
        std::error_code ec;
        const bool pick = record.original_path.empty() || !fs::exists(record.original_path, ec) ||
                          autosave_has_newer_work(record.slot_path.parent_path(), record.original_path);
        if (!pick) continue;
        scan.recover_path = record.slot_path;
        scan.original_path = record.original_path;
        scan.from_deferred = true;
        break;
    }
    return scan;
}

void autosave_collect_garbage(const fs::path& root, int max_age_hours) {
    std::error_code ec;
    if (!fs::exists(root, ec)) return;
    std::set<std::string> protected_ids;
    for (const json& entry : autosave_read_deferred(root)) protected_ids.insert(entry_text(entry, "autosave_id"));

    const fs::file_time_type now = fs::file_time_type::clock::now();
    const std::chrono::seconds max_age(static_cast<std::int64_t>(max_age_hours) * 3600);

    fs::directory_iterator it(root, ec);
    if (ec) return;
    std::vector<fs::path> stale;
    for (; it != fs::directory_iterator(); ++it) {
        std::error_code type_error;
        if (!it->is_directory(type_error)) continue;
        if (protected_ids.contains(it->path().filename().string())) continue;
        if (!holds_recent_entry(it->path(), now, max_age)) stale.push_back(it->path());
    }
    for (const fs::path& folder : stale) {
        log_line("[AUTOSAVE] GC: removing old dir " + folder.filename().string());
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
}

}  // namespace quorlane::autosave
