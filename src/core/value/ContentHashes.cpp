#include "core/value/ContentHashes.h"

#include <cstring>

#include "core/image/ContentHashStream.h"
#include "core/image/ImageContentHash.h"
#include "core/image/ImageData.h"
#include "core/value/BatchData.h"
#include "core/value/PaletteData.h"
#include "core/value/TextureSetData.h"

namespace quorlane {
namespace {

constexpr std::uint8_t kPlaceTag = 0x5A;
constexpr std::uint8_t kPaddingTag = 0x50;

void feed_place(ContentHashStream& s, const SheetPlace& place) {
    s.byte(kPlaceTag);
    for (const std::int32_t v : {place.x, place.y, place.w, place.h, place.sheet_w, place.sheet_h}) {
        s.u32(static_cast<std::uint32_t>(v));
    }
    if (place.padding != 0) {
        s.byte(kPaddingTag);
        s.u32(static_cast<std::uint32_t>(place.padding));
    }
}

std::uint64_t image_hash_or_zero(const ImageData* image) { return image != nullptr ? image_content_hash(*image) : 0; }

}  // namespace

std::uint64_t mix_artifact_facts(std::uint64_t hash, const ImageArtifactMeta& facts) {
    if (!facts.trim || hash == 0) return hash;
    ContentHashStream s;
    s.u64(hash);
    feed_place(s, *facts.trim);
    return nonzero_digest(s.digest());
}

void hash_frame_description(ContentHashStream& stream, const BatchFrame& frame) {
    const ImageArtifactMeta& meta = frame.artifact.meta;
    stream.text(meta.name());
    stream.bytes(meta.swatch.data(), meta.swatch.size());
    if (meta.trim) feed_place(stream, *meta.trim);
}

std::uint64_t batch_frame_hash(const BatchFrame& frame) {
    if (frame.texture_set) return texture_set_content_hash(*frame.texture_set);
    const ImageData* image = frame.artifact.image.get();
    if (image == nullptr) return 0;
    if (!image->spill_managed) return image_content_hash(*image);
    if (image->aux_a != 0) return image->aux_a;
    ContentHashStream s;
    s.u32(static_cast<std::uint32_t>(image->width));
    s.u32(static_cast<std::uint32_t>(image->height));
    s.u32(static_cast<std::uint32_t>(image->channels));
    return s.digest();
}

std::uint64_t palette_content_hash(const PaletteData& palette) {
    ContentHashStream s;
    s.text(palette.palette_name);
    s.u64(palette.slots.size());
    for (const PaletteSlot& slot : palette.slots) {
        s.text(slot.name);
        const std::uint8_t rgba[4] = {slot.r, slot.g, slot.b, slot.a};
        s.bytes(rgba, sizeof rgba);
    }
    return nonzero_digest(s.digest());
}

std::uint64_t texture_set_content_hash(const TextureSetData& set) {
    ContentHashStream s;
    s.u32(static_cast<std::uint32_t>(set.width));
    s.u32(static_cast<std::uint32_t>(set.height));
    s.u32(static_cast<std::uint32_t>(set.depth));
    s.u32(static_cast<std::uint32_t>(set.opacity_mode));
    s.u32(static_cast<std::uint32_t>(set.opacity_origin));
    unsigned char opacity[4];
    std::memcpy(opacity, &set.opacity_value, sizeof opacity);
    s.bytes(opacity, sizeof opacity);
    s.u64(image_hash_or_zero(set.opacity_plane.get()));
    s.u64(set.channels.size());
    for (const TextureChannel& channel : set.channels) {
        s.u32(static_cast<std::uint32_t>(channel.role));
        s.u32(channel.normal_convention ? static_cast<std::uint32_t>(*channel.normal_convention) + 1 : 0);
        s.u32(channel.map_flag != 0 ? 1u : 0u);
        s.u64(image_hash_or_zero(channel.image.get()));
    }
    return nonzero_digest(s.digest());
}

}  // namespace quorlane
