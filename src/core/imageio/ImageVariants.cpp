#include "core/imageio/ImageVariants.h"

#include <climits>
#include <cstring>

namespace quorlane {
namespace {

constexpr std::uint8_t png_signature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
// Chunks or segments examined before giving up on finding what is looked for.
constexpr int max_blocks = 4096;

std::uint32_t be16(const std::uint8_t* p) { return (std::uint32_t{p[0]} << 8) | p[1]; }
std::uint32_t be32(const std::uint8_t* p) { return (be16(p) << 16) | be16(p + 2); }

bool starts_with(SourceBytes& bytes, const char* signature) {
    const std::size_t length = std::strlen(signature);
    char head[16];
    return length <= sizeof head && bytes.read(0, head, length) && std::memcmp(head, signature, length) == 0;
}

// A signature by which stb_image takes a source for a format it tries before TGA.
bool has_other_stb_signature(SourceBytes& bytes) {
    std::uint8_t head[8];
    if (bytes.read(0, head, 8) && std::memcmp(head, png_signature, 8) == 0) return true;
    for (const char* signature : {"\xFF\xD8", "BM", "GIF8", "8BPS", "\x53\x80\xF6\x34", "P5", "P6", "#?RADIANCE\n",
                                  "#?RGBE\n"})
        if (starts_with(bytes, signature)) return true;
    return false;
}

JpegFrame frame_kind(std::uint8_t marker, std::uint8_t precision) {
    switch (marker) {
        case 0xC0: case 0xC1: case 0xC2: return precision == 8 ? JpegFrame::baseline : JpegFrame::twelve_bit;
        case 0xC9: case 0xCA: return JpegFrame::arithmetic;
        case 0xC3: case 0xCB: return JpegFrame::lossless;
        default: return JpegFrame::hierarchical;  // 0xC5-0xC7, 0xCD-0xCF
    }
}

bool is_frame_marker(std::uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

}  // namespace

SourceBytes::SourceBytes(const StbPathSource& source) : file_(std::fopen(source.utf8_path.c_str(), "rb")) {}

SourceBytes::SourceBytes(const StbMemorySource& source) : SourceBytes(source.data, source.size) {}

SourceBytes::SourceBytes(const std::uint8_t* data, std::size_t size)
    : data_(data), size_(data != nullptr ? size : 0) {}

SourceBytes::~SourceBytes() {
    if (file_ != nullptr) std::fclose(file_);
}

bool SourceBytes::read(std::uint64_t offset, void* out, std::size_t count) {
    if (file_ != nullptr) {
        return offset <= static_cast<std::uint64_t>(LONG_MAX) &&
               std::fseek(file_, static_cast<long>(offset), SEEK_SET) == 0 && std::fread(out, 1, count, file_) == count;
    }
    if (data_ == nullptr || offset > size_ || count > size_ - offset) return false;
    std::memcpy(out, data_ + offset, count);
    return true;
}

bool starts_like_bmp(SourceBytes& bytes) { return starts_with(bytes, "BM"); }

bool png_has_transparency_chunk(SourceBytes& bytes) {
    std::uint8_t head[8];
    if (!bytes.read(0, head, 8) || std::memcmp(head, png_signature, 8) != 0) return false;
    std::uint64_t at = 8;
    for (int chunk = 0; chunk < max_blocks; ++chunk) {
        if (!bytes.read(at, head, 8)) return false;
        if (std::memcmp(head + 4, "tRNS", 4) == 0) return true;
        if (std::memcmp(head + 4, "IDAT", 4) == 0 || std::memcmp(head + 4, "IEND", 4) == 0) return false;
        at += 12 + std::uint64_t{be32(head)};
    }
    return false;
}

bool tga_stored_right_to_left(SourceBytes& bytes) {
    std::uint8_t header[18];
    if (!bytes.read(0, header, sizeof header) || has_other_stb_signature(bytes)) return false;
    const std::uint8_t colour_map = header[1];
    const std::uint8_t type = header[2];
    const bool known_type = type == 1 || type == 2 || type == 3 || type == 9 || type == 10 || type == 11;
    return colour_map <= 1 && known_type && (header[17] & 0x10) != 0;
}

JpegFrame jpeg_frame(SourceBytes& bytes) {
    std::uint8_t head[4];
    if (!bytes.read(0, head, 2) || head[0] != 0xFF || head[1] != 0xD8) return JpegFrame::none;
    std::uint64_t at = 2;
    for (int segment = 0; segment < max_blocks; ++segment) {
        if (!bytes.read(at, head, 2) || head[0] != 0xFF) return JpegFrame::none;
        const std::uint8_t marker = head[1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
            at += 2;
            continue;
        }
        if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA) return JpegFrame::none;
        if (!bytes.read(at + 2, head, 3)) return JpegFrame::none;
        if (is_frame_marker(marker)) return frame_kind(marker, head[2]);
        at += 2 + be16(head);
    }
    return JpegFrame::none;
}

bool animated_webp(SourceBytes& bytes) {
    std::uint8_t head[21];
    return bytes.read(0, head, sizeof head) && std::memcmp(head, "RIFF", 4) == 0 &&
           std::memcmp(head + 8, "WEBPVP8X", 8) == 0 && (head[20] & 0x02) != 0;
}

std::string unreadable_variant(SourceBytes& bytes) {
    if (animated_webp(bytes)) return "an animated WebP";
    switch (jpeg_frame(bytes)) {
        case JpegFrame::twelve_bit: return "a 12-bit JPEG";
        case JpegFrame::lossless: return "a lossless JPEG";
        case JpegFrame::hierarchical: return "a hierarchical JPEG";
        default: return {};
    }
}

std::string unreadable_variant_message(const std::filesystem::path& path, const std::string& variant) {
    const std::u8string text = path.u8string();
    return "Failed to load image: " + std::string(text.begin(), text.end()) + " (it is " + variant +
           ", which cannot be read)";
}

}  // namespace quorlane
