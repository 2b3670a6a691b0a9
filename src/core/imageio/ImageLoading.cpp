#include "core/imageio/ImageLoading.h"

#include "core/imageio/StbImageDecode.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>

#include "core/image/CookFailure.h"
#include "core/imageio/ExrReading.h"
#include "core/imageio/ImageProbes.h"
#include "core/imageio/ImageVariants.h"
#include "core/imageio/LargeTiff.h"
#include "core/imageio/TiffDecode.h"
#include "core/exec/ParallelImage.h"
#include "core/image/PixelConversion.h"

namespace quorlane {
namespace {
namespace fs = std::filesystem;

constexpr std::uint8_t png_signature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
constexpr std::uint8_t exr_magic[4] = {0x76, 0x2F, 0x31, 0x01};

std::string utf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

const fs::path& named(const fs::path* path) {
    static const fs::path none;
    return path != nullptr ? *path : none;
}

int clamp_to_int(std::int64_t value) {
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

std::string too_large(const fs::path& path, std::int64_t width, std::int64_t height) {
    return image_too_large_message(path, clamp_to_int(width), clamp_to_int(height));
}

std::string failed_to_load(const fs::path& path) { return "Failed to load image: " + utf8(path); }

bool side_within_limits(std::int64_t side) { return side >= 1 && side <= max_image_side; }

bool plane_within_limits(const cv::Mat& m) { return within_decode_limits(m.cols, m.rows, m.channels()); }

// stb_image takes buffer lengths as int; longer buffers are refused before it is called.
bool fits_stb(const StbMemorySource& source) { return source.size <= static_cast<std::size_t>(INT_MAX); }

const fs::path& source_path(const StbPathSource& source) { return named(source.path); }
const fs::path& source_path(const StbMemorySource& source) { return named(source.path); }

bool opencv_fallback_allowed(const StbPathSource& source) { return source.has_16bit_native_extension(); }
bool opencv_fallback_allowed(const StbMemorySource& source) { return source.starts_with_png_signature(); }

// Beyond the sources it always takes over, OpenCV reads BMP variants stb_image refuses
// (run-length encoded, OS/2 2.x headers, gaps before the pixels) and arithmetic-coded JPEGs; it is
// tried on those only, and not on sources that end early. When it fails too, stb_image's reason
// stands.
template <class Source>
bool opencv_may_rescue(const Source& source, const std::string& reason) {
    if (reason == "outofdata") return false;
    SourceBytes bytes(source);
    if (starts_like_bmp(bytes)) return true;
    const JpegFrame frame = jpeg_frame(bytes);
    return frame != JpegFrame::none && frame != JpegFrame::baseline;
}

std::string stb_failure(const fs::path& path, const std::string& reason) {
    return "Failed to load '" + utf8(path) + "': " + reason;
}

// The failure when no decoder read the source: stb_image's reason, unless the source is a variant
// no decoder here reads, which the message names instead.
template <class Source>
std::string undecoded_failure(const Source& source, const std::string& reason) {
    SourceBytes bytes(source);
    const std::string variant = unreadable_variant(bytes);
    if (!variant.empty()) return unreadable_variant_message(source_path(source), variant);
    return stb_failure(source_path(source), reason);
}

// The refusal of a buffer stb_image cannot be given (2 GiB or more).
std::string oversized_buffer_message(const StbMemorySource& source) {
    std::string reason;
    if (!reject_oversized_image_bytes(source.data, source.size, source_path(source), reason))
        reason = "Image file too large to decode: " + utf8(source_path(source));
    return reason;
}

// ---- Images from decoded planes

// An 8-bit image holding a copy of a CV_8UC1 or CV_8UC4 plane.
ImageData image_from_u8(const cv::Mat& plane) {
    ImageData image = ImageData::create(plane.cols, plane.rows, plane.channels(), CV_8U, WorkingSpace::srgb,
                                        RecycledFill::keep);
    copy_rows_parallel<std::uint8_t>(plane, image.pixels_u8.data());
    return image;
}

// A float image holding a copy of a CV_32FC1 or CV_32FC4 plane.
ImageData image_from_f32(const cv::Mat& plane) {
    ImageData image = ImageData::create(plane.cols, plane.rows, plane.channels(), CV_32F, WorkingSpace::srgb,
                                        RecycledFill::keep);
    copy_rows_parallel<float>(plane, image.pixels_f32.data());
    return image;
}

// Entry v is v / 65535 in single precision.
const float* unit_from_u16() {
    static const std::vector<float> table = [] {
        std::vector<float> t(65536);
        for (int v = 0; v < 65536; ++v) t[static_cast<std::size_t>(v)] = static_cast<float>(v) / 65535.0f;
        return t;
    }();
    return table.data();
}

// A float image of a CV_16UC1 or CV_16UC4 plane, each sample divided by 65535, rows in parallel.
ImageData image_from_u16(const cv::Mat& plane) {
    ImageData image = ImageData::create(plane.cols, plane.rows, plane.channels(), CV_32F, WorkingSpace::srgb,
                                        RecycledFill::keep);
    const float* table = unit_from_u16();
    const std::size_t row_samples = static_cast<std::size_t>(plane.cols) * static_cast<std::size_t>(plane.channels());
    float* out = image.pixels_f32.data();
    ParallelImage::for_rows(plane.rows, [&](int y) {
        const std::uint16_t* src = plane.ptr<std::uint16_t>(y);
        float* dst = out + static_cast<std::size_t>(y) * row_samples;
        for (std::size_t i = 0; i < row_samples; ++i) dst[i] = table[src[i]];
    });
    return image;
}

// ---- EXR sources: decoded by OpenEXR (ExrReading.h), never handed to OpenCV

bool is_exr(const std::uint8_t* data, std::size_t size) {
    return data != nullptr && size >= sizeof exr_magic && std::memcmp(data, exr_magic, sizeof exr_magic) == 0;
}

bool is_exr(const StbMemorySource& source) { return is_exr(source.data, source.size); }

bool is_exr(const StbPathSource& source) {
    std::ifstream in(source_path(source), std::ios::binary);
    std::uint8_t head[sizeof exr_magic] = {};
    return in.read(reinterpret_cast<char*>(head), sizeof head) && is_exr(head, sizeof head);
}

Result<ImageData, std::string> read_exr(const StbPathSource& source) { return read_exr_image(source_path(source), ""); }

Result<ImageData, std::string> read_exr(const StbMemorySource& source) {
    return read_exr_image(ExrBytes{source.data, source.size, source.path}, "");
}

// The default colour set as float, 1 or 4 channels; the reader's refusal follows the path.
template <class Source>
Result<LoadedImage, std::string> exr_to_float(const Source& source) {
    const fs::path& path = source_path(source);
    Result<ImageData, std::string> read = read_exr(source);
    if (!read.value) return failed_to_load(path) + " (" + read.error.value_or("") + ")";
    if (!within_decode_limits(read.value->width, read.value->height, read.value->channels))
        return too_large(path, read.value->width, read.value->height);
    const std::int32_t channels = read.value->channels;
    return LoadedImage{std::move(*read.value), channels};
}

// The float image in 8 bits as float planes are converted on the OpenCV road (x 255, rounded,
// saturated); a one-channel image becomes RGBA unless keep_gray is set.
template <class Source>
Result<LoadedImage, std::string> exr_to_u8(const Source& source, bool keep_gray) {
    Result<LoadedImage, std::string> decoded = exr_to_float(source);
    if (!decoded.value) return decoded;
    ImageData& image = decoded.value->image;
    cv::Mat plane;
    cv::Mat(image.height, image.width, CV_32FC(image.channels), image.pixels_f32.data()).convertTo(plane, CV_8U, 255.0);
    if (!keep_gray && plane.channels() == 1) plane = to_rgba(plane);
    image = image_from_u8(plane);
    return decoded;
}

// OpenCV divides the samples of a PFM by the magnitude of its header's scale, whose sign tells the
// byte order; the samples are meant as stored. When the scale is neither 1 nor -1, `copy` receives
// the bytes with the scale written as 1 or -1 in as many characters (leading zeros), and true is
// returned.
bool pfm_with_unit_scale(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& copy) {
    if (data == nullptr || size < 3 || data[0] != 'P' || (data[1] != 'F' && data[1] != 'f')) return false;
    const auto is_space = [](std::uint8_t c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    constexpr std::size_t header_limit = 256;
    const std::size_t end = std::min(size, header_limit);
    std::size_t at = 2;
    std::size_t token = 0;
    std::size_t length = 0;
    for (int field = 0; field < 3; ++field) {  // width, height, scale
        while (at < end && is_space(data[at])) ++at;
        token = at;
        while (at < end && !is_space(data[at])) ++at;
        length = at - token;
        if (length == 0 || at == end) return false;
    }
    const std::string text(reinterpret_cast<const char*>(data) + token, length);
    char* parsed_end = nullptr;
    const double scale = std::strtod(text.c_str(), &parsed_end);
    if (parsed_end != text.c_str() + length || !std::isfinite(scale) || scale == 0.0 || std::fabs(scale) == 1.0)
        return false;
    std::string unit = scale < 0 ? "-" : "";
    unit += std::string(length - unit.size() - 1, '0') + "1";
    copy.assign(data, data + size);
    std::memcpy(copy.data() + token, unit.data(), length);
    return true;
}

// Encoded bytes decoded with depth, channels and alpha as stored: TIFF through libtiff, anything
// else, and TIFF layouts libtiff is not asked to read, through cv::imdecode with the
// unchanged-read flag. An OpenCV failure other than a lack of memory (a damaged header can trip
// the library's own size assertions) counts as nothing decoded.
cv::Mat imdecode_unchanged(const std::uint8_t* data, std::size_t size, const fs::path& path, std::string& error) {
    if (is_exr(data, size)) {  // read by OpenEXR on the loaders' own EXR road, never by OpenCV
        error = failed_to_load(path);
        return {};
    }
    if (size > static_cast<std::size_t>(INT_MAX)) {
        error = "Image file too large to decode: " + utf8(path);
        return {};
    }
    if (starts_like_tiff(data, size)) {
        TiffDecoded tiff = decode_tiff(data, size);
        switch (tiff.status) {
            case TiffDecodeStatus::decoded: return tiff.image;
            case TiffDecodeStatus::too_large: error = too_large(path, tiff.width, tiff.height); return {};
            case TiffDecodeStatus::failed: error = failed_to_load(path); return {};
            case TiffDecodeStatus::unreadable: error = unreadable_variant_message(path, tiff.variant); return {};
            case TiffDecodeStatus::declined: break;
        }
    }
    std::vector<std::uint8_t> unit_scale;
    if (pfm_with_unit_scale(data, size, unit_scale)) data = unit_scale.data();
    cv::Mat decoded;
    if (data != nullptr && size > 0) {
        const cv::Mat wrapped(1, static_cast<int>(size), CV_8U, const_cast<std::uint8_t*>(data));
        try {
            decoded = cv::imdecode(wrapped, cv::IMREAD_UNCHANGED);
        } catch (const cv::Exception& e) {
            if (e.code == cv::Error::StsNoMem) throw;
            decoded.release();
        }
    }
    if (decoded.empty()) {
        SourceBytes bytes(data, size);
        const std::string variant = unreadable_variant(bytes);
        error = variant.empty() ? failed_to_load(path) : unreadable_variant_message(path, variant);
    }
    return decoded;
}

// ---- The loaders over either source kind

Result<LoadedImage, std::string> u8_via_opencv(const StbPathSource& source) {
    if (is_exr(source)) return exr_to_u8(source, true);
    std::string error;
    int decoded_channels = 0;
    const cv::Mat plane = load_mat_u8(source_path(source), true, &decoded_channels, error);
    if (plane.empty()) return error;
    return LoadedImage{image_from_u8(plane), decoded_channels};
}

Result<LoadedImage, std::string> u8_via_opencv(const StbMemorySource& source) {
    const fs::path& path = source_path(source);
    std::string error;
    if (reject_oversized_image_bytes(source.data, source.size, path, error)) return error;
    if (is_exr(source)) return exr_to_u8(source, true);
    cv::Mat decoded = decode_bytes_to_mat(source, error);
    if (decoded.empty()) return error;
    int decoded_channels = 0;
    const cv::Mat plane = normalize_mat_to_u8(std::move(decoded), path, true, &decoded_channels, error);
    if (plane.empty()) return error;
    return LoadedImage{image_from_u8(plane), decoded_channels};
}

template <class Source>
Result<LoadedImage, std::string> u8_via_stb(const Source& source) {
    const fs::path& path = source_path(source);
    auto fallback = [&](const std::string& reason) -> Result<LoadedImage, std::string> {
        const bool taken_over = opencv_fallback_allowed(source);
        if (taken_over || opencv_may_rescue(source, reason)) {
            Result<LoadedImage, std::string> decoded = u8_via_opencv(source);
            if (decoded.value || taken_over) return decoded;
        }
        return undecoded_failure(source, reason);
    };

    const StbInfo info = stb_info(source);
    if (info.ok && !within_decode_limits(info.width, info.height, 4)) return too_large(path, info.width, info.height);

    if (info.ok && info.components != 1) {
        const StbPixels<std::uint8_t> rgba = stb_decode8(source, 4);
        if (!rgba.pixels) return fallback(rgba.reason);
        if (!within_decode_limits(rgba.width, rgba.height, 4)) return too_large(path, rgba.width, rgba.height);
        return LoadedImage{image_from_u8(cv::Mat(rgba.height, rgba.width, CV_8UC4, rgba.pixels.get())),
                           info.components};
    }

    StbPixels<std::uint8_t> native = stb_decode8(source, 0);
    if (!native.pixels) return fallback(native.reason);
    if (!within_decode_limits(native.width, native.height, 4)) return too_large(path, native.width, native.height);
    if (native.components == 1)
        return LoadedImage{image_from_u8(cv::Mat(native.height, native.width, CV_8UC1, native.pixels.get())), 1};

    const int first_components = native.components;
    native.pixels.reset();
    const StbPixels<std::uint8_t> rgba = stb_decode8(source, 4);
    if (!rgba.pixels) return stb_failure(path, rgba.reason);
    if (!within_decode_limits(rgba.width, rgba.height, 4)) return too_large(path, rgba.width, rgba.height);
    return LoadedImage{image_from_u8(cv::Mat(rgba.height, rgba.width, CV_8UC4, rgba.pixels.get())), first_components};
}

cv::Mat decode_source_to_mat(const StbPathSource& source, std::string& error) {
    if (reject_oversized_image_file(source_path(source), error)) return {};
    return decode_file_to_mat(source_path(source), error);
}

cv::Mat decode_source_to_mat(const StbMemorySource& source, std::string& error) {
    if (reject_oversized_image_bytes(source.data, source.size, source_path(source), error)) return {};
    return decode_bytes_to_mat(source, error);
}

template <class Source>
Result<LoadedImage, std::string> wide_via_opencv(const Source& source, const FloatImageFinish& finish) {
    const fs::path& path = source_path(source);
    std::string error;
    const cv::Mat decoded = decode_source_to_mat(source, error);
    if (decoded.empty()) return error;
    cv::Mat plane;
    int decoded_channels = 0;
    if (!normalize_mat_keep_float(decoded, path, plane, decoded_channels, error)) return error;
    if (plane.depth() != CV_16U) return failed_to_load(path);
    if (auto refusal = import_memory_message(path, plane.cols, plane.rows, plane.channels(), 0)) return *refusal;
    ImageData image = image_from_u16(plane);
    if (finish) finish(image);
    return LoadedImage{std::move(image), decoded_channels};
}

template <class Source>
Result<LoadedImage, std::string> png16_to_float(const Source& source, const FloatImageFinish& finish) {
    const fs::path& path = source_path(source);
    const StbInfo info = stb_info(source);
    int channels = 4;
    if (info.ok) {
        if (!within_decode_limits(info.width, info.height, 4)) return too_large(path, info.width, info.height);
        channels = info.components == 1 ? 1 : 4;
        const std::uint64_t decode_buffer = static_cast<std::uint64_t>(info.width) *
                                            static_cast<std::uint64_t>(info.height) * channels * 2;
        if (auto refusal = import_memory_message(path, info.width, info.height, channels, decode_buffer))
            return *refusal;
    }

    StbPixels<std::uint16_t> decoded = stb_decode16(source, channels);
    if (!decoded.pixels) {
        if (info.ok && info.width > 0 && info.height > 0 &&
            static_cast<std::int64_t>(info.width) * info.height * channels * 2 >= max_encoded_bytes)
            return wide_via_opencv(source, finish);
        return stb_failure(path, decoded.reason);
    }
    if (!within_decode_limits(decoded.width, decoded.height, channels))
        return too_large(path, decoded.width, decoded.height);
    ImageData image = image_from_u16(cv::Mat(decoded.height, decoded.width, CV_16UC(channels), decoded.pixels.get()));
    decoded.pixels.reset();
    if (finish) finish(image);
    return LoadedImage{std::move(image), info.ok ? info.components : channels};
}

}  // namespace

// ---- Sources

StbPathSource StbPathSource::of(const fs::path& path) { return StbPathSource{&path, utf8(path)}; }

bool StbPathSource::has_16bit_native_extension() const {
    const std::string ext = lowercase_extension(named(path));
    return ext == ".tif" || ext == ".tiff" || ext == ".webp" || ext == ".png";
}

bool StbMemorySource::starts_with_png_signature() const {
    return data != nullptr && size >= sizeof png_signature && std::memcmp(data, png_signature, sizeof png_signature) == 0;
}

// ---- 8-bit

Result<ImageData, std::string> load_image_file(const fs::path& path) {
    const StbPathSource source = StbPathSource::of(path);
    const StbInfo info = stb_info(source);
    if (info.ok && !within_decode_limits(info.width, info.height, 4)) return too_large(path, info.width, info.height);

    const StbPixels<std::uint8_t> rgba = stb_decode8(source, 4);
    if (rgba.pixels) {
        if (!within_decode_limits(rgba.width, rgba.height, 4)) return too_large(path, rgba.width, rgba.height);
        return image_from_u8(cv::Mat(rgba.height, rgba.width, CV_8UC4, rgba.pixels.get()));
    }
    const bool taken_over = source.has_16bit_native_extension();
    if (taken_over && is_exr(source)) {
        Result<LoadedImage, std::string> exr = exr_to_u8(source, false);
        if (!exr.value) return *exr.error;
        return std::move(exr.value->image);
    }
    if (taken_over || opencv_may_rescue(source, rgba.reason)) {
        std::string error;
        const cv::Mat plane = load_mat_u8(path, false, nullptr, error);
        if (!plane.empty()) return image_from_u8(plane);
        if (taken_over) return error;
    }
    return undecoded_failure(source, rgba.reason);
}

Result<LoadedImage, std::string> decode_u8_via_stb(const StbPathSource& source) { return u8_via_stb(source); }

Result<LoadedImage, std::string> decode_u8_via_stb(const StbMemorySource& source) {
    if (!fits_stb(source)) return oversized_buffer_message(source);
    return u8_via_stb(source);
}

Result<LoadedImage, std::string> decode_u8_via_opencv(const StbPathSource& source) { return u8_via_opencv(source); }

Result<LoadedImage, std::string> decode_u8_via_opencv(const StbMemorySource& source) {
    return u8_via_opencv(source);
}

// ---- 16-bit and float

namespace detail {

Result<LoadedImage, std::string> decode_png16_to_float(const StbPathSource& source, const FloatImageFinish& finish) {
    return png16_to_float(source, finish);
}

Result<LoadedImage, std::string> decode_png16_to_float(const StbMemorySource& source, const FloatImageFinish& finish) {
    if (!fits_stb(source)) return oversized_buffer_message(source);
    return png16_to_float(source, finish);
}

Result<LoadedImage, std::string> decode_wide_via_opencv(const StbPathSource& source, const FloatImageFinish& finish) {
    return wide_via_opencv(source, finish);
}

Result<LoadedImage, std::string> decode_wide_via_opencv(const StbMemorySource& source,
                                                        const FloatImageFinish& finish) {
    return wide_via_opencv(source, finish);
}

}  // namespace detail

Result<LoadedImage, std::string> load_from_file_16bit_to_float(const fs::path& path, WorkingSpace working_space,
                                                               bool decode_to_working_space) {
    const FloatImageFinish finish = [working_space, decode_to_working_space](ImageData& image) {
        if (decode_to_working_space) decode_literal_float_to_working_space(image, working_space);
        else image.working_space = WorkingSpace::srgb;
    };
    const std::string ext = lowercase_extension(path);
    const StbPathSource source = StbPathSource::of(path);
    if (ext == ".tif" || ext == ".tiff" || ext == ".webp") return detail::decode_wide_via_opencv(source, finish);
    if (ext == ".png") return detail::decode_png16_to_float(source, finish);
    return "Not a 16-bit-native PNG, TIFF or WebP source: " + utf8(path);
}

Result<LoadedImage, std::string> load_from_file_to_float(const fs::path& path) {
    if (const StbPathSource source = StbPathSource::of(path); is_exr(source)) return exr_to_float(source);
    const TiffHeaderProbe probe = probe_tiff_header(path);
    if (probe.status == TiffProbeStatus::Complete && side_within_limits(probe.width) &&
        side_within_limits(probe.height)) {
        const int channels = probe.samples_per_pixel == 1 ? 1 : 4;
        const std::uint64_t decoded_plane = static_cast<std::uint64_t>(channels) *
                                            static_cast<std::uint64_t>(probe.width) *
                                            static_cast<std::uint64_t>(probe.height) * 4;
        if (auto refusal = import_memory_message(path, static_cast<std::int32_t>(probe.width),
                                                 static_cast<std::int32_t>(probe.height), channels, decoded_plane))
            return *refusal;
    }

    std::string error;
    if (reject_oversized_image_file(path, error)) return error;
    const cv::Mat decoded = decode_file_to_mat(path, error);
    if (decoded.empty()) return error;
    cv::Mat plane;
    int decoded_channels = 0;
    if (!normalize_mat_keep_float(decoded, path, plane, decoded_channels, error)) return error;
    if (plane.depth() != CV_32F) return failed_to_load(path);
    return LoadedImage{image_from_f32(plane), decoded_channels};
}

// ---- The OpenCV road

bool read_file_bytes(const fs::path& path, std::vector<std::uint8_t>& bytes, std::string& error) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::error_code ec;
    if (!in.is_open() || fs::is_directory(path, ec)) {
        error = "Failed to open image: " + utf8(path);
        return false;
    }
    const std::streamoff size = in.tellg();
    if (size <= 0) {
        error = "Failed to read image: " + utf8(path);
        return false;
    }
    bytes.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    if (in.gcount() != static_cast<std::streamsize>(size)) {
        bytes.clear();
        error = "Failed to read image: " + utf8(path);
        return false;
    }
    return true;
}

cv::Mat decode_file_to_mat(const fs::path& path, std::string& error) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec || size < static_cast<std::uintmax_t>(max_encoded_bytes)) {
        std::vector<std::uint8_t> bytes;
        if (!read_file_bytes(path, bytes, error)) return {};
        return imdecode_unchanged(bytes.data(), bytes.size(), path, error);
    }
    if (probe_tiff_header(path).status != TiffProbeStatus::Complete) {
        error = "Image file too large to decode: " + utf8(path);
        return {};
    }
    ImageOpResult large = read_large_tiff(path);
    if (!large.value || large.value->empty()) {
        error = failed_to_load(path) + " (" + large.error.value_or("nothing was read") + ")";
        return {};
    }
    return *large.value;
}

cv::Mat decode_bytes_to_mat(const StbMemorySource& source, std::string& error) {
    return imdecode_unchanged(source.data, source.size, source_path(source), error);
}

cv::Mat load_mat_u8(const fs::path& path, bool keep_gray, int* decoded_channels, std::string& error) {
    if (reject_oversized_image_file(path, error)) return {};
    cv::Mat decoded = decode_file_to_mat(path, error);
    if (decoded.empty()) return {};
    return normalize_mat_to_u8(std::move(decoded), path, keep_gray, decoded_channels, error);
}

cv::Mat normalize_mat_to_u8(cv::Mat mat, const fs::path& path, bool keep_gray, int* decoded_channels,
                            std::string& error) {
    if (!plane_within_limits(mat)) {
        error = too_large(path, mat.cols, mat.rows);
        return {};
    }
    if (decoded_channels != nullptr) *decoded_channels = mat.channels();
    switch (mat.depth()) {
        case CV_8U:
            break;
        case CV_16U:
            mat.convertTo(mat, CV_8U, 255.0 / 65535.0);
            break;
        case CV_16F:
            mat.convertTo(mat, CV_32F, 1.0);
            mat.convertTo(mat, CV_8U, 255.0);
            break;
        case CV_32F:
        case CV_64F:
            mat.convertTo(mat, CV_8U, 255.0);
            break;
        default:  // signed integers
            mat.convertTo(mat, CV_8U, 1.0);
            break;
    }
    if (keep_gray && mat.channels() == 1) return mat;
    cv::Mat rgba = to_rgba(mat);
    if (rgba.empty()) error = failed_to_load(path);
    return rgba;
}

bool normalize_mat_keep_float(const cv::Mat& mat, const fs::path& path, cv::Mat& out, int& decoded_channels,
                              std::string& error) {
    if (!plane_within_limits(mat)) {
        error = too_large(path, mat.cols, mat.rows);
        return false;
    }
    cv::Mat plane = mat;
    if (plane.depth() == CV_16F || plane.depth() == CV_64F) plane.convertTo(plane, CV_32F, 1.0);
    if (plane.channels() != 1) {
        plane = to_rgba(plane);
        if (plane.empty()) {
            error = failed_to_load(path);
            return false;
        }
    }
    if (!plane.isContinuous()) plane = plane.clone();
    out = plane;
    decoded_channels = mat.channels();
    return true;
}

cv::Mat to_rgba(const cv::Mat& mat) {
    const int channels = mat.channels();
    if (mat.empty() || channels < 1 || channels > 4) return {};
    double opaque = 1.0;
    switch (mat.depth()) {
        case CV_8U: opaque = 255.0; break;
        case CV_8S: opaque = 127.0; break;
        case CV_16U: opaque = 65535.0; break;
        case CV_16S: opaque = 32767.0; break;
        case CV_32S: opaque = 2147483647.0; break;
        default: opaque = 1.0; break;
    }
    // Pairs of (source channel, destination channel) per source channel count.
    static const int gray[] = {0, 0, 0, 1, 0, 2};
    static const int gray_alpha[] = {0, 0, 0, 1, 0, 2, 1, 3};
    static const int bgr[] = {2, 0, 1, 1, 0, 2};
    static const int bgra[] = {2, 0, 1, 1, 0, 2, 3, 3};
    static const int* const pairs[] = {gray, gray_alpha, bgr, bgra};
    static const std::size_t pair_counts[] = {3, 4, 3, 4};

    cv::Mat rgba(mat.rows, mat.cols, CV_MAKETYPE(mat.depth(), 4));
    if (channels == 1 || channels == 3) rgba.setTo(cv::Scalar::all(opaque));
    cv::mixChannels(&mat, 1, &rgba, 1, pairs[channels - 1], pair_counts[channels - 1]);
    return rgba;
}

}  // namespace quorlane
