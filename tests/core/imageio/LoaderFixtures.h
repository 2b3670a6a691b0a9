#pragma once

// Small image files built byte by byte for the loader tests: PNGs of every colour type (stored
// deflate blocks, real CRCs), BMPs of every header kind, a 2 x 2 GIF with a transparent colour and
// an 8-bit RGB Photoshop document with its composite. Everything else comes from ImageFileFixtures.h.

#include <cstdint>
#include <string>
#include <vector>

#include "core/imageio/ImageFileFixtures.h"

namespace quorlane::test {

inline std::uint32_t crc32_of(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline void put_be32(std::string& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out += static_cast<char>((v >> s) & 0xFF);
}

inline std::string png_chunk(const char* type, const std::string& data) {
    std::string out;
    put_be32(out, static_cast<std::uint32_t>(data.size()));
    const std::string body = std::string(type, 4) + data;
    out += body;
    put_be32(out, crc32_of(body));
    return out;
}

// A zlib stream of stored (uncompressed) deflate blocks.
inline std::string zlib_stored(const std::string& data) {
    std::string out("\x78\x01", 2);
    std::size_t at = 0;
    do {
        const std::size_t n = std::min<std::size_t>(65535, data.size() - at);
        const bool last = at + n == data.size();
        out += static_cast<char>(last ? 1 : 0);
        out += static_cast<char>(n & 0xFF);
        out += static_cast<char>(n >> 8);
        out += static_cast<char>(~n & 0xFF);
        out += static_cast<char>((~n >> 8) & 0xFF);
        out += data.substr(at, n);
        at += n;
    } while (at < data.size());
    std::uint32_t a = 1, b = 0;
    for (unsigned char byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    put_be32(out, (b << 16) | a);
    return out;
}

struct PngSpec {
    std::uint32_t width = 1;
    std::uint32_t height = 1;
    int bit_depth = 8;
    int color_type = 0;              // 0 gray, 2 RGB, 3 palette, 4 gray+alpha, 6 RGBA
    std::vector<std::uint16_t> samples;  // rows top to bottom, channels interleaved (indices for palette)
    std::string palette;             // PLTE payload: R, G, B per entry
    std::string transparency;        // tRNS payload
};

inline int png_channels(int color_type) {
    switch (color_type) {
        case 2: return 3;
        case 4: return 2;
        case 6: return 4;
        default: return 1;
    }
}

inline std::string png_file(const PngSpec& s) {
    std::string ihdr;
    put_be32(ihdr, s.width);
    put_be32(ihdr, s.height);
    ihdr += static_cast<char>(s.bit_depth);
    ihdr += static_cast<char>(s.color_type);
    ihdr += std::string(3, '\0');
    const std::size_t row = static_cast<std::size_t>(s.width) * png_channels(s.color_type);
    std::string raw;
    for (std::uint32_t y = 0; y < s.height; ++y) {
        raw += '\0';  // filter: none
        for (std::size_t i = 0; i < row; ++i) {
            const std::uint16_t v = s.samples.at(y * row + i);
            if (s.bit_depth == 16) raw += static_cast<char>(v >> 8);
            raw += static_cast<char>(v & 0xFF);
        }
    }
    std::string out("\x89PNG\r\n\x1a\n", 8);
    out += png_chunk("IHDR", ihdr);
    if (!s.palette.empty()) out += png_chunk("PLTE", s.palette);
    if (!s.transparency.empty()) out += png_chunk("tRNS", s.transparency);
    out += png_chunk("IDAT", zlib_stored(raw));
    out += png_chunk("IEND", "");
    return out;
}

inline std::string png_file(std::uint32_t width, std::uint32_t height, int bit_depth, int color_type,
                            std::vector<std::uint16_t> samples, std::string palette = {},
                            std::string transparency = {}) {
    PngSpec spec;
    spec.width = width;
    spec.height = height;
    spec.bit_depth = bit_depth;
    spec.color_type = color_type;
    spec.samples = std::move(samples);
    spec.palette = std::move(palette);
    spec.transparency = std::move(transparency);
    return png_file(spec);
}

// Samples v = (x * 37 + y * 91 + c * 53) % 256; at 16 bits v in the high byte and
// (x * 29 + c * 7) % 256 in the low one.
inline std::vector<std::uint16_t> png_samples(std::uint32_t width, std::uint32_t height, int channels, int bits) {
    std::vector<std::uint16_t> out;
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c) {
                const std::uint32_t v = (x * 37 + y * 91 + static_cast<std::uint32_t>(c) * 53) % 256;
                const std::uint32_t low = (x * 29 + static_cast<std::uint32_t>(c) * 7) % 256;
                out.push_back(static_cast<std::uint16_t>(bits == 16 ? (v << 8) | low : v));
            }
    return out;
}

// A 2 x 2 GIF89a: red, green / blue, transparent (palette entry 3). The LZW stream sends a clear
// code before every pixel, so every code is 3 bits wide.
inline std::string gif_2x2() {
    std::string out = "GIF89a";
    out += std::string("\x02\x00\x02\x00", 4);
    out += static_cast<char>(0xF1);  // global colour table of 4 entries
    out += std::string("\x00\x00", 2);
    out += std::string("\xFF\x00\x00\x00\xFF\x00\x00\x00\xFF\x0A\x14\x1E", 12);
    out += std::string("\x21\xF9\x04\x01\x00\x00\x03\x00", 8);  // transparent index 3
    out += std::string("\x2C\x00\x00\x00\x00\x02\x00\x02\x00\x00", 10);
    out += static_cast<char>(2);  // LZW minimum code size
    const int codes[] = {4, 0, 4, 1, 4, 2, 4, 3, 5};
    std::string data;
    std::uint32_t bits = 0;
    int count = 0;
    for (int code : codes) {
        bits |= static_cast<std::uint32_t>(code) << count;
        count += 3;
        while (count >= 8) {
            data += static_cast<char>(bits & 0xFF);
            bits >>= 8;
            count -= 8;
        }
    }
    if (count > 0) data += static_cast<char>(bits & 0xFF);
    out += static_cast<char>(data.size());
    out += data;
    out += '\0';
    out += ';';
    return out;
}

inline void put_le(std::string& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

struct BmpLayout {
    std::uint32_t header_size = 40;  // 12 (OS/2 1.x), 40, 56, 64 (OS/2 2.x), 108 (v4) or 124 (v5)
    std::int32_t width = 1;
    std::int32_t height = 1;  // negative: rows stored top first
    int bits = 24;
    std::uint32_t compression = 0;    // 0 none, 1 RLE8, 2 RLE4, 3 bit fields
    std::vector<std::uint32_t> masks;  // R, G, B(, A): inside headers that have room, else behind them
    std::string palette;               // 4 bytes per entry (3 for OS/2 1.x)
    std::string gap;                   // bytes between the header (with masks and palette) and the pixels
    std::string pixels;                // as stored, rows padded to 4 bytes or run-length encoded
};

// A BMP file; headers of 108 bytes or more name the sRGB colour space.
inline std::string bmp_file(const BmpLayout& s) {
    std::string dib;
    put_le(dib, s.header_size, 4);
    if (s.header_size == 12) {
        put_le(dib, static_cast<std::uint32_t>(s.width), 2);
        put_le(dib, static_cast<std::uint32_t>(s.height), 2);
        put_le(dib, 1, 2);
        put_le(dib, static_cast<std::uint32_t>(s.bits), 2);
    } else {
        put_le(dib, static_cast<std::uint32_t>(s.width), 4);
        put_le(dib, static_cast<std::uint32_t>(s.height), 4);
        put_le(dib, 1, 2);
        put_le(dib, static_cast<std::uint32_t>(s.bits), 2);
        put_le(dib, s.compression, 4);
        put_le(dib, static_cast<std::uint32_t>(s.pixels.size()), 4);
        put_le(dib, 2835, 4);
        put_le(dib, 2835, 4);
        put_le(dib, static_cast<std::uint32_t>(s.palette.size() / 4), 4);
        put_le(dib, 0, 4);
    }
    std::string after_header;
    for (std::size_t i = 0; i < s.masks.size(); ++i) {
        if (s.header_size >= 44 + 4 * i && s.header_size != 64) put_le(dib, s.masks[i], 4);
        else put_le(after_header, s.masks[i], 4);
    }
    if (s.header_size >= 108) {
        dib.resize(56, '\0');
        dib += "BGRs";
    }
    dib.resize(s.header_size, '\0');
    const std::uint32_t offset =
        static_cast<std::uint32_t>(14 + dib.size() + after_header.size() + s.palette.size() + s.gap.size());
    std::string out = "BM";
    put_le(out, offset + static_cast<std::uint32_t>(s.pixels.size()), 4);
    put_le(out, 0, 4);
    put_le(out, offset, 4);
    return out + dib + after_header + s.palette + s.gap + s.pixels;
}

// Palette of a black, a red, a green and a blue entry (B, G, R, 0 each).
inline const std::string bmp_palette("\0\0\0\0\0\0\xFF\0\0\xFF\0\0\xFF\0\0\0", 16);

// A 3 x 2 run-length-encoded 8-bit BMP over bmp_palette: the bottom row is a run of two reds and a
// green, the top row blue, black and red as literals.
inline BmpLayout rle8_bmp() {
    BmpLayout bmp;
    bmp.width = 3;
    bmp.height = 2;
    bmp.bits = 8;
    bmp.compression = 1;
    bmp.palette = bmp_palette;
    bmp.pixels = std::string("\x02\x01\x01\x02\0\0\0\x03\x03\0\x01\0\0\0\0\x01", 16);
    return bmp;
}

// A 3 x 2 uncompressed 24-bit TGA with the given image descriptor; the stored rows (B, G, R) hold
// the colours `colours[1..6]` in order.
inline std::string tga_file(std::uint8_t descriptor, const std::uint8_t (&colours)[7][3]) {
    std::string out("\0\0\x02\0\0\0\0\0\0\0\0\0\x03\0\x02\0\x18", 17);
    out += static_cast<char>(descriptor);
    for (int n = 1; n <= 6; ++n)
        for (int k = 2; k >= 0; --k) out += static_cast<char>(colours[n][k]);
    return out;
}

// An 8-bit RGB Photoshop document of width x height whose raw composite holds `rgb`
// (interleaved R, G, B).
inline std::string psd_rgb8(std::uint32_t width, std::uint32_t height, const std::vector<std::uint8_t>& rgb) {
    std::string out = psd_file(1, 3, width, height, 8, 3, false);
    const std::size_t pixels = static_cast<std::size_t>(width) * height;
    for (int c = 0; c < 3; ++c)
        for (std::size_t i = 0; i < pixels; ++i) out += static_cast<char>(rgb.at(i * 3 + static_cast<std::size_t>(c)));
    return out;
}

}  // namespace quorlane::test
