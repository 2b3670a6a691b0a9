#include "core/imageio/LargeTiff.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>

#include "core/imageio/ExportProgressSink.h"
#include "core/imageio/TiffDecode.h"

namespace quorlane {
namespace {

// Largest width and height read.
constexpr std::uint32_t max_side = 16384;
// Rows of about this many bytes go into one strip when writing.
constexpr std::uint64_t strip_bytes = 8192;

constexpr toff_t seek_failed = static_cast<toff_t>(-1);

// ---- Reading: a file stream whose size is taken once at open.

struct FileState {
    std::ifstream stream;
    std::uint64_t size = 0;
};

tmsize_t file_read(thandle_t handle, void* buffer, tmsize_t n) {
    auto* state = static_cast<FileState*>(handle);
    if (n <= 0) return 0;
    state->stream.read(static_cast<char*>(buffer), static_cast<std::streamsize>(n));
    const std::streamsize got = state->stream.gcount();
    if (!state->stream) state->stream.clear();
    return static_cast<tmsize_t>(got);
}

tmsize_t file_write(thandle_t, void*, tmsize_t) { return 0; }

toff_t file_seek(thandle_t handle, toff_t offset, int whence) {
    auto* state = static_cast<FileState*>(handle);
    state->stream.clear();
    std::uint64_t base = 0;
    if (whence == SEEK_CUR) {
        const std::streamoff here = state->stream.tellg();
        if (here < 0) return seek_failed;
        base = static_cast<std::uint64_t>(here);
    } else if (whence == SEEK_END) {
        base = state->size;
    }
    // Relative offsets arrive as two's complement; a result past the signed range failed.
    const std::uint64_t target = base + offset;
    if (target > static_cast<std::uint64_t>(std::numeric_limits<std::streamoff>::max())) return seek_failed;
    state->stream.seekg(static_cast<std::streamoff>(target));
    if (!state->stream) {
        state->stream.clear();
        return seek_failed;
    }
    return target;
}

toff_t file_size(thandle_t handle) { return static_cast<FileState*>(handle)->size; }

// OpenCV depth of an accepted layout, or -1.
int accepted_depth(std::uint16_t samples, std::uint16_t photometric, std::uint16_t bits, std::uint16_t format,
                   std::uint16_t planar) {
    if (planar != PLANARCONFIG_CONTIG) return -1;
    const bool gray = samples == 1 && photometric == PHOTOMETRIC_MINISBLACK;
    const bool rgb = (samples == 3 || samples == 4) && photometric == PHOTOMETRIC_RGB;
    if (!gray && !rgb) return -1;
    if (bits == 8 && format == SAMPLEFORMAT_UINT) return CV_8U;
    if (bits == 16 && format == SAMPLEFORMAT_UINT) return CV_16U;
    if (bits == 32 && format == SAMPLEFORMAT_IEEEFP) return CV_32F;
    return -1;
}

ImageOpResult fail(const std::string& message) { return ImageOpResult::failure(message); }

// ---- Writing: a byte vector with a position.

struct VectorState {
    std::vector<std::uint8_t>* bytes = nullptr;
    std::uint64_t position = 0;
};

tmsize_t vector_read(thandle_t handle, void* buffer, tmsize_t n) {
    auto* state = static_cast<VectorState*>(handle);
    const std::uint64_t size = state->bytes->size();
    if (n <= 0 || state->position >= size) return 0;
    const std::uint64_t count = std::min<std::uint64_t>(static_cast<std::uint64_t>(n), size - state->position);
    std::memcpy(buffer, state->bytes->data() + state->position, count);
    state->position += count;
    return static_cast<tmsize_t>(count);
}

tmsize_t vector_write(thandle_t handle, void* buffer, tmsize_t n) {
    auto* state = static_cast<VectorState*>(handle);
    if (n <= 0) return 0;
    const auto count = static_cast<std::uint64_t>(n);
    if (state->position > std::numeric_limits<std::size_t>::max() - count) return 0;
    const std::uint64_t end = state->position + count;
    try {
        if (state->bytes->size() < end) state->bytes->resize(end);
    } catch (...) {
        return 0;  // a short write fails the libtiff call
    }
    std::memcpy(state->bytes->data() + state->position, buffer, count);
    state->position = end;
    return n;
}

toff_t vector_seek(thandle_t handle, toff_t offset, int whence) {
    auto* state = static_cast<VectorState*>(handle);
    if (whence == SEEK_CUR)
        state->position += offset;
    else if (whence == SEEK_END)
        state->position = state->bytes->size() + offset;
    else
        state->position = offset;
    return state->position;
}

toff_t vector_size(thandle_t handle) { return static_cast<VectorState*>(handle)->bytes->size(); }

template <typename T>
void to_tiff_order(const cv::Mat& image, int row, std::uint8_t* out) {
    const int channels = image.channels();
    const T* src = image.ptr<T>(row);
    T* dst = reinterpret_cast<T*>(out);
    if (channels == 1) {
        std::memcpy(dst, src, sizeof(T) * static_cast<std::size_t>(image.cols));
        return;
    }
    for (int x = 0; x < image.cols; ++x, src += channels, dst += channels) {
        dst[0] = src[2];
        dst[1] = src[1];
        dst[2] = src[0];
        if (channels == 4) dst[3] = src[3];
    }
}

}  // namespace

ImageOpResult read_large_tiff(const std::filesystem::path& path) {
    FileState state;
    state.stream.open(path, std::ios::binary | std::ios::ate);
    if (!state.stream.is_open()) return fail("could not open the file");
    const std::streamoff end = state.stream.tellg();
    if (end < 0) return fail("could not open the file");
    state.size = static_cast<std::uint64_t>(end);
    state.stream.seekg(0);

    TiffHandle tif(open_tiff_client("rm", &state, file_read, file_write, file_seek, file_size));
    if (!tif) return fail("not a readable TIFF");

    TiffLayout layout;
    if (!read_tiff_layout(tif.get(), layout)) return fail("the TIFF header is incomplete");
    const std::uint32_t width = layout.width;
    const std::uint32_t height = layout.height;
    if (width < 1 || width > max_side || height < 1 || height > max_side)
        return fail("the TIFF is larger than Quorlane supports");
    const int depth = accepted_depth(layout.samples, layout.photometric, layout.bits, layout.format, layout.planar);
    if (depth < 0) return fail("this TIFF layout is not supported at this size (gray or RGB, 8 or 16-bit, or 32-bit float)");

    cv::Mat image;
    try {
        image.create(static_cast<int>(height), static_cast<int>(width), CV_MAKETYPE(depth, layout.samples));
    } catch (const std::exception&) {
        // The pixels do not fit in memory.
        return fail("the TIFF is larger than Quorlane supports");
    }
    if (std::string error = read_tiff_samples(tif.get(), image, layout.samples, false); !error.empty())
        return fail(error);
    swap_red_blue(image);
    to_straight_alpha(layout, image);
    return ImageOpResult::success(image);
}

std::string write_large_tiff(const cv::Mat& image, int compression, std::vector<std::uint8_t>& out,
                             ExportProgressSink* progress) {
    const int channels = image.channels();
    const int depth = image.depth();
    if (image.empty() || (channels != 1 && channels != 3 && channels != 4) ||
        (depth != CV_8U && depth != CV_16U && depth != CV_32F))
        return "unsupported pixel layout";
    out.clear();

    VectorState state{&out, 0};
    TiffHandle tif(open_tiff_client("w8", &state, vector_read, vector_write, vector_seek, vector_size));
    if (!tif) return "could not start the TIFF";

    const bool is_float = depth == CV_32F;
    const int bits = depth == CV_8U ? 8 : depth == CV_16U ? 16 : 32;
    const int used_compression = is_float ? COMPRESSION_NONE : compression;
    const auto width = static_cast<std::uint32_t>(image.cols);
    const auto height = static_cast<std::uint32_t>(image.rows);
    const std::uint64_t row_bytes = std::uint64_t{width} * static_cast<std::uint64_t>(channels) * bits / 8;
    const auto rows_per_strip =
        static_cast<std::uint32_t>(std::max<std::uint64_t>(1, std::min<std::uint64_t>(strip_bytes / row_bytes, height)));

    TIFF* t = tif.get();
    bool header_ok = TIFFSetField(t, TIFFTAG_IMAGEWIDTH, width) && TIFFSetField(t, TIFFTAG_IMAGELENGTH, height) &&
                     TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, bits) &&
                     // libtiff takes codes it has no codec for and fails only at the first row.
                     used_compression >= 0 && used_compression <= 0xFFFF &&
                     TIFFIsCODECConfigured(static_cast<std::uint16_t>(used_compression)) &&
                     TIFFSetField(t, TIFFTAG_COMPRESSION, used_compression) &&
                     TIFFSetField(t, TIFFTAG_PHOTOMETRIC, channels == 1 ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB) &&
                     TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, channels) &&
                     TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG) &&
                     TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, rows_per_strip) &&
                     TIFFSetField(t, TIFFTAG_SAMPLEFORMAT, is_float ? SAMPLEFORMAT_IEEEFP : SAMPLEFORMAT_UINT);
    if (header_ok && (used_compression == COMPRESSION_LZW || used_compression == COMPRESSION_ADOBE_DEFLATE ||
                      used_compression == COMPRESSION_DEFLATE))
        header_ok = TIFFSetField(t, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
    if (!header_ok) return "could not write the TIFF header";

    const tmsize_t scanline = TIFFScanlineSize(t);
    if (scanline <= 0 || static_cast<std::uint64_t>(scanline) < row_bytes) return "could not size a TIFF row";
    std::vector<std::uint8_t> row(static_cast<std::size_t>(scanline), 0);

    const std::uint32_t step = std::max<std::uint32_t>(1, height / 100);
    for (std::uint32_t i = 0; i < height; ++i) {
        if (progress && i % step == 0)
            progress->progress(static_cast<float>(static_cast<double>(i) / static_cast<double>(height)));
        const int y = static_cast<int>(i);
        switch (depth) {
            case CV_8U: to_tiff_order<std::uint8_t>(image, y, row.data()); break;
            case CV_16U: to_tiff_order<std::uint16_t>(image, y, row.data()); break;
            default: to_tiff_order<float>(image, y, row.data()); break;
        }
        if (TIFFWriteScanline(t, row.data(), i, 0) != 1) return "could not write a TIFF row";
    }
    if (!TIFFWriteDirectory(t)) return "could not finish the TIFF";
    return {};
}

}  // namespace quorlane
