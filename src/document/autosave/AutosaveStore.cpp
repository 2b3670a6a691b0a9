#include "document/autosave/AutosaveStore.h"

#include <ostream>
#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

#include "core/base/AtomicWrite.h"
#include "core/base/FileRead.h"
#include "core/base/JsonWrite.h"
#include "core/base/SessionLog.h"

namespace quorlane::autosave {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kStagedSlotName = "1.quor.tmp";
constexpr const char* kMetaName = "meta.json";
constexpr const char* kSaveStateName = "save_state.json";
constexpr const char* kIndexName = "index.json";

// An unsigned integer, or a signed one that is not negative.
std::optional<std::uint64_t> generation_value(const json& object) {
    const auto it = object.find("save_generation");
    if (it == object.end()) return std::nullopt;
    if (it->is_number_unsigned()) return it->get<std::uint64_t>();
    if (it->is_number_integer() && it->get<std::int64_t>() >= 0)
        return static_cast<std::uint64_t>(it->get<std::int64_t>());
    return std::nullopt;
}

// The file's JSON object; nothing when it cannot be opened or parsed or holds no object.
std::optional<json> read_object(const fs::path& path) {
    const FileText file = read_file_text(path);
    if (file.status != FileReadStatus::ok) return std::nullopt;
    json value = json::parse(file.bytes, nullptr, false);
    if (!value.is_object()) return std::nullopt;
    return value;
}

std::optional<fs::file_time_type> write_time(const fs::path& path) {
    std::error_code ec;
    const fs::file_time_type time = fs::last_write_time(path, ec);
    if (ec) return std::nullopt;
    return time;
}

}  // namespace

bool is_valid_autosave_id(std::string_view id) {
    if (id.size() != 8) return false;
    for (const char c : id) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

bool path_starts_with(const fs::path& a, const fs::path& b) {
    auto b_it = b.begin();
    for (const fs::path& element : a) {
        if (b_it == b.end() || *b_it != element) return false;
        ++b_it;
    }
    return true;
}

fs::path autosave_dir_for(const fs::path& root, std::string_view id) {
    if (!is_valid_autosave_id(id)) return root;
    const fs::path folder = (root / fs::path(std::string(id))).lexically_normal();
    if (!path_starts_with(root.lexically_normal(), folder)) return root;
    return folder;
}

fs::path autosave_slot_path(const fs::path& folder, int slot) { return folder / (std::to_string(slot) + ".quor"); }

fs::path autosave_first_slot(const fs::path& folder) {
    for (int slot = 1; slot <= kMaxReadSlots; ++slot) {
        const fs::path path = autosave_slot_path(folder, slot);
        std::error_code ec;
        if (fs::exists(fs::symlink_status(path, ec))) return path;
    }
    return {};
}

void autosave_remove_dir(const fs::path& root, std::string_view id) {
    const fs::path folder = autosave_dir_for(root, id);
    if (folder == root) return;
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

json read_json_object_file(const fs::path& path) { return read_object(path).value_or(json::object()); }

bool write_json_atomically(const fs::path& path, const json& value) {
    const std::optional<std::string> text = json_file_text(value);
    if (!text) return false;
    AtomicWriteOptions options;
    options.create_parent_dirs = true;
    options.copy_fallback = true;
    options.keep_temp_on_failure = false;
    options.durable = false;
    return atomic_write(path, *text, options).ok;
}

bool write_autosave_snapshot(const fs::path& folder, int max_slots, std::string_view document_text,
                             std::string_view source_path, std::uint64_t save_generation,
                             std::string_view last_saved) {
    const fs::path staged = folder / kStagedSlotName;
    const AtomicWriteResult staged_result = write_file_flushed(
        staged,
        [document_text](std::ostream& out) {
            out.write(document_text.data(), static_cast<std::streamsize>(document_text.size()));
            out.put('\n');
        },
        true);
    if (!staged_result.ok) {
        switch (staged_result.error->kind) {
            case AtomicWriteErrorKind::open:
                log_line("[AUTOSAVE] Failed to open tmp: " + staged.string());
                break;
            case AtomicWriteErrorKind::close:
                log_line("[AUTOSAVE] Close failed; discarded tmp " + staged.string());
                break;
            default:
                log_line("[AUTOSAVE] Write failed; discarded tmp " + staged.string());
                break;
        }
        return false;
    }

    if (max_slots > 1) {
        std::error_code ignored;
        fs::remove(autosave_slot_path(folder, max_slots), ignored);
        for (int slot = max_slots - 1; slot >= 1; --slot)
            fs::rename(autosave_slot_path(folder, slot), autosave_slot_path(folder, slot + 1), ignored);
    }

    const fs::path newest = autosave_slot_path(folder, 1);
    AtomicWriteOptions commit;
    commit.create_parent_dirs = false;
    commit.copy_fallback = true;
    commit.keep_temp_on_failure = true;
    commit.durable = true;
    const AtomicWriteResult committed = commit_staged_file(staged, newest, commit);
    if (!committed.ok) {
        log_line("[AUTOSAVE] Failed to finalize slot 1: " + committed.error->rename_error + " / " +
                 committed.error->copy_error);
        return false;
    }
    log_line("[AUTOSAVE] Saved: " + newest.string());

    const json meta = {
        {"last_saved", std::string(last_saved)},
        {"save_generation", save_generation},
        {"source_path", std::string(source_path)},
        {"untitled", source_path.empty()},
    };
    if (!write_json_atomically(folder / kMetaName, meta)) {
        log_line("[AUTOSAVE] Failed to write meta.json in " + folder.string());
        return false;
    }
    return true;
}

AutosaveMeta autosave_read_meta(const fs::path& folder) {
    AutosaveMeta meta;
    const std::optional<json> file = read_object(folder / kMetaName);
    if (!file) return meta;
    const json& value = *file;

    // The store writes a string and a boolean here; a file holding other types is passed over.
    const auto source = value.find("source_path");
    const auto untitled = value.find("untitled");
    if ((source != value.end() && !source->is_string()) || (untitled != value.end() && !untitled->is_boolean()))
        return meta;

    meta.valid = true;
    if (source != value.end()) meta.source_path = source->get<std::string>();
    meta.untitled = meta.source_path.empty() || (untitled != value.end() && untitled->get<bool>());
    meta.save_generation = generation_value(value);
    return meta;
}

std::uint64_t autosave_read_save_generation(const fs::path& folder) {
    return generation_value(read_json_object_file(folder / kSaveStateName)).value_or(0);
}

bool autosave_has_newer_work(const fs::path& folder, const fs::path& document_path) {
    const fs::path slot = autosave_first_slot(folder);
    if (slot.empty()) return false;
    const AutosaveMeta meta = autosave_read_meta(folder);
    if (meta.save_generation) return *meta.save_generation >= autosave_read_save_generation(folder);
    const std::optional<fs::file_time_type> document_time = write_time(document_path);
    const std::optional<fs::file_time_type> slot_time = write_time(slot);
    if (!document_time || !slot_time) return false;
    return *slot_time > *document_time;
}

std::string autosave_read_index(const fs::path& root, const fs::path& document_path) {
    if (document_path.empty()) return {};
    const json index = read_json_object_file(root / kIndexName);
    const auto it = index.find(document_path.string());
    if (it == index.end() || !it->is_string()) return {};
    const std::string& id = it->get_ref<const std::string&>();
    return is_valid_autosave_id(id) ? id : std::string();
}

void autosave_write_index(const fs::path& root, const fs::path& document_path, std::string_view id) {
    if (document_path.empty() || id.empty()) return;
    json index = read_json_object_file(root / kIndexName);
    index[document_path.string()] = std::string(id);
    write_json_atomically(root / kIndexName, index);
}

fs::path autosave_find_for_document(const fs::path& root, const fs::path& document_path) {
    if (document_path.empty()) return {};
    std::string id;
    const json document = read_json_object_file(document_path);
    const auto stored = document.find("autosave_id");
    if (stored != document.end() && stored->is_string()) id = stored->get<std::string>();
    if (!is_valid_autosave_id(id)) id.clear();
    if (id.empty()) id = autosave_read_index(root, document_path);
    if (id.empty()) return {};

    const fs::path folder = autosave_dir_for(root, id);
    if (folder == root) return {};
    if (!autosave_has_newer_work(folder, document_path)) return {};
    return autosave_first_slot(folder);
}

fs::path autosave_find_newest_untitled(const fs::path& root) {
    std::error_code ec;
    if (!fs::exists(root, ec)) return {};
    fs::directory_iterator it(root, ec);
    if (ec) return {};

    fs::path best;
    fs::file_time_type best_time{};
    for (; it != fs::directory_iterator(); ++it) {
        std::error_code type_error;
        if (!it->is_directory(type_error)) continue;
        const AutosaveMeta meta = autosave_read_meta(it->path());
        if (!meta.valid || !meta.untitled) continue;
        const fs::path slot = autosave_first_slot(it->path());
        if (slot.empty()) continue;
        const std::optional<fs::file_time_type> time = write_time(slot);
        if (!time) break;
        if (best.empty() || *time > best_time) {
            best = slot;
            best_time = *time;
        }
    }
    return best;
}

}  // namespace quorlane::autosave
