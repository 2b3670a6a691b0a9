#pragma once

// Texts made safe as file-name components.

#include <string>
#include <string_view>

namespace quorlane {

enum class FileNameMode : int {
    normal = 0,
    keep_parent = 1,  // ".." is returned unchanged
};

// Every byte that does not begin a well-formed UTF-8 sequence becomes '_'; well-formed sequences
// are kept whole.
std::string sanitize_utf8(std::string_view text);

// CON, PRN, AUX, NUL, COM1-COM9 or LPT1-LPT9, ignoring ASCII case; the whole text is compared.
bool is_reserved_device_name(std::string_view text);

// A non-empty text safe as one path element: UTF-8 repaired, control bytes and " * / : < > ? \ |
// replaced by '_', trailing full stops and spaces removed, "unnamed" when nothing is left, and a
// reserved device name prefixed with '_'.
std::string sanitize_file_name(std::string_view text, FileNameMode mode = FileNameMode::normal);

}  // namespace quorlane
