#pragma once

// Shared image operations on OpenCV matrices: Gaussian blur through a reduced
// pyramid, box, motion and polar blurs, alpha premultiplication, colour extension
// into transparent pixels, and resampling with fit and fill. None of them changes
// its source unless it says so.

#include <atomic>
#include <functional>
#include <vector>

#include <opencv2/core/mat.hpp>
#include <opencv2/core/types.hpp>

namespace ImageOps {

// What colour extension does to alpha: Keep leaves the alpha channel alone and
// fills only fully transparent pixels; Opaque makes covered and filled pixels opaque.
enum class ExtendAlpha : int {
    Keep = 0,
    Opaque = 1,
};

// ---- Gaussian blur and blur pyramid ----

// Gaussian blur computed after halving the image `pyramid_levels` times; the
// result has the source's size and type. A sigma that is not positive gives a clone.
cv::Mat gaussian_blur(const cv::Mat& src, float sigma, int pyramid_levels);
// gaussian_blur with the level count chosen from sigma and the short side.
cv::Mat gaussian_blur_auto(const cv::Mat& src, float sigma);
// Separate horizontal and vertical sigmas; the result never shares the source's pixels.
cv::Mat gaussian_blur_xy(const cv::Mat& src, float sigma_x, float sigma_y);
// One-dimensional blur along rows (horizontal) or columns. A sigma that is not
// positive returns a view sharing the source's pixels.
cv::Mat gaussian_blur_axis(const cv::Mat& src, float sigma, bool horizontal);
// For single-channel float planes, the blur clamped to the source's value range;
// other images go through gaussian_blur. Multi-channel float input raises cv::Exception.
cv::Mat gaussian_blur_bounded(const cv::Mat& src, float sigma, int pyramid_levels);
cv::Mat gaussian_blur_bounded_auto(const cv::Mat& src, float sigma);

// Receives each reduced image (level 1 first); returning false stops the walk.
using PyramidVisitor = std::function<bool(int level, const cv::Mat& image)>;
// Halves `src` `levels` times with cv::pyrDown and visits every reduction.
// False when a visit returned false.
bool visit_pyramid_levels(const cv::Mat& src, int levels, const PyramidVisitor& visit);

// The part of a width x height image to blur again after the pixels inside
// `dirty` changed. Stores the assumed level count in `levels_out` when given.
cv::Rect blur_support_rect(const cv::Rect& dirty, float sigma, double extra_margin, int width, int height,
                           int* levels_out = nullptr);

// ---- Alpha premultiplication (CV_8UC4 / CV_32FC4, alpha in channel 3) ----

// Row kernels: `dst` must have the size of `src` and its four-channel type.
// Source and destination may be the same image.
void premultiply_rows_f(const cv::Mat& src, cv::Mat& dst);
void unpremultiply_rows_f(const cv::Mat& src, cv::Mat& dst);
void premultiply_rows_8u(const cv::Mat& src, cv::Mat& dst);
void unpremultiply_rows_8u(const cv::Mat& src, cv::Mat& dst);

// Premultiplied / unpremultiplied copy of an 8-bit or float four-channel image;
// any other image is returned as a clone.
cv::Mat premultiplied(const cv::Mat& src);
cv::Mat unpremultiplied(const cv::Mat& src);
// Unpremultiplies an 8-bit or float four-channel image in place; leaves anything else.
void unpremultiply_in_place(cv::Mat& img);
// Into an existing destination of the same size and type; false (and `dst`
// untouched) when the inputs do not qualify.
bool premultiply_into(const cv::Mat& src, cv::Mat& dst);
bool unpremultiply_into(const cv::Mat& src, cv::Mat& dst);
// Colour premultiplied by a separate single-channel alpha plane, which becomes
// the result's alpha. A plane that does not match falls back to premultiplied(rgba).
cv::Mat premultiply_alpha(const cv::Mat& rgba, const cv::Mat& alpha);

// ---- Resampling, fit and fill ----

// Resample modes.
constexpr int kResampleNearest = 0;
constexpr int kResampleSmooth = 1;
constexpr int kResampleSharp = 2;

// OpenCV interpolation flag for a resample mode: nearest, Lanczos for sharp, linear otherwise.
int interpolation_for_resample(int mode);
// Resizes to `size`, choosing the method from the direction of the change and the
// mode. With `alpha_aware`, four-channel 8-bit or float images are resampled
// premultiplied (except with nearest). When `dst` is given the result is written
// there and the returned image shares its pixels; otherwise the result never
// shares pixels with `src`.
cv::Mat resample(const cv::Mat& src, cv::Size size, int mode, bool alpha_aware, cv::Mat* dst = nullptr);
// Plain resize with an OpenCV interpolation flag, premultiplied when `alpha_aware`.
cv::Mat resize_interp(const cv::Mat& src, int width, int height, int interpolation, bool alpha_aware);
// Centres `src` on a width x height canvas of `colour`; a larger source is not cut.
cv::Mat pad_centered(const cv::Mat& src, int width, int height, const cv::Scalar& colour);
// Deep copy of the centred width x height part; a smaller source is returned whole.
cv::Mat crop_centered(const cv::Mat& src, int width, int height);
// Scales to fit inside width x height keeping the aspect, then pads with `colour`.
cv::Mat fit_contain(const cv::Mat& src, int width, int height, int interpolation, const cv::Scalar& colour);
// Scales to cover width x height keeping the aspect, then crops the centre.
cv::Mat fit_cover(const cv::Mat& src, int width, int height, int interpolation);

// Size with the aspect of `aspect` for a target width (height capped at 16384).
cv::Size size_for_width(cv::Size aspect, int target_width);
// Size with the aspect of `aspect` for a target height (width capped at 16384).
cv::Size size_for_height(cv::Size aspect, int target_height);

// ---- Box, motion and polar blurs (ImageOpsBlur.cpp) ----

// Square box mean of 2 * radius + 1 with mirrored borders (cv::blur); radius <= 0 gives a clone.
cv::Mat box_blur(const cv::Mat& src, int radius);
// Mean along a line of 2 * length + 1 taps centred on each pixel at `angle_degrees`
// (0 = along the row, 90 = down the column); length <= 0 gives a clone.
cv::Mat motion_blur(const cv::Mat& src, float angle_degrees, int length);

// Polar warp modes (cv::WARP_POLAR_LINEAR, cv::WARP_POLAR_LOG).
constexpr int kPolarLinear = 0;
constexpr int kPolarLog = 256;

// Box of `length` (made odd) along the angle (`angular`) or the radius of a polar warp around
// the centre, given in percent of the width and height (clamped to 0..100). `wrap` pads the
// filtered axis periodically. Four-channel 8-bit and float images are filtered premultiplied.
// Empty images, length < 2 and a radius below one pixel give a clone.
cv::Mat polar_box_blur(const cv::Mat& src, float center_x_percent, float center_y_percent, int polar_mode,
                       bool angular, bool wrap, int length);
// Rotational blur over `angle_degrees` (clamped to 360) around the centre.
cv::Mat spin_blur(const cv::Mat& src, float center_x_percent, float center_y_percent, float angle_degrees);
// Radial blur over `amount_percent` (clamped to 100) of the width, log-polar, around the centre.
cv::Mat zoom_blur(const cv::Mat& src, float center_x_percent, float center_y_percent, float amount_percent);

// Replaces the CV_32FC4 `img` with its (2r + 1)^2 box mean, the outside counting as zero and the
// full window area as divisor; sums in double, constant cost per pixel whatever the radius.
// `scratch` receives the horizontal sums. radius <= 0 leaves `img` as it is. False when `cancel`
// stopped it: cancelled in the first pass `img` is unchanged, in the second it is partly done.
// Another type than CV_32FC4 raises cv::Exception.
bool box_mean_constant_border(cv::Mat& img, cv::Mat& scratch, int radius, const std::atomic<bool>* cancel);

// ---- Colour extension into transparent pixels (ImageOpsExtend.cpp) ----
// Each returns false only when `cancel` (may be null) stopped it; inputs that do not qualify are
// left unchanged and give true. Pixels written before a stop stay written.

// Gives fully transparent pixels (Keep) or every pixel below half an 8-bit step of alpha
// (Opaque) the alpha-weighted mean colour of the (2 * radius + 1)^2 window around them.
// `planes` are four single-channel images of one size and depth (8-bit or float) in the order
// colour 0, colour 1, colour 2, alpha, changed in place. Opaque also makes covered and filled
// pixels opaque. Pixels without coverage in their window stay as they were.
bool extend_edge_colors_rgba(std::vector<cv::Mat>& planes, int radius, const std::atomic<bool>* cancel,
                             ExtendAlpha alpha_mode);
// `out` = a copy of the CV_8UC4 or CV_32FC4 `rgba` whose pixels outside `coverage` (CV_8UC1 of
// the same size, non-zero = covered) take the colour of the nearest covered pixel within
// `radius` (Euclidean). Opaque also makes covered and filled pixels opaque. Any other input
// leaves `out` a plain copy.
bool extend_nearest_colors_rgba(const cv::Mat& rgba, const cv::Mat& coverage, int radius, cv::Mat& out,
                                const std::atomic<bool>* cancel, ExtendAlpha alpha_mode);
// Copies into every pixel whose `alpha` is exactly 0 the pixel of the nearest non-transparent one
// within `radius` in chessboard distance, in each of `planes` (one size, any type each, whole
// pixels copied).
bool fill_transparent_from_nearest_opaque(const std::vector<cv::Mat*>& planes, const cv::Mat& alpha, int radius,
                                          const std::atomic<bool>* cancel);
// Pads each rectangle outward by up to `distance` pixels (Chebyshev) with its nearest edge
// pixel, in each of `planes`; pixels inside any rectangle are never written, and the earlier
// rectangle wins a tie.
bool extrude_rect_edges(const std::vector<cv::Mat*>& planes, const std::vector<cv::Rect>& rects, int distance,
                        const std::atomic<bool>* cancel);

}  // namespace ImageOps
