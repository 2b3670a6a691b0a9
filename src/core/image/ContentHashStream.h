#pragma once

// One streaming XXH3-64 digest (seed 0, the library's default secret), the form every content
// hash and fingerprint of the program is built with. Numbers are fed as their little-endian bytes
// at the width named; a text as its length (u64) and then its bytes.

#include <cstddef>
#include <cstdint>
#include <string_view>

struct XXH3_state_s;

namespace quorlane {

class ContentHashStream {
public:
    // Throws std::bad_alloc when the state cannot be made.
    ContentHashStream();
    ~ContentHashStream();
    ContentHashStream(const ContentHashStream&) = delete;
    ContentHashStream& operator=(const ContentHashStream&) = delete;

    void bytes(const void* data, std::size_t size);
    void byte(std::uint8_t v) { bytes(&v, 1); }
    void u32(std::uint32_t v);
    void u64(std::uint64_t v);
    void text(std::string_view s) {
        u64(s.size());
        bytes(s.data(), s.size());
    }
    std::uint64_t digest() const;

private:
    XXH3_state_s* state_;
};

// A digest with 0 replaced by 1, so that 0 can mean "no value".
constexpr std::uint64_t nonzero_digest(std::uint64_t digest) { return digest == 0 ? 1 : digest; }

}  // namespace quorlane
