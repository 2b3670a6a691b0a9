#pragma once

#include <filesystem>

namespace quorlane::platform {

// Opens the existing file for writing and flushes its data to the device (fsync).
// Opening is retried on EACCES/EBUSY/ETXTBSY up to 5 attempts (waits 5, 10, 20, 40 ms).
// Returns true when the flush succeeded.
bool flush_file_to_disk(const std::filesystem::path& path);

// Flushes a folder's entry table, so a rename inside it survives a power loss. Best effort.
bool flush_directory(const std::filesystem::path& folder);

}  // namespace quorlane::platform
