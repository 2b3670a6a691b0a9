#pragma once

#include <concepts>
#include <filesystem>
#include <string>
#include <string_view>

namespace quorlane {

// UTF-8 form of UTF-16 text. Throws std::system_error for an unpaired surrogate.
std::string to_utf8(std::u16string_view text);

// UTF-8 form of a file-system path, separators as they are. A template so that strings never
// convert to a path to get here.
template <std::same_as<std::filesystem::path> Path>
std::string to_utf8(const Path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// The file-system path named by UTF-8 text.
std::filesystem::path utf8_to_wide(std::string_view text);

// Copy with the ASCII letters A-Z lowered; every other byte (UTF-8 sequences included) is kept.
std::string ascii_lower(std::string_view text);

// Equal when the ASCII letters A-Z are lowered on both sides; other bytes compare exactly.
bool ascii_equal_ignoring_case(std::string_view a, std::string_view b);

}  // namespace quorlane
