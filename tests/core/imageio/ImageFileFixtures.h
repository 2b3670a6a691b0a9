#pragma once

// Small real image files for reader and probe tests: TIFFs written with libtiff, TIFF directories
// built byte by byte, PNG/PSD/GIF headers by hand and the other formats through OpenCV.

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <tiffio.h>

#include "support/TempDir.h"

namespace quorlane::test {

// ---- TIFFs written through libtiff

struct TiffSpec {
    int width = 8;
    int height = 6;
    int samples = 1;
    int bits = 8;
    int format = SAMPLEFORMAT_UINT;
    int photometric = PHOTOMETRIC_MINISBLACK;
    int planar = PLANARCONFIG_CONTIG;
    int tile_width = 0;  // 0: strips
    int tile_length = 0;
    int rows_per_strip = 0;  // 0: the whole height in one strip
    int compression = COMPRESSION_NONE;
    int predictor = 0;  // 0: no predictor tag
    bool bigtiff = false;
    bool big_endian = false;
    int extra_sample = EXTRASAMPLE_UNASSALPHA;  // ExtraSamples value of every sample beyond the colour ones
    std::vector<std::uint8_t> pixels;           // samples as stored, host byte order; empty: tiff_pixels
};

// Sample c (TIFF channel order) of pixel (x, y), distinct enough to catch misplaced samples.
inline double tiff_sample(const TiffSpec& s, int x, int y, int c) {
    if (s.format == SAMPLEFORMAT_IEEEFP) return x * 0.5 + y * 0.25 + c * 100.0 - 3.75;
    if (s.bits == 8) return (x * 7 + y * 13 + c * 61) % 256;
    if (s.bits == 16) return (x * 1031 + y * 4099 + c * 16411) % 65536;
    return x + y * 1000 + c * 7;
}

template <typename T>
void store_sample(std::uint8_t* p, double v) {
    const T t = static_cast<T>(v);
    std::memcpy(p, &t, sizeof t);
}

// Interleaved pixels in TIFF channel order, in host byte order.
inline std::vector<std::uint8_t> tiff_pixels(const TiffSpec& s) {
    const std::size_t bytes = static_cast<std::size_t>(s.bits / 8);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(s.width) * s.height * s.samples * bytes);
    std::uint8_t* p = pixels.data();
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            for (int c = 0; c < s.samples; ++c, p += bytes) {
                const double v = tiff_sample(s, x, y, c);
                if (s.format == SAMPLEFORMAT_IEEEFP && s.bits == 32) store_sample<float>(p, v);
                else if (s.format == SAMPLEFORMAT_IEEEFP && s.bits == 64) store_sample<double>(p, v);
                else if (s.bits == 8) store_sample<std::uint8_t>(p, v);
                else if (s.bits == 16 && s.format == SAMPLEFORMAT_INT) store_sample<std::int16_t>(p, v - 32768);
                else if (s.bits == 16) store_sample<std::uint16_t>(p, v);
                else store_sample<std::uint32_t>(p, v);
            }
    return pixels;
}

// The matrix a reader should return for an accepted layout (B, G, R(, A) order).
inline cv::Mat expected_matrix(const TiffSpec& s) {
    const int depth = s.bits == 8 ? CV_8U : s.bits == 16 ? CV_16U : CV_32F;
    std::vector<std::uint8_t> pixels = tiff_pixels(s);
    cv::Mat rgb(s.height, s.width, CV_MAKETYPE(depth, s.samples), pixels.data());
    cv::Mat out;
    if (s.samples == 3) cv::cvtColor(rgb, out, cv::COLOR_RGB2BGR);
    else if (s.samples == 4) cv::cvtColor(rgb, out, cv::COLOR_RGBA2BGRA);
    else out = rgb.clone();
    return out;
}

// Writes the file described by `s`; tile padding beyond the image edges holds 0xAB bytes.
inline void write_tiff(const std::filesystem::path& path, const TiffSpec& s) {
    std::string mode = "w";
    if (s.bigtiff) mode += "8";
    mode += s.big_endian ? "b" : "l";
    TIFF* tif = TIFFOpen(path.c_str(), mode.c_str());
    if (!tif) throw std::runtime_error("TIFFOpen failed");
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(s.width));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(s.height));
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, s.bits);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, s.samples);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, s.photometric);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, s.planar);
    TIFFSetField(tif, TIFFTAG_SAMPLEFORMAT, s.format);
    if (!TIFFSetField(tif, TIFFTAG_COMPRESSION, s.compression)) throw std::runtime_error("compression refused");
    if (s.predictor) TIFFSetField(tif, TIFFTAG_PREDICTOR, s.predictor);
    const int base = s.photometric == PHOTOMETRIC_RGB ? 3 : 1;
    if (s.samples > base) {
        std::vector<std::uint16_t> extra(static_cast<std::size_t>(s.samples - base),
                                         static_cast<std::uint16_t>(s.extra_sample));
        TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, static_cast<std::uint16_t>(extra.size()), extra.data());
    }
    std::vector<std::uint16_t> colormap;
    if (s.photometric == PHOTOMETRIC_PALETTE) {
        colormap.assign(std::size_t{3} << s.bits, 0);
        const std::size_t n = std::size_t{1} << s.bits;
        TIFFSetField(tif, TIFFTAG_COLORMAP, colormap.data(), colormap.data() + n, colormap.data() + 2 * n);
    }

    const std::vector<std::uint8_t> pixels = s.pixels.empty() ? tiff_pixels(s) : s.pixels;
    const std::size_t pixel_bytes = static_cast<std::size_t>(s.samples * s.bits / 8);
    const std::size_t row_bytes = pixel_bytes * s.width;
    if (s.tile_width > 0) {
        TIFFSetField(tif, TIFFTAG_TILEWIDTH, static_cast<std::uint32_t>(s.tile_width));
        TIFFSetField(tif, TIFFTAG_TILELENGTH, static_cast<std::uint32_t>(s.tile_length));
        std::vector<std::uint8_t> tile(static_cast<std::size_t>(TIFFTileSize(tif)));
        for (int ty = 0; ty < s.height; ty += s.tile_length)
            for (int tx = 0; tx < s.width; tx += s.tile_width) {
                std::fill(tile.begin(), tile.end(), 0xAB);
                const int rows = std::min(s.tile_length, s.height - ty);
                const int cols = std::min(s.tile_width, s.width - tx);
                for (int r = 0; r < rows; ++r)
                    std::memcpy(tile.data() + r * s.tile_width * pixel_bytes,
                                pixels.data() + (ty + r) * row_bytes + tx * pixel_bytes, cols * pixel_bytes);
                if (TIFFWriteEncodedTile(tif, TIFFComputeTile(tif, tx, ty, 0, 0), tile.data(),
                                         static_cast<tmsize_t>(tile.size())) < 0)
                    throw std::runtime_error("tile write failed");
            }
    } else {
        const int r = s.rows_per_strip > 0 ? s.rows_per_strip : s.height;
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, static_cast<std::uint32_t>(r));
        const int strips = (s.height + std::min(r, s.height) - 1) / std::min(r, s.height);
        if (s.planar == PLANARCONFIG_CONTIG) {
            for (int i = 0; i < strips; ++i) {
                const int first = i * std::min(r, s.height);
                const int rows = std::min(std::min(r, s.height), s.height - first);
                if (TIFFWriteEncodedStrip(tif, static_cast<std::uint32_t>(i),
                                          const_cast<std::uint8_t*>(pixels.data()) + first * row_bytes,
                                          static_cast<tmsize_t>(rows * row_bytes)) < 0)
                    throw std::runtime_error("strip write failed");
            }
        } else {
            std::vector<std::uint8_t> plane(static_cast<std::size_t>(s.width) * s.height * (s.bits / 8), 0);
            for (int i = 0; i < strips * s.samples; ++i)
                TIFFWriteEncodedStrip(tif, static_cast<std::uint32_t>(i), plane.data(),
                                      static_cast<tmsize_t>(plane.size() / strips));
        }
    }
    TIFFClose(tif);
}

// Opens a TIFF for reading without libtiff's warnings on standard error.
inline TIFF* open_tiff_quietly(const std::filesystem::path& path) {
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetWarningHandlerExtR(
        options, [](TIFF*, void*, const char*, const char*, va_list) { return 1; }, nullptr);
    TIFF* tif = TIFFOpenExt(path.c_str(), "r", options);
    TIFFOpenOptionsFree(options);
    return tif;
}

// ---- TIFF directories built byte by byte

struct TiffEntry {
    std::uint16_t tag = 0;
    std::uint16_t type = 3;  // SHORT
    std::vector<std::uint64_t> values;
};

struct TiffBuilder {
    bool bigtiff = false;
    bool big_endian = false;
    std::optional<std::uint64_t> ifd_offset;  // where the header points; default: right after it
    std::uint16_t offset_size = 8;            // BigTIFF header word
    std::vector<TiffEntry> entries;

    static std::size_t type_size(std::uint16_t type) {
        switch (type) {
            case 3: case 8: return 2;
            case 4: case 9: case 11: return 4;
            case 5: case 10: case 12: case 16: case 17: return 8;
            default: return 1;
        }
    }

    void put(std::string& out, std::size_t at, std::uint64_t v, std::size_t size) const {
        if (out.size() < at + size) out.resize(at + size, '\0');
        for (std::size_t i = 0; i < size; ++i) {
            const std::size_t shift = big_endian ? (size - 1 - i) * 8 : i * 8;
            out[at + i] = static_cast<char>((v >> shift) & 0xFF);
        }
    }

    // Width, height, bits, samples and a single uncompressed strip at `strip_offset`.
    static TiffBuilder single_strip(std::uint32_t width, std::uint32_t height, std::uint16_t bits,
                                    std::uint16_t samples, std::uint64_t strip_offset, std::uint64_t strip_bytes,
                                    bool bigtiff = false) {
        TiffBuilder b;
        b.bigtiff = bigtiff;
        const std::uint16_t offset_type = bigtiff ? 16 : 4;
        b.entries = {{256, 4, {width}},
                     {257, 4, {height}},
                     {258, 3, std::vector<std::uint64_t>(samples, bits)},
                     {259, 3, {1}},
                     {262, 3, {samples == 1 ? 1u : 2u}},
                     {273, offset_type, {strip_offset}},
                     {277, 3, {samples}},
                     {278, 4, {height}},
                     {279, offset_type, {strip_bytes}}};
        return b;
    }

    std::string build() const {
        std::string out;
        out += big_endian ? "MM" : "II";
        const std::size_t header = bigtiff ? 16 : 8;
        put(out, 2, bigtiff ? 43 : 42, 2);
        if (bigtiff) {
            put(out, 4, offset_size, 2);
            put(out, 6, 0, 2);
            put(out, 8, ifd_offset.value_or(header), 8);
        } else {
            put(out, 4, ifd_offset.value_or(header), 4);
        }
        const std::size_t count_size = bigtiff ? 8 : 2;
        const std::size_t entry_size = bigtiff ? 20 : 12;
        const std::size_t field_size = bigtiff ? 8 : 4;
        put(out, header, entries.size(), count_size);
        std::size_t data = header + count_size + entries.size() * entry_size + field_size;
        out.resize(data, '\0');  // the next-directory pointer stays 0
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const TiffEntry& e = entries[i];
            const std::size_t at = header + count_size + i * entry_size;
            const std::size_t size = type_size(e.type);
            put(out, at, e.tag, 2);
            put(out, at + 2, e.type, 2);
            put(out, at + 4, e.values.size(), bigtiff ? 8 : 4);
            std::size_t value_at = at + (bigtiff ? 12 : 8);
            if (e.values.size() * size > field_size) {
                data = (data + 1) & ~std::size_t{1};
                put(out, value_at, data, field_size);
                value_at = data;
                data += e.values.size() * size;
            }
            for (std::size_t k = 0; k < e.values.size(); ++k) put(out, value_at + k * size, e.values[k], size);
        }
        return out;
    }
};

// ---- Other formats

// PNG signature and IHDR chunk (the chunk CRC is not filled in).
inline std::string png_header(std::uint32_t width, std::uint32_t height, std::uint8_t bit_depth = 8) {
    std::string out("\x89PNG\r\n\x1a\n", 8);
    auto be32 = [&](std::uint32_t v) {
        for (int s = 24; s >= 0; s -= 8) out += static_cast<char>((v >> s) & 0xFF);
    };
    be32(13);
    out += "IHDR";
    be32(width);
    be32(height);
    out += static_cast<char>(bit_depth);
    out += std::string("\x06\0\0\0", 4);
    be32(0);
    return out;
}

// A Photoshop document: header, empty colour mode data, resources and layer section, then raw
// image data of zero samples when `with_pixels`.
inline std::string psd_file(std::uint16_t version, std::uint16_t channels, std::uint32_t width, std::uint32_t height,
                            std::uint16_t depth, std::uint16_t mode, bool with_pixels = true) {
    std::string out = "8BPS";
    auto be = [&](std::uint64_t v, int bytes) {
        for (int s = (bytes - 1) * 8; s >= 0; s -= 8) out += static_cast<char>((v >> s) & 0xFF);
    };
    be(version, 2);
    out += std::string(6, '\0');
    be(channels, 2);
    be(height, 4);
    be(width, 4);
    be(depth, 2);
    be(mode, 2);
    be(0, 4);                     // colour mode data
    be(0, 4);                     // image resources
    be(0, version == 2 ? 8 : 4);  // layer and mask information
    be(0, 2);                     // raw image data
    if (with_pixels) {
        const std::uint64_t row = depth == 1 ? (width + 7) / 8 : std::uint64_t{width} * depth / 8;
        out += std::string(static_cast<std::size_t>(row * height * channels), '\0');
    }
    return out;
}

// A 1 x 1 GIF89a.
inline std::string gif_file() {
    static const unsigned char bytes[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00,
                                          0x00, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x21, 0xF9, 0x04, 0x01, 0x00,
                                          0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00,
                                          0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// A small gradient image with `channels` channels of `depth`.
inline cv::Mat gradient(int width, int height, int depth, int channels) {
    cv::Mat image(height, width, CV_MAKETYPE(depth, channels));
    const double scale = depth == CV_8U ? 1.0 : depth == CV_16U ? 251.0 : 1.0 / 64.0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c) {
                const double v = ((x * 5 + y * 11 + c * 40) % 256) * scale;
                if (depth == CV_8U) image.ptr<std::uint8_t>(y)[x * channels + c] = static_cast<std::uint8_t>(v);
                else if (depth == CV_16U) image.ptr<std::uint16_t>(y)[x * channels + c] = static_cast<std::uint16_t>(v);
                else image.ptr<float>(y)[x * channels + c] = static_cast<float>(v);
            }
    return image;
}

inline void imwrite_or_throw(const std::filesystem::path& path, const cv::Mat& image) {
    if (!cv::imwrite(path.string(), image)) throw std::runtime_error("imwrite failed: " + path.string());
}

// One small real file of every format the loaders meet. The file name's extension names the format.
inline std::vector<std::filesystem::path> write_sample_files(const std::filesystem::path& dir) {
    ::setenv("OPENCV_IO_ENABLE_OPENEXR", "1", 1);
    std::filesystem::create_directories(dir);
    std::vector<std::filesystem::path> files;
    auto add = [&](const char* name) -> std::filesystem::path { return files.emplace_back(dir / name); };
    imwrite_or_throw(add("gray8.png"), gradient(9, 7, CV_8U, 1));
    imwrite_or_throw(add("rgba16.png"), gradient(9, 7, CV_16U, 4));
    imwrite_or_throw(add("photo.jpg"), gradient(9, 7, CV_8U, 3));
    imwrite_or_throw(add("photo.webp"), gradient(9, 7, CV_8U, 3));
    imwrite_or_throw(add("photo.bmp"), gradient(9, 7, CV_8U, 3));
    imwrite_or_throw(add("photo.ppm"), gradient(9, 7, CV_8U, 3));
    imwrite_or_throw(add("photo.hdr"), gradient(9, 7, CV_32F, 3));
    imwrite_or_throw(add("photo.pfm"), gradient(9, 7, CV_32F, 3));
    imwrite_or_throw(add("photo.exr"), gradient(9, 7, CV_32F, 3));
    imwrite_or_throw(add("opencv.tif"), gradient(9, 7, CV_16U, 3));
    write_file(add("anim.gif"), gif_file());
    write_file(add("rgb8.psd"), psd_file(1, 3, 5, 4, 8, 3));
    write_file(add("gray16.psb"), psd_file(2, 1, 5, 4, 16, 1));

    TiffSpec strips;
    strips.width = 11;
    strips.height = 9;
    strips.rows_per_strip = 4;
    write_tiff(add("gray8-strips.tif"), strips);

    TiffSpec tiles;
    tiles.width = 21;
    tiles.height = 18;
    tiles.samples = 3;
    tiles.bits = 16;
    tiles.photometric = PHOTOMETRIC_RGB;
    tiles.tile_width = 16;
    tiles.tile_length = 16;
    write_tiff(add("rgb16-tiles.tif"), tiles);

    TiffSpec lzw;
    lzw.width = 10;
    lzw.height = 5;
    lzw.samples = 4;
    lzw.bits = 32;
    lzw.format = SAMPLEFORMAT_IEEEFP;
    lzw.photometric = PHOTOMETRIC_RGB;
    lzw.compression = COMPRESSION_LZW;
    lzw.rows_per_strip = 2;
    write_tiff(add("rgba32f-lzw.tif"), lzw);

    TiffSpec big = strips;
    big.bigtiff = true;
    big.big_endian = true;
    big.samples = 3;
    big.photometric = PHOTOMETRIC_RGB;
    write_tiff(add("rgb8-big.tif"), big);
    return files;
}

}  // namespace quorlane::test
