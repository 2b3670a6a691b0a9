#pragma once

#include <filesystem>
#include <system_error>

namespace quorlane::platform {

// Per-user folders of the program, created when missing (again on every call if removed meanwhile).
//
// Application data: $XDG_CONFIG_HOME/quorlane (default ~/.config/quorlane).
// Cache:            $XDG_CACHE_HOME/quorlane/cache (default ~/.cache/quorlane/cache).
// While the crash-test application-data override is set (CrashTestState.h), the application-data
// folder is the override itself and the cache folder is "cache" below it.
// An XDG variable that is unset, empty or relative is ignored, as the XDG base-directory rules say.

// The user's home folder: $HOME when absolute, else the password database's entry, else empty.
// Found on the first call and kept.
const std::filesystem::path& user_profile_dir();

// Throws std::filesystem::filesystem_error ("get_app_data_dir", path, error) on failure.
std::filesystem::path get_app_data_dir();

// Clears `ec`, then returns the folder. When no base folder can be found the result is empty and
// `ec` is std::errc::no_such_file_or_directory; when creating it fails the path is still returned
// with the creation's error in `ec`.
std::filesystem::path get_app_data_dir_ec(std::error_code& ec);

// Same contract as get_app_data_dir_ec, for the cache folder.
std::filesystem::path get_cache_dir(std::error_code& ec);
// The cache folder, or an empty path when it cannot be had or created.
std::filesystem::path get_cache_dir();

}  // namespace quorlane::platform
