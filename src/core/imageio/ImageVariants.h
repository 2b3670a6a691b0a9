#pragma once

// What the header bytes of a loader's source tell about its format variant, where that decides
// which decoder reads the source or whether any can. Nothing here decodes pixels.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/imageio/ImageLoading.h"

namespace quorlane {

// Random access to the bytes of a source: a file opened for reading, or a buffer (not owned).
class SourceBytes {
public:
    explicit SourceBytes(const StbPathSource& source);
    explicit SourceBytes(const StbMemorySource& source);
    SourceBytes(const std::uint8_t* data, std::size_t size);
    ~SourceBytes();
    SourceBytes(const SourceBytes&) = delete;
    SourceBytes& operator=(const SourceBytes&) = delete;

    // Exactly `count` bytes from `offset`; false when the source ends first or cannot be read.
    bool read(std::uint64_t offset, void* out, std::size_t count);

private:
    std::FILE* file_ = nullptr;
    const std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
};

// Starts with "BM".
bool starts_like_bmp(SourceBytes& bytes);

// A grey or RGB PNG whose tRNS chunk, before the image data, names a transparent colour.
bool png_has_transparency_chunk(SourceBytes& bytes);

// A Truevision TGA (by stb_image's order of trying formats: no other format's signature, and a
// known image type) whose image descriptor stores each row right to left.
bool tga_stored_right_to_left(SourceBytes& bytes);

// The kind of JPEG frame, from the first start-of-frame marker.
enum class JpegFrame {
    none,          // not a JPEG, or no frame header found
    baseline,      // Huffman-coded baseline, extended or progressive at 8 bits: stb_image's kinds
    arithmetic,    // arithmetic-coded, sequential or progressive
    twelve_bit,    // Huffman-coded with 12-bit samples
    lossless,      // lossless, Huffman or arithmetic
    hierarchical,  // differential frames
};
JpegFrame jpeg_frame(SourceBytes& bytes);

// A WebP whose extended header announces an animation.
bool animated_webp(SourceBytes& bytes);

// The variants that no decoder here reads, in words for messages: "an animated WebP", "a 12-bit
// JPEG", "a lossless JPEG" or "a hierarchical JPEG"; empty for anything else.
std::string unreadable_variant(SourceBytes& bytes);

// "Failed to load image: <path> (it is <variant>, which cannot be read)".
std::string unreadable_variant_message(const std::filesystem::path& path, const std::string& variant);

}  // namespace quorlane
