#pragma once

// Bounds test for stretches of a byte buffer read from a file, such as the memory ranges of a
// minidump.

#include <cstdint>

namespace quorlane::crash {

// Bytes owned elsewhere.
struct ByteView {
    const std::uint8_t* data = nullptr;
    std::uint64_t size = 0;
};

// True when [offset, offset + length) lies inside the view. Never forms offset + length, so a
// length that would overflow 64 bits is refused.
bool view_has_range(ByteView view, std::uint64_t offset, std::uint64_t length);

}  // namespace quorlane::crash
