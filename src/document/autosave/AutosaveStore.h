#pragma once

// The autosave store: rolling snapshots of open documents below a per-user root folder.
//
//   <root>/index.json           document path -> autosave id
//   <root>/<id>/1.quor ...      snapshot slots, 1 the newest
//   <root>/<id>/meta.json       description of slot 1
//   <root>/<id>/save_state.json save generation of the last explicit save
//
// Free functions without state; missing or damaged files read as empty. Paths in JSON files and
// log lines are UTF-8 (the native narrow form).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace quorlane::autosave {

// Slots the readers look at: 1 to this.
inline constexpr int kMaxReadSlots = 20;

// What "meta.json" of an autosave folder says.
struct AutosaveMeta {
    bool valid = false;  // the file was read and parsed to an object
    std::string source_path;
    bool untitled = false;  // source_path empty, or "untitled" true
    std::optional<std::uint64_t> save_generation;
};

// Exactly 8 characters of a-z and 0-9.
bool is_valid_autosave_id(std::string_view id);

// Every element of `a` equals the element of `b` at the same position; `b` may be longer.
bool path_starts_with(const std::filesystem::path& a, const std::filesystem::path& b);

// The folder of a valid id inside `root`, or `root` itself when there is none.
std::filesystem::path autosave_dir_for(const std::filesystem::path& root, std::string_view id);

// "<folder>/<slot>.quor".
std::filesystem::path autosave_slot_path(const std::filesystem::path& folder, int slot);

// The lowest-numbered slot 1..20 that exists, or an empty path.
std::filesystem::path autosave_first_slot(const std::filesystem::path& folder);

// Removes the folder of a valid id inside `root` with its content; errors are ignored.
void autosave_remove_dir(const std::filesystem::path& root, std::string_view id);

// The file's JSON object; an empty object when it cannot be opened or parsed or is no object.
nlohmann::json read_json_object_file(const std::filesystem::path& path);

// Writes `value` as a state file (json_file_text) through the atomic write, creating missing
// folders, without a disk flush. False when serialisation or the write fails.
bool write_json_atomically(const std::filesystem::path& path, const nlohmann::json& value);

// Stages "1.quor.tmp" (the text and one line feed, flushed to disk), shifts slots 1..max_slots-1
// up by one, commits the staged file as slot 1 and rewrites "meta.json". `folder` must exist.
// False, with one log line, when staging, committing or writing "meta.json" fails.
bool write_autosave_snapshot(const std::filesystem::path& folder, int max_slots, std::string_view document_text,
                             std::string_view source_path, std::uint64_t save_generation,
                             std::string_view last_saved);

AutosaveMeta autosave_read_meta(const std::filesystem::path& folder);

// "save_generation" of the folder's "save_state.json"; 0 when there is none.
std::uint64_t autosave_read_save_generation(const std::filesystem::path& folder);

// Whether the newest slot holds work the document file lacks: by save generations when
// "meta.json" records one, else by last-write times (strictly later).
bool autosave_has_newer_work(const std::filesystem::path& folder, const std::filesystem::path& document_path);

// The valid id "index.json" records for the document; empty when there is none.
std::string autosave_read_index(const std::filesystem::path& root, const std::filesystem::path& document_path);

// Records the id for the document in "index.json"; nothing for an empty path or id.
void autosave_write_index(const std::filesystem::path& root, const std::filesystem::path& document_path,
                          std::string_view id);

// The newest slot of the document's autosave folder when it holds unsaved work; the id comes
// from the document's "autosave_id", else from "index.json".
std::filesystem::path autosave_find_for_document(const std::filesystem::path& root,
                                                 const std::filesystem::path& document_path);

// The newest slot (by last-write time) among the folders of never-saved documents.
std::filesystem::path autosave_find_newest_untitled(const std::filesystem::path& root);

}  // namespace quorlane::autosave
