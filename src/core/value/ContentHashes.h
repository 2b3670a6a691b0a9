#pragma once

// Content hashes of the values on node output pins other than a single image (whose hash is
// core/image/ImageContentHash.h): palettes, texture sets and batch frames, and the mixing of an
// artifact's placement facts into a hash. All are XXH3-64 digests built with ContentHashStream;
// none is 0 for a present value unless stated.

#include <cstdint>

namespace quorlane {

class ContentHashStream;
struct BatchFrame;
struct ImageArtifactMeta;
struct PaletteData;
struct TextureSetData;

// `hash` with the placement facts (the sheet place) of `facts`: the digest of the hash (u64), the
// byte 0x5A, x, y, w, h, sheet_w and sheet_h (u32 each) and, when padding is not 0, the byte 0x50
// and padding (u32); 0 becomes 1. Without a sheet place, or for a hash of 0, `hash` unchanged.
std::uint64_t mix_artifact_facts(std::uint64_t hash, const ImageArtifactMeta& facts);

// Feeds a frame's description: its artifact's name as a text (empty when it has none), its swatch
// red, green and blue bytes, and its sheet place as mix_artifact_facts feeds it.
void hash_frame_description(ContentHashStream& stream, const BatchFrame& frame);

// The texture-set hash of a frame that carries a set; otherwise 0 without an image, the image
// content hash of a resident image and, for a spill-managed image (never reloaded here), the hash
// recorded when it was spilled or, without one, the bare digest of its width, height and channel
// count (u32 each; not kept from 0).
std::uint64_t batch_frame_hash(const BatchFrame& frame);

// The palette name (text), the slot count (u64) and per slot its name (text) and r, g, b, a bytes.
std::uint64_t palette_content_hash(const PaletteData& palette);

// Width, height and depth (u32 each); opacity mode and origin (u32 each), the constant opacity's
// four bytes and the opacity plane's hash (u64, 0 without one); the map count (u64) and per map
// its role (u32), normal convention plus 1 (u32, 0 without one), flag word (u32: bit 0 the map
// flag) and its image's hash (u64, 0 without one).
std::uint64_t texture_set_content_hash(const TextureSetData& set);

}  // namespace quorlane
