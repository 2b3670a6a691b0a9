#pragma once

// The user's texture destination presets file, "destinations.json" in a given folder:
//
//   {"destination_preset_file_version": 1, "presets": [<preset entries>], <other keys kept>}
//
// Every operation reads the file afresh. Entries that cannot be read are kept unchanged at the end
// of "presets", keys the program does not own survive every write, and a file that is too large,
// unreadable or of a newer version is never written over.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/base/Result.h"
#include "document/presets/DestinationPreset.h"

namespace quorlane::destination_presets {

inline constexpr const char* kDestinationsFileName = "destinations.json";
inline constexpr std::uintmax_t kMaxDestinationsFileBytes = 8'388'608;

enum class DestinationsFileStatus : std::uint8_t {
    Missing = 0,     // no file: no presets, no notice
    Read = 1,        // read; some entries may have been refused
    TooLarge = 2,    // over kMaxDestinationsFileBytes
    Unreadable = 3,  // could not be opened, parsed or interpreted
    NewerVersion = 4,
};

struct DestinationsFileRead {
    DestinationsFileStatus status = DestinationsFileStatus::Missing;
    std::vector<DestinationPreset> presets;  // accepted, in file order
    std::string notice;                      // for the user; empty when there is nothing to tell
    std::int32_t entry_count = 0;
    std::int32_t failed_count = 0;
    std::vector<std::string> messages;              // one per refused entry
    std::vector<nlohmann::json> rejected_entries;   // refused entries, unchanged
    std::vector<nlohmann::json> accepted_entries;   // the entry behind presets[i]
    nlohmann::json other_keys;                      // the file's object without "presets"
    std::optional<std::filesystem::file_time_type> last_write_time;
};

DestinationsFileRead read_destinations_file(const std::filesystem::path& folder);

// Nothing when `known_time` is set and equals the file's last-write time; otherwise a fresh read.
std::optional<DestinationsFileRead> read_destinations_file_if_changed(
    const std::filesystem::path& folder, const std::optional<std::filesystem::file_time_type>& known_time);

// Writes the complete list of user presets, merged with what the file holds now.
Result<void, std::string> write_destinations_file(const std::filesystem::path& folder,
                                                  const std::vector<DestinationPreset>& presets);

// Keeps the recipe as the user preset "user:" + preset_id_from_name(name), replacing one of that
// id in place; the value is the id.
Result<std::string, std::string> save_texture_preset(const std::filesystem::path& folder, std::string_view name,
                                                     DestinationPreset preset);

// Removes the user preset with exactly this id; success without a write when there is none.
Result<void, std::string> delete_texture_preset(const std::filesystem::path& folder, std::string_view id);

// A-Z lowered; a-z, 0-9 and '_' kept; every other byte '_'; outer '_' removed; "preset" when
// nothing is left.
std::string preset_id_from_name(std::string_view name);

}  // namespace quorlane::destination_presets
