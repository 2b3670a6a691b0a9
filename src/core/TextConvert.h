#pragma once

#include <string>
#include <string_view>

namespace quorlane {

// UTF-8 form of UTF-16 text. Throws std::system_error for an unpaired surrogate.
std::string to_utf8(std::u16string_view text);

// Copy with the ASCII letters A-Z lowered; every other byte (UTF-8 sequences included) is kept.
std::string ascii_lower(std::string_view text);

}  // namespace quorlane
