#pragma once

// TIFF reading and writing for files too big for the whole-file decoders and encoders.
//
// Accepted layouts, both ways: 1 channel min-is-black, or 3 / 4 channels RGB(A); 8-bit or
// 16-bit unsigned, or 32-bit IEEE float; samples contiguous. Matrices use OpenCV channel order
// (B, G, R, A); the TIFF side holds R, G, B, A.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/image/ImageOpResult.h"

namespace quorlane {

class ExportProgressSink;

// Reads a TIFF straight from disk, strip by strip or tile by tile, into one matrix (CV_8U,
// CV_16U or CV_32F with 1, 3 or 4 channels) with straight alpha: associated alpha is divided
// out. A failure carries a short reason without the file name, for example "not a readable
// TIFF"; the caller names the file around it.
ImageOpResult read_large_tiff(const std::filesystem::path& path);

// Encodes `image` row by row into a BigTIFF file held in `out`. `compression` is a TIFF
// compression code (float images are always written uncompressed); LZW and Deflate get
// horizontal differencing. `progress` (may be null) receives about a hundred fractions.
// Returns an empty text on success; otherwise the reason, with `out` left unchanged when the
// layout is refused and holding the bytes written so far for any later failure.
std::string write_large_tiff(const cv::Mat& image, int compression, std::vector<std::uint8_t>& out,
                             ExportProgressSink* progress);

}  // namespace quorlane
