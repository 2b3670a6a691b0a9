#pragma once

// Image files and encoded images held in memory, decoded into ImageData at three depths:
//   8-bit   load_image_file (always RGBA) and decode_u8_via_stb (gray stays gray);
//   16-bit  PNG, TIFF and WebP sources into float: load_from_file_16bit_to_float;
//   float   floating-point TIFF, EXR, HDR, PFM and the like into float: load_from_file_to_float.
// stb_image is tried first for 8-bit loads and decodes 16-bit PNGs; the OpenCV road decodes
// TIFF (through libtiff, TiffDecode.h) and WebP, takes over PNG, TIFF and WebP sources stb_image
// cannot read, reads the BMP variants and arithmetic-coded JPEGs stb_image refuses (keeping
// stb_image's reason when it fails too), and decodes float sources (PFM samples as stored, not
// divided by the header's scale). EXR sources (recognised by their magic number) are read by
// OpenEXR through read_exr_image (ExrReading.h) wherever OpenCV would have decoded them, and are
// never handed to OpenCV. Files of 2 GiB or more are decoded only when they are TIFF, by
// read_large_tiff, or EXR. Every loader checks the decode limits of ImageProbes.h before and
// after decoding.
//
// Error texts, each naming the source by its path in UTF-8:
//   "Image too large: <path> (<w>x<h>). Max supported is 16384x16384 or 1024 MB decoded."
//   "Image file too large to decode: <path>"   2 GiB or more and not a readable TIFF
//   "Failed to open image: <path>" / "Failed to read image: <path>"   the OpenCV road's file access
//   "Failed to load image: <path>[ (<large TIFF or EXR reader's reason>)]"   nothing decoded, or the wrong depth
//   "Failed to load image: <path> (it is <variant>, which cannot be read)"   a variant no decoder
//       here reads: an animated WebP, a 12-bit, lossless or hierarchical JPEG, a TIFF with
//       samples of a kind no decoder takes or with a compression libtiff was built without
//   "Failed to load '<path>': <stb_image's reason>"   stb_image failed and OpenCV may not try
//   "Not a 16-bit-native PNG, TIFF or WebP source: <path>"
//   the import-memory refusal of CookFailure.h for float images that do not fit in memory.
// A failure returns no image; a source stb_image would have to pad because it ends early is
// refused with the reason "outofdata" (see StbImageDecode.h for the stb_image guards).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/image/ImageData.h"
#include "core/base/Result.h"
#include "core/image/WorkingSpace.h"

namespace cv {
class Mat;
}

namespace quorlane {

// A decoded image and the channel count its source reported (1 to 4); the image itself always
// has 1 or 4 channels.
struct LoadedImage {
    ImageData image;
    std::int32_t source_channels = 0;
};

// A file to decode. `path` is not owned; `utf8_path` is the same path in UTF-8.
struct StbPathSource {
    const std::filesystem::path* path = nullptr;
    std::string utf8_path;

    static StbPathSource of(const std::filesystem::path& path);
    // The lower-case extension is ".tif", ".tiff", ".webp" or ".png".
    bool has_16bit_native_extension() const;
};

// Encoded bytes to decode; nothing is owned. `path` names the source in messages.
struct StbMemorySource {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    const std::filesystem::path* path = nullptr;

    // At least 8 bytes that begin with the PNG signature (the buffer counterpart of
    // StbPathSource::has_16bit_native_extension).
    bool starts_with_png_signature() const;
};

// Receives a new float image before it is returned.
using FloatImageFinish = std::function<void(ImageData&)>;

// An 8-bit RGBA image of the file: stb_image first, OpenCV for PNG, TIFF and WebP files
// stb_image cannot read. The error is a sentence naming the path.
Result<ImageData, std::string> load_image_file(const std::filesystem::path& path);

// 8-bit decode: a one-channel source stays one channel, every other becomes RGBA. stb_image
// first; when it fails, PNG, TIFF and WebP files and PNG buffers go to decode_u8_via_opencv.
Result<LoadedImage, std::string> decode_u8_via_stb(const StbPathSource& source);
Result<LoadedImage, std::string> decode_u8_via_stb(const StbMemorySource& source);
// The OpenCV road of decode_u8_via_stb; the same result.
Result<LoadedImage, std::string> decode_u8_via_opencv(const StbPathSource& source);
Result<LoadedImage, std::string> decode_u8_via_opencv(const StbMemorySource& source);

// ".tif", ".tiff" and ".webp" through decode_wide_via_opencv, ".png" through
// decode_png16_to_float. With decode_to_working_space the values are converted from their
// literal sRGB encoding into `working_space`; otherwise the image is labelled sRGB encoded.
Result<LoadedImage, std::string> load_from_file_16bit_to_float(const std::filesystem::path& path,
                                                               WorkingSpace working_space,
                                                               bool decode_to_working_space);

namespace detail {
Result<LoadedImage, std::string> decode_png16_to_float(const StbPathSource& source, const FloatImageFinish& finish);
Result<LoadedImage, std::string> decode_png16_to_float(const StbMemorySource& source, const FloatImageFinish& finish);
Result<LoadedImage, std::string> decode_wide_via_opencv(const StbPathSource& source, const FloatImageFinish& finish);
Result<LoadedImage, std::string> decode_wide_via_opencv(const StbMemorySource& source, const FloatImageFinish& finish);
}  // namespace detail

// A PNG (or anything stb_image reads) decoded at 16 bits into float, value / 65535; 1 channel
// for a one-channel source, else RGBA. Images whose 16-bit buffer would reach 2 GiB go to
// decode_wide_via_opencv. `finish` receives the new image.
template <class Source, class Finish>
    requires std::is_invocable_v<Finish&, ImageData&>
Result<LoadedImage, std::string> decode_png16_to_float(const Source& source, Finish&& finish) {
    return detail::decode_png16_to_float(source, FloatImageFinish(std::forward<Finish>(finish)));
}

// A 16-bit unsigned source decoded by OpenCV into float, value / 65535; any other depth fails
// with "Failed to load image: <path>". `finish` receives the new image.
template <class Source, class Finish>
    requires std::is_invocable_v<Finish&, ImageData&>
Result<LoadedImage, std::string> decode_wide_via_opencv(const Source& source, Finish&& finish) {
    return detail::decode_wide_via_opencv(source, FloatImageFinish(std::forward<Finish>(finish)));
}

// A floating-point source decoded by OpenCV into float, values unscaled, working space sRGB
// encoded; an integer source fails with "Failed to load image: <path>".
Result<LoadedImage, std::string> load_from_file_to_float(const std::filesystem::path& path);

// ---- The OpenCV road's building blocks

// The file decoded with depth, channels and alpha as stored: files below 2 GiB read whole and
// decoded by decode_tiff (TIFF) or cv::imdecode, TIFFs of 2 GiB or more by read_large_tiff.
// Empty on failure, with the reason in `error`; EXR data always fails here ("Failed to load
// image: <path>"), as the loaders read it by OpenEXR.
cv::Mat decode_file_to_mat(const std::filesystem::path& path, std::string& error);
// The bytes decoded the same way without copying them; `path` names the source.
cv::Mat decode_bytes_to_mat(const StbMemorySource& source, std::string& error);
// The whole file; false with "Failed to open image: <path>" or "Failed to read image: <path>".
bool read_file_bytes(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes, std::string& error);

// reject_oversized_image_file, decode_file_to_mat and normalize_mat_to_u8.
cv::Mat load_mat_u8(const std::filesystem::path& path, bool keep_gray, int* decoded_channels, std::string& error);
// A decoded plane within the limits converted to 8 bits (16-bit x 255/65535, float x 255, signed
// x 1; rounded and saturated) and, unless keep_gray holds for a one-channel plane, to RGBA.
// `decoded_channels`, when given, receives the channel count as decoded. Empty on refusal.
cv::Mat normalize_mat_to_u8(cv::Mat mat, const std::filesystem::path& path, bool keep_gray, int* decoded_channels,
                            std::string& error);
// A decoded plane within the limits with 16-bit and 64-bit floats made 32-bit float (other
// depths kept), one channel kept, anything else made RGBA, rows contiguous. False on refusal.
bool normalize_mat_keep_float(const cv::Mat& mat, const std::filesystem::path& path, cv::Mat& out,
                              int& decoded_channels, std::string& error);
// OpenCV's B, G, R(, A) order as R, G, B, A at the same depth: gray fills R, G and B, gray and
// alpha fills R, G, B and A, a missing alpha is the depth's maximum (1 for floats). Empty for
// other channel counts.
cv::Mat to_rgba(const cv::Mat& mat);

}  // namespace quorlane
