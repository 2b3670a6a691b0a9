#pragma once

// File filters of image folders and the listing of a folder's files through them.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace quorlane::folder_import {

// A parsed ";"-separated filter text. Extensions are lower case with their dot (".png");
// patterns are lower-cased wildcard pieces ("hero_*.png").
struct FileFilter {
    bool match_all = false;
    std::vector<std::string> extensions;
    std::vector<std::string> patterns;

    // Pieces are trimmed of spaces and tabs; "*.png", ".png", "png" and "a.png" give ".png", "*" and
    // "*.*" match everything, other wildcard pieces are kept as patterns. A text with no usable
    // piece matches every file.
    static FileFilter parse(std::string_view text);

    // Whether a file name (UTF-8) passes the filter, compared without ASCII case.
    bool matches_type(std::string_view file_name) const;
};

// "*" matches any run of bytes, "?" one UTF-8 character, every other byte itself.
bool glob_match(std::string_view pattern, std::string_view text);

// Calls `visit` with each regular file below `root` whose name does not begin with "." and that
// the filter accepts, until it returns false. A recursive walk does not enter folders named
// ".quor_data", ".quor_cache" or "_data" or beginning with ".". Returns the iteration's error.
std::error_code walk_folder(const std::filesystem::path& root, const FileFilter& filter, bool recursive,
                            const std::function<bool(const std::filesystem::directory_entry&)>& visit);

struct RelativeFileEntry {
    std::filesystem::path path;  // absolute
    std::string relative;        // to the listed folder, UTF-8, "/" separators

    friend bool operator==(const RelativeFileEntry&, const RelativeFileEntry&) = default;
};

// The files walk_folder gives, sorted bytewise by their relative text; empty when `root` is not an
// existing folder.
std::vector<RelativeFileEntry> collect_relative_files(const std::filesystem::path& root, const FileFilter& filter,
                                                      bool recursive);

}  // namespace quorlane::folder_import
