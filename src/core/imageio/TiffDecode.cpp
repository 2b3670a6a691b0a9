#include "core/imageio/TiffDecode.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <limits>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include <opencv2/core.hpp>

#include "core/imageio/ImageProbes.h"

namespace quorlane {
namespace {

// Largest tile side accepted, the largest image side.
constexpr std::uint32_t max_tile_side = 16384;

int quiet_handler(TIFF*, void*, const char*, const char*, va_list) { return 1; }

struct OptionsFree {
    void operator()(TIFFOpenOptions* options) const { TIFFOpenOptionsFree(options); }
};

int no_map(thandle_t, void** base, toff_t* size) {
    *base = nullptr;
    *size = 0;
    return 0;
}
void no_unmap(thandle_t, void*, toff_t) {}
int no_close(thandle_t) { return 0; }

// ---- Encoded bytes in memory

struct MemoryState {
    const std::uint8_t* data = nullptr;
    std::uint64_t size = 0;
    std::uint64_t position = 0;
};

tmsize_t memory_read(thandle_t handle, void* buffer, tmsize_t n) {
    auto* state = static_cast<MemoryState*>(handle);
    if (n <= 0 || state->position >= state->size) return 0;
    const std::uint64_t count = std::min<std::uint64_t>(static_cast<std::uint64_t>(n), state->size - state->position);
    std::memcpy(buffer, state->data + state->position, count);
    state->position += count;
    return static_cast<tmsize_t>(count);
}

tmsize_t memory_write(thandle_t, void*, tmsize_t) { return 0; }

// Relative offsets arrive as two's complement; a position past the end reads nothing.
toff_t memory_seek(thandle_t handle, toff_t offset, int whence) {
    auto* state = static_cast<MemoryState*>(handle);
    if (whence == SEEK_CUR) state->position += offset;
    else if (whence == SEEK_END) state->position = state->size + offset;
    else state->position = offset;
    return state->position;
}

toff_t memory_size(thandle_t handle) { return static_cast<MemoryState*>(handle)->size; }

// ---- Sample reading

// Copies `copied` bytes of each of `pixels` pixels from `source` (pixels `source_step` bytes apart)
// to `target` (pixels `target_step` bytes apart).
void copy_pixels(const std::uint8_t* source, std::size_t source_step, std::uint8_t* target, std::size_t target_step,
                 std::size_t copied, std::size_t pixels) {
    if (copied == source_step && copied == target_step) {
        std::memcpy(target, source, copied * pixels);
        return;
    }
    for (std::size_t i = 0; i < pixels; ++i) std::memcpy(target + i * target_step, source + i * source_step, copied);
}

std::unique_ptr<std::uint8_t[]> allocate(tmsize_t size) {
    return std::unique_ptr<std::uint8_t[]>(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(size)]);
}

// Where the samples of one strip or tile go: a plane holds `source_step` bytes per pixel, of
// which the first `copied` land at byte `target_offset` of each image pixel.
struct PlaneCopy {
    std::uint16_t plane = 0;
    std::size_t source_step = 0;
    std::size_t target_offset = 0;
    std::size_t copied = 0;
};

std::string read_tiles(TIFF* tif, cv::Mat& image, const PlaneCopy& copy) {
    std::uint32_t tile_width = 0;
    std::uint32_t tile_length = 0;
    TIFFGetField(tif, TIFFTAG_TILEWIDTH, &tile_width);
    TIFFGetField(tif, TIFFTAG_TILELENGTH, &tile_length);
    const tmsize_t tile_size = TIFFTileSize(tif);
    // A tile must hold tile_width x tile_length pixels; sides beyond the largest image are refused
    // so that a damaged header cannot ask for an absurd buffer.
    if (tile_width == 0 || tile_length == 0 || tile_size <= 0 || tile_width > max_tile_side ||
        tile_length > max_tile_side ||
        static_cast<std::uint64_t>(tile_size) < std::uint64_t{tile_width} * tile_length * copy.source_step)
        return "the TIFF tile size is invalid";
    auto buffer = allocate(tile_size);
    if (!buffer) return "the TIFF tile size is invalid";

    const auto width = static_cast<std::uint32_t>(image.cols);
    const auto height = static_cast<std::uint32_t>(image.rows);
    const std::size_t target_step = image.elemSize();
    const std::size_t tile_row_bytes = std::size_t{tile_width} * copy.source_step;
    for (std::uint32_t y = 0; y < height; y += tile_length) {
        const std::uint32_t rows = std::min(tile_length, height - y);
        for (std::uint32_t x = 0; x < width; x += tile_width) {
            const std::uint32_t columns = std::min(tile_width, width - x);
            const tmsize_t got =
                TIFFReadEncodedTile(tif, TIFFComputeTile(tif, x, y, 0, copy.plane), buffer.get(), tile_size);
            if (got < 0 ||
                static_cast<std::uint64_t>(got) < (rows - 1) * tile_row_bytes + columns * copy.source_step)
                return "a TIFF tile could not be read";
            for (std::uint32_t r = 0; r < rows; ++r)
                copy_pixels(buffer.get() + r * tile_row_bytes, copy.source_step,
                            image.ptr<std::uint8_t>(static_cast<int>(y + r)) + x * target_step + copy.target_offset,
                            target_step, copy.copied, columns);
        }
    }
    return {};
}

std::string read_strips(TIFF* tif, cv::Mat& image, const PlaneCopy& copy) {
    const auto width = static_cast<std::uint32_t>(image.cols);
    const auto height = static_cast<std::uint32_t>(image.rows);
    std::uint32_t rows_per_strip = height;
    TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &rows_per_strip);
    rows_per_strip = std::clamp<std::uint32_t>(rows_per_strip, 1, height);
    const tmsize_t strip_size = TIFFStripSize(tif);
    if (strip_size <= 0) return "the TIFF strip size is invalid";
    auto buffer = allocate(strip_size);
    if (!buffer) return "the TIFF strip size is invalid";

    const std::size_t row_bytes = std::size_t{width} * copy.source_step;
    const std::size_t target_step = image.elemSize();
    const std::uint32_t strips = TIFFNumberOfStrips(tif);
    for (std::uint32_t row = 0; row < height; row += rows_per_strip) {
        const std::uint32_t strip = TIFFComputeStrip(tif, row, copy.plane);
        const std::uint32_t rows = std::min(rows_per_strip, height - row);
        // Too few strips would leave rows unset.
        if (strip >= strips) return "a TIFF strip could not be read";
        const tmsize_t got = TIFFReadEncodedStrip(tif, strip, buffer.get(), strip_size);
        if (got < 0 || static_cast<std::uint64_t>(got) < rows * row_bytes) return "a TIFF strip could not be read";
        for (std::uint32_t r = 0; r < rows; ++r)
            copy_pixels(buffer.get() + r * row_bytes, copy.source_step,
                        image.ptr<std::uint8_t>(static_cast<int>(row + r)) + copy.target_offset, target_step,
                        copy.copied, width);
    }
    return {};
}

template <typename T>
void swap_first_and_third(cv::Mat& image) {
    const int channels = image.channels();
    for (int y = 0; y < image.rows; ++y) {
        T* p = image.ptr<T>(y);
        for (int x = 0; x < image.cols; ++x, p += channels) std::swap(p[0], p[2]);
    }
}

template <typename T>
void divide_by_alpha(cv::Mat& image) {
    constexpr bool is_float = std::is_floating_point_v<T>;
    const int channels = image.channels();
    const int colour = channels - 1;
    const std::int64_t full = is_float ? 1 : static_cast<std::int64_t>(std::numeric_limits<T>::max());
    for (int y = 0; y < image.rows; ++y) {
        T* p = image.ptr<T>(y);
        for (int x = 0; x < image.cols; ++x, p += channels) {
            const T a = p[colour];
            if (a <= 0) {
                std::fill(p, p + colour, T{0});
                continue;
            }
            if constexpr (is_float) {
                const T r = T{1} / a;
                for (int c = 0; c < colour; ++c) p[c] *= r;
            } else {
                if (a == full) continue;
                for (int c = 0; c < colour; ++c) {
                    const std::int64_t v = (static_cast<std::int64_t>(p[c]) * full + a / 2) / a;
                    p[c] = static_cast<T>(std::clamp<std::int64_t>(v, std::numeric_limits<T>::lowest(), full));
                }
            }
        }
    }
}

// ---- Whole-file decoding

// OpenCV depth of samples read as stored, or -1.
int stored_depth(std::uint16_t bits, std::uint16_t format) {
    const bool is_uint = format == SAMPLEFORMAT_UINT;
    const bool is_int = format == SAMPLEFORMAT_INT;
    const bool is_float = format == SAMPLEFORMAT_IEEEFP;
    switch (bits) {
        case 8: return is_uint ? CV_8U : is_int ? CV_8S : -1;
        case 16: return is_uint ? CV_16U : is_int ? CV_16S : is_float ? CV_16F : -1;
        case 32: return is_int ? CV_32S : is_float ? CV_32F : -1;
        case 64: return is_float ? CV_64F : -1;
        default: return -1;
    }
}

// Compression schemes libtiff may know without a codec, by the names their users know them by.
std::string compression_name(std::uint16_t compression) {
    switch (compression) {
        case 34712: return "JPEG 2000";
        case 50002: return "JPEG XL";
        default: break;
    }
    if (const TIFFCodec* codec = TIFFFindCODEC(compression); codec != nullptr && codec->name != nullptr)
        return codec->name;
    return "compression scheme " + std::to_string(compression);
}

// Samples wider than 16 bits that neither road, nor OpenCV's decoder, takes: in words, or empty.
std::string unreadable_samples(std::uint16_t bits, std::uint16_t format) {
    if (bits <= 16 || stored_depth(bits, format) >= 0) return {};
    const char* kind = format == SAMPLEFORMAT_UINT     ? "unsigned integer"
                       : format == SAMPLEFORMAT_INT    ? "signed integer"
                       : format == SAMPLEFORMAT_IEEEFP ? "floating-point"
                                                       : "untyped";
    return "a TIFF with " + std::to_string(bits) + "-bit " + kind + " samples";
}

bool create_plane(cv::Mat& image, std::uint32_t width, std::uint32_t height, int type) {
    try {
        image.create(static_cast<int>(height), static_cast<int>(width), type);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

// The flips that libtiff's RGBA interface applies for each Orientation value when it delivers
// rows top first and columns left first.
void apply_orientation(TIFF* tif, cv::Mat& image) {
    std::uint16_t orientation = ORIENTATION_TOPLEFT;
    TIFFGetFieldDefaulted(tif, TIFFTAG_ORIENTATION, &orientation);
    switch (orientation) {
        case ORIENTATION_TOPRIGHT: case ORIENTATION_RIGHTTOP: cv::flip(image, image, 1); break;
        case ORIENTATION_BOTRIGHT: case ORIENTATION_RIGHTBOT: cv::flip(image, image, -1); break;
        case ORIENTATION_BOTLEFT: case ORIENTATION_LEFTBOT: cv::flip(image, image, 0); break;
        default: break;
    }
}

// Samples as stored: `colour` colour samples and, with `alpha`, the first extra sample.
TiffDecoded read_stored(TIFF* tif, const TiffLayout& layout, TiffDecoded result, int depth, int colour, bool alpha) {
    const int channels = colour + (alpha ? 1 : 0);
    if (!create_plane(result.image, static_cast<std::uint32_t>(result.width), static_cast<std::uint32_t>(result.height),
                      CV_MAKETYPE(depth, channels))) {
        result.status = TiffDecodeStatus::failed;
        return result;
    }
    if (!read_tiff_samples(tif, result.image, layout.samples, layout.planar == PLANARCONFIG_SEPARATE).empty()) {
        result.image.release();
        result.status = TiffDecodeStatus::failed;
        return result;
    }
    swap_red_blue(result.image);
    to_straight_alpha(layout, result.image);
    apply_orientation(tif, result.image);
    result.status = TiffDecodeStatus::decoded;
    return result;
}

// libtiff's RGBA interface: 8-bit R, G, B, A rows top first, reduced to gray for gray
// photometrics and to B, G, R otherwise, alpha kept with `alpha`. It premultiplies unassociated
// alpha only for RGB photometrics, which are read as stored and never come here, so its alpha
// is associated exactly where the file's is.
TiffDecoded read_through_rgba(TIFF* tif, const TiffLayout& layout, TiffDecoded result, bool gray, bool alpha) {
    cv::Mat rgba;
    if (!create_plane(rgba, static_cast<std::uint32_t>(result.width), static_cast<std::uint32_t>(result.height),
                      CV_8UC4) ||
        !TIFFReadRGBAImageOriented(tif, static_cast<std::uint32_t>(result.width),
                                   static_cast<std::uint32_t>(result.height), rgba.ptr<std::uint32_t>(),
                                   ORIENTATION_TOPLEFT, 1)) {
        result.status = TiffDecodeStatus::failed;
        return result;
    }
    // Pairs of (source channel, destination channel).
    static const int gray_pairs[] = {0, 0, 3, 1};
    static const int colour_pairs[] = {2, 0, 1, 1, 0, 2, 3, 3};
    const int channels = (gray ? 1 : 3) + (alpha ? 1 : 0);
    result.image.create(rgba.rows, rgba.cols, CV_8UC(channels));
    cv::mixChannels(&rgba, 1, &result.image, 1, gray ? gray_pairs : colour_pairs, static_cast<std::size_t>(channels));
    to_straight_alpha(layout, result.image);
    result.status = TiffDecodeStatus::decoded;
    return result;
}

}  // namespace

bool starts_like_tiff(const std::uint8_t* data, std::size_t size) {
    if (data == nullptr || size < 4) return false;
    const bool little = data[0] == 'I' && data[1] == 'I' && data[3] == 0 && (data[2] == 42 || data[2] == 43);
    const bool big = data[0] == 'M' && data[1] == 'M' && data[2] == 0 && (data[3] == 42 || data[3] == 43);
    return little || big;
}

TiffDecoded decode_tiff(const std::uint8_t* data, std::size_t size) {
    TiffDecoded result;
    MemoryState state{data, data != nullptr ? size : 0, 0};
    TiffHandle tif(open_tiff_client("rm", &state, memory_read, memory_write, memory_seek, memory_size));
    if (!tif) return result;

    TiffLayout layout;
    if (!read_tiff_layout(tif.get(), layout)) return result;
    result.width = layout.width;
    result.height = layout.height;

    std::uint16_t compression = COMPRESSION_NONE;
    TIFFGetFieldDefaulted(tif.get(), TIFFTAG_COMPRESSION, &compression);
    if (!TIFFIsCODECConfigured(compression)) {
        result.status = TiffDecodeStatus::unreadable;
        result.variant = "a TIFF compressed with " + compression_name(compression);
        return result;
    }
    if (std::string samples = unreadable_samples(layout.bits, layout.format); !samples.empty()) {
        result.status = TiffDecodeStatus::unreadable;
        result.variant = std::move(samples);
        return result;
    }

    const std::uint16_t photometric = layout.photometric;
    const bool gray = photometric == PHOTOMETRIC_MINISBLACK || photometric == PHOTOMETRIC_MINISWHITE ||
                      photometric == PHOTOMETRIC_LOGL;
    const int colour = photometric == PHOTOMETRIC_MINISBLACK ? 1 : photometric == PHOTOMETRIC_RGB ? 3 : 0;
    const int depth = stored_depth(layout.bits, layout.format);
    const bool stored = colour > 0 && layout.samples >= colour && depth >= 0 &&
                        (layout.planar == PLANARCONFIG_CONTIG || layout.planar == PLANARCONFIG_SEPARATE);
    const bool alpha = stored ? layout.samples > colour : layout.extra_samples > 0;
    const int channels = (stored ? colour : gray ? 1 : 3) + (alpha ? 1 : 0);
    if (!within_decode_limits(layout.width, layout.height, channels) ||
        !within_decode_limits(layout.width, layout.height, layout.samples)) {
        result.status = TiffDecodeStatus::too_large;
        return result;
    }
    if (stored)
        return read_stored(tif.get(), layout, std::move(result), depth, colour, alpha);

    char reason[1024];
    if (photometric == PHOTOMETRIC_LOGL || photometric == PHOTOMETRIC_LOGLUV || !TIFFRGBAImageOK(tif.get(), reason)) {
        result.status = TiffDecodeStatus::declined;
        return result;
    }
    return read_through_rgba(tif.get(), layout, std::move(result), gray, alpha);
}

bool read_tiff_layout(TIFF* tif, TiffLayout& layout) {
    if (!TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &layout.width) ||
        !TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &layout.height) ||
        !TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &layout.photometric))
        return false;
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &layout.samples);
    TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &layout.bits);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLEFORMAT, &layout.format);
    TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &layout.planar);
    std::uint16_t* types = nullptr;
    TIFFGetFieldDefaulted(tif, TIFFTAG_EXTRASAMPLES, &layout.extra_samples, &types);
    if (layout.extra_samples > 0 && types != nullptr) layout.first_extra = types[0];
    return true;
}

void to_straight_alpha(const TiffLayout& layout, cv::Mat& image) {
    if (layout.first_extra != EXTRASAMPLE_ASSOCALPHA || (image.channels() != 2 && image.channels() != 4)) return;
    if (image.depth() == CV_16F) image.convertTo(image, CV_32F);
    switch (image.depth()) {
        case CV_8U: divide_by_alpha<std::uint8_t>(image); break;
        case CV_8S: divide_by_alpha<std::int8_t>(image); break;
        case CV_16U: divide_by_alpha<std::uint16_t>(image); break;
        case CV_16S: divide_by_alpha<std::int16_t>(image); break;
        case CV_32S: divide_by_alpha<std::int32_t>(image); break;
        case CV_32F: divide_by_alpha<float>(image); break;
        default: divide_by_alpha<double>(image); break;
    }
}

TIFF* open_tiff_client(const char* mode, thandle_t state, TIFFReadWriteProc read, TIFFReadWriteProc write,
                       TIFFSeekProc seek, TIFFSizeProc size) {
    std::unique_ptr<TIFFOpenOptions, OptionsFree> options(TIFFOpenOptionsAlloc());
    if (!options) return nullptr;
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), quiet_handler, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), quiet_handler, nullptr);
    return TIFFClientOpenExt("image", mode, state, read, write, seek, no_close, size, no_map, no_unmap,
                             options.get());
}

std::string read_tiff_samples(TIFF* tif, cv::Mat& image, int samples_per_pixel, bool separate) {
    const std::size_t sample_bytes = image.elemSize1();
    const int channels = image.channels();
    if (!separate) {
        const PlaneCopy copy{0, sample_bytes * static_cast<std::size_t>(samples_per_pixel), 0, image.elemSize()};
        return TIFFIsTiled(tif) ? read_tiles(tif, image, copy) : read_strips(tif, image, copy);
    }
    for (int c = 0; c < channels; ++c) {
        const PlaneCopy copy{static_cast<std::uint16_t>(c), sample_bytes, sample_bytes * static_cast<std::size_t>(c),
                             sample_bytes};
        std::string error = TIFFIsTiled(tif) ? read_tiles(tif, image, copy) : read_strips(tif, image, copy);
        if (!error.empty()) return error;
    }
    return {};
}

void swap_red_blue(cv::Mat& image) {
    if (image.channels() < 3) return;
    switch (image.elemSize1()) {
        case 1: swap_first_and_third<std::uint8_t>(image); break;
        case 2: swap_first_and_third<std::uint16_t>(image); break;
        case 4: swap_first_and_third<std::uint32_t>(image); break;
        default: swap_first_and_third<std::uint64_t>(image); break;
    }
}

}  // namespace quorlane
