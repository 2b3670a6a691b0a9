#pragma once

// Nearest-source maps: for every pixel of a CV_8UC1 mask, the flat index (row * columns + column)
// of the nearest non-zero pixel in Euclidean distance, exact and deterministic. Ties go to the
// source with the smaller flat index; a pixel without a source (or none within the squared
// distance limit) gets -1. The wrapped forms measure on a torus for tileable images.
//
// Results are handed to a row sink, once per row, possibly from several threads at once and in
// any order; the row pointer is valid only during the call. Every entry point returns false only
// when the cancel flag (may be null) stopped it; an empty mask or one of another type than
// CV_8UC1 delivers no row and gives true.

#include <atomic>
#include <functional>

#include <opencv2/core/mat.hpp>

namespace quorlane::nearest_source {

using RowSink = std::function<void(int row, const int* nearest)>;

// Largest squared distance: no limit.
inline constexpr long long kNoLimit = 0x7fffffffffffffffLL;

bool for_each_row(const cv::Mat& mask, long long max_squared_distance, const RowSink& row_callback,
                  const std::atomic<bool>* cancel);
bool for_each_row_wrapped(const cv::Mat& mask, long long max_squared_distance, const RowSink& row_callback,
                          const std::atomic<bool>* cancel);

// (Re)creates `out` as CV_32SC1 of the mask's size and fills it, without a distance limit
// (`unused_limit` is not read). A mask that does not qualify leaves `out` all -1.
bool nearest_index(const cv::Mat& mask, long long unused_limit, cv::Mat& out, const std::atomic<bool>* cancel);
bool nearest_index_wrapped(const cv::Mat& mask, long long unused_limit, cv::Mat& out,
                           const std::atomic<bool>* cancel);

// The share, in [0, 0.5], that the region of source `other` takes of pixel (x, y) whose own
// nearest source is `own`, on a columns x rows plane; blends region borders over about a pixel.
float boundary_coverage(int own, int other, int x, int y, int columns, int rows, bool wrap);

// The pass behind for_each_row with the row table held in T: `unsigned short` serves masks of
// at most 65534 rows, `int` taller ones. Instantiated for those two types only; a mask too tall
// for T raises cv::Exception.
template <class T>
bool run(const cv::Mat& mask, long long max_squared_distance, const RowSink& row_callback,
         const std::atomic<bool>* cancel);

extern template bool run<unsigned short>(const cv::Mat&, long long, const RowSink&, const std::atomic<bool>*);
extern template bool run<int>(const cv::Mat&, long long, const RowSink&, const std::atomic<bool>*);

}  // namespace quorlane::nearest_source
