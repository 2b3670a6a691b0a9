#include "core/image/ImageContentHash.h"

#include <atomic>
#include <bit>

#include "core/image/ContentHashStream.h"
#include "core/image/ImageData.h"

namespace quorlane {
namespace {

static_assert(std::endian::native == std::endian::little, "planes are hashed as their little-endian bytes");

std::atomic<std::uint64_t> g_hash_count{0};

}  // namespace

std::uint64_t image_content_hash(const ImageData& image) {
    g_hash_count.fetch_add(1, std::memory_order_relaxed);
    image.ensure_resident();
    ContentHashStream s;
    s.u32(static_cast<std::uint32_t>(image.width));
    s.u32(static_cast<std::uint32_t>(image.height));
    s.u32(static_cast<std::uint32_t>(image.channels));
    if (image.depth == 8) {
        s.bytes(image.pixels_u8.data(), image.pixels_u8.size());
    } else {
        s.u32(static_cast<std::uint32_t>(image.depth));
        s.bytes(image.pixels_f32.data(), image.pixels_f32.size() * sizeof(float));
    }
    if (image.working_space != WorkingSpace::srgb) s.u32(static_cast<std::uint32_t>(image.working_space));
    return nonzero_digest(s.digest());
}

std::uint64_t image_content_hash_count() {
    return g_hash_count.load(std::memory_order_relaxed);
}

}  // namespace quorlane
