#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quorlane {

// Appends one PackBits-encoded row (TIFF / PSD run-length scheme) to `out` and
// returns the number of bytes appended. Runs of three to 128 equal bytes become
// run blocks; everything else goes into literal blocks of up to 128 bytes.
std::uint64_t packbits_encode(const std::uint8_t* data, std::size_t length, std::vector<std::uint8_t>& out);

}  // namespace quorlane
