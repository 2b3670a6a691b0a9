#pragma once

// TIFF decoding through libtiff: whole files held in memory for the image loaders
// (ImageLoading.h), and the building blocks the large-TIFF reader (LargeTiff.h) shares.
//
// The first image of a file is decoded into a matrix in OpenCV's channel order: gray, gray and
// alpha, B G R, or B G R A.
//   - Min-is-black gray and RGB samples of 8, 16, 32 or 64 bits (unsigned or signed integers,
//     16-, 32- or 64-bit floats) are read as stored, from strips or tiles, contiguous or in
//     separate planes; the first extra sample becomes the alpha channel, any further ones are
//     dropped, and associated alpha is divided out. The Orientation tag's flips are applied (its
//     transpositions are not).
//   - Every other layout libtiff's RGBA interface takes (palette, 1-, 2- and 4-bit gray,
//     min-is-white, YCbCr, CMYK, CIE Lab) is decoded by it into 8 bits: gray photometrics give
//     one channel, the others three, plus straight alpha where the file has an extra sample.
//   - Layouts neither reads (LogLuv, 12-bit samples and the like) are left to the caller, except
//     those no decoder here reads: samples wider than 16 bits of a kind neither takes, and
//     compressions libtiff was built without.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <opencv2/core/mat.hpp>
#include <tiffio.h>

namespace quorlane {

enum class TiffDecodeStatus {
    decoded,
    too_large,  // beyond the decode limits; refused before the pixels were allocated
    declined,   // a readable TIFF whose layout neither road takes
    unreadable,  // a variant no decoder here reads: samples of a kind no decoder takes, or a
                 // compression libtiff was built without
    failed,     // not a readable TIFF, or its data is damaged
};

struct TiffDecoded {
    TiffDecodeStatus status = TiffDecodeStatus::failed;
    cv::Mat image;            // set when decoded
    std::int64_t width = 0;   // from the header, once read
    std::int64_t height = 0;
    // When unreadable, the variant in words: "a TIFF compressed with JPEG 2000", "a TIFF with
    // 32-bit unsigned integer samples".
    std::string variant;
};

// Bytes 0-3 are "II*\0", "MM\0*" or their BigTIFF forms (43 for 42).
bool starts_like_tiff(const std::uint8_t* data, std::size_t size);

// Decodes the first image of the TIFF in `data` without copying it. Width, height and the decoded
// channels must be within the decode limits of ImageProbes.h, as must width x height x samples
// per pixel.
TiffDecoded decode_tiff(const std::uint8_t* data, std::size_t size);

// ---- Building blocks shared with the large-TIFF reader

struct TiffCloser {
    void operator()(TIFF* tif) const { TIFFClose(tif); }
};
using TiffHandle = std::unique_ptr<TIFF, TiffCloser>;

// TIFFClientOpenExt with libtiff's errors and warnings silenced and no memory mapping; the
// callers answer with their own texts.
TIFF* open_tiff_client(const char* mode, thandle_t state, TIFFReadWriteProc read, TIFFReadWriteProc write,
                       TIFFSeekProc seek, TIFFSizeProc size);

// The fields of the current directory that decide how its pixels are read.
struct TiffLayout {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint16_t photometric = 0;
    std::uint16_t samples = 1;
    std::uint16_t bits = 1;
    std::uint16_t format = SAMPLEFORMAT_UINT;
    std::uint16_t planar = PLANARCONFIG_CONTIG;
    std::uint16_t extra_samples = 0;  // count of ExtraSamples values
    std::uint16_t first_extra = EXTRASAMPLE_UNSPECIFIED;  // the first of them
};

// False when the width, the length or the photometric interpretation is missing; the other
// fields take libtiff's defaults.
bool read_tiff_layout(TIFF* tif, TiffLayout& layout);

// Reads the first image.channels() samples of every pixel of the open image into `image`, whose
// rows and columns are the image's and whose element size is that many samples of the file's
// size. `samples_per_pixel` is the file's; `separate` tells planar configuration 2. Tiles may
// be up to 16384 pixels on a side. Returns an empty text on success, else one of "the TIFF tile
// size is invalid", "a TIFF tile could not be read", "the TIFF strip size is invalid" and "a
// TIFF strip could not be read".
std::string read_tiff_samples(TIFF* tif, cv::Mat& image, int samples_per_pixel, bool separate);

// Divides the colour of every pixel of `image` (gray and alpha, or B, G, R and A, alpha last) by its
// alpha when `layout` marks the first extra sample as associated alpha, so that the image holds
// straight alpha. Integers become min(full, (c x full + a / 2) / a), floats c / a; zero alpha
// leaves zero colour. Images of one or three channels are left as they are.
void to_straight_alpha(const TiffLayout& layout, cv::Mat& image);

// Swaps the first and third channel of every pixel, whatever the depth; fewer than three
// channels stay as they are.
void swap_red_blue(cv::Mat& image);

}  // namespace quorlane
