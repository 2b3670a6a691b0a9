#pragma once

// Header probes and decode limits: the few header bytes that give an image's size are read before
// any decoder reserves pixel memory, and sources beyond the limits are refused. Nothing here
// decodes pixels; every probe opens its own binary file stream.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "core/base/Result.h"

namespace quorlane {

// Largest width and largest height of a decoded image; both must also be at least 1.
inline constexpr std::int64_t max_image_side = 16384;
// Largest decoded size in bytes (1024 MB); a size equal to it passes.
inline constexpr std::int64_t max_decoded_bytes = std::int64_t{1} << 30;
// Files and byte buffers of this size or more are not decoded whole.
inline constexpr std::int64_t max_encoded_bytes = std::int64_t{1} << 31;

enum class TiffProbeStatus : std::int32_t {
    NotTiff = 0,     // not a TIFF, or not readable
    Incomplete = 1,  // TIFF byte order and version, but the first directory is unreadable or lacks a tag
    Complete = 2,    // width, height and positive bits per sample and samples per pixel were read
};

struct TiffHeaderProbe {
    TiffProbeStatus status = TiffProbeStatus::NotTiff;
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::int32_t bits_per_sample = 1;    // first value of BitsPerSample
    std::int32_t samples_per_pixel = 1;
    std::int32_t sample_format = 1;      // first value: 1 unsigned, 2 signed, 3 IEEE float
};

struct SourceDepth {
    std::int32_t bits_per_channel = 8;  // 8, 16, 32 or 64
    bool is_float = false;
};

// 1 <= width, height <= max_image_side and width x height x samples_per_pixel <= max_decoded_bytes.
bool within_decode_limits(std::int64_t width, std::int64_t height, std::int64_t samples_per_pixel);

// "Image too large: <path> (<width>x<height>). Max supported is 16384x16384 or 1024 MB decoded."
// Callers pass values beyond the int range as 2147483647.
std::string image_too_large_message(const std::filesystem::path& path, int width, int height);

// True when the file starts with the PNG signature and an IHDR chunk; width and height are then set.
bool probe_png_size(const std::filesystem::path& path, std::int64_t& width, std::int64_t& height);

// Reads the first image directory of a classic TIFF or a BigTIFF, either byte order.
TiffHeaderProbe probe_tiff_header(const std::filesystem::path& path);

// True when the file must not be decoded, with the reason in `reason`: a PNG or TIFF beyond the
// limits, or a TIFF whose first directory cannot be read. Other files are left to the decoders.
bool reject_oversized_image_file(const std::filesystem::path& path, std::string& reason);

// The same for encoded bytes in memory (PNG header and total size only); `path` names the source.
bool reject_oversized_image_bytes(const std::uint8_t* data, std::size_t size, const std::filesystem::path& path,
                                  std::string& reason);

// Refusal text for an encoded buffer that cannot be decoded at all (empty, or 2 GiB or more).
std::optional<std::string> check_image_bytes(std::size_t size, const std::filesystem::path& path);

// 8, 16, 32 or 64 for a TIFF by its bits per sample; 8 for any file that is not a TIFF.
Result<int, std::string> probe_tiff_bit_depth(const std::filesystem::path& path);

// Sample depth of a PNG, TIFF or Photoshop document, chosen by extension; 8-bit integer otherwise.
SourceDepth probe_source_depth(const std::filesystem::path& path);

// The extension with its dot in UTF-8, ASCII letters lower-cased; empty when there is none.
std::string lowercase_extension(const std::filesystem::path& path);

}  // namespace quorlane
