#include "document/presets/DestinationsFile.h"

#include <algorithm>
#include <exception>
#include <fstream>
#include <initializer_list>
#include <system_error>

#include "core/base/AtomicWrite.h"
#include "core/base/JsonRead.h"
#include "core/base/JsonWrite.h"
#include "core/base/SessionLog.h"
#include "document/presets/DestinationPresetJson.h"

namespace quorlane::destination_presets {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kVersionKey = "destination_preset_file_version";
constexpr std::string_view kUserPrefix = "user:";
constexpr const char* kNotOverwritten = " It was not overwritten; fix or remove it first.";
constexpr const char* kSaveFailed = "Your texture presets could not be saved";

// Keys the program owns at each level of an entry; every other key survives a rewrite.
constexpr std::initializer_list<const char*> kPresetKeys = {"id",   "label",  "group", "template",
                                                            "normal_convention", "height", "files"};
constexpr std::initializer_list<const char*> kFileKeys = {"channel",   "aliases", "origin", "enabled",
                                                          "container", "depth",   "lanes"};
constexpr std::initializer_list<const char*> kLaneKeys = {"role", "transform", "absent", "coverage", "fill", "unused"};

DestinationsFileRead refused(DestinationsFileStatus status, std::string notice, const fs::path& path) {
    log_warn("[destinations] " + notice + " (" + path.string() + ")");
    DestinationsFileRead read;
    read.status = status;
    read.notice = std::move(notice);
    return read;
}

DestinationsFileRead unreadable(const fs::path& path) {
    return refused(DestinationsFileStatus::Unreadable,
                   "Your texture presets file could not be read. Yours is empty until it is fixed.", path);
}

// The integer version when it is 2 or more.
std::optional<std::string> newer_version(const json& file) {
    const auto it = file.find(kVersionKey);
    if (it == file.end() || !it->is_number_integer()) return std::nullopt;
    if (it->is_number_unsigned()) {
        const auto version = it->get<std::uint64_t>();
        if (version >= 2) return std::to_string(version);
    } else {
        const auto version = it->get<std::int64_t>();
        if (version >= 2) return std::to_string(version);
    }
    return std::nullopt;
}

std::string user_id(const std::string& id) {
    if (id.size() <= kUserPrefix.size() || !id.starts_with(kUserPrefix)) return std::string(kUserPrefix) + id;
    return id;
}

// The id and group rules that hold for every user preset.
void apply_user_rules(DestinationPreset& preset) {
    preset.id = user_id(preset.id);
    preset.group = PresetGroup::Yours;
}

const DestinationPreset* find_preset(const std::vector<DestinationPreset>& presets, std::string_view id) {
    const auto it = std::find_if(presets.begin(), presets.end(),
                                 [id](const DestinationPreset& preset) { return preset.id == id; });
    return it == presets.end() ? nullptr : &*it;
}

// Why the element cannot be a user preset, or the accepted preset.
Result<DestinationPreset, std::string> accept_entry(const json& element,
                                                    const std::vector<DestinationPreset>& accepted) {
    using Outcome = Result<DestinationPreset, std::string>;
    Result<DestinationPreset, std::string> parsed = preset_from_json(element);
    if (!parsed.value) {
        return Outcome::failure(parsed.error && !parsed.error->empty() ? *parsed.error
                                                                       : "a preset could not be read.");
    }
    DestinationPreset preset = std::move(*parsed.value);
    apply_user_rules(preset);
    for (FileSpec& file : preset.files) file.enabled = true;
    const Result<void, std::string> valid = validate_preset(preset);
    if (!valid.ok) return Outcome::failure(valid.error && !valid.error->empty() ? *valid.error : "a preset is not valid.");
    if (find_preset(accepted, preset.id) != nullptr)
        return Outcome::failure("Two of your presets use the id \"" + preset.id + "\"; the first one was kept.");
    return Outcome::success(std::move(preset));
}

DestinationsFileRead interpret(json file, const fs::path& path) {
    if (!file.is_object()) return unreadable(path);
    if (const std::optional<std::string> version = newer_version(file)) {
        return refused(DestinationsFileStatus::NewerVersion,
                       "Your texture presets file was written by a newer version of Quorlane (version " + *version +
                           ").",
                       path);
    }
    const auto list = file.find("presets");
    if (list == file.end() || !list->is_array()) return unreadable(path);

    DestinationsFileRead read;
    read.status = DestinationsFileStatus::Read;
    json entries = std::move(*list);
    file.erase("presets");
    read.other_keys = std::move(file);
    read.entry_count = static_cast<std::int32_t>(entries.size());
    std::error_code ec;
    const fs::file_time_type time = fs::last_write_time(path, ec);
    if (!ec) read.last_write_time = time;

    for (json& element : entries) {
        Result<DestinationPreset, std::string> accepted = accept_entry(element, read.presets);
        if (accepted.value) {
            read.presets.push_back(std::move(*accepted.value));
            read.accepted_entries.push_back(std::move(element));
        } else {
            ++read.failed_count;
            read.messages.push_back(std::move(*accepted.error));
            read.rejected_entries.push_back(std::move(element));
        }
    }
    if (read.failed_count > 0) {
        read.notice = std::to_string(read.failed_count) + " of " + std::to_string(read.entry_count) +
                      " of your presets could not be read.";
        log_warn("[destinations] " + read.notice);
        for (const std::string& message : read.messages) log_warn("[destinations] " + message);
    }
    return read;
}

// A copy of `old_value` without the level's known keys, with every key of `new_value` set; the
// new value itself when either is not an object.
json merge_known_keys(const json& old_value, const json& new_value, std::initializer_list<const char*> keys) {
    if (!old_value.is_object() || !new_value.is_object()) return new_value;
    json merged = old_value;
    for (const char* key : keys) merged.erase(key);
    for (const auto& [key, value] : new_value.items()) merged[key] = value;
    return merged;
}

// The new entry of a preset with the unknown keys of its old entry at the preset, file and lane
// levels; files pair by position only when both lists have the same length.
json merge_entry(const json& old_entry, json new_entry) {
    const auto old_files = old_entry.find("files");
    const auto new_files = new_entry.find("files");
    if (old_files != old_entry.end() && old_files->is_array() && new_files != new_entry.end() &&
        new_files->is_array() && old_files->size() == new_files->size()) {
        for (std::size_t i = 0; i < old_files->size(); ++i) {
            const json& old_file = (*old_files)[i];
            if (!old_file.is_object()) continue;
            json merged = merge_known_keys(old_file, (*new_files)[i], kFileKeys);
            const auto old_lanes = old_file.find("lanes");
            const auto lanes = merged.find("lanes");
            if (old_lanes != old_file.end() && old_lanes->is_object() && lanes != merged.end() && lanes->is_object()) {
                for (auto& [name, lane] : lanes->items()) {
                    const auto old_lane = old_lanes->find(name);
                    if (old_lane != old_lanes->end() && old_lane->is_object())
                        lane = merge_known_keys(*old_lane, lane, kLaneKeys);
                }
            }
            (*new_files)[i] = std::move(merged);
        }
    }
    return merge_known_keys(old_entry, new_entry, kPresetKeys);
}

bool writable(DestinationsFileStatus status) {
    return status == DestinationsFileStatus::Missing || status == DestinationsFileStatus::Read;
}

}  // namespace

DestinationsFileRead read_destinations_file(const fs::path& folder) {
    const fs::path path = folder / kDestinationsFileName;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (ec || !fs::exists(status)) return {};
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) return unreadable(path);
    if (size > kMaxDestinationsFileBytes)
        return refused(DestinationsFileStatus::TooLarge, "Your texture presets file is too large to read.", path);

    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) return unreadable(path);
    try {
        json file;
        in >> file;  // one value; what follows it is not looked at
        // Deeper values would exhaust the stack when entries are copied or written back.
        if (json_nesting_exceeds_limit(file, 0)) return unreadable(path);
        return interpret(std::move(file), path);
    } catch (const std::exception&) {
        return unreadable(path);
    }
}

std::optional<DestinationsFileRead> read_destinations_file_if_changed(
    const fs::path& folder, const std::optional<fs::file_time_type>& known_time) {
    if (known_time) {
        std::error_code ec;
        const fs::file_time_type time = fs::last_write_time(folder / kDestinationsFileName, ec);
        if (!ec && time == *known_time) return std::nullopt;
    }
    return read_destinations_file(folder);
}

Result<void, std::string> write_destinations_file(const fs::path& folder, const std::vector<DestinationPreset>& presets) {
    using Outcome = Result<void, std::string>;
    const DestinationsFileRead read = read_destinations_file(folder);
    if (!writable(read.status)) return Outcome::failure(read.notice + kNotOverwritten);

    json file = read.other_keys.is_object() ? read.other_keys : json::object();
    file[kVersionKey] = 1;
    json entries = json::array();
    for (const DestinationPreset& given : presets) {
        DestinationPreset preset = given;
        apply_user_rules(preset);
        json entry = preset_to_json(preset);
        const auto known = std::find_if(read.presets.begin(), read.presets.end(),
                                        [&preset](const DestinationPreset& p) { return p.id == preset.id; });
        if (known != read.presets.end())
            entry = merge_entry(read.accepted_entries[static_cast<std::size_t>(known - read.presets.begin())],
                                std::move(entry));
        entries.push_back(std::move(entry));
    }
    for (const json& rejected : read.rejected_entries) entries.push_back(rejected);
    file["presets"] = std::move(entries);

    const std::optional<std::string> text = json_file_text(file);
    if (!text) return Outcome::failure(std::string(kSaveFailed) + ": a text in them is not valid UTF-8.");
    AtomicWriteOptions options;
    options.create_parent_dirs = true;
    const AtomicWriteResult written = atomic_write(folder / kDestinationsFileName, *text, options);
    if (!written.ok) return Outcome::failure(std::string(kSaveFailed) + ": " + written.error->message + ".");
    return Outcome::success();
}

Result<std::string, std::string> save_texture_preset(const fs::path& folder, std::string_view name,
                                                     DestinationPreset preset) {
    using Outcome = Result<std::string, std::string>;
    const DestinationsFileRead read = read_destinations_file(folder);
    if (!writable(read.status)) return Outcome::failure(read.notice + kNotOverwritten);

    const std::string id = std::string(kUserPrefix) + preset_id_from_name(name);
    preset.id = id;
    preset.group = PresetGroup::Yours;
    preset.label = name.empty() ? id : std::string(name);
    const Result<void, std::string> valid = validate_preset(preset);
    if (!valid.ok)
        return Outcome::failure(valid.error && !valid.error->empty() ? *valid.error
                                                                     : "This recipe cannot be saved as a preset.");

    std::vector<DestinationPreset> list = read.presets;
    const auto same = std::find_if(list.begin(), list.end(), [&id](const DestinationPreset& p) { return p.id == id; });
    if (same != list.end()) {
        *same = std::move(preset);
    } else {
        list.push_back(std::move(preset));
    }
    const Result<void, std::string> written = write_destinations_file(folder, list);
    if (!written.ok)
        return Outcome::failure(written.error && !written.error->empty() ? *written.error
                                                                         : std::string(kSaveFailed) + ".");
    return Outcome::success(id);
}

Result<void, std::string> delete_texture_preset(const fs::path& folder, std::string_view id) {
    using Outcome = Result<void, std::string>;
    const DestinationsFileRead read = read_destinations_file(folder);
    if (!writable(read.status)) return Outcome::failure(read.notice + kNotOverwritten);
    if (find_preset(read.presets, id) == nullptr) return Outcome::success();
    std::vector<DestinationPreset> list = read.presets;
    std::erase_if(list, [id](const DestinationPreset& preset) { return preset.id == id; });
    return write_destinations_file(folder, list);
}

std::string preset_id_from_name(std::string_view name) {
    std::string stem;
    stem.reserve(name.size());
    for (const char c : name) {
        if (c >= 'A' && c <= 'Z') {
            stem.push_back(static_cast<char>(c - 'A' + 'a'));
        } else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_') {
            stem.push_back(c);
        } else {
            stem.push_back('_');
        }
    }
    const std::size_t first = stem.find_first_not_of('_');
    if (first == std::string::npos) return "preset";
    return stem.substr(first, stem.find_last_not_of('_') - first + 1);
}

}  // namespace quorlane::destination_presets
