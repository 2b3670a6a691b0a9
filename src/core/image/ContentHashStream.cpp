#include "core/image/ContentHashStream.h"

#include <new>

#include <xxhash.h>

namespace quorlane {

ContentHashStream::ContentHashStream() : state_(XXH3_createState()) {
    if (state_ == nullptr) throw std::bad_alloc();
    XXH3_64bits_reset(state_);
}

ContentHashStream::~ContentHashStream() { XXH3_freeState(state_); }

void ContentHashStream::bytes(const void* data, std::size_t size) {
    if (size != 0) XXH3_64bits_update(state_, data, size);
}

void ContentHashStream::u32(std::uint32_t v) {
    unsigned char b[4];
    for (int i = 0; i < 4; ++i) b[i] = static_cast<unsigned char>(v >> (8 * i));
    bytes(b, 4);
}

void ContentHashStream::u64(std::uint64_t v) {
    unsigned char b[8];
    for (int i = 0; i < 8; ++i) b[i] = static_cast<unsigned char>(v >> (8 * i));
    bytes(b, 8);
}

std::uint64_t ContentHashStream::digest() const { return XXH3_64bits_digest(state_); }

}  // namespace quorlane
