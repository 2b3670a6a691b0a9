#include "core/imageio/ImageProbes.h"

#include <stb/stb_image.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <limits>
#include <vector>

#include "core/imageio/PsdHeader.h"
#include "core/base/TextConvert.h"

namespace quorlane {
namespace {

constexpr std::uint8_t png_signature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
constexpr std::size_t png_probe_bytes = 24;
constexpr std::uint64_t max_entries = 4096;
constexpr std::uint64_t max_tag_value = 2147483647;

std::string utf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

int clamp_to_int(std::uint64_t value) {
    return value > static_cast<std::uint64_t>(INT_MAX) ? INT_MAX : static_cast<int>(value);
}

std::uint32_t be32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// Width and height from a PNG signature followed by an IHDR chunk; the chunk length is not examined.
bool png_header_size(const std::uint8_t* bytes, std::uint64_t& width, std::uint64_t& height) {
    if (std::memcmp(bytes, png_signature, sizeof png_signature) != 0 || std::memcmp(bytes + 12, "IHDR", 4) != 0)
        return false;
    width = be32(bytes + 16);
    height = be32(bytes + 20);
    return true;
}

bool png_within_limits(std::uint64_t width, std::uint64_t height) {
    return width >= 1 && width <= static_cast<std::uint64_t>(max_image_side) && height >= 1 &&
           height <= static_cast<std::uint64_t>(max_image_side) &&
           width * height * 4 <= static_cast<std::uint64_t>(max_decoded_bytes);
}

int depth_class(std::int64_t bits) {
    if (bits <= 8) return 8;
    if (bits <= 16) return 16;
    if (bits <= 32) return 32;
    return 64;
}

bool read_exact(std::ifstream& in, void* buffer, std::size_t n) {
    in.read(static_cast<char*>(buffer), static_cast<std::streamsize>(n));
    return static_cast<std::size_t>(in.gcount()) == n;
}

bool seek_to(std::ifstream& in, std::uint64_t offset) {
    if (offset > static_cast<std::uint64_t>(std::numeric_limits<std::streamoff>::max())) return false;
    in.clear();
    in.seekg(static_cast<std::streamoff>(offset));
    return static_cast<bool>(in);
}

// Unsigned numbers in the byte order of the TIFF at hand.
struct ByteOrder {
    bool little = true;

    std::uint64_t read(const std::uint8_t* p, std::size_t size) const {
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < size; ++i) {
            const std::uint64_t byte = little ? p[size - 1 - i] : p[i];
            value = (value << 8) | byte;
        }
        return value;
    }
};

std::size_t tiff_type_size(std::uint64_t type) {
    switch (type) {
        case 1: case 6: return 1;    // BYTE, SBYTE
        case 3: case 8: return 2;    // SHORT, SSHORT
        case 4: case 9: return 4;    // LONG, SLONG
        case 16: case 17: return 8;  // LONG8, SLONG8
        default: return 0;
    }
}

}  // namespace

bool within_decode_limits(std::int64_t width, std::int64_t height, std::int64_t samples_per_pixel) {
    return width >= 1 && width <= max_image_side && height >= 1 && height <= max_image_side &&
           width * height * samples_per_pixel <= max_decoded_bytes;
}

std::string image_too_large_message(const std::filesystem::path& path, int width, int height) {
    return "Image too large: " + utf8(path) + " (" + std::to_string(width) + "x" + std::to_string(height) +
           "). Max supported is " + std::to_string(max_image_side) + "x" + std::to_string(max_image_side) + " or " +
           std::to_string(max_decoded_bytes >> 20) + " MB decoded.";
}

bool probe_png_size(const std::filesystem::path& path, std::int64_t& width, std::int64_t& height) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::uint8_t head[png_probe_bytes];
    if (!read_exact(in, head, sizeof head)) return false;
    std::uint64_t w = 0;
    std::uint64_t h = 0;
    if (!png_header_size(head, w, h)) return false;
    width = static_cast<std::int64_t>(w);
    height = static_cast<std::int64_t>(h);
    return true;
}

TiffHeaderProbe probe_tiff_header(const std::filesystem::path& path) {
    TiffHeaderProbe probe;
    std::ifstream in(path, std::ios::binary);
    if (!in) return probe;
    std::uint8_t head[16];
    if (!read_exact(in, head, 8)) return probe;
    ByteOrder order;
    if (head[0] == 0x49 && head[1] == 0x49)
        order.little = true;
    else if (head[0] == 0x4D && head[1] == 0x4D)
        order.little = false;
    else
        return probe;
    const std::uint64_t version = order.read(head + 2, 2);
    if (version != 42 && version != 43) return probe;
    probe.status = TiffProbeStatus::Incomplete;

    const bool big = version == 43;
    std::uint64_t ifd = 0;
    if (!big) {
        ifd = order.read(head + 4, 4);
    } else {
        if (!seek_to(in, 0) || !read_exact(in, head, 16)) return probe;
        if (order.read(head + 4, 2) != 8) return probe;
        ifd = order.read(head + 8, 8);
    }
    if (ifd < 8) return probe;

    const std::size_t count_size = big ? 8 : 2;
    std::uint8_t count_bytes[8];
    if (!seek_to(in, ifd) || !read_exact(in, count_bytes, count_size)) return probe;
    const std::uint64_t count = order.read(count_bytes, count_size);
    if (count == 0 || count > max_entries) return probe;

    const std::size_t entry_size = big ? 20 : 12;
    std::vector<std::uint8_t> entries(static_cast<std::size_t>(count) * entry_size);
    if (!read_exact(in, entries.data(), entries.size())) return probe;

    const std::size_t field_size = big ? 8 : 4;
    bool have_width = false;
    bool have_height = false;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* entry = entries.data() + i * entry_size;
        const std::uint64_t tag = order.read(entry, 2);
        if (tag != 256 && tag != 257 && tag != 258 && tag != 277 && tag != 339) continue;
        const std::size_t value_size = tiff_type_size(order.read(entry + 2, 2));
        if (value_size == 0) return probe;
        const std::uint64_t value_count = order.read(entry + 4, big ? 8 : 4);
        if (value_count == 0) return probe;
        const std::uint8_t* field = entry + (big ? 12 : 8);
        std::uint64_t value = 0;
        if (value_count <= field_size / value_size) {
            value = order.read(field, value_size);
        } else {
            std::uint8_t outside[8];
            if (!seek_to(in, order.read(field, field_size)) || !read_exact(in, outside, value_size)) return probe;
            value = order.read(outside, value_size);
        }
        if (value > max_tag_value) return probe;
        switch (tag) {
            case 256: probe.width = static_cast<std::int64_t>(value); have_width = true; break;
            case 257: probe.height = static_cast<std::int64_t>(value); have_height = true; break;
            case 258: probe.bits_per_sample = static_cast<std::int32_t>(value); break;
            case 277: probe.samples_per_pixel = static_cast<std::int32_t>(value); break;
            default: probe.sample_format = static_cast<std::int32_t>(value); break;
        }
    }
    if (have_width && have_height && probe.bits_per_sample > 0 && probe.samples_per_pixel > 0)
        probe.status = TiffProbeStatus::Complete;
    return probe;
}

bool reject_oversized_image_file(const std::filesystem::path& path, std::string& reason) {
    std::int64_t width = 0;
    std::int64_t height = 0;
    if (probe_png_size(path, width, height)) {
        const auto w = static_cast<std::uint64_t>(width);
        const auto h = static_cast<std::uint64_t>(height);
        if (png_within_limits(w, h)) return false;
        reason = image_too_large_message(path, clamp_to_int(w), clamp_to_int(h));
        return true;
    }
    const TiffHeaderProbe probe = probe_tiff_header(path);
    switch (probe.status) {
        case TiffProbeStatus::NotTiff: return false;
        case TiffProbeStatus::Incomplete: reason = "Failed to load image: " + utf8(path); return true;
        case TiffProbeStatus::Complete: break;
    }
    if (probe.width >= 1 && probe.width <= max_image_side && probe.height >= 1 && probe.height <= max_image_side &&
        probe.samples_per_pixel >= 1 && probe.samples_per_pixel * probe.width * probe.height <= max_decoded_bytes)
        return false;
    reason = image_too_large_message(path, clamp_to_int(static_cast<std::uint64_t>(probe.width)),
                                     clamp_to_int(static_cast<std::uint64_t>(probe.height)));
    return true;
}

bool reject_oversized_image_bytes(const std::uint8_t* data, std::size_t size, const std::filesystem::path& path,
                                  std::string& reason) {
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    if (data && size >= png_probe_bytes && png_header_size(data, width, height) && !png_within_limits(width, height)) {
        reason = image_too_large_message(path, clamp_to_int(width), clamp_to_int(height));
        return true;
    }
    if (static_cast<std::uint64_t>(size) >= static_cast<std::uint64_t>(max_encoded_bytes)) {
        reason = "Image file too large to decode: " + utf8(path);
        return true;
    }
    return false;
}

std::optional<std::string> check_image_bytes(std::size_t size, const std::filesystem::path& path) {
    if (size == 0) return "Failed to read image: " + utf8(path);
    if (static_cast<std::uint64_t>(size) >= static_cast<std::uint64_t>(max_encoded_bytes))
        return "Image file too large to decode: " + utf8(path);
    return std::nullopt;
}

Result<int, std::string> probe_tiff_bit_depth(const std::filesystem::path& path) {
    using R = Result<int, std::string>;
    if (!std::ifstream(path, std::ios::binary)) return R::failure("Failed to open image: " + utf8(path));
    const TiffHeaderProbe probe = probe_tiff_header(path);
    switch (probe.status) {
        case TiffProbeStatus::NotTiff: return R::success(8);
        case TiffProbeStatus::Incomplete: return R::failure("Failed to load image: " + utf8(path));
        case TiffProbeStatus::Complete: break;
    }
    return R::success(depth_class(probe.bits_per_sample));
}

SourceDepth probe_source_depth(const std::filesystem::path& path) {
    SourceDepth depth;
    const std::string extension = lowercase_extension(path);
    if (extension == ".png") {
        if (stbi_is_16_bit(utf8(path).c_str())) depth.bits_per_channel = 16;
    } else if (extension == ".tif" || extension == ".tiff") {
        const TiffHeaderProbe probe = probe_tiff_header(path);
        if (probe.status == TiffProbeStatus::Complete) {
            depth.bits_per_channel = depth_class(probe.bits_per_sample);
            depth.is_float = probe.sample_format == 3;
        }
    } else if (extension == ".psd" || extension == ".psb") {
        const auto header = psd_check_signature(path);
        if (header.value) {
            // 1-bit Bitmap documents decode to 8-bit.
            depth.bits_per_channel = header.value->depth == 1 ? 8 : header.value->depth;
            depth.is_float = header.value->depth == 32;
        }
    }
    return depth;
}

std::string lowercase_extension(const std::filesystem::path& path) {
    const std::u8string extension = path.extension().u8string();
    return ascii_lower(std::string(extension.begin(), extension.end()));
}

}  // namespace quorlane
