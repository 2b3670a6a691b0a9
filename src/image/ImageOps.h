#pragma once

// Shared image operations on OpenCV matrices: Gaussian blur through a reduced
// pyramid, alpha premultiplication, and resampling with fit and fill. None of
// them changes its source.

#include <functional>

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

}  // namespace ImageOps
